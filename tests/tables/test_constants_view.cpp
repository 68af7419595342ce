// The constants view without the window: the grid each tab builds from the session's constants,
// which cells take edits and where an edit lands, the check of a typed value, the milk set switch,
// what Cancel puts back and what OK keeps, on a calculated lactating-cow ration.
#include <cmath>
#include <cstring>
#include <functional>

#include "model/model_runs.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "report_test_support.h"
#include "store/dictionary_texts.h"
#include "store/model_constants.h"
#include "tables/constants_view.h"

namespace {

const char* const kTabs[] = {"bactgrowth", "bactdigest", "bactcomp", "meteff", "aacomp", "aaeff"};

bool SameParameters(const UserParameters& a, const UserParameters& b) {
    return std::memcmp(&a, &b, sizeof(UserParameters)) == 0;
}

class ConstantsViewTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        for (int i = 1; i <= 10; ++i) {
            // More decimals than the grid shows, so rounding to four shows.
            g::MilkEfficiencySets.MilkZNRPT[i] = 0.5f + 0.012345f * static_cast<float>(i);
            g::MilkEfficiencySets.MilkOvarel[i] = 0.7f + 0.023456f * static_cast<float>(i);
            g::UserParameters.LactationEffFactor[i - 1] = g::MilkEfficiencySets.MilkZNRPT[i];
        }
        g::CurrentSession.MilkZNRPTSwitch = kYes;
        ReadConstantsTexts(texts);
        texts.Type1 = "First Set";
        texts.Type2 = "Second Set";
    }

    // Types the text into the cell as the window's edit does: the edit must be allowed and the text
    // accepted; the accepted text goes into the cell and is stored.
    void Edit(const std::string& tab, int row, int col, const std::string& typed) {
        ASSERT_TRUE(ConstantsCellEditRule(grid, tab, row, col, texts).Allowed) << tab << " " << row << "," << col;
        const TypedConstant checked = ValidateConstantsEdit(grid, row, col, typed);
        ASSERT_TRUE(checked.Accepted()) << typed;
        grid.SetTextMatrix(row, col, checked.Text);
        StoreBacterialConstant(grid, tab, row);
        StoreAminoAcidConstant(grid, tab, row, col);
    }

    ConstantsTexts texts;
    Grid grid;
};

TEST_F(ConstantsViewTest, EveryLabelAndHintTheViewReadsIsInTheDictionary) {
    ASSERT_GE(texts.Labels.UBound() + 1, kConstantsLabelCount);
    for (int p = 0; p < kConstantsLabelCount; ++p) {
        EXPECT_FALSE(texts.Labels(p).sbrmsg.empty()) << p;
        if (p != 33) {
            EXPECT_FALSE(texts.Labels(p).GrdLbl.empty()) << p;
        }
    }
    // The amino-acid hints name the first amino acid, which each row's cell replaces.
    for (int p = 27; p <= 33; ++p)
        EXPECT_NE(texts.Labels(p).sbrmsg.find(texts.AALongNames(1)), std::string::npos) << p;
    // Every row and heading of every tab shows a label.
    for (const char* tab : kTabs) {
        FillConstantsGrid(grid, tab, texts);
        for (int row = 0; row < grid.Rows(); ++row) EXPECT_FALSE(grid.TextMatrix(row, 0).empty()) << tab << row;
        for (int col = 0; col < grid.Cols(); ++col) EXPECT_FALSE(grid.TextMatrix(0, col).empty()) << tab << col;
    }
}

TEST_F(ConstantsViewTest, EachTabShowsItsFieldsInOrder) {
    const UserParameters& p = g::UserParameters;
    const std::vector<std::pair<std::string, std::vector<float>>> tabs = {
        {"bactgrowth", {p.FCBacteriaMaintRate, p.NFCBacteriaMaintRate, p.FCBacteriaMaxYield, p.NFCBacteriaMaxYield}},
        {"bactdigest", {p.BactTPRate, p.BactNARate, p.BactCarbRate, p.BactFatRate}},
        {"bactcomp",
         {p.CPBacteria, p.BacteriaNucleicAcid, p.BacteriaTrueProtein, p.BacteriaCellWall, p.CHBacteria, p.FatBacteria,
          p.AshBacteria}},
        {"meteff",
         {p.MaintProteinFactor, p.MaintEnergyFactor, p.LactationProteinFactor, p.LactationEnergyFactor,
          p.GrowthProteinFactor, p.GrowthEnergyFactor, p.PregnancyProteinFactor, p.PregnancyEnergyFactor, p.TDNFat}}};
    for (const auto& [tab, values] : tabs) {
        FillConstantsGrid(grid, tab, texts);
        EXPECT_EQ(grid.Tag(), tab);
        ASSERT_EQ(grid.Rows(), static_cast<int>(values.size()) + 1) << tab;
        ASSERT_EQ(grid.Cols(), 2);
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(grid.FixedCols(), 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(grid.TextMatrix(static_cast<int>(i) + 1, 1), FormatNumber(values[i], "0.00")) << tab << i;
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), 1);
    }

    FillConstantsGrid(grid, "aacomp", texts);
    ASSERT_EQ(grid.Rows(), 11);
    ASSERT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 0), "Lys:");
    EXPECT_EQ(grid.TextMatrix(2, 1), FormatNumber(p.TissueComposition[1], "0.0000"));
    EXPECT_EQ(grid.TextMatrix(10, 3), FormatNumber(p.TPComposition[9], "0.0000"));

    FillConstantsGrid(grid, "aaeff", texts);
    ASSERT_EQ(grid.Rows(), 11);
    ASSERT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.FrozenRows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 4), "First Set");
    EXPECT_EQ(grid.CellPicture(0, 4), kMilkSetPicture);
    EXPECT_EQ(grid.TextMatrix(1, 4), FormatNumber(g::MilkEfficiencySets.MilkZNRPT[1], "0.0000"));
    EXPECT_EQ(grid.TextMatrix(7, 1), FormatNumber(p.MaintEffFactor[6], "0.0000"));
}

TEST_F(ConstantsViewTest, AnEditLandsInItsOwnFieldAndNowhereElse) {
    struct Case {
        std::string tab;
        int row, col;
        std::function<float(const UserParameters&)> field;
    };
    const std::vector<Case> cases = {
        {"bactgrowth", 1, 1, [](const UserParameters& p) { return p.FCBacteriaMaintRate; }},
        {"bactgrowth", 4, 1, [](const UserParameters& p) { return p.NFCBacteriaMaxYield; }},
        // The rate after the true protein's is the nucleic acids', not the peptide uptake.
        {"bactdigest", 2, 1, [](const UserParameters& p) { return p.BactNARate; }},
        {"bactdigest", 4, 1, [](const UserParameters& p) { return p.BactFatRate; }},
        {"bactcomp", 7, 1, [](const UserParameters& p) { return p.AshBacteria; }},
        {"meteff", 6, 1, [](const UserParameters& p) { return p.GrowthEnergyFactor; }},
        {"meteff", 9, 1, [](const UserParameters& p) { return p.TDNFat; }},
        {"aacomp", 1, 2, [](const UserParameters& p) { return p.MilkComposition[0]; }},
        {"aacomp", 3, 1, [](const UserParameters& p) { return p.TissueComposition[2]; }},
        {"aacomp", 10, 3, [](const UserParameters& p) { return p.TPComposition[9]; }},
        {"aaeff", 4, 1, [](const UserParameters& p) { return p.MaintEffFactor[3]; }},
        {"aaeff", 2, 3, [](const UserParameters& p) { return p.PregnancyEffFactor[1]; }},
        {"aaeff", 5, 4, [](const UserParameters& p) { return p.LactationEffFactor[4]; }},
    };
    const UserParameters before = g::UserParameters;
    const MilkEfficiencySets setsBefore = g::MilkEfficiencySets;
    for (const Case& c : cases) {
        g::UserParameters = before;
        g::MilkEfficiencySets = setsBefore;
        FillConstantsGrid(grid, c.tab, texts);
        Edit(c.tab, c.row, c.col, "12.3456789");
        EXPECT_FLOAT_EQ(c.field(g::UserParameters), ParseSingle(grid.TextMatrix(c.row, c.col))) << c.tab << c.row;
        EXPECT_NE(c.field(g::UserParameters), c.field(before)) << c.tab << c.row;
        // Put the edited field back: nothing else may have moved.
        UserParameters restored = g::UserParameters;
        const float edited = c.field(g::UserParameters);
        for (std::size_t b = 0; b < sizeof(UserParameters); b += sizeof(float)) {
            float* slot = reinterpret_cast<float*>(reinterpret_cast<char*>(&restored) + b);
            if (*slot == edited) *slot = *reinterpret_cast<const float*>(reinterpret_cast<const char*>(&before) + b);
        }
        EXPECT_TRUE(SameParameters(restored, before)) << c.tab << c.row << "," << c.col;
    }
    // The milk set in force follows its column; the other set stays.
    EXPECT_FLOAT_EQ(g::MilkEfficiencySets.MilkZNRPT[5], g::UserParameters.LactationEffFactor[4]);
    EXPECT_EQ(g::MilkEfficiencySets.MilkOvarel[5], setsBefore.MilkOvarel[5]);
}

TEST_F(ConstantsViewTest, ReadOnlyAndHeadingCellsTakeNoEdit) {
    FillConstantsGrid(grid, "meteff", texts);
    EXPECT_FALSE(ConstantsCellEditRule(grid, "meteff", 5, 1, texts).Allowed);
    EXPECT_TRUE(ConstantsCellEditRule(grid, "meteff", 4, 1, texts).Allowed);
    // Even a text put into the growth protein cell is never stored.
    const float growth = g::UserParameters.GrowthProteinFactor;
    grid.SetTextMatrix(5, 1, "77.00");
    StoreBacterialConstant(grid, "meteff", 5);
    EXPECT_EQ(g::UserParameters.GrowthProteinFactor, growth);

    FillConstantsGrid(grid, "aaeff", texts);
    for (int col = 1; col <= 3; ++col) EXPECT_FALSE(ConstantsCellEditRule(grid, "aaeff", 0, col, texts).Allowed);
    for (int row = 1; row <= 10; ++row) EXPECT_FALSE(ConstantsCellEditRule(grid, "aaeff", row, 2, texts).Allowed);
    const ConstantsCellEdit milkSet = ConstantsCellEditRule(grid, "aaeff", 0, 4, texts);
    EXPECT_TRUE(milkSet.Allowed);
    EXPECT_EQ(milkSet.ComboList, "First Set|Second Set");
    EXPECT_TRUE(IsMilkSetCell("aaeff", 0, 4));
    EXPECT_EQ(ConstantsCellEditRule(grid, "aaeff", 3, 4, texts).ComboList, "");

    // An emptied cell (the Delete key) stores nothing.
    const UserParameters before = g::UserParameters;
    grid.SetTextMatrix(3, 1, "");
    StoreAminoAcidConstant(grid, "aaeff", 3, 1);
    StoreAminoAcidConstant(grid, "aaeff", 0, 4);
    StoreAminoAcidConstant(grid, "aacomp", 3, 4);
    EXPECT_TRUE(SameParameters(g::UserParameters, before));
}

TEST_F(ConstantsViewTest, AminoAcidHintsNameTheirRowsAminoAcidWhole) {
    FillConstantsGrid(grid, "aacomp", texts);
    EXPECT_EQ(grid.CellData(2, 1), "Lysine in body tissue protein, g per g of protein.");
    EXPECT_EQ(grid.CellData(1, 2), "Methionine in milk true protein, g per g of protein.");
    // Longer and shorter names than the first one's: no cut name, no fragment left over.
    EXPECT_EQ(grid.CellData(9, 3), "Phenylalanine in bacterial true protein, g per g of protein.");
    EXPECT_EQ(grid.CellData(7, 1), "Valine in body tissue protein, g per g of protein.");

    FillConstantsGrid(grid, "aaeff", texts);
    EXPECT_EQ(grid.CellData(4, 1), "Threonine: efficiency of use for maintenance.");
    EXPECT_EQ(grid.CellData(10, 4), "Tryptophan: efficiency of use for milk, from the milk set in force.");

    // A hint without the first amino acid's name stays as it is.
    UseChangedDictionary("UPDATE tblLabels SET sbrmsg = 'Tissue share.' WHERE FrmIndx = 8 AND GrdLbl = 'Tissue'");
    ResetDictionaryTexts();
    ReadConstantsTexts(texts);
    FillConstantsGrid(grid, "aacomp", texts);
    EXPECT_EQ(grid.CellData(6, 1), "Tissue share.");
}

TEST_F(ConstantsViewTest, ATypedValueIsANumberInASinglesRangeOrRefused) {
    FillConstantsGrid(grid, "bactcomp", texts);
    grid.SetTextMatrix(2, 1, "1.20");
    struct Case {
        std::string typed;
        int message;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"2.3456", -1, "2.35"},
        {" 7 ", -1, "7.00"},
        {"-0.004", -1, "0.00"},
        {"", kConstantsMsgNotANumber, ""},
        {"abc", kConstantsMsgNotANumber, "abc"},
        {"inf", kConstantsMsgNotANumber, "inf"},
        {"NaN", kConstantsMsgNotANumber, "NaN"},
        {"1e39", kConstantsMsgTooLarge, "1e39"},
        {"-3.5E+38", kConstantsMsgTooLarge, "-3.5E+38"},
        {"1e400", kConstantsMsgTooLarge, "1e400"},
    };
    for (const Case& c : cases) {
        const TypedConstant checked = ValidateConstantsEdit(grid, 2, 1, c.typed);
        EXPECT_EQ(checked.Message, c.message) << c.typed;
        EXPECT_EQ(checked.Text, c.shown) << c.typed;
    }
    // The heading row is taken as typed.
    EXPECT_TRUE(ValidateConstantsEdit(grid, 0, 1, "abc").Accepted());
    // The user's decimal separator.
    g::DecimalSeparator = ",";
    g::ThousandsSeparator = ".";
    grid.SetTextMatrix(2, 1, "1,20");
    EXPECT_EQ(ValidateConstantsEdit(grid, 2, 1, "2,5").Text, "2,50");
}

TEST_F(ConstantsViewTest, ChoosingTheSecondMilkSetPutsItInForceAndCancelPutsBackTheFirst) {
    ConstantEdits edits;
    const UserParameters before = g::UserParameters;
    const MilkEfficiencySets setsBefore = g::MilkEfficiencySets;
    FillConstantsGrid(grid, "aaeff", texts);

    EXPECT_TRUE(edits.Write([&] { SwitchMilkEfficiencySet(grid, "Second Set", texts); }));
    EXPECT_EQ(g::CurrentSession.MilkZNRPTSwitch, kNo);
    for (int i = 1; i <= 10; ++i) {
        const float set = g::MilkEfficiencySets.MilkOvarel[i];
        const float rounded = std::round(set * 10000.0f) / 10000.0f;
        EXPECT_EQ(grid.TextMatrix(i, 4), FormatNumber(set, "0.0000")) << i;
        EXPECT_FLOAT_EQ(g::UserParameters.LactationEffFactor[i - 1], rounded) << i;
        EXPECT_NE(g::UserParameters.LactationEffFactor[i - 1], set) << i;
    }
    // An edit of the column now goes to the second set.
    EXPECT_TRUE(edits.Write([&] { Edit("aaeff", 3, 4, "0.4321"); }));
    EXPECT_FLOAT_EQ(g::UserParameters.LactationEffFactor[2], 0.4321f);
    EXPECT_FLOAT_EQ(g::MilkEfficiencySets.MilkOvarel[3], 0.4321f);
    EXPECT_EQ(g::MilkEfficiencySets.MilkZNRPT[3], setsBefore.MilkZNRPT[3]);

    EXPECT_TRUE(edits.PutBack());
    EXPECT_EQ(g::CurrentSession.MilkZNRPTSwitch, kYes);
    EXPECT_TRUE(SameParameters(g::UserParameters, before));
    EXPECT_EQ(std::memcmp(&g::MilkEfficiencySets, &setsBefore, sizeof setsBefore), 0);
    FillConstantsGrid(grid, "aaeff", texts);
    EXPECT_EQ(grid.TextMatrix(0, 4), "First Set");

    // Back to the first set by its name.
    SwitchMilkEfficiencySet(grid, "Second Set", texts);
    SwitchMilkEfficiencySet(grid, "First Set", texts);
    EXPECT_EQ(g::CurrentSession.MilkZNRPTSwitch, kYes);
    EXPECT_EQ(grid.TextMatrix(1, 4), FormatNumber(g::MilkEfficiencySets.MilkZNRPT[1], "0.0000"));
}

TEST_F(ConstantsViewTest, CancelPutsBackWhatTheViewWroteAndNothingWrittenMeanwhile) {
    // Values that came from the session file and the calculation-parameter menu, never stored in
    // the constants rows.
    g::UserParameters.CalcParameter = 2;
    g::UserParameters.SugarRate = 123.5f;
    g::UserParameters.BactNARate = 88.8f;
    const UserParameters found = g::UserParameters;
    ConstantEdits edits;

    FillConstantsGrid(grid, "bactdigest", texts);
    EXPECT_TRUE(edits.Write([&] { Edit("bactdigest", 2, 1, "50"); }));
    FillConstantsGrid(grid, "meteff", texts);
    EXPECT_TRUE(edits.Write([&] { Edit("meteff", 1, 1, "10"); }));
    // The value as it was: stored, but nothing changed.
    FillConstantsGrid(grid, "bactgrowth", texts);
    EXPECT_FALSE(edits.Write([&] { Edit("bactgrowth", 1, 1, grid.TextMatrix(1, 1)); }));
    ASSERT_FALSE(SameParameters(g::UserParameters, found));
    // Meanwhile the calculation-parameter menu, and a constant the view wrote written again by
    // another hand.
    g::UserParameters.CalcParameter = 2.5f;
    g::UserParameters.MaintProteinFactor = 11;

    EXPECT_TRUE(edits.PutBack());
    UserParameters expected = found;
    expected.CalcParameter = 2.5f;
    expected.MaintProteinFactor = 11;
    EXPECT_TRUE(SameParameters(g::UserParameters, expected));
    EXPECT_FLOAT_EQ(g::UserParameters.BactNARate, 88.8f);
    EXPECT_TRUE(edits.Empty());
    EXPECT_FALSE(edits.PutBack()) << "the notes are let go";
}

TEST_F(ConstantsViewTest, OkStoresTheEditsAndTheNextModelRunUsesThem) {
    const auto summaryBefore = Texts(Show("znrpt"));
    const float milkBefore = g::DietResult.MPMilk;
    ASSERT_GT(milkBefore, 0);

    // A lower efficiency of protein use for milk: less milk from the same protein.
    FillConstantsGrid(grid, "meteff", texts);
    Edit("meteff", 3, 1, "55");
    ASSERT_EQ(g::UserParameters.LactationProteinFactor, 55.0f);
    KeepConstantEdits();
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_LT(g::DietResult.MPMilk, milkBefore);
    const auto summaryAfter = Texts(Show("znrpt"));
    EXPECT_NE(summaryAfter, summaryBefore);

    // The same as a run with the factor set directly.
    const UserParameters kept = g::UserParameters;
    g::UserParameters = fixtures::TypicalParameters();
    g::UserParameters.LactationProteinFactor = 55;
    for (int i = 1; i <= 10; ++i) g::UserParameters.LactationEffFactor[i - 1] = g::MilkEfficiencySets.MilkZNRPT[i];
    ASSERT_TRUE(DoCalc(g::RationBank));
    EXPECT_EQ(Texts(Show("znrpt")), summaryAfter);

    // The session's rows hold the edit.
    g::UserParameters = kept;
    g::UserParameters.LactationProteinFactor = 0;
    LoadMetabolicEfficiency(g::CurrentSession.MetabolicEfficiencyID);
    EXPECT_EQ(g::UserParameters.LactationProteinFactor, 55.0f);
}

}  // namespace
