// Dry matter is a share of the feed: wherever one is typed or taken (the feed window's header, the
// feed tables view, the feed-update window's keep column, its Use File box and Keep Current Values)
// a value outside 0 to 100 % is refused with the message that says so (Use File naming the file's
// value) and the feed keeps its own.
#include "feeds/feed_form.h"
#include "feeds/select_form.h"
#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "upd_feeds_test_support.h"

namespace feedstest {
namespace {

// The ration's soybean meal, and the first of the two feeds the update compares.
constexpr int kDryMatterRationFeed = 5;
const char* const kDryMatterFeedName = "Soybean meal, 48% CP";

class DryMatterEntry : public UpdFeedsTest {
protected:
    void SetUp() override {
        UpdFeedsTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"feed", [] { return std::make_unique<FeedForm>(); }},
                            {"Select", [] { return std::make_unique<SelectForm>(); }},
                            {"updfeeds", [] { return std::make_unique<UpdFeedsForm>(); }}});
        InstallCommandDispatcher();
    }

    // What became of a dry matter put in: whether it was taken, and the feed's dry matter before
    // and after.
    struct Outcome {
        bool taken = false;
        float before = 0, after = 0;
    };

    // The feed window on the ration's soybean meal, the value typed into the header's dry matter;
    // Cancel then puts the feed back.
    Outcome FeedWindow(const std::string& text) {
        RationGrid().Select(kDryMatterRationFeed, 1);
        DoCommand(cmdkey::kFeed, -1);
        FeedForm& feed = *g::Forms.Find<FeedForm>(winkey::kFeed);
        Outcome out{false, g::RationBank.Values(kDryMatterRationFeed).DryMatter, 0};
        out.taken = Typed(feed.vsgFeed[0], 1, 2, text);
        out.after = g::RationBank.Values(kDryMatterRationFeed).DryMatter;
        feed.CancelClick();
        return out;
    }
    // The feed tables view on the ration, the value typed into the first feed's dry matter column;
    // Cancel then puts the ration back.
    Outcome FeedTables(const std::string& text) {
        auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
        tables.SetPassTabKey("protein");
        tables.SetPassViewKey("dict");
        g::Forms.Show(tables);
        Outcome out{false, g::RationBank.Values(1).DryMatter, 0};
        out.taken = Typed(tables.vsgTab[1], 1, 3, text);
        out.after = g::RationBank.Values(1).DryMatter;
        tables.ButtonClick(1);
        return out;
    }
    // The update of an old feedbank: the value typed into the keep column of the dry matter.
    Outcome UpdateTyped(const std::string& text) {
        FeedBank record = Record("FB", {kDryMatterFeedName, "Limestone"});
        UpdFeedsForm& form = Start(record);
        Outcome out{false, form.WorkBank.Values(1).DryMatter, 0};
        out.taken = Typed(Compare(form), 3, UpdFeedsForm::kKeepCol, text);
        out.after = form.WorkBank.Values(1).DryMatter;
        form.CancelClick();
        return out;
    }
    // The same, the value the file's and taken with the Use File box.
    Outcome UpdateUseFile(const std::string& text) {
        FeedBank record = Record("FB", {kDryMatterFeedName, "Limestone"});
        record.Values(1).DryMatter = ParseSingle(text);
        UpdFeedsForm& form = Start(record);
        Outcome out{false, form.WorkBank.Values(1).DryMatter, 0};
        Grid& compare = Compare(form);
        EXPECT_TRUE(compare.ToggleCheck(3, UpdFeedsForm::kTakeFileCol));
        out.taken = compare.CellChecked(3, UpdFeedsForm::kTakeFileCol) == CheckChecked;
        out.after = form.WorkBank.Values(1).DryMatter;
        form.CancelClick();
        return out;
    }
    // The same, the file's feed matching no library feed, so that its own values are the ones to
    // keep, and kept with Keep Current Values.
    Outcome UpdateKeepCurrent(const std::string& text) {
        FeedBank record = Record("FB", {kDryMatterFeedName, "Limestone"});
        record.Feeds(1).Name = "~Unknown feed";
        record.Values(1).DryMatter = ParseSingle(text);
        UpdFeedsForm& form = Start(record);
        Outcome out{false, form.WorkBank.Values(1).DryMatter, 0};
        form.KeepCurrentValuesClick();
        out.taken = form.FeedsToUpdate[0].Done;
        out.after = form.WorkBank.Values(1).DryMatter;
        if (!out.taken) {
            EXPECT_EQ(Compare(form).Row(), 3) << "the refused cell is current";
        }
        form.CancelClick();
        return out;
    }

    // Types over the cell and presses Enter; a refused edit is then left with Esc.
    static bool Typed(Grid& grid, int row, int col, const std::string& text) {
        if (Type(grid, row, col, text)) return true;
        EXPECT_TRUE(grid.IsEditing()) << "the editor stays open";
        grid.CancelEdit();
        return false;
    }
};

TEST_F(DryMatterEntry, ADryMatterOutsideNoughtToAHundredIsRefusedWhereverItIsTypedOrTaken) {
    struct Place {
        const char* what;
        std::function<Outcome(const std::string&)> put;
        bool fromFile;  // the value is the file's, which the message names
    };
    const Place places[] = {
        {"feed window", [this](const std::string& text) { return FeedWindow(text); }, false},
        {"feed tables", [this](const std::string& text) { return FeedTables(text); }, false},
        {"update, typed", [this](const std::string& text) { return UpdateTyped(text); }, false},
        {"update, Use File", [this](const std::string& text) { return UpdateUseFile(text); }, true},
        {"update, Keep Current Values", [this](const std::string& text) { return UpdateKeepCurrent(text); },
         false}};
    const std::pair<const char*, bool> values[] = {{"-10", false},    {"-0.01", false},  {"0", true},
                                                   {"0.01", true},    {"35.5", true},    {"100", true},
                                                   {"100.01", false}, {"1004.25", false}};
    const std::string rangeMessage =
        "Dry matter is a percentage from 0 to 100. Please type a number from 0 to 100.";
    for (const Place& place : places) {
        for (const auto& [text, inRange] : values) {
            SCOPED_TRACE(std::string(place.what) + ": " + text);
            ui.Log.clear();
            if (!inRange) ui.AnswerMsgBox(ui::AnswerOK);
            const Outcome out = place.put(text);
            EXPECT_EQ(out.taken, inRange);
            if (inRange) {
                EXPECT_TRUE(ui.Log.empty());
                EXPECT_EQ(out.after, ParseSingle(text));
            } else {
                const std::string lead =
                    place.fromFile ? "The file gives this feed a dry matter of " + std::string(text) + ". "
                                   : "";
                EXPECT_EQ(Boxes(), std::vector<std::string>{lead + rangeMessage});
                EXPECT_EQ(ui.Log.back().Title, "Dry Matter");
                EXPECT_EQ(out.after, out.before);
            }
        }
    }
}

// The same file feed without a match, none of its values 0, is finished by an edit of another value
// only while its own dry matter is in range; else it stays pending as with a value left 0.
TEST_F(DryMatterEntry, AFileFeedsOwnDryMatterOutOfRangeKeepsItPendingAfterAnotherEdit) {
    for (const auto& [dryMatter, done] : {std::pair{1004.25f, false}, {-10.0f, false}, {35.5f, true}}) {
        SCOPED_TRACE(dryMatter);
        FeedBank record = Record("FB", {kDryMatterFeedName, "Limestone"});
        record.Feeds(1).Name = "~Unknown feed";
        FeedValues& own = record.Values(1);
        for (int key = 1; key <= kUpdRows; ++key)
            if (UpdRowValue(own, key) == 0) SetUpdRowValue(own, key, 1);
        own.ChoA1 = own.ChoA2 = own.ChoB1 = 10;  // the rest, ChoB2, is not 0 either
        own.DryMatter = dryMatter;
        UpdFeedsForm& form = Start(record);
        ASSERT_TRUE(Type(Compare(form), 13, UpdFeedsForm::kKeepCol, "20"));
        EXPECT_EQ(form.FeedsToUpdate[0].Done, done);
        EXPECT_EQ(form.CurrentFeed, done ? 2 : 1);
        form.CancelClick();
    }
}

}  // namespace
}  // namespace feedstest
