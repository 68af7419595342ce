#include "store/feed_queries.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/dictionary_texts.h"
#include "store/feed_library_records.h"
#include "store/ration_upkeep.h"
#include "store/record_columns.h"
#include "store/select_window.h"

namespace {

// The values compared with a stored feed: every element before DigFat but the amount.
constexpr int kFirstCompared = 1;
constexpr int kLastCompared = 118;
static_assert(std::string_view(FeedValuesFields[kLastCompared].Name) == "ProCDig");
static_assert(std::string_view(FeedValuesFields[kLastCompared + 1].Name) == "DigFat");

// A feed name as the stored MatchName has it: without any blank.
std::string Squeezed(std::string name) {
    SqueezeName(name);
    return name;
}

// The loaded record a row of the names query belongs to: its type and index as
// CopyFeedValuesToTarget takes them.
struct LoadedRecord {
    std::string Type;
    int32_t Index = 0;
    FeedBank* Record = nullptr;
};

// Found by the row's record identity: the stored FBIndex no longer names the position once an
// earlier entry of the list has been removed. False for a record that is not loaded.
bool FindLoadedRecord(store::Recordset& row, LoadedRecord& found) {
    const int32_t parent = row.Fields("ParentID").AsLong();
    found.Type = row.Fields("FBType").AsText();
    found.Record = nullptr;
    found.Index = 0;
    if (found.Type == fbtype::kRation) {
        if (g::RationBank.ID == parent) found.Record = &g::RationBank;
    } else if (found.Type == fbtype::kFeedbank || found.Type == fbtype::kMix ||
               found.Type == fbtype::kIngMix) {
        BoundedArray<FeedBank>& list = found.Type == fbtype::kIngMix ? g::IngMixBanks : g::Feedbanks;
        for (int k = list.LBound(); !found.Record && k <= list.UBound(); ++k) {
            if (list(k).ID == parent) {
                found.Record = &list(k);
                found.Index = k;
            }
        }
    }
    return found.Record != nullptr;
}

// The waits that have passed over each other: (a, b) when the spread of the waiting feed a passed
// over the waiting feed b, by identity. Held while both wait; in memory only.
std::set<std::pair<int32_t, int32_t>>& PassedOver() {
    static std::set<std::pair<int32_t, int32_t>> pairs;
    return pairs;
}

void ForgetPassingsOf(int32_t identity) {
    std::erase_if(PassedOver(),
                  [identity](const auto& pair) { return pair.first == identity || pair.second == identity; });
}

// A pair stands for two waits still going: one ended elsewhere (a window put the feed back, the
// feed left memory) takes its pairs along, so that a later wait of the feed starts afresh.
void ForgetPassingsOfEndedWaits() {
    if (PassedOver().empty()) return;
    std::set<int32_t> waiting;
    const auto note = [&waiting](const FeedBank& set) {
        for (int i = 1; i <= set.NumberFeeds; ++i)
            if (set.Feeds(i).OfferWaiting) waiting.insert(set.Feeds(i).Identity);
    };
    note(g::RationBank);
    for (const BoundedArray<FeedBank>* sets : {&g::Feedbanks, &g::IngMixBanks})
        for (const FeedBank& set : *sets) note(set);
    std::erase_if(PassedOver(), [&waiting](const auto& pair) {
        return !waiting.contains(pair.first) || !waiting.contains(pair.second);
    });
}

// The spread of the waiting feed `self` passes over the waiting feed at `position` of the set. When
// that feed's own spread passed over `self` before, their edits have met: neither is copied over the
// other, and that feed's offer counts as done (its wait ends, its Changed mark goes, and its set is
// no longer marked when no other feed of it waits). True then; otherwise the passing is noted.
bool PassOver(int32_t self, FeedBank& set, int position) {
    FeedHeader& other = set.Feeds(position);
    if (!PassedOver().contains({other.Identity, self})) {
        PassedOver().insert({self, other.Identity});
        return false;
    }
    other.OfferWaiting = false;
    other.Changed = kNo;
    ForgetPassingsOf(other.Identity);
    bool waiting = false;
    for (int i = 1; i <= set.NumberFeeds; ++i) waiting = waiting || set.Feeds(i).OfferWaiting;
    if (!waiting) set.FeedChanged = kNo;
    return true;
}

// The spread's own dictionary texts (tblMessages, FrmIndx 203).
constexpr int16_t kSpreadTexts = 203;

// The line that ends each offer: the record the values come from, so that the offers of two
// records in one step are told apart. The ration goes by the session's name as it is now (a Save As
// renames the session, not the ration's record).
std::string SourceOfValues(const FeedBank& record) {
    std::string line = DictionaryMessages({kSpreadTexts})(0).Msg + RecordKindLabel(record.FBType);
    const std::string& name = record.FBType == fbtype::kRation ? g::CurrentSession.Name : record.Name;
    if (!name.empty()) line += " " + name;
    return "\r\n\r\n" + line + ".";
}

void KeepAmount(FeedValues& target, const FeedValues& source) {
    const float amount = target.WeightFed;
    target = source;
    target.WeightFed = amount;
}

}  // namespace

store::SqlQuery LibraryFeedsQuery() {
    return std::string("SELECT tblFeeds.*, tblFeedsParent.FBIndex") +
           " FROM tblFeeds INNER JOIN tblFeedsParent" + " ON tblFeeds.ParentID = tblFeedsParent.ID" +
           " WHERE (((tblFeeds.rowID) > 0) And (Not (tblFeedsParent.FBType) = 'IM'))" +
           " ORDER BY tblFeeds.MatchName, tblFeeds.ParentID";
}

store::SqlQuery CustomFeedBanksQuery() {
    return "SELECT * FROM tblFeedsParent WHERE Custom = 6 ORDER BY ID DESC";
}

store::SqlQuery CustomFeedBankQuery(int32_t id, int16_t mixes, int16_t ingredientMixes) {
    std::string text = std::string("SELECT tblFeedsParent.*, tblFeeds.*") +
                       " FROM tblFeedsParent INNER JOIN tblFeeds" +
                       " ON tblFeedsParent.ID = tblFeeds.ParentID" +
                       " WHERE ((tblFeedsParent.Custom = 6) And (tblFeedsParent.ID = ?";
    text +=
        mixes == kNo ? ") And (Not (tblFeedsParent.FBType) = 'MX')" : ") And (tblFeedsParent.FBType = 'MX')";
    text += ingredientMixes == kNo ? " And (Not (tblFeedsParent.FBType) = 'IM'))"
                                   : " And (tblFeedsParent.FBType = 'IM'))";
    text += " ORDER BY tblFeeds.ParentID DESC, tblFeeds.MatchName ASC";
    return {text, {store::Value(id)}};
}

store::SqlQuery LibraryRecordsQuery() {
    return "SELECT ID FROM tblFeedsParent WHERE Custom = 6 And Not (FBType) = 'MX' And Not (FBType) = 'IM'"
           " ORDER BY ID DESC";
}

store::SqlQuery LibraryFeedQuery(int32_t id, const std::string& matchName) {
    return {"SELECT tblFeedsParent.*, tblFeeds.* FROM tblFeedsParent INNER JOIN tblFeeds"
            " ON tblFeedsParent.ID = tblFeeds.ParentID"
            " WHERE tblFeedsParent.ID = ? And tblFeeds.MatchName = ? COLLATE NOCASE ORDER BY tblFeeds.ID",
            {store::Value(id), store::Value(matchName)}};
}

store::SqlQuery CustomFeedNamesQuery() {
    // The record's identity comes along so that a row's record is found by it, not by FBIndex.
    return std::string("SELECT FBIndex,RowID, FBType, MatchName, tblFeeds.ParentID FROM tblFeeds") +
           " INNER JOIN tblFeedsParent" + " ON tblFeeds.ParentID = tblFeedsParent.ID" +
           " WHERE tblFeedsParent.Custom = 6" + " ORDER BY tblFeeds.MatchName, tblFeeds.ParentID";
}

void OpenLibraryFeedsQuery() {
    g::SqlText = LibraryFeedsQuery();
    OpenSharedRecordset("data", g::SqlText);
}

void OpenCustomFeedBanksQuery() {
    g::SqlText = CustomFeedBanksQuery();
    OpenSharedRecordset("data", g::SqlText);
}

void OpenCustomFeedBankQuery(int32_t id, int16_t mixes, int16_t ingredientMixes) {
    g::SqlText = CustomFeedBankQuery(id, mixes, ingredientMixes);
    OpenSharedRecordset("data", g::SqlText);
}

void OpenCustomFeedNamesQuery() {
    g::SqlText = CustomFeedNamesQuery();
    OpenSharedRecordset("data", g::SqlText);
}

int16_t FeedMatchesRecord(store::Recordset& recordset, const FeedValues& values) {
    // By name: the stored columns are not in the order of the feed record's elements.
    for (int e = kFirstCompared; e <= kLastCompared; ++e) {
        const store::Value stored =
            recordset.Fields(std::string("tblFeeds.") + FeedValuesFields[e].Name).Get();
        if (stored.IsNull()) continue;
        const float difference =
            std::fabs(stored.AsSingle() - float(VKTFieldValue(values, FeedValuesFields, e)));
        if (difference > 0.0001) return kNo;
    }
    return kYes;
}

void ReadStoredFeedValues(store::Recordset& recordset, FeedValues& values) {
    for (int e = 0; e < int(std::size(FeedValuesFields)); ++e)
        records::ReadElement(values, FeedValuesFields, e,
                             recordset.Fields(std::string("tblFeeds.") + FeedValuesFields[e].Name));
    DeriveFeedComposition(values);
}

bool FeedEditsWaiting(const FeedBank& record, int feed) {
    return feed >= 1 && feed <= record.NumberFeeds && record.Feeds(feed).OfferWaiting;
}

std::vector<int> FeedsOfName(const FeedBank& record, const std::string& name) {
    std::vector<int> feeds;
    const std::string matchName = Squeezed(name);
    if (matchName.empty()) return feeds;
    for (int i = 1; i <= record.NumberFeeds; ++i)
        if (EqualNoCase(Squeezed(record.Feeds(i).Name), matchName)) feeds.push_back(i);
    return feeds;
}

void ForgetWaitsPassedOver() {
    PassedOver().clear();
}

int16_t SpreadFeedEdit(FeedBank& record, int16_t index, int16_t ask) {
    if (record.FeedChanged != kYes) return 1;
    ForgetPassingsOfEndedWaits();
    // A recordset of our own: the copies below store records, and the windows they refresh read
    // their texts, while the names are walked.
    const store::RecordsetRef names = OpenLocalRecordset("data", CustomFeedNamesQuery());
    // Asked once (when the caller says so): whether every same-named feed takes the values.
    bool asking = ask == kYes;
    bool copyEverywhere = false;
    std::string source;  // read when a question is first put
    const bool stored = !names->Eof();
    bool offering = true;
    for (int f = record.Feeds.LBound(); offering && f <= record.Feeds.UBound(); ++f) {
        if (record.Feeds(f).Changed != kYes) continue;
        const std::string name = Squeezed(record.Feeds(f).Name);
        const int32_t self = record.Feeds(f).Identity;
        const bool selfWaits = record.Feeds(f).OfferWaiting;
        bool put = false;         // the user was asked about the feed's values
        bool passedOver = false;  // a same-named feed waited for its own offer
        bool met = false;         // ... and had passed over this one before
        bool stop = false;
        // Each loaded record once, whatever rows it has stored: its feeds of the name as memory
        // holds them now, which the stored rows may lag behind.
        std::vector<const FeedBank*> reached;
        if (stored) names->MoveFirst();
        for (; !stop && !names->Eof(); names->MoveNext()) {
            if (names->Fields("ParentID").AsLong() == record.ID) continue;  // the record itself
            const int order = CompareNoCase(names->Fields("MatchName").AsText(), name);
            if (order > 0) break;  // sorted by name: no later row matches
            LoadedRecord target;
            if (order < 0 || !FindLoadedRecord(*names, target)) continue;
            if (std::find(reached.begin(), reached.end(), target.Record) != reached.end()) continue;
            reached.push_back(target.Record);
            for (const int position : FeedsOfName(*target.Record, name)) {
                // Its own edits are offered when its record's turn comes; copied over now, they
                // would be lost before the user was asked about them.
                if (target.Record->Feeds(position).OfferWaiting) {
                    passedOver = true;
                    if (selfWaits && PassOver(self, *target.Record, position)) met = true;
                    continue;
                }

                if (g::FormMessages(0).empty()) LoadFormMessages();
                if (source.empty()) source = SourceOfValues(record);
                if (asking) {
                    copyEverywhere = ui::UI().MsgBox(g::FormMessages(31) + source, ui::MsgYesNo,
                                                     g::FormTitles(31)) == ui::AnswerYes;
                    asking = false;
                }
                put = true;
                if (copyEverywhere) {
                    CopyFeedValuesToTarget(target.Type, target.Index, position, record.Values(f));
                    record.Feeds(f).Changed = kNo;
                    continue;  // every further same-named feed as well
                }
                const std::string prompt = g::FormMessages(0) + " " + record.Feeds(f).Name + "." + "\r\n" +
                                           g::FormMessages(1) + source;
                const bool chooses = ui::UI().MsgBox(prompt, ui::MsgYesNo, g::FormTitles(0)) == ui::AnswerYes;
                if (chooses) {
                    CheckListRequest request;
                    request.Job = CheckListJob::Edit;
                    request.FBType = record.FBType;
                    request.FBIndex = index;
                    request.FeedName = record.Feeds(f).Name;
                    request.FeedIndex = static_cast<int16_t>(f);
                    // The copies are made as the list applies them; its answer changes nothing here.
                    frmSelect().ShowCheckList(request);
                }
                record.Feeds(f).Changed = kNo;
                offering = chooses;
                stop = true;
                break;
            }
        }
        // The wait ends once the offer was put, whatever the answer; when no feed of the name was
        // there to take it (the feed keeps its Changed mark then); and when it met a waiting feed
        // that had passed over it, which counts as its offer. A feed whose every same-named feed
        // waited, none of them having passed over it yet, still waits, so that neither is copied
        // over the other until the other's spread passes over it in turn.
        FeedHeader& edited = record.Feeds(f);
        if (met) edited.Changed = kNo;
        if (put || met || !passedOver) {
            edited.OfferWaiting = false;
            ForgetPassingsOf(self);
        }
    }
    // A feed whose offer is still to come (passed over, or the offering stopped before it) keeps
    // its record marked, so that no later spread copies over it and its offer comes at the
    // record's next spread.
    bool waiting = false;
    for (int f = 1; f <= record.NumberFeeds; ++f) waiting = waiting || record.Feeds(f).OfferWaiting;
    record.FeedChanged = waiting ? kYes : kNo;
    return 1;
}

void CopyFeedValuesToTarget(const std::string& type, int32_t index, int32_t position,
                            const FeedValues& values) {
    // The source may live in a list that the updates below change.
    const FeedValues source = values;
    if (type == fbtype::kRation) {
        FeedValues& target = g::RationBank.Values(position);
        const FeedValues kept = target;
        target = source;
        target.WeightFed = kept.WeightFed;
        target.MinAmt = kept.MinAmt;
        target.MaxAmt = kept.MaxAmt;
        target.RelationType = kept.RelationType;
        target.Selected = kept.Selected;
        Upkeep().RationFeedChanged();
        SaveFeedBank(g::RationBank);
        g::CurrentSession.SessionChanged = kYes;
        g::RationBank.Changed = kYes;
    } else if (type == fbtype::kIngMix) {
        FeedBank& mix = g::IngMixBanks(index);
        KeepAmount(mix.Values(position), source);
        mix.Changed = kYes;
        Upkeep().IngredientMixFeedChanged(static_cast<int16_t>(index));
    } else if (type == fbtype::kFeedbank || type == fbtype::kMix) {
        FeedBank& bank = g::Feedbanks(index);
        KeepAmount(bank.Values(position), source);
        SaveFeedBank(bank);
        bank.Changed = kYes;
    }
}
