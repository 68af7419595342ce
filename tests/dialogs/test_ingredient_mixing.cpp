// Mixing selected lines into an ingredient mix: the new line and the mix it stands for, the name
// checks, the refusals, mixes inside mixes, mixing in a feedbank, and a failure that changes nothing.
#include <cstring>
#include <regex>

#include "mixing_test_support.h"
#include "platform/text.h"

using namespace mixingtest;

namespace {

// Drives mixing and unmixing of selected lines and checks each result in three places: the records
// in memory, their stored copies and the windows. A selection pairs a list, 0 for the ration or a
// feedbank's position, with one-based rows. Mixing replaces those rows with one line in the owner
// and adds a record to g::IngMixBanks whose ParentID is the owner's ID; unmixing puts the lines
// back. Where a message box is expected, its answer is queued before the call and the log is
// emptied after it.
TEST_F(MixingTest, SelectedLinesBecomeOneLineInPlaceOfTheFirstAndTheMixKeepsTheirShares) {
    const struct {
        std::vector<Line> ration;
        std::vector<int> rows;
        // What is left of the rows once sorted and cut to lines that exist: {5, 2, 99} in a ration
        // of six lines gives {2, 5}.
        std::vector<int> mixed;  // the lines mixed, in the owner's order
        Names_ after;
        int line;  // the new line's position
        // Sums over the mixed lines. In the first case 2 + 3 + 5 = 10 kg, the minimums 1 + 2 + 3 =
        // 6 and the maximums 10 + 20 + 30 = 60.
        float kg, minAmt, maxAmt, percent;
        // Each line's part of the mixed kg, as a fraction: 2 kg and 6 kg of 8 give 0.25 and 0.75.
        // With 0 kg in total there is nothing to divide by, and the shares are 0.
        std::vector<float> shares;
    } cases[] = {
        {{{"Corn", 2, 1, 10, 10}, {"Soy", 3, 2, 20, 20}, {"Minerals", 5, 3, 30, 30}},
         {1, 2, 3},
         {1, 2, 3},
         {"Premix"},
         1,
         10,
         6,
         60,
         60,
         {0.2f, 0.3f, 0.5f}},
        // Rows 2 and 5 of 6: the new line takes row 2, rows 3, 4 and 6 follow it renumbered.
        {{{"F1", 1}, {"F2", 2}, {"F3", 3}, {"F4", 4}, {"F5", 6}, {"F6", 5}},
         {5, 2, 99},
         {2, 5},
         {"F1", "Premix", "F3", "F4", "F6"},
         2,
         8,
         2,
         60,
         0,
         {0.25f, 0.75f}},
        // Nothing fed: shares 0 and a line of 0 kg, not what the mix's own model run leaves.
        {{{"Corn", 0}, {"Soy", 0}, {"Hay", 4}}, {1, 2}, {1, 2}, {"Premix", "Hay"}, 1, 0, 2, 60, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        StartRation(c.ration);
        const FeedBank before = g::RationBank;
        // Gives the batch sheets something to lose, so that the count of 0 checked after mixing
        // proves they were emptied.
        g::BatchMixSheet.Count = 1;
        g::BatchMixSheet.Entries.ReDim(1);

        ASSERT_TRUE(MixSelectedIngredients({0, c.rows}, "  Premix "));
        EXPECT_TRUE(ui.Log.empty());

        const FeedBank& ration = g::RationBank;
        EXPECT_EQ(Names(ration), c.after);
        // The row IDs have to run 1, 2, 3 and so on again, without gaps where lines were taken
        // out.
        EXPECT_EQ(RowIds(ration), Positions(ration.NumberFeeds));
        const FeedHeader& header = ration.Feeds(c.line);
        const FeedValues& values = ration.Values(c.line);
        EXPECT_EQ(header.IsIngredientMix, kYes);
        EXPECT_EQ(header.Changed, kYes);
        EXPECT_FLOAT_EQ(header.Percent, c.percent);
        EXPECT_TRUE(std::regex_match(header.RefNumber, std::regex(R"(\d\d-\d\d-\d{4})"))) << header.RefNumber;
        EXPECT_FLOAT_EQ(values.WeightFed, c.kg);
        EXPECT_FLOAT_EQ(values.MinAmt, c.minAmt);
        EXPECT_FLOAT_EQ(values.MaxAmt, c.maxAmt);
        EXPECT_EQ(ration.Changed, kYes);

        // One mix in every case also means that StartRation dropped the mix of the case before.
        ASSERT_EQ(g::IngMixBanks.Count(), 1);
        const FeedBank& mix = g::IngMixBanks(1);
        EXPECT_EQ(mix.Name, "Premix");
        EXPECT_EQ(mix.FBType, "IM");
        EXPECT_EQ(mix.ParentID, ration.ID);
        EXPECT_NE(mix.ID, 0);
        EXPECT_EQ(mix.FBIndex, 1);
        EXPECT_EQ(mix.Custom, kYes);
        EXPECT_EQ(mix.Changed, kNo);
        ASSERT_EQ(mix.NumberFeeds, int(c.shares.size()));
        for (int k = 1; k <= mix.NumberFeeds; ++k) {
            const int s = c.mixed[size_t(k - 1)];
            EXPECT_FLOAT_EQ(mix.Feeds(k).Percent, c.shares[size_t(k - 1)]) << k;
            // A mix holds proportions, not kg: the amount fed stands on the owner's line, and the
            // shares divide it.
            EXPECT_EQ(mix.Values(k).WeightFed, 0);
            EXPECT_EQ(mix.Feeds(k).rowID, s) << "its place in the owner when mixed";
            EXPECT_EQ(mix.Feeds(k).Name, before.Feeds(s).Name);
            EXPECT_EQ(mix.Values(k).MaxAmt, before.Values(s).MaxAmt);
        }

        EXPECT_EQ(Names(StoredCopy(ration)), c.after);
        EXPECT_EQ(Names(StoredCopy(mix)), Names(mix));
        EXPECT_EQ(g::BatchMixSheet.Count, 0) << "mixing in the ration empties the sheets";
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_TRUE(UnmixEnabled());
        EXPECT_TRUE(HeldResultsAreRation());
        EXPECT_EQ(g::FeedResults.UBound(), ration.NumberFeeds);
        EXPECT_EQ(Ration().grid.SelectedRowList(), (std::vector<int>{c.line}));
        EXPECT_NE(std::find(windows.begin(), windows.end(), "ration refresh"), windows.end());
    }
}

// Checks the name alone, without mixing. The name goes in by reference and comes back trimmed but
// with its case as typed, even when it is refused.
TEST_F(MixingTest, TheNameIsTrimmedAndComparedInAnyCaseWithEveryOwnersMixes) {
    StartRation({{"Corn", 2}});
    AddIngredientMix("Dairy Premix", g::RationBank.ID, {"Corn", "Soy"}, {0.5f, 0.5f});
    // The stored name ends in a blank and its owner is not the ration, so finding "heifer mix" in
    // use takes trimming on both sides and a search not limited to one owner.
    AddIngredientMix("Heifer Mix ", 99999, {"Corn"}, {1});
    const struct {
        const char* typed;
        MixNameCheck check;
        const char* name;
    } cases[] = {
        {"", MixNameCheck::Empty, ""},
        {"   ", MixNameCheck::Empty, ""},
        {"dairy PREMIX", MixNameCheck::InUse, "dairy PREMIX"},
        {"Dairy Premix ", MixNameCheck::InUse, "Dairy Premix"},  // a trailing-space variant too
        {"heifer mix", MixNameCheck::InUse, "heifer mix"},       // another record's mix
        {" Calf Mix ", MixNameCheck::Free, "Calf Mix"},
    };
    const Names_ inUse{"An ingredient mix of that name exists already. Type another name."};
    const Names_ blank{kMixNameRefused};
    for (const auto& c : cases) {
        // Blanks typed are refused with the name message; an empty cell says nothing.
        const Names_ boxes = c.check == MixNameCheck::InUse                       ? inUse
                             : c.check == MixNameCheck::Empty && *c.typed != '\0' ? blank
                                                                                  : Names_{};
        if (!boxes.empty()) AnswerOK();
        std::string name = c.typed;
        EXPECT_EQ(CheckIngredientMixName(name), c.check) << c.typed;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(TakeBoxes(), boxes) << c.typed;
    }
}

// Each refusal must leave the lists, the stored mixes and the session's changed flag as they were,
// which the checks at the end confirm for all the attempts together.
TEST_F(MixingTest, ALibraryRecordOrNoSelectedLineIsRefusedBeforeAnythingChanges) {
    StartRation({{"Corn", 2}, {"Soy", 3}});
    int16_t library = 0;
    // Takes the first list that is not custom and has at least three feeds, so rows 1 and 2 are
    // valid there and the refusal can come only from the list being a library record.
    for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound() && !library; ++k)
        if (g::Feedbanks(k).Custom == kNo && g::Feedbanks(k).NumberFeeds > 2) library = int16_t(k);
    ASSERT_GT(library, 0) << "the shipped feed library";
    const FeedBank libraryBefore = g::Feedbanks(library);
    const FeedBank rationBefore = g::RationBank;

    AnswerOK();
    EXPECT_FALSE(MixSelectedIngredients({library, {1, 2}}, "Premix"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, TrimBlanks(libraryBefore.Name) + "\r\n" + g::FormMessages(10));
    ui.Log.clear();
    EXPECT_EQ(Names(g::Feedbanks(library)), Names(libraryBefore));

    const std::string noLine =
        "Select the lines to work on in the ration or feedbank window first. UnMix Ingredients also needs a "
        "line that stands for an ingredient mix.";
    // Rows 0, 3 and 40 all lie outside a ration of two lines, so this selection counts as empty,
    // just like the one with no rows.
    for (const std::vector<int>& rows : {std::vector<int>{}, std::vector<int>{0, 3, 40}}) {
        AnswerOK();
        EXPECT_FALSE(MixSelectedIngredients({0, rows}, "Premix"));
        EXPECT_EQ(TakeBoxes(), Names_{noLine});
    }
    AnswerOK();
    // Row 1 exists but is a plain feed, so unmixing finds no line to work on and shows the same
    // message.
    EXPECT_FALSE(UnmixSelectedIngredients({0, {1}})) << "no ingredient mix at all";
    EXPECT_EQ(TakeBoxes(), Names_{noLine});

    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(StoredIngredientMixes(), 0);
    EXPECT_EQ(Names(g::RationBank), Names(rationBefore));
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_FALSE(UnmixEnabled());
}

TEST_F(MixingTest, AMixedIngredientMixLineKeepsItsMixUnderTheNewOneAndGetsItBackWhenUnmixed) {
    StartRation({{"Corn", 2}, {"Soy", 2}, {"Hay", 4}, {"Salt", 1}});
    ASSERT_TRUE(MixSelectedIngredients({0, {1, 2}}, "Inner"));
    ASSERT_EQ(Names(g::RationBank), (Names_{"Inner", "Hay", "Salt"}));
    // Rows count in the shortened ration: 1 is now Inner and 2 is Hay.
    ASSERT_TRUE(MixSelectedIngredients({0, {1, 2}}, "Outer"));
    ASSERT_EQ(Names(g::RationBank), (Names_{"Outer", "Salt"}));
    ASSERT_EQ(g::IngMixBanks.Count(), 2);
    // These references point into g::IngMixBanks. Unmixing takes an element out of it, so the
    // checks after that index the list anew.
    const FeedBank& inner = g::IngMixBanks(1);
    const FeedBank& outer = g::IngMixBanks(2);
    EXPECT_EQ(inner.ParentID, outer.ID) << "the inner mix belongs to the line that holds it now";
    EXPECT_EQ(Scalar("SELECT ParentID FROM tblFeedsParent WHERE ID = " + std::to_string(inner.ID)), outer.ID);

    ASSERT_TRUE(UnmixSelectedIngredients({0, {1}}));
    EXPECT_EQ(Names(g::RationBank), (Names_{"Inner", "Hay", "Salt"}));
    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    EXPECT_EQ(g::IngMixBanks(1).Name, "Inner");
    EXPECT_EQ(g::IngMixBanks(1).ParentID, g::RationBank.ID) << "back with its line's owner";
    EXPECT_EQ(
        Scalar("SELECT ParentID FROM tblFeedsParent WHERE ID = " + std::to_string(g::IngMixBanks(1).ID)),
        g::RationBank.ID);

    ASSERT_TRUE(UnmixSelectedIngredients({0, {1}}));
    EXPECT_EQ(Names(g::RationBank), (Names_{"Corn", "Soy", "Hay", "Salt"}));
    // The amounts survive both levels. Outer stood for 4 + 4 = 8 kg; its halves give Inner and Hay
    // 4 kg each, and Inner's halves give Corn and Soy 2 kg each.
    EXPECT_EQ(Amounts(g::RationBank), (std::vector<float>{2, 2, 4, 1}));
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(StoredIngredientMixes(), 0);
}

// Compares the bounds first, so that b is not indexed outside its range, then the raw bytes, so
// that even a result recalculated with a tiny rounding difference counts as changed.
bool SameResults(const BoundedArray<FeedResult>& a, const BoundedArray<FeedResult>& b) {
    if (a.LBound() != b.LBound() || a.UBound() != b.UBound()) return false;
    for (int i = a.LBound(); i <= a.UBound(); ++i)
        if (std::memcmp(&a(i), &b(i), sizeof(FeedResult)) != 0) return false;
    return true;
}

// The results in g::FeedResults and g::DietResult belong to the ration even while a feedbank is
// mixed, so they must come out byte for byte as they went in.
TEST_F(MixingTest, MixingInAFeedbankStoresItAndLeavesTheSharedResultsTheRations) {
    StartRation({{"Corn silage", 20}, {"Haylage", 8}});
    const int16_t k = AddList("MX", "Bank", {"Corn", "Soy", "Hay"});
    FakeCopyFeedWindow& list = ShowList(k);
    SelectRows(list.grid, {2, 3});
    // Copies, not references: a reference would follow any change and the comparison below could
    // not fail.
    const BoundedArray<FeedResult> resultsBefore = g::FeedResults;
    const DietResult dietBefore = g::DietResult;
    // Forgets what opening the list logged, so the PassFBIndx entry looked for below must come
    // from the mixing.
    windows.clear();

    const IngredientSelection selection = SelectedIngredients("copyfeed");
    EXPECT_EQ(selection.FBIndx, k);
    EXPECT_EQ(selection.Rows, (std::vector<int>{2, 3}));
    ASSERT_TRUE(MixSelectedIngredients(selection, "Premix"));

    const FeedBank& bank = g::Feedbanks(k);
    EXPECT_EQ(Names(bank), (Names_{"Corn", "Premix"}));
    // Percent adds up as the kg do, to about 66.67 here; the tolerance allows for float rounding
    // in the sum.
    EXPECT_NEAR(bank.Feeds(2).Percent, 200.0f / 3, 1e-4) << "the shares of the mixed lines";
    EXPECT_FLOAT_EQ(bank.Values(2).WeightFed, 4 + 6);
    EXPECT_EQ(Names(StoredCopy(bank)), (Names_{"Corn", "Premix"}));
    EXPECT_EQ(g::IngMixBanks(1).ParentID, bank.ID);
    EXPECT_TRUE(SameResults(g::FeedResults, resultsBefore));
    EXPECT_EQ(std::memcmp(&g::DietResult, &dietBefore, sizeof(DietResult)), 0);
    EXPECT_TRUE(HeldResultsAreRation());
    EXPECT_EQ(list.grid.SelectedRowList(), (std::vector<int>{2}));
    EXPECT_NE(std::find(windows.begin(), windows.end(), "copyfeed PassFBIndx " + std::to_string(k)),
              windows.end());
    EXPECT_EQ(g::RationBank.NumberFeeds, 2);
}

// Uses triggers to make the database refuse one step of a mix and then of an unmix; each must then
// be undone as a whole, in memory and in the tables.
TEST_F(MixingTest, AFailedStoreChangesNeitherTheRecordsNorTheWorkingDatabase) {
    StartRation({{"Corn", 2}, {"Soy", 3}, {"Hay", 5}});
    const FeedBank before = g::RationBank;
    // Lets the new mix's own record be stored and refuses the update of the ration's, so the
    // failure comes halfway and there is something to roll back.
    Sql("CREATE TRIGGER refuse_store BEFORE UPDATE ON tblFeedsParent WHEN NEW.FBType = 'RA' "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");

    AnswerOK();
    EXPECT_FALSE(MixSelectedIngredients({0, {1, 2}}, "Premix"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Mix Ingredients: r =  0");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    ui.Log.clear();
    EXPECT_EQ(Names(g::RationBank), Names(before));
    EXPECT_EQ(Amounts(g::RationBank), Amounts(before));
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(StoredIngredientMixes(), 0) << "the ingredient mix stored first is rolled back";
    EXPECT_EQ(StoredRation(), Names(before));
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_FALSE(UnmixEnabled());

    Sql("DROP TRIGGER refuse_store;");
    // The same call with the same name now succeeds, so the failed attempt left neither the name
    // in use nor a transaction open.
    ASSERT_TRUE(MixSelectedIngredients({0, {1, 2}}, "Premix"));
    const FeedBank mixed = g::RationBank;
    // Now the delete is refused, which stops the unmix when it removes the mix's record.
    Sql("CREATE TRIGGER refuse_store BEFORE DELETE ON tblFeedsParent "
        "BEGIN SELECT RAISE(ABORT, 'database is locked'); END;");
    AnswerOK();
    EXPECT_FALSE(UnmixSelectedIngredients({0, {1}}));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Ingredient Mixes");
    ui.Log.clear();
    // The ration must still show the mixed line, with its mix in memory and in the table;
    // otherwise that line would stand for a mix that is gone.
    EXPECT_EQ(Names(g::RationBank), Names(mixed));
    EXPECT_EQ(StoredRation(), Names(mixed));
    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    EXPECT_EQ(StoredIngredientMixes(), 1);
    EXPECT_TRUE(UnmixEnabled());
}

}  // namespace
