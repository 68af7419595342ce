// The optimiser view's run with the real model and optimiser: the lactating cow and the twelve feeds
// of twelve_feeds.h in their hand-made ration, and the constraints and limits typed into the view's
// grids.
#pragma once

#include <vector>

#include "model/feed_lists.h"
#include "optimiser_test_support.h"
#include "store/feed_library_records.h"
#include "twelve_feeds.h"

namespace optviewtest {

using fixtures::MaximumOf;
using fixtures::PricedFeed;
using fixtures::TwelveFeeds;

// Fills the global session with the lactating cow and a priced ration, stores it, and gives tests
// the entry of constraints through the view, the ration's daily cost and a check of the diet
// against those constraints. SetUp leaves each feed unselected with both limits at zero, so
// SetConstraintsThroughTheGrids, called on an open view, is what gives an optimiser run its
// constraints. CostPerDay reads the global ration at the moment of the call, while Meets judges
// the diet result handed to it.
class OptimiserRunTest : public OptimiserViewTest {
protected:
    void SetUp() override {
        OptimiserViewTest::SetUp();
        std::vector<std::string> names;
        for (const PricedFeed& p : TwelveFeeds()) names.push_back(p.name);
        // Started without lines, because a Line carries neither a feed's composition nor its
        // price; the rows are filled below instead.
        StartOptimiserSession({});
        g::Animal = fixtures::LactatingCow();
        g::Management = fixtures::HousedManagement();
        g::Environment = fixtures::MildEnvironment();
        g::UserParameters = fixtures::TypicalParameters();
        FeedBank& ration = g::RationBank;
        ration.ResizeFeeds(int(names.size()));
        for (int i = 1; i <= ration.NumberFeeds; ++i) {
            const PricedFeed& p = TwelveFeeds()[size_t(i - 1)];
            ration.Feeds(i).Name = p.name;
            ration.Feeds(i).rowID = i;
            // This assignment replaces the whole values record, so the price, limits and selection
            // have to be set after it.
            ration.Values(i) = p.feed(p.handMade);
            ration.Values(i).UnitPrice = p.price;
            // Limits and use as a new ration has them: the grids set them.
            ration.Values(i).MinAmt = 0;
            ration.Values(i).MaxAmt = 0;
            ration.Values(i).Selected = 0;
        }
        SaveFeedBank(ration);
        ReCalcRation();
        // Replaces the settings whole, including the NLParameters that StartOptimiserSession had
        // carried over.
        g::OptimizerSettings = fixtures::NewSessionSettings();
        // 1 opens the view on the nutrients tab, where SetConstraintsThroughTheGrids expects to
        // begin.
        g::OptimizerSettings.bNutrientsNL = 1;
        SaveNLConstraints();
        SaveMVConstraints();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        g::CurrentSession.SessionChanged = kNo;
        ui.Log.clear();
    }

    // Prices are per 1000 kg and amounts in kg: a feed at 200 fed at 5 kg adds 200 * 0.001 * 5 =
    // 1.0.
    static double CostPerDay() {
        double cost = 0;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            cost += double(g::RationBank.Values(i).UnitPrice) * 0.001 * g::RationBank.Values(i).WeightFed;
        return cost;
    }

    // The selected constraints' values, as the optimiser's contract measures them, within their
    // bounds less the tolerance.
    static bool Meets(const DietResult& d, double tolerance) {
        // The bounds repeat, as fractions, the percentages typed into the grids. For rumen N the
        // need is the available N less the balance: 300 available with a balance of -20 gives 300
        // / 320 = 0.94, which is too low. Its maximum of 1e9 stands for no upper limit.
        const struct {
            const char* name;
            double value, minimum, maximum;
        } values[] = {
            {"intake", d.SumOfDryMatter * 0.001 / d.PredictedDryMatter, 0.95, 1.05},
            {"ME", double(d.SumOfME) / d.TotMERqd, 1.0, 1.05},
            {"MP", double(d.SumOfMP) / d.TotMPRqd, 1.0, 1.10},
            {"NDF", double(d.SumOfNDF) / d.SumOfDryMatter, 0.28, 0.40},
            {"rumen N", double(d.BactNAvail) / (double(d.BactNAvail) - d.BactNBalance), 1.0, 1e9},
            {"P", double(d.RationSumOfPAbs) / d.RqdP, 1.0, 2.0},
            {"Ca", double(d.RationSumOfCaAbs) / d.RqdCa, 1.0, 2.0},
        };
        // No early return, so one call reports each value that is out of bounds.
        bool meets = true;
        for (const auto& v : values) {
            // The tolerance is absolute on the ratio: with 0.01, an ME of 0.992 passes and 0.985
            // fails.
            const bool in = v.value >= v.minimum - tolerance && v.value <= v.maximum + tolerance;
            EXPECT_TRUE(in) << v.name << " " << v.value << " not in " << v.minimum << " to " << v.maximum;
            meets = meets && in;
        }
        return meets;
    }

    // Through the grids: the nutrient bounds and choices, calcium, and each feed's use and limits.
    void SetConstraintsThroughTheGrids(DialogForm& dialog) {
        // A failed ASSERT leaves only this helper, so a caller has to check for fatal failures
        // itself before going on.
        ASSERT_EQ(dialog.PassTabKey(), "nutrients");
        Grid& grid = dialog.vsgDialog[0];
        const struct {
            int row;
            const char *minimum, *maximum;
        } nutrients[] = {{1, "95", "105"}, {2, "100", "105"},   {3, "100", "110"},
                         {4, "28", "40"},  {12, "100", "1e12"}, {13, "100", "200"}};
        for (const auto& n : nutrients) {
            // ToggleCheck flips the box, so a row that is already ticked must be left alone or it
            // would be deselected.
            if (grid.CellChecked(n.row, 0) != CheckChecked) {
                ASSERT_TRUE(grid.ToggleCheck(n.row, 0)) << n.row;
            }
            ASSERT_TRUE(Type(grid, n.row, 2, n.minimum));
            ASSERT_TRUE(Type(grid, n.row, 3, n.maximum));
        }
        // The same grid object serves each tab, so row 1 now means calcium and no longer the first
        // nutrient.
        dialog.TabClick(Position(dialog, "minvit"));
        ASSERT_EQ(dialog.PassTabKey(), "minvit");
        ASSERT_TRUE(grid.ToggleCheck(1, 0));
        ASSERT_TRUE(Type(grid, 1, 2, "100"));
        ASSERT_TRUE(Type(grid, 1, 3, "200"));
        dialog.TabClick(Position(dialog, "ingredients"));
        ASSERT_EQ(dialog.PassTabKey(), "ingredients");
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
            // SetUp left each feed unselected, so one toggle selects it.
            ASSERT_TRUE(grid.ToggleCheck(i, 0));
            ASSERT_TRUE(Type(grid, i, 2, "0"));
            ASSERT_TRUE(Type(grid, i, 3, FormatNumber(MaximumOf(g::RationBank.Values(i)), "0.000")));
        }
        // A message box raised by any of the entries would show up here, since SetUp emptied the
        // log.
        ASSERT_TRUE(ui.Log.empty());
    }
};

}  // namespace optviewtest
