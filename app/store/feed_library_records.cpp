/*
 * Moves feed lists between memory and two tables, one row per record and one row per feed tied to
 * it by ParentID. The functions share the recordset rsData, so they close the parent rows before
 * they open the feed rows, and ReadFeedRow and WriteFeedRow work on whatever row their caller has
 * made current. Feeds are matched to rows by position, not by name. SaveFeedBank also puts back
 * the identities in memory if the save fails. A pair of converters turns date numbers into text
 * and back.
 */
#include "store/feed_library_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/date_time.h"
#include "platform/text.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/record_columns.h"

using records::WithId;

namespace {

const char* const kParentQuery = "Select * from tblFeedsParent where ID = ";
const char* const kFeedsQuery = "Select * from tblFeeds where ParentID = ";

// A record's feed rows in the order they were stored, which is the order SaveFeedBank numbers them
// (made in g::SqlText, as WithId makes it).
const store::SqlQuery& FeedRowsQuery(int32_t parentId) {
    return WithId(kFeedsQuery, parentId, " order by ID");
}

// The current row's NumberFeeds as a feed count: none below 0; above a record's capacity the row is
// damaged and the loader fails before it sizes anything.
int32_t StoredFeedCount() {
    const int32_t count = g::rsData->Fields("NumberFeeds").AsLong();
    if (count > kMaxFeeds)
        throw RunTimeError(errSubscriptOutOfRange, "The stored record claims " + std::to_string(count) +
                                                       " feeds; a record holds at most " +
                                                       std::to_string(kMaxFeeds) + ".");
    return std::max(0, count);
}

// The box of a stored record that cannot be loaded whole: its name (or identity) and the reason.
void ReportDamagedRecord(const FeedBank& entry, const RunTimeError& error) {
    const std::string name = entry.Name.empty() ? "ID " + std::to_string(entry.ID) : entry.Name;
    ui::UI().MsgBox("The feedbank record \"" + name + "\" could not be loaded whole.\r\n" + error.Text(),
                    ui::MsgOKOnly, "");
}

void DeleteEveryRow() {
    if (g::rsData->Eof()) return;
    for (g::rsData->MoveFirst(); !g::rsData->Eof(); g::rsData->MoveNext()) g::rsData->Delete();
}

// The date numbers of 1 Jan 100 and 31 Dec 9999.
constexpr double kFirstDate = -657434;
// The last fraction, 0.99999 of a day, is 86399.136 seconds and rounds to 23:59:59, so the carry
// in DateToStoreText cannot push an accepted date into the year 10000.
constexpr double kLastDate = 2958465.99999;

}  // namespace

std::string DateToStoreText(double date) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // the cast to an integer below needs a finite value in range.
    if (!(date >= kFirstDate && date <= kLastDate)) throw RunTimeError(errOverflow, "Overflow");
    // The whole part counts days from day 0, the fraction is the time of that day, also before day 0.
    const double whole = std::trunc(date);
    long long days = static_cast<long long>(whole);
    // Before day 0 the fraction still counts forward from midnight, hence fabs: -1.25 is day -1
    // plus a quarter of a day, 21600 seconds, and gives "1899-12-29 06:00:00".
    long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
    // Rounding can reach a full day: 2.999999 has 86399.9 seconds, which round to 86400, so it
    // becomes day 3 at 00:00:00 instead of an hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    long long y;
    unsigned m, d;
    CalendarDay(days, y, m, d);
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
    // %n notes how many characters the date took and is not counted in the result, so a full match
    // gives 3. Text that ends there is a date alone and keeps time 0.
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
            // Seconds are optional: "12:30" and "12:30:15" both pass. Anything left after the
            // time, such as a lone colon, makes the text fail as a date.
            if (*after == ':' && std::sscanf(after + 1, "%2d%n", &s, &secondsUsed) == 1)
                after += 1 + secondsUsed;
            ok = *after == '\0' && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
        }
    }
    // For "36526.5" the scan takes 3652 as the year, finds no dash and stops, so the text ends up
    // here.
    if (!ok) return stored.AsDouble();  // a number written as text, or error 13
    const long long days = DayNumber(y, m, d);
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    // Mirrors DateToStoreText: for negative days the time is subtracted, so "1899-12-29 06:00:00"
    // is -1 less 0.25, which is -1.25 again.
    return days >= 0 ? double(days) + time : double(days) - time;
}

void ReadFeedRow(FeedBank& record, int16_t index) {
    try {
        FeedHeader& feed = record.Feeds(index);
        FeedValues& values = record.Values(index);
        feed.rowID = index;
        feed.Name = TrimBlanks(g::rsData->Fields("Name").AsText());
        feed.RefNumber = TrimBlanks(g::rsData->Fields("RefNumber").AsText());
        feed.Changed = g::rsData->Fields("Changed").AsInteger();
        feed.Percent = g::rsData->Fields("Percent").AsSingle();
        for (int i = 0; i < int(std::size(FeedValuesFields)); ++i)
            records::ReadElement(values, FeedValuesFields, i, g::rsData->Fields(FeedValuesFields[i].Name));
        // Runs after the last value is read; an error above jumps past it, so nothing is derived
        // from a half-read row.
        DeriveFeedComposition(values);
    } catch (const RunTimeError&) {
        records::NotFound("Feedbank values record not found.");
    }
}

void LoadAllFeedBanks() {
    const char* message = "Feedbank record not found.";
    records::Loading(message, [&] {
        if (!records::OpenFirstRow("Select * from tblFeedsParent order by ID", message)) return;
        // Marks where this load begins, so that the second pass reads feeds for the new entries
        // only. With 3 entries already there, first is 4.
        const int first = g::Feedbanks.UBound() + 1;
        // A damaged record is reported with its reason and left out; the records after it still load.
        for (; !g::rsData->Eof(); g::rsData->MoveNext()) {
            FeedBank entry;
            try {
                entry.ID = g::rsData->Fields("ID").AsLong();
                entry.Name = TrimBlanks(g::rsData->Fields("Name").AsText());
                entry.FBType = g::rsData->Fields("FBType").AsText();
                entry.Custom = g::rsData->Fields("Custom").AsInteger();
                entry.Changed = g::rsData->Fields("Changed").AsInteger();
                entry.FeedChanged = g::rsData->Fields("FeedChanged").AsInteger();
                entry.ResizeFeeds(StoredFeedCount());
            } catch (const RunTimeError& error) {
                ReportDamagedRecord(entry, error);
                continue;
            }
            // Numbered when it is added, so a record left out makes no gap: if the one after entry
            // 4 is damaged, the next good one gets 5.
            entry.FBIndex = static_cast<int16_t>(g::Feedbanks.UBound() + 1);
            g::Feedbanks.Add(std::move(entry));
        }
        CloseSharedRecordset("data");

        // The feeds need a second pass because parent and feed rows both use rsData, and the
        // parent rows had to stay open until the walk over them ended.
        for (int k = first; k <= g::Feedbanks.UBound(); ++k) {
            FeedBank& entry = g::Feedbanks(k);
            OpenSharedRecordset("data", WithId(kFeedsQuery, entry.ID, " order by RowID"));
            try {
                for (int b = 1; b <= entry.NumberFeeds; ++b) {
                    ReadFeedRow(entry, static_cast<int16_t>(b));
                    g::rsData->MoveNext();
                }
            } catch (const RunTimeError& error) {
                // Fewer feed rows than the record's count: the feeds not read stay empty.
                ReportDamagedRecord(entry, error);
            }
            CloseSharedRecordset("data");
        }
    });
}

void LoadFeedBank(FeedBank& record) {
    const char* message = "Feedbank record not found.";
    records::Loading(message, [&] {
        if (!records::OpenFirstRow(WithId(kParentQuery, record.ID), message)) return;
        record.Name = g::rsData->Fields("Name").AsText();
        const int32_t count = StoredFeedCount();
        CloseSharedRecordset("data");
        // Every feed read afresh: the list is emptied before it takes its stored size.
        record.ResizeFeeds(0);
        record.ResizeFeeds(count);
        // A record without feeds is complete here. Its feed query would be empty, and OpenFirstRow
        // treats that as not found.
        if (count == 0) return;

        if (!records::OpenFirstRow(FeedRowsQuery(record.ID), message)) return;
        for (int c = 1; c <= record.NumberFeeds; ++c) {
            ReadFeedRow(record, static_cast<int16_t>(c));
            if (c < record.NumberFeeds) g::rsData->MoveNext();
        }
    });
}

void LoadRationFeedLimits() {
    records::Closing([] {
        OpenSharedRecordset("data", FeedRowsQuery(g::CurrentSession.RationID));
        if (g::rsData->Eof()) return;
        g::rsData->MoveFirst();
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
            FeedValues& values = g::RationBank.Values(i);
            values.MinAmt = g::rsData->Fields("MinAmt").AsSingle();
            values.MaxAmt = g::rsData->Fields("MaxAmt").AsSingle();
            values.RelationType = g::rsData->Fields("RelationType").AsLong();
            values.Selected = g::rsData->Fields("Selected").AsLong();
            // Stops at whichever runs out first. With 5 feeds and 3 rows, the third feed is read,
            // MoveNext reaches the end, and feeds 4 and 5 keep their limits.
            if (i < g::RationBank.NumberFeeds) {
                g::rsData->MoveNext();
                if (g::rsData->Eof()) break;
            }
        }
    });
}

void WriteFeedRow(const FeedBank& record, int16_t index) {
    const FeedHeader& feed = record.Feeds(index);
    const FeedValues& values = record.Values(index);
    g::rsData->Fields("ParentID") = record.ID;
    g::rsData->Fields("rowID") = feed.rowID;
    std::string name = records::LeftChars(feed.Name, 60);
    g::rsData->Fields("Name") = name;
    // The match name is made from the cut name, so it agrees with what the Name column holds.
    // SqueezeName changes the string in place, which is why Name is written first.
    SqueezeName(name);
    g::rsData->Fields("MatchName") = name;
    g::rsData->Fields("RefNumber") = feed.RefNumber;
    g::rsData->Fields("Changed") = feed.Changed;
    g::rsData->Fields("Percent") = feed.Percent;
    // The same field table drives ReadFeedRow, so a column added to it is both written here and
    // read there.
    for (int i = 0; i < int(std::size(FeedValuesFields)); ++i)
        g::rsData->Fields(FeedValuesFields[i].Name) = records::ElementValue(values, FeedValuesFields, i);
    g::rsData->Update();
}

void SaveFeedBank(FeedBank& record) {
    // Both are taken before the save, which may give the record a new ID and the session a new
    // RationID; the catch below puts them back.
    const int32_t id = record.ID;
    const int32_t rationId = g::CurrentSession.RationID;
    try {
        records::Saving([&] {
            const bool added = records::StoreRow(kParentQuery, record.ID, [&](bool) {
                g::rsData->Fields("ParentID") = record.ParentID;
                g::rsData->Fields("FBType") = record.FBType;
                g::rsData->Fields("Name") = records::LeftChars(record.Name, 50);
                g::rsData->Fields("NumberFeeds") = record.NumberFeeds;
                g::rsData->Fields("FBIndex") = record.FBIndex;
                g::rsData->Fields("Custom") = record.Custom;
                g::rsData->Fields("Changed") = record.Changed;
                g::rsData->Fields("FeedChanged") = record.FeedChanged;
                g::rsData->Fields("LastModified") = DateToStoreText(record.LastModified);
            });
            // LoadRationFeedLimits and SaveRationFeedLimits find the ration's rows by this ID, so
            // a newly stored ration must set it. Other kinds must leave it alone.
            if (added && record.FBType == fbtype::kRation) g::CurrentSession.RationID = record.ID;
            CloseSharedRecordset("data");

            OpenSharedRecordset("data", FeedRowsQuery(record.ID));
            if (record.NumberFeeds <= 0) {
                DeleteEveryRow();
                return;
            }
            // The stored rows are rewritten in their order, feed 1 first; feeds beyond them get new
            // rows, rows beyond the last feed go.
            records::EditFirstOrAddRow();
            // With 3 feeds and 5 stored rows, rows 1 to 3 are rewritten and rows 4 and 5 deleted;
            // with 5 feeds and 3 rows, the three are rewritten and two are added.
            for (int i = 1; i <= record.NumberFeeds; ++i) {
                WriteFeedRow(record, static_cast<int16_t>(i));
                if (i < record.NumberFeeds) {
                    records::NextRowForWriting();
                } else if (!g::rsData->Eof()) {
                    // Steps off the row just written before deleting, otherwise the last feed
                    // would go too.
                    for (g::rsData->MoveNext(); !g::rsData->Eof(); g::rsData->MoveNext()) g::rsData->Delete();
                }
            }
        });
    } catch (const std::exception&) {
        // A new record's identity went with its row; the error goes on.
        record.ID = id;
        g::CurrentSession.RationID = rationId;
        throw;
    }
}

void SaveFeedBankOwner(const FeedBank& record) {
    // The record is const, so the identity is handed over in a local copy.
    int32_t id = record.ID;
    records::SaveRow(kParentQuery, id, [&](bool) { g::rsData->Fields("ParentID") = record.ParentID; });
}

void SaveRationFeedLimits() {
    records::Saving([] {
        OpenSharedRecordset("data", FeedRowsQuery(g::CurrentSession.RationID));
        if (g::rsData->Eof()) return;
        g::rsData->MoveFirst();
        // Each row goes through Edit, the assignments and Update in turn, and Edit must follow
        // MoveNext because it applies to the current row. Unlike SaveFeedBank, this adds and
        // removes no rows.
        g::rsData->Edit();
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
            const FeedValues& values = g::RationBank.Values(i);
            g::rsData->Fields("MinAmt") = values.MinAmt;
            g::rsData->Fields("MaxAmt") = values.MaxAmt;
            g::rsData->Fields("RelationType") = values.RelationType;
            g::rsData->Fields("Selected") = values.Selected;
            g::rsData->Update();
            if (i < g::RationBank.NumberFeeds) {
                g::rsData->MoveNext();
                if (g::rsData->Eof()) break;
                g::rsData->Edit();
            }
        }
    });
}

void DeleteFeedBankRecords(int32_t id) {
    records::Saving([&] {
        OpenSharedRecordset("data", WithId(kParentQuery, id));
        DeleteEveryRow();
        CloseSharedRecordset("data");
        // The feed rows are found by ParentID alone, so they are deleted even if the parent row
        // was already gone.
        OpenSharedRecordset("data", WithId(kFeedsQuery, id));
        DeleteEveryRow();
    });
}
