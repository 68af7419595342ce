// The feed-update window's progress and its answer to the document readers: moving to the next
// pending feed, taking the file's value, OK, Cancel and the close box through the seam, and old
// documents read end to end with the real window, the library and the model.
#include "documents/doc_stream.h"
#include "documents/feedbank_file.h"
#include "documents/session_file.h"
#include "model/model_runs.h"
#include "platform/help_viewer.h"
#include "shell/session_closing.h"
#include "store/feed_library_records.h"
#include "upd_feeds_test_support.h"

namespace feedstest {
namespace {

class UpdFeedsAnswers : public UpdFeedsTest {};

TEST_F(UpdFeedsAnswers, TheNextPendingFeedFollowsTheOneOnScreenThenWrapsAround) {
    // Five feeds: the feed on screen, which are done, and where the next pending one is.
    const std::vector<std::tuple<int, std::vector<int>, int, bool>> cases = {
        {4, {1, 3, 4}, 5, true},     // feeds 2 and 5 pending
        {5, {1, 3, 4, 5}, 2, true},  // only feed 2 pending
        {3, {1, 2, 3, 4, 5}, 3, false},
    };
    for (const auto& [onScreen, done, next, found] : cases) {
        FeedBank record = Record(
            "FB", {"Limestone", "Corn grain, ground", "Whole cottonseed", "Limestone", "Corn grain, ground"});
        UpdFeedsForm& form = Start(record);
        form.PickFeed(onScreen - 1);
        for (int i : done) form.FeedsToUpdate[size_t(i - 1)].Done = true;
        EXPECT_EQ(form.NextPendingFeed(), found) << onScreen;
        EXPECT_EQ(form.CurrentFeed, next) << onScreen;
        EXPECT_EQ(Header(form).TextMatrix(2, 2), record.Feeds(next).Name);
        form.CancelClick();
    }
}

TEST_F(UpdFeedsAnswers, KeepCurrentValuesFinishesEachFeedAndTheLastEnablesOK) {
    FeedBank record = Record("RA", {"Limestone", "Corn grain, ground"});
    UpdFeedsForm& form = Start(record);
    EXPECT_FALSE(form.OkEnabled);
    form.OkClick();  // disabled: nothing happens
    EXPECT_NE(Loaded(), nullptr);
    form.KeepCurrentValuesClick();  // zeros and all
    EXPECT_TRUE(form.FeedsToUpdate[0].Done);
    EXPECT_EQ(form.CurrentFeed, 2);
    EXPECT_EQ(Header(form).CellChecked(2, 3), CheckUnchecked);
    ui.AnswerMsgBox(ui::AnswerOK);
    form.KeepCurrentValuesClick();
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, Message(19));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgInformation);
    EXPECT_TRUE(form.OkEnabled);
    EXPECT_EQ(Header(form).CellChecked(1, 3), CheckChecked);
    EXPECT_EQ(form.CurrentFeed, 2) << "the last feed stays on screen";
    // A further edit that leaves no 0 says so again.
    ui.AnswerMsgBox(ui::AnswerOK);
    for (int r = 1; r <= kUpdRows; ++r)
        if (Keep(form, r) == "0") Compare(form).SetTextMatrix(r, UpdFeedsForm::kKeepCol, "1");
    ASSERT_TRUE(Type(Compare(form), 3, UpdFeedsForm::kKeepCol, "88"));
    EXPECT_EQ(ui.Log.size(), 2u);
}

TEST_F(UpdFeedsAnswers, TakingTheFilesValueGoesThroughTheChecksAndFinishesNoFeed) {
    FeedBank record = Record("FB", {"Soybean meal, 48% CP"});
    record.Values(1).SP = 99.5f;  // above 100 - NDIP of the library feed
    UpdFeedsForm& form = Start(record);
    const float ndip = form.WorkBank.Values(1).NDIP;
    ASSERT_GT(ndip, 1);
    Grid& compare = Compare(form);

    // Cancel: nothing taken, the box unticked.
    ui.AnswerMsgBox(ui::AnswerCancel);
    ASSERT_TRUE(compare.ToggleCheck(14, UpdFeedsForm::kTakeFileCol));
    EXPECT_EQ(ui.Log.back().Prompt, Message(5));
    EXPECT_EQ(compare.CellChecked(14, UpdFeedsForm::kTakeFileCol), CheckUnchecked);
    EXPECT_NE(form.WorkBank.Values(1).SP, 99.5f);
    // OK: the limit is taken.
    ui.AnswerMsgBox(ui::AnswerOK);
    ASSERT_TRUE(compare.ToggleCheck(14, UpdFeedsForm::kTakeFileCol));
    EXPECT_FLOAT_EQ(form.WorkBank.Values(1).SP, 100 - ndip);
    EXPECT_EQ(Keep(form, 14), FormatGeneral(100 - ndip));
    // A value within its limits is taken as it is; no feed is finished by a tick.
    ASSERT_TRUE(compare.ToggleCheck(13, UpdFeedsForm::kTakeFileCol));
    EXPECT_EQ(form.WorkBank.Values(1).CP, record.Values(1).CP);
    EXPECT_EQ(Keep(form, 13), compare.TextMatrix(13, UpdFeedsForm::kFileCol));
    EXPECT_FALSE(form.FeedsToUpdate[0].Done);
    // Rows 7, 20 and 21 take nothing.
    EXPECT_FALSE(compare.ToggleCheck(7, UpdFeedsForm::kTakeFileCol));
    EXPECT_FALSE(compare.EditCell(20, UpdFeedsForm::kKeepCol));
}

// ---- Through the seam, as the readers call it

class UpdFeedsThroughTheSeam : public UpdFeedsTest {
protected:
    // The user finishes every feed with Keep Current Values, answers message 19, and clicks OK.
    void AcceptAll() {
        host.User = [this](UpdFeedsForm& form) {
            for (size_t i = 0; i < form.FeedsToUpdate.size(); ++i) {
                Matches.push_back(form.LibraryFeedName());
                form.KeepCurrentValuesClick();
            }
            form.OkClick();
        };
        ui.AnswerMsgBox(ui::AnswerOK);
    }
    std::vector<std::string> Matches;
    RecordingHelpViewer help;
};

TEST_F(UpdFeedsThroughTheSeam, OKWritesTheLibrarysValuesWithTheFilesAmountsPricesAndLimits) {
    ASSERT_TRUE(frmUpdFeeds().CanUpdate());
    EXPECT_FALSE(RefuseDocumentNeedingUpdate("2.0.23"));
    FeedBank record = Record("RA", {"Corn grain, ground", "Limestone"});
    for (int i = 1; i <= 2; ++i) {
        FeedValues& v = record.Values(i);
        v.WeightFed = 3.5f * i;
        v.UnitPrice = 180.0f + i;
        v.MinAmt = 1.0f * i;
        v.MaxAmt = 9.0f * i;
        v.RelationType = 2;
        v.Selected = 1;
        v.CP = 99;
        v.LipolysisRate = 1;
        for (float& rate : v.Lip) rate = 1;
    }
    const FeedBank read = record;
    const std::string rightPane = g::frmMain.ChildOnRight;
    AcceptAll();
    host.User = [inner = host.User](UpdFeedsForm& form) {
        EXPECT_EQ(g::frmMain.ChildOnRight, "updfeeds");
        // The lipolysis rate the user keeps reaches every fatty acid's rate.
        Compare(form).SetTextMatrix(101, UpdFeedsForm::kKeepCol, "6.5");
        inner(form);
    };
    EXPECT_EQ(frmUpdFeeds().UpdateFeeds({"RA", 0, record}), kFeedsUpdated);
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, rightPane);
    EXPECT_EQ(Matches, (std::vector<std::string>{"Corn grain, ground", "Limestone"}));
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const FeedValues library = rationtest::LibraryFeed(record.Feeds(i).Name).second;
        const FeedValues& v = record.Values(i);
        EXPECT_EQ(v.CP, library.CP);
        EXPECT_EQ(v.NDF, library.NDF);
        EXPECT_EQ(v.WeightFed, read.Values(i).WeightFed);
        EXPECT_EQ(v.UnitPrice, read.Values(i).UnitPrice);
        EXPECT_EQ(v.MinAmt, read.Values(i).MinAmt);
        EXPECT_EQ(v.MaxAmt, read.Values(i).MaxAmt);
        EXPECT_EQ(v.RelationType, 2);
        EXPECT_EQ(v.Selected, 1);
        EXPECT_EQ(record.Feeds(i).rowID, i);
        EXPECT_EQ(record.Feeds(i).Changed, kYes);
    }
    EXPECT_EQ(record.Values(1).LipolysisRate, 6.5f);
    for (float rate : record.Values(1).Lip) EXPECT_EQ(rate, 6.5f);
    EXPECT_EQ(record.Changed, kYes);
}

TEST_F(UpdFeedsThroughTheSeam, CancelAndTheCloseBoxLeaveTheRecordAsRead) {
    for (const bool closeBox : {false, true}) {
        FeedBank record = Record("FB", {"Corn grain, ground"});
        record.Values(1).CP = 99;
        const FeedBank read = record;
        host.User = [closeBox](UpdFeedsForm& form) {
            form.KeepCurrentValuesClick();  // finishes the only feed: message 19, OK enabled
            // While a document is read, the close box of this window is the one that works.
            if (closeBox)
                EXPECT_TRUE(g::Forms.Unload(form, CloseReason::CloseBox));
            else
                form.CancelClick();
        };
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(frmUpdFeeds().UpdateFeeds({"FB", 3, record}), kUpdateCancelled) << closeBox;
        EXPECT_TRUE(SameRecord(record, read));
        EXPECT_EQ(Loaded(), nullptr);
    }
}

TEST_F(UpdFeedsThroughTheSeam, ARecordWithoutFeedsIsAnsweredAtOnceUnshown) {
    FeedBank record;
    record.FBType = "RA";
    EXPECT_EQ(frmUpdFeeds().UpdateFeeds({"RA", 0, record}), kFeedsUpdated);
    EXPECT_EQ(host.Shown, 0);
    EXPECT_EQ(Loaded(), nullptr);
    // Without the window in the table, old documents are refused as before.
    g::Forms.SetMakers({});
    EXPECT_FALSE(frmUpdFeeds().CanUpdate());
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(RefuseDocumentNeedingUpdate("3.0.0"));
}

// ---- Old documents end to end

TEST_F(UpdFeedsThroughTheSeam, AnOldSessionTakesTheLibrarysFeedsWithItsAmountsAndIsRecalculated) {
    NewSession();
    g::CurrentSession.Name = "OldLibrary";
    g::CurrentSession.SessionChanged = kNo;
    AcceptAll();
    g::DocStream.OpenForReading(std::string(FEEDS_FIXTURES) + "OldLibrary.ssn");
    ASSERT_EQ(ReadSessionFile(45000), 1);
    EXPECT_EQ(Matches, (std::vector<std::string>{"Corn silage, well processed", "Soybean meal, 48% CP"}));
    const FeedBank& ration = g::RationBank;
    ASSERT_EQ(ration.NumberFeeds, 2);
    EXPECT_EQ(ration.Feeds(2).Name, "SOYBEAN MEAL,48% CP");
    for (int i = 1; i <= 2; ++i) {
        const FeedValues library = rationtest::LibraryFeed(Matches[size_t(i - 1)]).second;
        EXPECT_EQ(ration.Values(i).CP, library.CP) << i;
        EXPECT_EQ(ration.Values(i).DryMatter, library.DryMatter) << i;
    }
    EXPECT_EQ(ration.Values(1).WeightFed, 20);
    EXPECT_EQ(ration.Values(2).WeightFed, 2.5f);
    EXPECT_EQ(ration.Values(1).UnitPrice, 1001.25f);
    EXPECT_EQ(ration.Values(1).Selected, 1);
    EXPECT_EQ(ration.Values(1).MinAmt, 15);
    EXPECT_EQ(ration.Values(2).MaxAmt, 3);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    // Stored as updated, and the model runs on it as the open command runs it.
    EXPECT_FLOAT_EQ(std::stof(storetest::Scalar(g::DataFolder + "VKTData.mdb",
                                                "SELECT CP FROM tblFeeds WHERE ParentID = " +
                                                    std::to_string(ration.ID) + " AND rowID = 2")),
                    ration.Values(2).CP);
    ASSERT_TRUE(DoCalc(g::RationBank));
    EXPECT_GT(g::DietResult.SumOfDryMatter, 5);
}

TEST_F(UpdFeedsThroughTheSeam, TheCloseBoxWhileAnOldSessionIsReadCancelsTheRead) {
    NewSession();
    g::CurrentSession.Name = "OldLibrary";
    const int feedbanks = g::Feedbanks.UBound();
    const std::vector<std::string> ration = Names(g::RationBank);
    bool closed = false;
    host.User = [&closed](UpdFeedsForm& form) {
        // The one close box that works while a document is read.
        closed = g::Forms.Unload(form, CloseReason::CloseBox);
    };
    g::DocStream.OpenForReading(std::string(FEEDS_FIXTURES) + "OldLibrary.ssn");
    EXPECT_EQ(ReadSessionFile(45000), 2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(Names(g::RationBank), ration) << "nothing of the file's ration stays";
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanks);
}

TEST_F(UpdFeedsThroughTheSeam, AnOldFeedbankIsAddedWithTheLibrarysValuesOrNotAtAll) {
    SetHelp(&help);  // the reader shows the update's help page first
    const int before = g::Feedbanks.UBound();
    // Cancel: no feedbank.
    host.User = [](UpdFeedsForm& form) { form.CancelClick(); };
    ui.AnswerMsgBox(ui::AnswerOK);  // the update question
    g::DocStream.OpenForReading(std::string(FEEDS_DOCUMENT_FIXTURES) + "Old.fdb");
    EXPECT_EQ(OpenFeedbankOrMixFile("Old.fdb", "fdb", 45000), 2);
    EXPECT_EQ(g::Feedbanks.UBound(), before);

    ui.AnswerMsgBox(ui::AnswerOK);
    AcceptAll();
    g::DocStream.OpenForReading(std::string(FEEDS_DOCUMENT_FIXTURES) + "Old.fdb");
    ASSERT_EQ(OpenFeedbankOrMixFile("Old.fdb", "fdb", 45000), 1);
    ASSERT_EQ(g::Feedbanks.UBound(), before + 1);
    const FeedBank& opened = g::Feedbanks(before + 1);
    ASSERT_EQ(opened.NumberFeeds, 2);
    ASSERT_EQ(Matches.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(opened.Feeds(i).Name, "Old feed " + std::to_string(i));
        EXPECT_EQ(opened.Values(i).CP, rationtest::LibraryFeed(Matches[size_t(i - 1)]).second.CP);
        EXPECT_EQ(opened.Values(i).UnitPrice, i * 1000 + 1.25f);
    }
    EXPECT_NE(opened.ID, 0) << "stored";
}

}  // namespace
}  // namespace feedstest
