#include "model/library_sync.h"

#include "model/ingredient_mix_upkeep.h"
#include "platform/date_time.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"

namespace {

// The state of a feed while one synchronisation runs, held in its FeedHeader.Changed.
constexpr int16_t kOpen = kNo;
constexpr int16_t kEqual = 2;
constexpr int16_t kUpdated = kYes;

// CompareFeedWithLibrary's answers.
constexpr int16_t kFeedEqual = 2;
constexpr int16_t kSkipLibraryRecord = 3;
constexpr int16_t kNotInLibraryRecord = 4;
constexpr int16_t kFeedUpdated = kYes;
constexpr int16_t kFeedDeclined = kNo;

// SyncFeedsWithLibrary's mode that recomputes an updated ingredient mix's feed in its owner.
constexpr int16_t kRefreshOwner = 7;

const char* const kNewLine = "\r\n";

std::string MatchName(std::string name) {
    SqueezeName(name);
    return name;
}

// "Grains - last changed Monday, March 3, 2025, 02:15 PM"
std::string NameAndDate(const std::string& name, double date) {
    return name + g::FormTitles(12) + " " + LongDateText(date) + ", " + MediumTimeText(date);
}

// Every feed leaves the synchronisation open again, however it ends.
class FeedsOpenAfterwards {
public:
    explicit FeedsOpenAfterwards(FeedBank& record) : record_(record) {}
    ~FeedsOpenAfterwards() {
        for (FeedHeader& feed : record_.Feeds) feed.Changed = kOpen;
    }
    FeedsOpenAfterwards(const FeedsOpenAfterwards&) = delete;
    FeedsOpenAfterwards& operator=(const FeedsOpenAfterwards&) = delete;

private:
    FeedBank& record_;
};

// The position of the ingredient mix in IngMixBanks: the entry that is the record itself, else the
// one its FBIndex names.
int16_t IngredientMixPosition(const FeedBank& record) {
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m)
        if (&g::IngMixBanks(m) == &record) return static_cast<int16_t>(m);
    return record.FBIndex;
}

// Puts the recordset on the first row of that MatchName (any case), passing over ingredient mixes
// without an owner, which belong to nothing the user keeps. The rows come by MatchName, so the
// search ends at the first row after the name.
bool FindLibraryFeed(store::Recordset& libraryFeeds, const std::string& key) {
    for (libraryFeeds.MoveFirst(); !libraryFeeds.Eof(); libraryFeeds.MoveNext()) {
        if (libraryFeeds.Fields("tblFeedsParent.FBType").AsText() == fbtype::kIngMix &&
            libraryFeeds.Fields("tblFeedsParent.ParentID").AsLong() == 0)
            continue;
        const int order = CompareNoCase(libraryFeeds.Fields("tblFeeds.MatchName").AsText(), key);
        if (order == 0) return true;
        if (order > 0) return false;
    }
    return false;
}

bool AskYesNo(const std::string& prompt, const std::string& title) {
    return ui::UI().MsgBox(prompt, ui::MsgYesNo | ui::MsgQuestion, title) == ui::AnswerYes;
}

}  // namespace

bool InFeedLibrary(const FeedBank& record) {
    return record.Custom == kYes && record.FBType != fbtype::kMix && record.FBType != fbtype::kIngMix;
}

void SyncFeedsWithLibrary(FeedBank& record, int16_t mode) {
    if (g::FormMessages(0).empty()) LoadFormMessages();
    const FeedsOpenAfterwards reopen(record);
    // Put together only for a question: the date's names cost more than a whole comparison.
    const auto recordText = [&record] {
        return RecordKindLabel(record.FBType) + " " + kNewLine + kNewLine +
               NameAndDate(record.Name, record.LastModified);
    };

    // Recordsets of our own: the questions and the ingredient-mix refresh below run queries too.
    // Each library record is asked for the record's feeds by name, so the cost follows the feeds
    // compared, not the size of the library.
    bool updated = false;
    const store::RecordsetRef library = OpenLocalRecordset("data", LibraryRecordsQuery());
    for (library->MoveFirst(); !library->Eof(); library->MoveNext()) {
        int16_t askFirst = kYes;
        int16_t applyAll = kNo;
        const int32_t libraryId = library->Fields("ID").AsLong();
        for (int i = 1; i <= record.NumberFeeds; ++i) {
            FeedHeader& feed = record.Feeds(i);
            if (feed.Changed != kOpen) continue;
            const store::RecordsetRef feeds =
                OpenLocalRecordset("data", LibraryFeedQuery(libraryId, MatchName(feed.Name)));
            if (feeds->Eof()) continue;
            const int16_t r =
                CompareFeedWithLibrary(*feeds, askFirst, applyAll, feed.Name, recordText, record.Values(i));
            if (r == kFeedEqual) {
                feed.Changed = kEqual;
            } else if (r == kSkipLibraryRecord) {
                break;
            } else if (r == kFeedUpdated) {
                record.Changed = kYes;
                feed.Changed = kUpdated;
                updated = true;
            }
        }
    }
    if (record.FBType == fbtype::kIngMix && updated && mode == kRefreshOwner)
        RefreshIngredientMixFeed(IngredientMixPosition(record));
}

int16_t CompareFeedWithLibrary(store::Recordset& libraryFeeds, int16_t& askFirst, int16_t& applyAll,
                               const std::string& feedName, const std::function<std::string()>& recordText,
                               FeedValues& values) {
    if (!FindLibraryFeed(libraryFeeds, MatchName(feedName))) return kNotInLibraryRecord;
    if (FeedMatchesRecord(libraryFeeds, values) == kYes) return kFeedEqual;

    const std::string libraryKind = RecordKindLabel(libraryFeeds.Fields("tblFeedsParent.FBType").AsText());
    const double libraryDate = libraryFeeds.Fields("tblFeeds.Changed").AsInteger() == kYes
                                   ? Now()
                                   : DateFromStore(libraryFeeds.Fields("tblFeedsParent.LastModified").Get());
    const std::string libraryLine =
        NameAndDate(libraryFeeds.Fields("tblFeedsParent.Name").AsText(), libraryDate) + g::FormTitles(16);
    auto question = [&](int opening, int closing) {
        return g::FormMessages(opening) + recordText() + kNewLine + kNewLine + kNewLine +
               g::FormMessages(closing) + libraryKind + kNewLine + kNewLine + libraryLine;
    };

    if (askFirst == kYes) {
        askFirst = kNo;
        if (AskYesNo(question(27, 28), g::FormTitles(27))) {
            applyAll = kYes;
        } else {
            applyAll = kNo;
            if (AskYesNo(question(29, 30), g::FormTitles(29))) return kSkipLibraryRecord;
        }
    }
    if (applyAll == kNo) {
        const std::string title =
            g::FormTitles(15) + " " + libraryFeeds.Fields("tblFeeds.Name").AsText() + g::FormTitles(16);
        if (!AskYesNo(question(12, 16), title)) return kFeedDeclined;
    }
    RestoreFeedComposition(libraryFeeds, values);
    g::CurrentSession.SessionChanged = kYes;
    return kFeedUpdated;
}

void RestoreFeedComposition(store::Recordset& libraryFeed, FeedValues& values) {
    FeedValues library = values;
    ReadStoredFeedValues(libraryFeed, library);
    library.WeightFed = values.WeightFed;
    library.MinAmt = values.MinAmt;
    library.MaxAmt = values.MaxAmt;
    library.RelationType = values.RelationType;
    library.Selected = values.Selected;
    values = library;
}
