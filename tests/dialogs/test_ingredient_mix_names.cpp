// The names Mix Ingredients takes, through its OK and a session saved and opened again: a name no
// file can keep is refused with the window's message and nothing is mixed; any other name, one
// that reads like a section's header among them, comes back with the same ration and the same mix.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/mixing_views.h"
#include "documents/doc_stream.h"
#include "documents/document_files.h"
#include "documents/session_file.h"
#include "mixing_test_support.h"
#include "model/names.h"
#include "platform/date_time.h"
#include "shell/main_form.h"
#include "store/session_lifecycle.h"

using namespace mixingtest;

namespace {

// A feed list as a session file keeps it: its feeds' names, amounts and shares and the lines that
// stand for ingredient mixes; an ingredient mix's own name too (the ration takes the session's).
struct KeptList {
    std::string Name;
    std::vector<std::string> Feeds;
    std::vector<float> Amounts, Shares;
    std::vector<bool> MixLines;
    bool operator==(const KeptList&) const = default;
};

KeptList KeptOf(const FeedBank& list, const std::string& name = "") {
    KeptList kept{name, Names(list), Amounts(list), {}, {}};
    for (int i = 1; i <= list.NumberFeeds; ++i) {
        kept.Shares.push_back(list.Feeds(i).Percent);
        kept.MixLines.push_back(list.Feeds(i).IsIngredientMix == kYes);
    }
    return kept;
}

std::vector<KeptList> KeptIngredientMixes() {
    std::vector<KeptList> mixes;
    for (const FeedBank& mix : g::IngMixBanks) mixes.push_back(KeptOf(mix, mix.Name));
    return mixes;
}

class MixNameSessionTest : public MixingTest {
protected:
    void SetUp() override {
        MixingTest::SetUp();
        g::Forms.SetMakers({
            {"ration", [this] { return std::make_unique<FakeRationWindow>(windows); }},
            {"tab", [] { return std::make_unique<ResultsWindow>(); }},
            {"dialog", [] { return std::make_unique<DialogForm>(DialogForm::ProgramViews()); }},
        });
        InstallCommandDispatcher();
    }
    void TearDown() override {
        SetCommandDispatcher(nullptr);
        MixingTest::TearDown();
    }

    // Mix Ingredients on the ration's rows with the name typed, and OK; a window a refusal left open
    // is closed. The boxes shown on the way.
    std::vector<std::string> MixAs(const std::vector<int>& rows, const std::string& typed, bool box) {
        SelectRows(Ration().grid, rows);
        DoCommand("ingmix", -1);
        auto* dialog = g::Forms.Find<DialogForm>("dialog");
        if (!dialog) return {"no dialog window"};
        g::Forms.Activate(dialog);
        Grid& grid = dialog->vsgDialog[0];
        EXPECT_TRUE(grid.EditCell(IngredientMixView::kNameRow, 0));
        grid.UserEditText(typed);
        EXPECT_TRUE(grid.CommitEdit());
        if (box) ui.AnswerMsgBox(ui::AnswerOK);
        dialog->ButtonClick(DialogClick::OK);
        if (g::Forms.Find<DialogForm>("dialog")) DoCommand("reports", -1);
        std::vector<std::string> boxes;
        for (const auto& shown : ui.Log) boxes.push_back(shown.Title + ": " + shown.Prompt);
        ui.Log.clear();
        return boxes;
    }

    // Saves the session into its file, closes it and opens the file as the program does.
    int16_t SaveAndOpenAgain() {
        const std::string path = dataFolder + "Names.ssn";
        if (WriteDocumentSafely(path, WriteSessionDocument, kSessionFileNotWritten) != 6) return 0;
        DeleteSessionRecords();
        g::IngMixBanks.Clear();
        NewSession();
        g::CurrentSession.Name = "Names";
        g::DocStream.OpenForReading(path);
        return ReadSessionFile(Now());
    }
};

TEST_F(MixNameSessionTest, EveryNameMixIngredientsTakesComesBackWithTheSameRationAndMix) {
    const std::string refusal = "Ingredient Mix Name: " + kMixNameRefused;
    const struct {
        const char* what;
        std::string typed;
        bool refused;  // with the window's message
    } cases[] = {
        {"the ration's header", "[Ration]", false},
        {"the mixes' header", "[Mixes]", false},
        {"its own section's header", "[IngredientMixes]", false},
        {"the batch sheet's header", "[BatchMix]", false},
        {"any bracketed word", "[Anything]", false},
        {"very long", std::string(4000, 'M') + " [Ration]", false},
        {"tab inside", "Two\tparts", true},
        {"line break inside", "Two\nlines", true},
        {"tab alone", "\t", true},
        {"NUL inside", std::string("Pre\0mix", 7), true},
        {"right-to-left mark alone", "\xE2\x80\x8F", true},
        {"invalid UTF-8", "Pre\xC3mix", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartRation({{"Corn", 2}, {"Soy", 3}, {"Hay", 5}});
        const std::vector<std::string> boxes = MixAs({1, 2}, c.typed, c.refused);
        EXPECT_EQ(boxes, c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        ASSERT_EQ(g::IngMixBanks.Count(), c.refused ? 0 : 1);
        const Names_ mixed = c.refused ? Names_{"Corn", "Soy", "Hay"} : Names_{TrimName(c.typed), "Hay"};
        EXPECT_EQ(Names(g::RationBank), mixed);
        const KeptList ration = KeptOf(g::RationBank);
        const std::vector<KeptList> mixes = KeptIngredientMixes();

        ASSERT_EQ(SaveAndOpenAgain(), 1);
        EXPECT_TRUE(ui.Log.empty()) << ui.Log.front().Prompt;
        ui.Log.clear();
        EXPECT_EQ(KeptOf(g::RationBank), ration);
        EXPECT_EQ(KeptIngredientMixes(), mixes);
    }
}

// A name of blanks only, a no-break space alone among them, mixes nothing and says why with the
// window's name message; a cell left empty mixes nothing and says nothing.
TEST_F(MixNameSessionTest, ABlankNameMixesNothingAndSaysWhyAnEmptyOneSaysNothing) {
    const std::string refusal = "Ingredient Mix Name: " + kMixNameRefused;
    for (const std::string typed : {"", " ", "   ", "\xC2\xA0", " \xC2\xA0 "}) {
        SCOPED_TRACE("\"" + typed + "\"");
        StartRation({{"Corn", 2}, {"Soy", 3}});
        const bool blanks = !typed.empty();
        EXPECT_EQ(MixAs({1, 2}, typed, blanks),
                  blanks ? std::vector<std::string>{refusal} : std::vector<std::string>{});
        EXPECT_TRUE(g::IngMixBanks.Empty());
        EXPECT_EQ(Names(g::RationBank), (Names_{"Corn", "Soy"}));
    }
}

}  // namespace
