// What an accepted edit of the feed window's cells writes into the feed: the cell map of every tab
// with its units and bases, the shares of values that are 0, and the header's texts and types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feed_grid_test_support.h"
#include "feeds/feed_write_back.h"
#include "platform/run_time_error.h"

namespace {

using feedstest::FeedGridTest;

// Fixture for the tests below: header, values and grid belong to it, so a test sets the feed up,
// calls Write and then reads the result straight out of values.
class FeedWriteBack : public FeedGridTest {
protected:
    // The tab as the window shows the feed, then cell (row, col) written with v.
    FeedTabWrite Write(const std::string& tab, int row, int col, float v, bool imperial = false) {
        // The tab is drawn before the write because WriteFeedTabCell is handed the grid too and
        // can read other cells from it, such as the shown NFC; a grid left from another tab or
        // feed would give it the wrong figures.
        Show(tab);
        return WriteFeedTabCell(header, values, tab, grid, row, col, v, imperial);
    }
};

// Many cells show a share of the dry matter while the feed keeps a share of a parent value, so the
// write divides by the parent: 10 typed for sugars with NFC 40 is stored as 10 / 40 * 100 = 25.
// With a parent of 0 the stored share is 0, not the result of a division by zero.
TEST_F(FeedWriteBack, EachTabCellStoresItsValueInTheBasisAndUnitsTheFeedKeeps) {
    // NFC 40 of the dry matter: 100 - NDF 30 - CP 20 - EE 5 - ash 5.
    const fixtures::NamedValues nfc40 = {{"NDF", 30}, {"CP", 20}, {"EE", 5}, {"Ash", 5}, {"TFAee", 60}};
    // Nothing left for NFC.
    const fixtures::NamedValues nfc0 = {{"NDF", 70}, {"CP", 20}, {"EE", 5}, {"Ash", 5}};
    // One cell written and one field checked. A cell that changes two fields takes two rows, as
    // the fat tab's (3, 1) does for EE and TFAdm.
    struct Case {
        const char* tab;
        int row, col;
        fixtures::NamedValues feed;
        // For FatType the number is rounded to a whole one, halves to the even neighbour, and held
        // within 1 to 3: 1.5 and 2.5 both give 2, 3.7 rounds to 4 and ends as 3, and 0 ends as 1.
        float typed;
        // Imperial amounts are multiplied by 2.205 before they are stored, so 1000 of vitamin A
        // becomes 2205; percentages need no conversion.
        bool imperial;
        const char* field;
        float stored;
    };
    // Bases can be nested. NPN is kept as a share of SP, itself a share of CP: with CP 20 and SP
    // 50 the soluble part is 10 of the dry matter, so 5 typed gives 50. Total fatty acids work
    // back to EE through TFAee: 3 at 50 percent makes EE 6, but at TFAee 0 EE keeps its 5 and only
    // TFAdm takes the 3. Typing EE goes the other way: 4 at 60 percent makes TFAdm 2.4.
    const Case cases[] = {
        {"carb", 12, 2, nfc40, 10, false, "ChoA1", 25},
        {"carb", 12, 2, nfc0, 10, false, "ChoA1", 0},
        {"carb", 13, 3, nfc40, 30, false, "ChoA2", 30},
        {"carb", 14, 4, nfc40, 12, false, "ChoB1Rate", 12},
        {"carb", 15, 5, nfc40, 80, false, "ChoB2Dig", 80},
        {"carb", 5, 4, nfc40, 6, false, "ChoB3Rate", 6},
        {"carb", 5, 5, nfc40, 70, false, "ChoB3Dig", 70},
        {"carb", 3, 2, nfc40, 15, false, "peNDF", 50},
        {"carb", 4, 2, {{"NDF", 0}}, 3, false, "Lignin", 0},
        {"carb", 4, 3, nfc40, 8, false, "Lignin", 8},
        {"carb", 9, 2, nfc40, 4, false, "TFAdm", 2.4f},
        {"protein", 2, 1, {{"CP", 20}}, 5, false, "SP", 25},
        {"protein", 2, 1, {{"CP", 0}}, 5, false, "SP", 0},
        {"protein", 4, 2, {{"CP", 20}}, 7, false, "ADIP", 7},
        {"protein", 3, 1, {{"CP", 20}, {"SP", 50}}, 5, false, "NPN", 50},
        {"protein", 8, 4, {{"CP", 20}}, 9, false, "ProB1Rate", 9},
        {"protein", 8, 2, {{"CP", 20}}, 90, false, "ProB1Dig", 90},
        {"fat", 2, 2, {{"EE", 5}}, 0.8f, false, "AdjFactor", 0.8f},
        {"fat", 3, 1, {{"EE", 5}, {"TFAee", 0}}, 3, false, "EE", 5},
        {"fat", 3, 1, {{"EE", 5}, {"TFAee", 0}}, 3, false, "TFAdm", 3},
        {"fat", 3, 1, {{"EE", 5}, {"TFAee", 50}}, 3, false, "EE", 6},
        {"fat", 3, 3, {{"EE", 5}}, 40, false, "TFAdm", 2},
        {"fat", 8, 1, {{"TFAdm", 4}}, 1, false, "C16_0", 25},
        {"fat", 8, 1, {{"TFAdm", 0}}, 1, false, "C16_0", 0},
        {"fat", 14, 4, {{"TFAdm", 4}}, 55, false, "DigRFC18_3", 55},
        {"fat", 15, 5, {{"TFAdm", 4}}, 66, false, "DigRNOther", 66},
        {"fat", 16, 1, {}, 0, false, "FatType", 1},
        {"fat", 16, 1, {}, 3.7f, false, "FatType", 3},
        {"fat", 16, 1, {}, 2.5f, false, "FatType", 2},
        {"fat", 16, 1, {}, 1.5f, false, "FatType", 2},
        {"minvit", 1, 5, {}, 1000, true, "VitaminA", 2205},
        {"minvit", 1, 5, {}, 1000, false, "VitaminA", 1000},
        {"minvit", 14, 1, {}, 0.5f, false, "I", 0.5f},
        {"minvit", 2, 2, {}, 70, false, "PAvail", 70},
        {"aa", 10, 1, {}, 1.5f, false, "Trp", 1.5f},
        {"qe", 14, 2, nfc40, 10, false, "ChoA1", 25},
        {"qe", 2, 2, {{"CP", 20}}, 5, false, "SP", 25},
        {"qe", 9, 2, {{"NDF", 40}}, 10, false, "peNDF", 25},
        {"qe", 17, 5, {}, 100, true, "VitaminE", 220.5f},
        {"qe", 3, 5, {}, 0.4f, false, "Mg", 0.4f},
    };
    for (const Case& c : cases) {
        SetFeed(c.feed);
        EXPECT_EQ(Write(c.tab, c.row, c.col, c.typed, c.imperial), FeedTabWrite::Done);
        // Compared with a float tolerance, since the stored shares come out of single-precision
        // divisions and products.
        EXPECT_FLOAT_EQ(fixtures::Element(values, FeedValuesFields, c.field), c.stored)
            << c.tab << " (" << c.row << "," << c.col << ") " << c.typed << " -> " << c.field;
    }
}

TEST_F(FeedWriteBack, CellsOutsideTheMapWriteNothing) {
    struct Cell {
        const char* tab;
        int row, col;
    };
    // The remainder's share, the labels' rows, cells beyond a tab, a tab the window has not.
    const Cell cells[] = {{"carb", 15, 2}, {"carb", 8, 2}, {"carb", 6, 3}, {"aa", 11, 1},
                          {"minvit", 4, 5}, {"protein", 6, 1}, {"qe", 13, 2}, {"nosuchtab", 1, 1}};
    for (const Cell& c : cells) {
        SetFeed({{"NDF", 30}, {"CP", 20}, {"EE", 5}, {"Ash", 5}, {"ChoA1", 10}, {"ChoB2Rate", 4}});
        Show(c.tab);
        // Copied after the tab is drawn, so that only the write itself can make a difference.
        FeedValues before = values;
        // NFC is taken again from the cell that shows it, as it was shown.
        WriteFeedTabCell(header, values, c.tab, grid, c.row, c.col, 99, false);
        before.NFC = values.NFC;
        // The whole struct is compared, so a stray write to any field shows up, not just one to a
        // field near the cell.
        EXPECT_EQ(0, std::memcmp(&before, &values, sizeof values)) << c.tab << " " << c.row << "," << c.col;
    }
}

TEST_F(FeedWriteBack, TheLipolysisRateGoesToEveryFattyAcidButAnIngredientMixMakesItsOwn) {
    SetFeed({{"LipolysisRate", 1}});
    EXPECT_EQ(Write("fat", 1, 1, 7), FeedTabWrite::Done);
    for (float lip : values.Lip) EXPECT_EQ(lip, 7);
    EXPECT_EQ(values.LipolysisRate, 7);

    SetFeed({{"LipolysisRate", 1}});
    header.IsIngredientMix = kYes;
    // For a mix the rate itself is stored, but the result asks for a remake instead of spreading
    // the 7 over the fatty acids.
    EXPECT_EQ(Write("fat", 1, 1, 7), FeedTabWrite::RemakeIngredientMix);
    EXPECT_EQ(values.LipolysisRate, 7);
    for (float lip : values.Lip) EXPECT_EQ(lip, 0) << "the mix's ingredients decide";
}

TEST_F(FeedWriteBack, TheHeaderTakesTextsAsTypedNumbersInTheirUnitsAndTypesByName) {
    const FeedTypeNames names = {"Concentrate", "Forage", "Other"};
    SetFeed({{"Concentrate", 100}, {"Forage", 0}});
    WriteFeedHeaderCell(header, values, 0, "Barley, rolled", false, names);
    WriteFeedHeaderCell(header, values, 3, "2-03-112", false, names);
    WriteFeedHeaderCell(header, values, 2, "88.5", false, names);
    EXPECT_EQ(header.Name, "Barley, rolled");
    EXPECT_EQ(header.RefNumber, "2-03-112");
    EXPECT_FLOAT_EQ(values.DryMatter, 88.5f);

    // An imperial price is stored times 1.1025, half of 2.205: 10 becomes 11.025. The metric price
    // goes in unchanged.
    WriteFeedHeaderCell(header, values, 1, "10.00", true, names);
    EXPECT_FLOAT_EQ(values.UnitPrice, 11.025f);
    WriteFeedHeaderCell(header, values, 1, "10.00", false, names);
    EXPECT_FLOAT_EQ(values.UnitPrice, 10);

    struct Type {
        const char* text;
        float concentrate, forage;
    };
    // The order matters, as each text meets the shares the one before it left. The unknown name
    // follows Forage and must leave 0 and 100 standing, while Other clears both.
    const Type types[] = {{"Forage", 0, 100}, {"Nothing of the kind", 0, 100}, {"Other", 0, 0},
                          {"Concentrate", 100, 0}, {"concentrate", 100, 0}};
    for (const Type& t : types) {
        WriteFeedHeaderCell(header, values, 4, t.text, false, names);
        EXPECT_EQ(values.Concentrate, t.concentrate) << t.text;
        EXPECT_EQ(values.Forage, t.forage) << t.text;
    }

    // A text that is no number must throw before anything is stored, so the dry matter keeps the
    // 88.5 written above.
    const FeedValues before = values;
    EXPECT_THROW(WriteFeedHeaderCell(header, values, 2, "abc", false, names), RunTimeError);
    EXPECT_EQ(values.DryMatter, before.DryMatter);
}

}  // namespace
