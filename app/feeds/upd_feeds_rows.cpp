#include "feeds/upd_feeds_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "store/databases.h"
#include "store/feed_queries.h"
#include "vktcalc_fields.h"

namespace {

// Key k's FeedValues position is kRowFields[k - 1]: one table for the fill and the write-back.
constexpr std::array<int, kUpdRows> MakeRowFields() {
    std::array<int, kUpdRows> f{};
    int k = 0;
    for (int p : {2, 3, 4, 14, 15, 16, 17, 5, 6, 7, 18, 19, 8, 9, 10, 11, 12, 30, 31, 32, 33}) f[k++] = p;
    for (int p = 36; p <= 44; ++p) f[k++] = p;  // the named fatty acids
    for (int p = 46; p <= 65; ++p) f[k++] = p;  // their digestibilities, forage then other
    for (int m = 1; m <= 14; ++m) {             // each mineral, then its availability
        f[k++] = 65 + m;
        f[k++] = 79 + m;
    }
    for (int p : {94, 95, 96}) f[k++] = p;       // vitamins
    for (int p = 20; p <= 29; ++p) f[k++] = p;   // amino acids
    for (int p = 97; p <= 118; ++p) f[k++] = p;  // rates, then digestibilities
    return f;
}
constexpr std::array<int, kUpdRows> kRowFields = MakeRowFields();
static_assert(kRowFields[97] == 103 && kRowFields[109] == 115, "rows 98 and 110 are ProB1Rate and ProB1Dig");

std::string Squeezed(std::string name) {
    SqueezeName(name);
    return name;
}

}  // namespace

int UpdRowField(int key) {
    return key >= 1 && key <= kUpdRows ? kRowFields[static_cast<size_t>(key - 1)] : -1;
}

float UpdRowValue(const FeedValues& feed, int key) {
    const int field = UpdRowField(key);
    return field < 0 ? 0.0f : VKTSlot<float>(feed, field);
}

void SetUpdRowValue(FeedValues& feed, int key, float value) {
    const int field = UpdRowField(key);
    if (field >= 0) SetVKTSlot(feed, field, value);
}

void KeepUpdRowValue(FeedValues& feed, int key, float value) {
    if (UpdRowField(key) < 0) return;
    if (key == 18) value = std::nearbyint(value);  // halves to the even neighbour
    SetUpdRowValue(feed, key, value);
    if (key >= 4 && key <= 6) {
        SetChoB2ByDifference(feed);
    } else if (key == 19) {
        feed.TFAdm = feed.EE * feed.TFAee * 0.01f;
        SplitFatFractions(feed);
    } else if (key >= 22 && key <= 30) {
        SetOtherFattyAcid(feed);
    } else if (key == 101) {
        // The model reads the rate of each fatty acid, which the lipolysis rate stands for.
        for (float& rate : feed.Lip) rate = value;
    }
    feed.NFC = CalcNFC(feed);
}

LibrarySnapshot LibrarySnapshot::Take() {
    std::vector<Row> rows;
    const store::RecordsetRef library = OpenLocalRecordset("data", LibraryFeedsQuery());
    for (library->MoveFirst(); !library->Eof(); library->MoveNext())
        rows.push_back({library->Fields("MatchName").AsText(), library->Fields("ParentID").AsLong(),
                        library->Fields("rowID").AsLong()});
    return FromRows(rows);
}

LibrarySnapshot LibrarySnapshot::FromRows(const std::vector<Row>& rows) {
    LibrarySnapshot snapshot;
    for (const Row& row : rows) {
        // The stored FBIndex may name another record (a ration of a former session keeps 0, a
        // removed record a stale one): the loaded record of that ID is the one to show.
        for (int k = 2; k <= g::Feedbanks.UBound(); ++k) {
            const FeedBank& bank = g::Feedbanks(k);
            if (bank.ID != row.ParentID) continue;
            if (row.RowID >= 1 && row.RowID <= bank.NumberFeeds)
                snapshot.rows_.push_back(
                    {row.MatchName, {static_cast<int16_t>(k), static_cast<int16_t>(row.RowID)}});
            break;
        }
    }
    return snapshot;
}

namespace {

// The walk of a search over names in their order: the first equal name, else the one before the
// first that sorts after the name (the first when none is before it); none past the end.
template <class Rows, class NameOf>
std::optional<size_t> WalkToName(const Rows& rows, const std::string& name, NameOf nameOf) {
    const std::string wanted = Squeezed(name);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int order = CompareNoCase(nameOf(rows[r]), wanted);
        if (order == 0) return r;
        if (order > 0) return r == 0 ? 0 : r - 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LibraryFeedAt> LibrarySnapshot::Find(const std::string& name) const {
    const std::optional<size_t> r =
        WalkToName(rows_, name, [](const Entry& e) -> const std::string& { return e.MatchName; });
    if (!r) return std::nullopt;
    return rows_[*r].At;
}

std::optional<int16_t> FindFeedInRecord(const FeedBank& record, const std::string& name) {
    struct Named {
        std::string MatchName;
        int16_t Position;
    };
    std::vector<Named> feeds;
    for (int i = 1; i <= record.NumberFeeds; ++i)
        feeds.push_back({Squeezed(record.Feeds(i).Name), static_cast<int16_t>(i)});
    std::stable_sort(feeds.begin(), feeds.end(), [](const Named& a, const Named& b) {
        return CompareNoCase(a.MatchName, b.MatchName) < 0;
    });
    const std::optional<size_t> r =
        WalkToName(feeds, name, [](const Named& n) -> const std::string& { return n.MatchName; });
    if (!r) return std::nullopt;
    return feeds[*r].Position;
}
