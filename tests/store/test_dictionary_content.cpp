// The dictionary as the build makes it: the rebuild keeps its data tables, the lookups find the
// catalogues and name tables the program relies on, the result tables carry the model's element
// names, and the template rows hold the values the model tests use, in the units the formulas use.
#include <libgen.h>

#include <cstring>
#include <map>
#include <set>

#include "calc_fixtures.h"
#include "platform/text.h"
#include "records/globals.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store_test_support.h"

using storetest::Rows;
using storetest::Scalar;

namespace {

// Returns the folder that holds the dictionary, ending in a slash. dirname gives the folder
// without one, so "/" is added here before the path goes to OpenDatabases.
std::string DictionaryFolder() {
    // dirname takes a writable buffer and may change it, so it works on this local copy and its
    // result is copied into a string before the copy goes away.
    std::string path = KESTROVA_DICTIONARY;
    return std::string(::dirname(path.data())) + "/";
}

// Each test starts with the real dictionary opened and a working database under the test's own
// folder. The tests then look either at the globals the loaders fill or at the working tables
// through Query and ColumnNames.
class BuiltDictionaryTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the data path below is built on the folder member
        // it shares with the other store tests.
        StoreTest::SetUp();
        data = folder + "data/";
        OpenDatabases(DictionaryFolder(), data);
    }

    // The rows of a query on the working database, each as column name -> value.
    std::vector<std::map<std::string, store::Value>> Query(const store::SqlQuery& query) {
        // Rows are gathered here and the shared recordset is closed before returning, so a test
        // can hold several results at once. Query itself uses g::rsData, so it must not be called
        // while a test still walks that recordset. Columns are keyed by name: two columns of one
        // name would leave just the later value.
        std::vector<std::map<std::string, store::Value>> rows;
        OpenSharedRecordset("data", query);
        for (g::rsData->MoveFirst(); !g::rsData->Eof(); g::rsData->MoveNext()) {
            std::map<std::string, store::Value> row;
            for (int i = 0; i < g::rsData->FieldCount(); ++i)
                row[g::rsData->Fields(i).Name()] = g::rsData->Fields(i).Get();
            rows.push_back(row);
        }
        CloseSharedRecordset("data");
        return rows;
    }

    // Reads the names from the field list of an open recordset, so the table needs no rows. The
    // order is the table's column order, which the record table test compares position by
    // position.
    std::vector<std::string> ColumnNames(const std::string& table) {
        std::vector<std::string> names;
        OpenSharedRecordset("data", "Select * from " + table);
        for (int i = 0; i < g::rsData->FieldCount(); ++i) names.push_back(g::rsData->Fields(i).Name());
        CloseSharedRecordset("data");
        return names;
    }

    std::string data;
};

// The bounds are both inclusive and last must stay below N, which is deduced from the array.
// Names(DietResultFields, 0, 228) therefore gives 229 names, and the next range has to start at
// 229.
template <std::size_t N>
std::vector<std::string> Names(const VKTField (&fields)[N], std::size_t first = 0, std::size_t last = N - 1) {
    std::vector<std::string> names;
    for (std::size_t i = first; i <= last; ++i) names.push_back(fields[i].Name);
    return names;
}

// Derives the expected tables from the dictionary itself: all its tables except those in
// DictionaryTableNames. A new data table is then checked without touching this test, while a new
// dictionary-only table has to be added to that list and to the count of 13.
TEST_F(BuiltDictionaryTest, TheWorkingDatabaseHoldsEveryDataTableWithItsRows) {
    const std::string dictionary = KESTROVA_DICTIONARY;
    const std::string working = data + "VKTData.mdb";
    // Both table lists are sorted by name and leave out SQLite's own tables, so they can be
    // compared as whole vectors.
    const auto dictionaryTables = Rows(
        dictionary,
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    const auto workingTables = Rows(
        working,
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    std::vector<std::string> expected;
    for (const std::string& table : dictionaryTables) {
        // The lambda compares a std::string with a C string, so the match is by text and not by
        // pointer.
        if (std::none_of(std::begin(DictionaryTableNames), std::end(DictionaryTableNames),
                         [&](const char* name) { return table == name; }))
            expected.push_back(table);
    }
    EXPECT_EQ(workingTables, expected);
    // The difference is the number of listed names that really occur in the dictionary. A misspelt
    // or vanished name in the list would make it less than 13, which the comparison above might
    // not explain.
    EXPECT_EQ(dictionaryTables.size(), expected.size() + 13);
    for (const std::string& table : expected) {
        EXPECT_EQ(Scalar(working, "SELECT count(*) FROM " + table),
                  Scalar(dictionary, "SELECT count(*) FROM " + table))
            << table;
    }
}

TEST_F(BuiltDictionaryTest, UnitLabelsNameBothUnitSystems) {
    LoadUnitLabels();
    // The loaders report a failure in a message box and not to the caller, so an empty log is the
    // sign that the load went through.
    EXPECT_TRUE(ui.Log.empty());
    // Labels are numbered from 1 to 24 in both systems, and formulas and reports can rely on no
    // gap between them.
    for (int k = 1; k <= 24; ++k) {
        EXPECT_FALSE(g::MetricUnitLabels(k).empty()) << k;
        EXPECT_FALSE(g::ImperialUnitLabels(k).empty()) << k;
    }
    // Guards against both arrays being filled from one column, which the checks for non-empty
    // labels would let pass.
    EXPECT_NE(g::MetricUnitLabels(1), g::ImperialUnitLabels(1));
    EXPECT_EQ(g::MetricUnitLabels(2), "MJ");
    EXPECT_EQ(g::ImperialUnitLabels(2), "Mcal");
    EXPECT_EQ(g::MetricUnitLabels(9), "kg");
    EXPECT_EQ(g::ImperialUnitLabels(9), "lb");
    EXPECT_EQ(g::MetricUnitLabels(10), "kg/d");
    EXPECT_EQ(g::MetricUnitLabels(13), "g/d");
    EXPECT_EQ(g::MetricUnitLabels(24), "%");
}

TEST_F(BuiltDictionaryTest, TheReportCatalogueHoldsTheFifteenReportsWithTheirViews) {
    LoadReportDefs();
    EXPECT_TRUE(ui.Log.empty());
    // The order matters as much as the names: report i must have keys[i - 1], so report 1 is
    // "znrpt" and report 7 is "protpools". The view checks at the end pick reports by these
    // numbers.
    const std::vector<std::string> keys = {"znrpt",    "aa",        "mv",        "mep",      "pe",
                                           "dietsumm", "protpools", "carbpools", "carbferm", "bacteval",
                                           "feeding",  "batchmix",  "kp",        "fa",       "pn"};
    // An assertion that ends the test, since the loop below reads entries 1 to 15.
    ASSERT_EQ(g::ReportDefs.UBound(), 15);
    for (int i = 1; i <= 15; ++i) {
        const ReportDef& report = g::ReportDefs(i);
        EXPECT_EQ(report.key, keys[i - 1]);
        EXPECT_FALSE(report.tab.empty());
        EXPECT_FALSE(report.title.empty());
        EXPECT_TRUE(report.show == 0 || report.show == 1);
        // A view name must equal its trimmed self, so no blank is left over from splitting the
        // stored list.
        for (const std::string& view : report.views) EXPECT_EQ(view, TrimBlanks(view)) << report.key;
    }
    // A report without named views still has one entry, with an empty name, so its list is never
    // empty and view index 0 exists.
    EXPECT_EQ(g::ReportDefs(1).views, (std::vector<std::string>{""}));
    EXPECT_EQ(g::ReportDefs(7).views,
              (std::vector<std::string>{"% of Dry Matter", "% of Crude Protein", "Amounts"}));
    EXPECT_EQ(g::ReportDefs(8).views.size(), 3u);
    EXPECT_EQ(g::ReportDefs(6).views.size(), 4u);  // two profile groups, both, none
    EXPECT_EQ(g::ReportDefs(12).views.size(), 4u);
    EXPECT_EQ(g::ReportDefs(14).views.size(), 7u);  // six per-feed views and the summary
}

TEST_F(BuiltDictionaryTest, FeedDataTabsComeInTheirTabOrder) {
    LoadFBDataTypes();
    EXPECT_TRUE(ui.Log.empty());
    const std::vector<std::string> keys = {"protein",       "carb",          "fat",      "aminoacids",
                                           "macrominerals", "microminerals", "vitamins", "rates",
                                           "intdigcp",      "intdigfa",      "quick"};
    ASSERT_EQ(g::FBDataTypes.UBound(), 11);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(g::FBDataTypes(i).tabkey, keys[i - 1]);
        // The stored tab index has to agree with the position after loading, so a tab can be found
        // by either one.
        EXPECT_EQ(g::FBDataTypes(i).tabindx, i);
        EXPECT_FALSE(g::FBDataTypes(i).tab.empty());
    }
}

TEST_F(BuiltDictionaryTest, NameTablesFollowTheModelsOrder) {
    // These are upper bounds for arrays counted from 1, and they match the number of names the
    // tests expect: ten amino acids, seventeen minerals and vitamins, sixteen constraint names.
    BoundedArray<std::string> aaShort(10), aaLong(10), mvShort(17), mvLong(17), nl(16);
    LoadAminoAcidNames(aaShort, aaLong);
    LoadMinVitNames(mvShort, mvLong);
    LoadNLConstraintNames(nl);
    EXPECT_TRUE(ui.Log.empty());

    const std::vector<std::string> aa = {"Met", "Lys", "Arg", "Thr", "Leu",
                                         "Ile", "Val", "His", "Phe", "Trp"};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(aaShort(k), aa[k - 1]);
        EXPECT_FALSE(aaLong(k).empty());
    }
    EXPECT_EQ(aaLong(1), "Methionine");
    // Fourteen minerals fill entries 1 to 14 and the three vitamins follow as 15 to 17. Code that
    // uses a mineral's number depends on this order, for example phosphorus as number 2.
    const std::vector<std::string> minerals = {"Ca", "P",  "Mg", "K",  "S",  "Na", "Cl",
                                               "Fe", "Zn", "Cu", "Mn", "Se", "Co", "I"};
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(mvShort(k), minerals[k - 1]);
    EXPECT_EQ(mvShort(2), "P");
    EXPECT_EQ(mvLong(15), "Vitamin A");
    EXPECT_EQ(mvLong(16), "Vitamin D");
    EXPECT_EQ(mvLong(17), "Vitamin E");
    for (int k = 1; k <= 16; ++k) EXPECT_FALSE(nl(k).empty()) << k;
    // Counts the stored rows too, because a surplus row need not show in the arrays: the mineral
    // loader stops quietly once its array is full.
    EXPECT_EQ(Scalar(KESTROVA_DICTIONARY, "SELECT count(*) FROM tblAminoAcids"), "10");
    EXPECT_EQ(Scalar(KESTROVA_DICTIONARY, "SELECT count(*) FROM tblMinVit"), "17");
}

TEST_F(BuiltDictionaryTest, ConstraintNamesAreLookedUpOnFirstUse) {
    // The second argument picks the list and the first is the place in it. Phosphorus is entry 13
    // of list 2 and entry 2 of list 3, where it appears under its short name. No loader is called
    // beforehand, so the first call has to fill the lists.
    EXPECT_EQ(GetConstraintName(13, 2), "Phosphorus");
    EXPECT_EQ(GetConstraintName(1, 2), "DM Intake");
    EXPECT_EQ(GetConstraintName(2, 3), "P");
    EXPECT_EQ(GetConstraintName(17, 3), "Vit E");
    EXPECT_EQ(g::ConstraintMVLongNames(1), "Calcium");  // both mineral lists are filled together
    // For list 1 the answer is an empty name and not an error.
    EXPECT_EQ(GetConstraintName(1, 1), "");
    // Stays 0 if nothing is thrown, so a missing error fails the comparison below.
    int number = 0;
    try {
        // List 3 ends at 17, so 18 is the first index past it. The error reaches the caller and no
        // message box is shown, as the empty log confirms.
        GetConstraintName(18, 3);
    } catch (const RunTimeError& error) {
        number = error.Number;
    }
    EXPECT_EQ(number, errSubscriptOutOfRange);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(BuiltDictionaryTest, TheCommandLayerHasItsThirtySixMessages) {
    LoadFormMessages();
    // Messages and titles count from 0, unlike the labels and names above, so thirty-six of them
    // end at index 35.
    for (int i = 0; i <= 35; ++i) {
        EXPECT_FALSE(g::FormMessages(i).empty()) << i;
        EXPECT_FALSE(g::FormTitles(i).empty()) << i;
    }
    EXPECT_EQ(Scalar(KESTROVA_DICTIONARY, "SELECT count(*) FROM tblMessages WHERE FrmIndx = 200"), "36");
    // The rows under 0 are counted apart from the thirty-six, since they are not among the
    // messages LoadFormMessages reads.
    EXPECT_EQ(Scalar(KESTROVA_DICTIONARY, "SELECT count(*) FROM tblMessages WHERE FrmIndx = 0"), "2");
    // Texts joined to others when shown keep the blank that separates them.
    EXPECT_EQ(g::FormMessages(12).back(), ' ');
    EXPECT_EQ(g::FormMessages(19).front(), ' ');
}

TEST_F(BuiltDictionaryTest, RecordTablesHaveAColumnPerRecordElement) {
    // The names are taken by value, so putting ID in front changes a copy. The field lists
    // describe the records alone and have no entry for the row's key.
    auto withId = [](std::vector<std::string> names) {
        names.insert(names.begin(), "ID");
        return names;
    };
    EXPECT_EQ(ColumnNames("tblAnimal"), withId(Names(AnimalFields)));
    EXPECT_EQ(ColumnNames("tblEnvironment"), withId(Names(EnvironmentFields)));
    // The management table is compared as a set: each element needs its column, but the columns
    // may stand in another order than the record's elements.
    std::vector<std::string> management = ColumnNames("tblManagement");
    std::vector<std::string> elements = withId(Names(ManagementFields));
    EXPECT_EQ(std::set<std::string>(management.begin(), management.end()),
              std::set<std::string>(elements.begin(), elements.end()));

    // Result tables carry the calculation's key after their own, so two columns come before the
    // elements.
    std::vector<std::string> feed = {"ID", "CalcID"};
    for (const std::string& n : Names(FeedResultFields)) feed.push_back(n);
    EXPECT_EQ(ColumnNames("tblCalcFeed"), feed);
    std::vector<std::string> sums = {"ID", "CalcID"};
    // The diet result record is spread over two tables. Elements 0 to 228 are the sums, and 229 to
    // 330 go to the requirements table below. An element inserted into the record moves this
    // border, and both ranges must follow.
    for (const std::string& n : Names(DietResultFields, 0, 228)) sums.push_back(n);
    EXPECT_EQ(ColumnNames("tblCalcSum"), sums);
    // PregnancyWeight is left out because the table has no column for it. The range 229 to 330 has
    // 102 names, one is skipped, and the two keys bring the total to 103.
    std::vector<std::string> requirements = {"ID", "CalcID"};
    for (const std::string& n : Names(DietResultFields, 229, 330))
        if (n != "PregnancyWeight") requirements.push_back(n);
    EXPECT_EQ(ColumnNames("tblCalcRequirements"), requirements);
    EXPECT_EQ(requirements.size(), 103u);
}

TEST_F(BuiltDictionaryTest, TheTemplateSessionPointsAtItsOwnDefaultRows) {
    const auto sessions = Query("Select * from tblSession where ID = 1");
    ASSERT_EQ(sessions.size(), 1u);
    // A reference into the query result, valid because the size was asserted just before and the
    // result is not changed afterwards.
    const auto& session = sessions[0];
    EXPECT_EQ(session.at("Name").AsText(), "");  // no session is open under an empty name
    EXPECT_EQ(session.at("MilkZNRPTSwitch").AsInteger(), 6);
    EXPECT_NE(session.at("AAConstantsID").AsLong(), 0);  // new sessions store their amino acids under 0
    // Each link column of the session is paired with the table it points to. The value stored in
    // the session must find exactly one row there, so neither a dangling link nor a doubled ID
    // passes.
    const std::vector<std::pair<const char*, const char*>> records = {
        {"BacterialConstantsID", "tblBacterialConstants"},
        {"MetabolicEfficiencyID", "tblMetabolicEfficiency"},
        {"FarmID", "tblFarm"},
        {"AnimalID", "tblAnimal"},
        {"EnvironmentID", "tblEnvironment"},
        {"ManagementID", "tblManagement"},
        {"NLConstraintsID", "tblNLConstraints"}};
    for (const auto& [column, table] : records) {
        EXPECT_EQ(Query(store::SqlQuery(std::string("Select * from ") + table + " where ID = ?",
                                        {session.at(column)}))
                      .size(),
                  1u)
            << column;
    }
    // Amino acid constants are a set of ten rows sharing one AAConstantsID, not a single row, so
    // they are checked apart from the links above. Read in ID order, row k - 1 must belong to
    // amino acid k.
    const auto aa = Query(store::SqlQuery("Select * from tblAAConstants where AAConstantsID = ? order by ID",
                                          {session.at("AAConstantsID")}));
    ASSERT_EQ(aa.size(), 10u);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(aa[k - 1].at("AAID").AsInteger(), k);

    const auto farm = Query("Select * from tblFarm where ID = 1");
    for (const char* column : {"DateInfo", "Contact", "OrgName", "FarmName", "RationName", "Notes"})
        EXPECT_EQ(farm[0].at(column).AsText(), "") << column;
}

TEST_F(BuiltDictionaryTest, TheTemplateInputsAreTheModelTestsTypicalInputs) {
    // Compares a whole record with row 1 of its table, matching each element to the column of the
    // same name. The record and its field list must belong together, as the value is fetched by
    // position in that list.
    auto expectRecord = [&](const char* table, const auto& record, const auto& fields) {
        const auto rows = Query(std::string("Select * from ") + table + " where ID = 1");
        // Inside a lambda this leaves only the lambda, so a missing row in one table does not keep
        // the other two from being compared.
        ASSERT_EQ(rows.size(), 1u) << table;
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            // The hide and the pasture are the one value a session file keeps of them, so a new
            // session saved and opened again runs the same.
            const std::string name = fields[i].Name;
            if (name == "Hide" || name == "PastureQuality") {
                EXPECT_EQ(rows[0].at(name).AsInteger(), 1) << table << "." << name;
                continue;
            }
            // Both sides are compared as single precision, the width the program reads, so
            // rounding on the way through the database does not count as a difference.
            EXPECT_FLOAT_EQ(rows[0].at(fields[i].Name).AsSingle(),
                            static_cast<float>(VKTFieldValue(record, fields, i)))
                << table << "." << fields[i].Name;
        }
    };
    expectRecord("tblAnimal", fixtures::LactatingCow(), AnimalFields);
    expectRecord("tblEnvironment", fixtures::MildEnvironment(), EnvironmentFields);
    expectRecord("tblManagement", fixtures::HousedManagement(), ManagementFields);

    const UserParameters p = fixtures::TypicalParameters();
    // at(0) throws when the row is missing, which fails the test instead of reading past an empty
    // result.
    const auto bacteria = Query("Select * from tblBacterialConstants where ID = 1").at(0);
    // Paired by hand because column and parameter names differ, as in FCBactMaxYield and
    // FCBacteriaMaxYield. A new constant needs its own line here to be checked at all.
    const std::vector<std::pair<const char*, float>> bacterial = {
        {"FCBactMaintRate", p.FCBacteriaMaintRate},
        {"NFCBactMaintRate", p.NFCBacteriaMaintRate},
        {"FCBactMaxYield", p.FCBacteriaMaxYield},
        {"NFCBactMaxYield", p.NFCBacteriaMaxYield},
        {"BactTPRate", p.BactTPRate},
        {"PeptideUptakeRate", p.PeptideUptakeRate},
        {"BactNARate", p.BactNARate},
        {"BactCarbRate", p.BactCarbRate},
        {"BactFatRate", p.BactFatRate},
        {"BacterialCrudeProtein", p.CPBacteria},
        {"BacterialNucleicAcid", p.BacteriaNucleicAcid},
        {"BacterialTrueProtein", p.BacteriaTrueProtein},
        {"BacterialCellWallProtein", p.BacteriaCellWall},
        {"BacterialCarbohydrate", p.CHBacteria},
        {"BacterialFat", p.FatBacteria},
        {"BacterialAsh", p.AshBacteria}};
    // This only shows that template and fixture agree. If both held the same value in the wrong
    // unit it would still pass, which is why two values are also compared with plain numbers
    // below.
    for (const auto& [column, value] : bacterial)
        EXPECT_FLOAT_EQ(bacteria.at(column).AsSingle(), value) << column;
    // The easy-to-get-wrong units: rates g/g/h, peptide uptake per cent per hour.
    EXPECT_FLOAT_EQ(bacteria.at("FCBactMaintRate").AsSingle(), 0.05f);
    EXPECT_FLOAT_EQ(bacteria.at("PeptideUptakeRate").AsSingle(), 7.0f);

    const auto efficiency = Query("Select * from tblMetabolicEfficiency where ID = 1").at(0);
    const std::vector<std::pair<const char*, float>> efficiencies = {
        {"MaintenanceProtein", p.MaintProteinFactor},
        {"MaintenanceEnergy", p.MaintEnergyFactor},
        {"LactationProtein", p.LactationProteinFactor},
        {"LactationEnergy", p.LactationEnergyFactor},
        {"GrowthProtein", p.GrowthProteinFactor},
        {"GrowthEnergy", p.GrowthEnergyFactor},
        {"PregnancyProtein", p.PregnancyProteinFactor},
        {"PregnancyEnergy", p.PregnancyEnergyFactor},
        {"TDNFat", p.TDNFat}};
    for (const auto& [column, value] : efficiencies)
        EXPECT_FLOAT_EQ(efficiency.at(column).AsSingle(), value) << column;

    // Ordering by AAID lines row k up with element k of the parameter arrays, which count from 0:
    // row 0 is amino acid 1.
    const auto aa = Query("Select * from tblAAConstants where AAConstantsID = 1 order by AAID");
    ASSERT_EQ(aa.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const auto& row = aa[k];
        EXPECT_FLOAT_EQ(row.at("TissueComposition").AsSingle(), p.TissueComposition[k]);
        EXPECT_FLOAT_EQ(row.at("MilkComposition").AsSingle(), p.MilkComposition[k]);
        EXPECT_FLOAT_EQ(row.at("BacterialTP").AsSingle(), p.TPComposition[k]);
        EXPECT_FLOAT_EQ(row.at("BCWP").AsSingle(), p.BCWPComposition[k]);
        EXPECT_FLOAT_EQ(row.at("MaintEfficiency").AsSingle(), p.MaintEffFactor[k]);
        EXPECT_FLOAT_EQ(row.at("GainEfficiency").AsSingle(), p.GainEffFactor[k]);
        EXPECT_FLOAT_EQ(row.at("PregnancyEfficiency").AsSingle(), p.PregnancyEffFactor[k]);
        EXPECT_FLOAT_EQ(row.at("MilkZNRPT").AsSingle(), p.LactationEffFactor[k]);  // the set in use
        // Every amino-acid value multiplies as a fraction.
        for (const char* column :
             {"TissueComposition", "MilkComposition", "BacterialTP", "BCWP", "MaintEfficiency",
              "GainEfficiency", "PregnancyEfficiency", "MilkZNRPT", "MilkOvarel"}) {
            // A value written as a percentage, say 82 in place of 0.82, fails the upper limit.
            // MilkOvarel is checked only here, since the fixture comparison covers just the set in
            // use.
            EXPECT_GT(row.at(column).AsSingle(), 0.0f) << column;
            EXPECT_LE(row.at(column).AsSingle(), 1.0f) << column;
        }
    }
}

TEST_F(BuiltDictionaryTest, TheOptimiserTemplateKeepsItsLinkedConstraintsTogether) {
    const auto options = Query("Select * from tblNLConstraints where ID = 1");
    ASSERT_EQ(options.size(), 1u);
    EXPECT_TRUE(options[0].at("Ratio").AsLong() == 1 || options[0].at("Ratio").AsLong() == 3);
    const auto nl =
        Query("Select * from tblNutrientConstraints where TypeID = 1 and Type = 'NL' order by ID");
    const auto mv =
        Query("Select * from tblNutrientConstraints where TypeID = 1 and Type = 'MV' order by ID");
    // The exact sizes matter because the checks at the end go by position: with the rows in ID
    // order, nutrient n is at index n - 1.
    ASSERT_EQ(nl.size(), 15u);
    ASSERT_EQ(mv.size(), 17u);
    for (const auto* rows : {&nl, &mv}) {
        for (const auto& row : *rows) {
            // True is stored as -1, and the sum at the end relies on it: one of the two
            // alternatives selected gives -1, none gives 0 and both give -2.
            const int selected = row.at("Selected").AsLong();
            EXPECT_TRUE(selected == -1 || selected == 0);  // stored as a Boolean
            // A lower limit above the upper one would leave the optimiser a constraint that no
            // diet can meet.
            EXPECT_LE(row.at("MinPercent").AsSingle(), row.at("MaxPercent").AsSingle());
            EXPECT_GE(row.at("PercentType").AsLong(), 1);
            EXPECT_LE(row.at("PercentType").AsLong(), 4);
        }
    }
    // Phosphorus is nutrient 13 and mineral 2 at once.
    for (const char* column : {"Selected", "MinPercent", "MaxPercent"})
        EXPECT_EQ(nl[12].at(column).AsDouble(), mv[1].at(column).AsDouble()) << column;
    // Entries 4 and 5 are alternatives: exactly one of them is selected.
    EXPECT_EQ(nl[3].at("Selected").AsLong() + nl[4].at("Selected").AsLong(), -1);
}

}  // namespace
