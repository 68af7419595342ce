// The offers to same-named feeds when the feed tables' edits are kept at a save of a feedbank, with
// the real forms, dispatcher, optimiser, check-lists, feedbank writer and store. A price kept by the
// optimiser's Cancel leaves the ration's feed with edits still to be offered; the feed tables then
// change the same feed of a feedbank. The ration's offer, which comes first, passes over the
// feedbank's feed, and the feedbank's own offer comes instead: the value typed in the tables is
// kept, in memory and in the feedbank's file. Each offer names the record its values come from.
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/optimiser_grids.h"
#include "exit_test_support.h"

namespace feedstest {
namespace {

class SameNamedOffersTest : public ExitTestWithDialog {
protected:
    // File > New > Feedbank of that name, ration feeds 1 and 2 dragged into it.
    int16_t NewFeedbankOfTwoRationFeeds(const std::string& name) {
        ui.AnswerText(name);
        DoCommand(cmdkey::kNewFeedbank, -1);
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        EXPECT_EQ(g::Feedbanks(k).Name, name);
        DropRationFeeds(k, {1, 2});
        EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 2);
        return k;
    }
    // Action > Optimize, Ingredients tab: the price of ration feed 1 typed, then Cancel, which keeps
    // it.
    void KeepPriceByOptimiserCancel(const std::string& price) {
        DoCommand(cmdkey::kOptimiser, -1);
        DialogForm* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
        ASSERT_NE(dialog, nullptr);
        for (size_t i = 0; i < dialog->Tabs.size(); ++i)
            if (dialog->Tabs[i].Key == optab::kIngredients) dialog->TabClick(static_cast<int>(i + 1));
        const float before = g::RationBank.Values(1).UnitPrice;
        EXPECT_TRUE(Type(dialog->vsgDialog[0], 1, 1, price));
        dialog->ButtonClick(DialogClick::Cancel);
        EXPECT_EQ(g::Forms.Find<DialogForm>(winkey::kDialog), nullptr);
        EXPECT_NE(g::RationBank.Values(1).UnitPrice, before) << "the price stays";
        EXPECT_EQ(g::RationBank.FeedChanged, kYes) << "and waits to be offered";
        EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes);
    }
    // View > Feed Tables on Feedbanks(k): CP typed for its feed 1, without OK.
    TablesForm& TypeCpInFeedTables(int16_t k, const std::string& cp) {
        DoCommand(cmdkey::kDict, -1);
        TablesForm* tables = g::Forms.Find<TablesForm>(winkey::kTables);
        EXPECT_NE(tables, nullptr);
        tables->ComboClick(ItemOf(*tables, k));
        EXPECT_EQ(tables->ShownFeedBank, k);
        Grid& table = tables->vsgTab[1];
        int col = 0;
        for (int c = 1; c < table.Cols(); ++c)
            if (table.TextMatrix(0, c) == "CP") col = c;
        EXPECT_NE(col, 0) << "no CP column";
        EXPECT_TRUE(Type(table, 1, col, cp));
        EXPECT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, std::stof(cp));
        return *tables;
    }
    // File > Save As > Feedbank, the item of Feedbanks(k).
    static void SaveFeedbankFromMenu(int16_t k) {
        for (MenuItem* item : g::frmMain.Menus.Array("mnuSaveFB")) {
            if (item->Caption != g::Feedbanks(k).Name) continue;
            g::frmMain.MenuClick(*item);
            return;
        }
        ADD_FAILURE() << "no save item for " << g::Feedbanks(k).Name;
    }
};

// What else holds the two feeds when the feedbank is saved, and whether the optimiser kept a price.
struct OfferCase {
    const char* name;
    bool priceKept;  // the ration's feed 1 has a price of its own still to be offered
    bool mixToo;     // a mix holds ration feeds 1 and 2 as well
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class AFeedbankSavedWithTablesEdits : public SameNamedOffersTest,
                                      public ::testing::WithParamInterface<OfferCase> {};

TEST_P(AFeedbankSavedWithTablesEdits, KeepsTheTypedValueAndEachOfferNamesItsRecord) {
    const OfferCase& c = GetParam();
    const int16_t bank = NewFeedbankOfTwoRationFeeds("Bank1");
    const int16_t mix = c.mixToo ? NewMix("MixZ") : 0;
    if (c.mixToo) DropTwoRationFeeds(mix);
    const float amount = g::RationBank.Values(1).WeightFed;
    const float maximum = g::RationBank.Values(1).MaxAmt;
    if (c.priceKept) KeepPriceByOptimiserCancel("291");
    TablesForm& tables = TypeCpInFeedTables(bank, "42.37");
    const std::string tablesQuestion = tables.Messages(16).Msg;
    ui.Log.clear();

    // Yes to the tables' question and to every offer.
    std::vector<std::string> asked = {tablesQuestion};
    // The ration's offer comes only where it has a feed to go to: the feedbank's waits for its own.
    if (c.priceKept && c.mixToo) asked.push_back(SameNamedOffer(RationRecord()));
    asked.push_back(SameNamedOffer("feedbank Bank1"));
    for (size_t i = 0; i < asked.size(); ++i) ui.AnswerMsgBox(ui::AnswerYes);
    const std::string path = File("Bank1.fdb");
    ui.AnswerText(path);
    SaveFeedbankFromMenu(bank);

    EXPECT_EQ(TakePrompts(), asked);
    EXPECT_FALSE(tables.ViewEdited());
    ASSERT_TRUE(g::FileSystem.FileExists(path));
    EXPECT_FLOAT_EQ(SavedFeeds(path, "", "FB").Values(1).CP, 42.37f) << "the file keeps the typed CP";
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, 42.37f) << "and so does memory";
    // The feedbank's offer took the typed CP to every same-named feed, each keeping what it keeps.
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 42.37f);
    EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID).front(), 42.37f) << "the ration as stored";
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, amount);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, maximum);
    if (c.mixToo) {
        EXPECT_FLOAT_EQ(g::Feedbanks(mix).Values(1).CP, 42.37f);
    }
    EXPECT_EQ(g::Feedbanks(bank).FeedChanged, kNo);
    EXPECT_EQ(g::RationBank.FeedChanged, kNo);
}

const OfferCase kOfferCases[] = {
    // The steps: the ration's only same-named feed is the feedbank's, which waits for its
    // own offer; one offer, the feedbank's.
    {"PriceKeptByTheOptimiser", true, false},
    // The ration's offer goes to the mix, then the feedbank's to the ration and the mix: two offers,
    // told apart by the record each names.
    {"PriceKeptAndAMixHoldingTheFeeds", true, true},
    // Nothing else waits: the feedbank's one offer copies as it always did.
    {"NothingElseWaiting", false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AFeedbankSavedWithTablesEdits, ::testing::ValuesIn(kOfferCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
