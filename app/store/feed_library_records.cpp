#include "store/feed_library_records.h"

#include <cmath>
#include <cstdio>

#include "model/feed_derivations.h"
#include "model/globals.h"
#include "store/record_columns.h"
#include "store/text.h"

using records::WithId;

namespace {

const char* const kParentQuery = "Select * from tblFeedsParent where ID = ";
const char* const kFeedsQuery = "Select * from tblFeeds where ParentID = ";

// A record's feed rows in the order they were stored, which is the order SaveFeedBank numbers them.
std::string FeedRowsQuery(int32_t parentId) {
    return WithId(kFeedsQuery, parentId) + " order by ID";
}

void DeleteEveryRow() {
    if (rsData->Eof()) return;
    for (rsData->MoveFirst(); !rsData->Eof(); rsData->MoveNext()) rsData->Delete();
}

// Days from 1 Jan 1970 to a date of the Gregorian calendar, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// Day 0 of the date numbers, 30 Dec 1899, counted from 1 Jan 1970.
constexpr long long kDateZero = -25569;
// The date numbers of 1 Jan 100 and 31 Dec 9999.
constexpr double kFirstDate = -657434;
constexpr double kLastDate = 2958465.99999;

}  // namespace

std::string DateToStoreText(double date) {
    if (!(date >= kFirstDate && date <= kLastDate)) throw RunTimeError(store::errOverflow, "Overflow");
    // The whole part counts days from day 0, the fraction is the time of that day, also before day 0.
    const double whole = std::trunc(date);
    long long days = static_cast<long long>(whole);
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    long long y;
    unsigned m, d;
    CivilFromDays(days + kDateZero, y, m, d);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

double DateFromStore(const store::Value& stored) {
    if (stored.GetType() != store::Value::Type::Text) return stored.AsDouble();
    const std::string text = TrimBlanks(stored.AsText());
    int y = 0, h = 0, mi = 0, s = 0, used = 0;
    unsigned m = 0, d = 0;
    const int got = std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used);
    bool ok = got == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
    if (ok && used < static_cast<int>(text.size())) {
        int timeUsed = 0;
        const std::string rest = text.substr(used);
        ok = (rest[0] == ' ' || rest[0] == 'T') &&
             std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &h, &mi, &timeUsed) == 2;
        if (ok) {
            int secondsUsed = 0;
            const char* after = rest.c_str() + 1 + timeUsed;
            if (*after == ':' && std::sscanf(after + 1, "%2d%n", &s, &secondsUsed) == 1)
                after += 1 + secondsUsed;
            ok = *after == '\0' && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
        }
    }
    if (!ok) return stored.AsDouble();  // a number written as text, or error 13
    const long long days = DaysFromCivil(y, m, d) - kDateZero;
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    return days >= 0 ? double(days) + time : double(days) - time;
}

void ReadFeedRow(FeedBank& record, int16_t index) {
    try {
        FeedHeader& feed = record.Feeds(index);
        FeedValues& values = record.Values(index);
        feed.rowID = index;
        feed.Name = TrimBlanks(rsData->Fields("Name").AsText());
        feed.RefNumber = TrimBlanks(rsData->Fields("RefNumber").AsText());
        feed.Changed = rsData->Fields("Changed").AsInteger();
        feed.Percent = rsData->Fields("Percent").AsSingle();
        for (int i = 0; i < 134; ++i)
            records::ReadElement(values, FeedValuesFields, i, rsData->Fields(FeedValuesFields[i].Name));
        DeriveFeedComposition(values);
    } catch (const RunTimeError&) {
        records::NotFound("Feedbank values record not found.");
    }
}

void LoadAllFeedBanks() {
    records::Loading("Feedbank record not found.", [] {
        SqlText = "Select * from tblFeedsParent order by ID";
        OpenSharedRecordset("data", SqlText);
        if (rsData->Eof()) {
            records::NotFound("Feedbank record not found.");
            return;
        }
        const int first = Feedbanks.UBound() + 1;
        for (rsData->MoveFirst(); !rsData->Eof(); rsData->MoveNext()) {
            const int k = Feedbanks.UBound() + 1;
            Feedbanks.ReDimPreserve(k);
            FeedBank& entry = Feedbanks(k);
            entry.ID = rsData->Fields("ID").AsLong();
            entry.FBIndex = static_cast<int16_t>(k);
            entry.Custom = rsData->Fields("Custom").AsInteger();
            entry.Changed = rsData->Fields("Changed").AsInteger();
            entry.FeedChanged = rsData->Fields("FeedChanged").AsInteger();
            entry.FBType = rsData->Fields("FBType").AsText();
            entry.Name = TrimBlanks(rsData->Fields("Name").AsText());
            entry.NumberFeeds = rsData->Fields("NumberFeeds").AsLong();
            if (entry.NumberFeeds > 0) {
                entry.Feeds.ReDim(entry.NumberFeeds);
                entry.Values.ReDim(entry.NumberFeeds);
            }
        }
        CloseSharedRecordset("data");

        for (int k = first; k <= Feedbanks.UBound(); ++k) {
            FeedBank& entry = Feedbanks(k);
            SqlText = WithId(kFeedsQuery, entry.ID) + " order by RowID";
            OpenSharedRecordset("data", SqlText);
            for (int b = 1; b <= entry.NumberFeeds; ++b) {
                ReadFeedRow(entry, static_cast<int16_t>(b));
                rsData->MoveNext();
            }
            CloseSharedRecordset("data");
        }
    });
}

void LoadFeedBank(FeedBank& record) {
    records::Loading("Feedbank record not found.", [&] {
        SqlText = WithId(kParentQuery, record.ID);
        OpenSharedRecordset("data", SqlText);
        if (rsData->Eof()) {
            records::NotFound("Feedbank record not found.");
            return;
        }
        rsData->MoveFirst();
        record.Name = rsData->Fields("Name").AsText();
        record.NumberFeeds = rsData->Fields("NumberFeeds").AsLong();
        CloseSharedRecordset("data");
        if (record.NumberFeeds <= 0) return;

        record.Feeds.ReDim(record.NumberFeeds);
        record.Values.ReDim(record.NumberFeeds);
        SqlText = FeedRowsQuery(record.ID);
        OpenSharedRecordset("data", SqlText);
        if (rsData->Eof()) {
            records::NotFound("Feedbank record not found.");
            return;
        }
        rsData->MoveFirst();
        for (int c = 1; c <= record.NumberFeeds; ++c) {
            ReadFeedRow(record, static_cast<int16_t>(c));
            if (c < record.NumberFeeds) rsData->MoveNext();
        }
    });
}

void LoadRationFeedLimits() {
    records::Closing([] {
        SqlText = FeedRowsQuery(CurrentSession.RationID);
        OpenSharedRecordset("data", SqlText);
        if (rsData->Eof()) return;
        rsData->MoveFirst();
        for (int i = 1; i <= RationBank.NumberFeeds; ++i) {
            FeedValues& values = RationBank.Values(i);
            values.MinAmt = rsData->Fields("MinAmt").AsSingle();
            values.MaxAmt = rsData->Fields("MaxAmt").AsSingle();
            values.RelationType = rsData->Fields("RelationType").AsLong();
            values.Selected = rsData->Fields("Selected").AsLong();
            if (i < RationBank.NumberFeeds) {
                rsData->MoveNext();
                if (rsData->Eof()) break;
            }
        }
    });
}

void WriteFeedRow(const FeedBank& record, int16_t index) {
    const FeedHeader& feed = record.Feeds(index);
    const FeedValues& values = record.Values(index);
    rsData->Fields("ParentID") = record.ID;
    rsData->Fields("rowID") = feed.rowID;
    std::string name = records::LeftChars(feed.Name, 60);
    rsData->Fields("Name") = name;
    SqueezeName(name);
    rsData->Fields("MatchName") = name;
    rsData->Fields("RefNumber") = feed.RefNumber;
    rsData->Fields("Changed") = feed.Changed;
    rsData->Fields("Percent") = feed.Percent;
    for (int i = 0; i < 134; ++i)
        rsData->Fields(FeedValuesFields[i].Name) = records::ElementValue(values, FeedValuesFields, i);
    rsData->Update();
}

void SaveFeedBank(FeedBank& record) {
    records::Closing([&] {
        SqlText = WithId(kParentQuery, record.ID);
        OpenSharedRecordset("data", SqlText);
        const int32_t newId = records::EditFirstOrAddRow();
        const bool adding = newId != 0;
        rsData->Fields("ParentID") = record.ParentID;
        rsData->Fields("FBType") = record.FBType;
        rsData->Fields("Name") = records::LeftChars(record.Name, 50);
        rsData->Fields("NumberFeeds") = record.NumberFeeds;
        rsData->Fields("FBIndex") = record.FBIndex;
        rsData->Fields("Custom") = record.Custom;
        rsData->Fields("Changed") = record.Changed;
        rsData->Fields("FeedChanged") = record.FeedChanged;
        rsData->Fields("LastModified") = DateToStoreText(record.LastModified);
        rsData->Update();
        if (adding) {
            record.ID = newId;
            if (record.FBType == "RA") CurrentSession.RationID = newId;
        }
        CloseSharedRecordset("data");

        SqlText = FeedRowsQuery(record.ID);
        OpenSharedRecordset("data", SqlText);
        if (record.NumberFeeds <= 0) {
            DeleteEveryRow();
            return;
        }
        // The stored rows are rewritten in their order, feed 1 first; feeds beyond them get new
        // rows, rows beyond the last feed go.
        records::EditFirstOrAddRow();
        for (int i = 1; i <= record.NumberFeeds; ++i) {
            WriteFeedRow(record, static_cast<int16_t>(i));
            if (i < record.NumberFeeds) {
                records::NextRowForWriting();
            } else if (!rsData->Eof()) {
                for (rsData->MoveNext(); !rsData->Eof(); rsData->MoveNext()) rsData->Delete();
            }
        }
    });
}

void SaveRationFeedLimits() {
    records::Closing([] {
        SqlText = FeedRowsQuery(CurrentSession.RationID);
        OpenSharedRecordset("data", SqlText);
        if (rsData->Eof()) return;
        rsData->MoveFirst();
        rsData->Edit();
        for (int i = 1; i <= RationBank.NumberFeeds; ++i) {
            const FeedValues& values = RationBank.Values(i);
            rsData->Fields("MinAmt") = values.MinAmt;
            rsData->Fields("MaxAmt") = values.MaxAmt;
            rsData->Fields("RelationType") = values.RelationType;
            rsData->Fields("Selected") = values.Selected;
            rsData->Update();
            if (i < RationBank.NumberFeeds) {
                rsData->MoveNext();
                if (rsData->Eof()) break;
                rsData->Edit();
            }
        }
    });
}

void DeleteFeedBankRecords(int32_t id) {
    records::Closing([&] {
        SqlText = WithId(kParentQuery, id);
        OpenSharedRecordset("data", SqlText);
        DeleteEveryRow();
        CloseSharedRecordset("data");
        SqlText = WithId(kFeedsQuery, id);
        OpenSharedRecordset("data", SqlText);
        DeleteEveryRow();
    });
}
