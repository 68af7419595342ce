// The model constants: the shipped sets, the partial loads by tab key, the walk over a set's
// amino-acid rows, the milk-efficiency choice, and the savers, including the amino-acid set of a
// session that has none yet.
#include <cmath>
#include <set>

#include "records/globals.h"
#include "records_test_support.h"
#include "store/model_constants.h"

using recordstest::ExpectSameElements;

namespace {

// Checks the loaders and savers of the model constants against a test database, using the globals
// as the place where values arrive. The tests view UserParameters as 120 consecutive floats, fill
// them with sentinels, run a loader and compare the indices that changed with the indices
// expected. The saver tests run the other way: they set the globals, save, and then read the
// tables or load the values back. The set IDs in g::CurrentSession tie the two directions
// together, since a saver stores the ID of a new set there and a later load or save is given that
// ID.
class ModelConstantsTest : public recordstest::RecordsTest {
protected:
    // Every element of UserParameters and both milk sets set to a value that no row holds.
    void FillWithSentinels() {
        // The cast relies on UserParameters being nothing but floats without padding, 120 of them.
        // A field of another type or size would shift the index ranges that the tests expect.
        float* p = reinterpret_cast<float*>(&g::UserParameters);
        for (int i = 0; i < 120; ++i) p[i] = -1000.0f - i;
        // The two milk sets are indexed from 1 to 10, while the arrays inside UserParameters start
        // at 0. Amino acid k is therefore MilkZNRPT[k] but LactationEffFactor[k - 1].
        for (int k = 1; k <= 10; ++k) {
            g::MilkEfficiencySets.MilkZNRPT[k] = -2000.0f - k;
            g::MilkEfficiencySets.MilkOvarel[k] = -3000.0f - k;
        }
    }
    // The UserParameters elements that no longer hold their sentinel.
    std::set<int> ChangedElements() const {
        // The exact comparison with the sentinel works because whole numbers of this size, -1000
        // to -1119, have no rounding in a float.
        const float* p = reinterpret_cast<const float*>(&g::UserParameters);
        std::set<int> changed;
        for (int i = 0; i < 120; ++i)
            if (p[i] != -1000.0f - i) changed.insert(i);
        return changed;
    }
    // One changed element in either set is enough for true, so this tells that a load touched the
    // milk sets, not that it filled them.
    bool MilkSetsChanged() const {
        for (int k = 1; k <= 10; ++k)
            if (g::MilkEfficiencySets.MilkZNRPT[k] != -2000.0f - k ||
                g::MilkEfficiencySets.MilkOvarel[k] != -3000.0f - k)
                return true;
        return false;
    }
    // Takes the rows of the shipped set 1 as text. Tests call it before and after saving and
    // compare, to show that a session's save went to rows of its own and left the shared set as it
    // was.
    std::vector<std::string> TemplateRows() {
        std::vector<std::string> rows =
            Rows("SELECT * FROM tblAAConstants WHERE AAConstantsID = 1 ORDER BY ID");
        rows.push_back(Scalar("SELECT * FROM tblBacterialConstants WHERE ID = 1"));
        rows.push_back(Scalar("SELECT * FROM tblMetabolicEfficiency WHERE ID = 1"));
        return rows;
    }
};

// Both ends are included: Range(0, 3) gives 0, 1, 2, 3.
std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

std::set<int> Union(std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

TEST_F(ModelConstantsTest, TheShippedSetsLoadWithTheChosenMilkEfficiencies) {
    for (int16_t milkSwitch : {kYes, kNo}) {
        // The sentinels go back in on each pass, otherwise the second pass could succeed on values
        // that the first one loaded.
        FillWithSentinels();
        g::CurrentSession.MilkZNRPTSwitch = milkSwitch;
        LoadBacterialConstants(1, "all");
        LoadMetabolicEfficiency(1);
        LoadAminoAcidConstants(1, "all");
        EXPECT_TRUE(TakeBoxes().empty());
        // Everything with a table: elements 0 to 15 and 30 to 118.
        EXPECT_EQ(ChangedElements(), Union({Range(0, 15), Range(30, 118)}));

        const UserParameters& p = g::UserParameters;
        EXPECT_FLOAT_EQ(p.FCBacteriaMaintRate, 0.05f);
        EXPECT_FLOAT_EQ(p.PeptideUptakeRate, 7);
        EXPECT_FLOAT_EQ(p.CPBacteria, 62.5f);
        EXPECT_FLOAT_EQ(p.AshBacteria, 4.4f);
        EXPECT_FLOAT_EQ(p.MaintProteinFactor, 67);
        EXPECT_FLOAT_EQ(p.TDNFat, 2.25f);
        EXPECT_FLOAT_EQ(p.TissueComposition[0], 0.0197f);
        EXPECT_FLOAT_EQ(p.BCWPComposition[9], 0.012f);
        EXPECT_FLOAT_EQ(g::MilkEfficiencySets.MilkZNRPT[1], 1.0f);
        EXPECT_FLOAT_EQ(g::MilkEfficiencySets.MilkOvarel[10], 0.86f);
        for (int k = 1; k <= 10; ++k) {
            // Both milk columns are loaded whichever way the switch stands; the switch decides
            // which of them is copied to LactationEffFactor. The copy is the same float, so the
            // comparison can be exact.
            const float chosen =
                milkSwitch == kYes ? g::MilkEfficiencySets.MilkZNRPT[k] : g::MilkEfficiencySets.MilkOvarel[k];
            EXPECT_EQ(p.LactationEffFactor[k - 1], chosen) << k;
        }
    }
}

TEST_F(ModelConstantsTest, APartLoadsOnlyTheColumnsOfItsTab) {
    // The tab keys are matched with their case, so "BactGrowth" loads nothing. Element 5 belongs
    // to no single tab: growth takes 0 to 3, digestion 4 and 6 to 8, composition 9 to 15, and
    // "all" alone reads 5 as well.
    const struct {
        const char* part;
        std::set<int> elements;
    } bacterial[] = {
        {"all", Range(0, 15)},
        {"bactgrowth", Range(0, 3)},
        {"bactdigest", {4, 6, 7, 8}},
        {"bactcomp", Range(9, 15)},
        {"BactGrowth", {}},
        {"ALL", {}},
        {"", {}},
        {"aaeff", {}},
    };
    for (const auto& c : bacterial) {
        FillWithSentinels();
        LoadBacterialConstants(1, c.part);
        EXPECT_EQ(ChangedElements(), c.elements) << c.part;
    }

    // Ten lactation efficiencies, kept apart from 69 to 108 because they are filled from the milk
    // column that the switch picks and not from a column of their own.
    const auto lactation = Range(109, 118);
    const struct {
        const char* part;
        std::set<int> elements;
        bool milkSets;
    } aminoAcids[] = {
        {"all", Range(39, 118), true},
        {"aacomp", Range(39, 68), false},                     // tissue, milk, bacterial true protein
        {"aaeff", Union({Range(69, 108), lactation}), true},  // cell wall and the efficiencies
        {"AAcomp", {}, false},
        {"", {}, false},
        {"bactcomp", {}, false},
    };
    g::CurrentSession.MilkZNRPTSwitch = kYes;
    for (const auto& c : aminoAcids) {
        // A fresh fill for each case keeps the elements loaded by "all" from being counted for the
        // narrower parts after it.
        FillWithSentinels();
        LoadAminoAcidConstants(1, c.part);
        EXPECT_EQ(ChangedElements(), c.elements) << c.part;
        EXPECT_EQ(MilkSetsChanged(), c.milkSets) << c.part;
    }

    FillWithSentinels();
    LoadMetabolicEfficiency(1);
    EXPECT_EQ(ChangedElements(), Range(30, 38));
    EXPECT_TRUE(TakeBoxes().empty()) << "a part without columns is no failure";
}

// The amino acids are walked upwards once. A row counts when its AAID is higher than that of the
// rows already taken, and a row that falls behind is passed over. With AAIDs 5, 3, 7 the first row
// gives amino acid 5 the value 105, the 3 comes too late, and the third row gives amino acid 7 the
// value 307.
TEST_F(ModelConstantsTest, SetRowsAreMatchedToAminoAcidsInTheOrderTheyCome) {
    // Each row's tissue value tells its position in the set and its AAID: 100 * position + AAID.
    const struct {
        std::vector<int> aaids;
        std::vector<float> loaded;  // per amino acid 1..10; 0 where it keeps its value
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {101, 202, 303, 404, 505, 606, 707, 808, 909, 1010}},
        {{1, 2, 4, 5, 6, 7, 8, 9, 10}, {101, 202, 0, 304, 405, 506, 607, 708, 809, 910}},
        {{2, 1}, {0, 102, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{1, 1, 2}, {101, 302, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{3}, {0, 0, 103, 0, 0, 0, 0, 0, 0, 0}},
        {{10, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 110}},
        {{5, 3, 7}, {0, 0, 0, 0, 105, 0, 307, 0, 0, 0}},
    };
    // Raised before use, so the cases get the sets 51 to 57 and never see each other's rows.
    int set = 50;
    for (const auto& c : cases) {
        ++set;
        for (std::size_t i = 0; i < c.aaids.size(); ++i) {
            // The row's place counts from 1: AAID 4 in the third row gives 100 * 3 + 4 = 304. A
            // result thus shows which row it came from as well as whether it was loaded.
            const int tissue = 100 * int(i + 1) + c.aaids[i];
            Sql("INSERT INTO tblAAConstants (AAConstantsID, AAID, TissueComposition, MilkComposition, "
                "BacterialTP, "
                "BCWP, MaintEfficiency, GainEfficiency, PregnancyEfficiency, MilkZNRPT, MilkOvarel) VALUES "
                "(" +
                std::to_string(set) + ", " + std::to_string(c.aaids[i]) + ", " + std::to_string(tissue) +
                ", 1, 1, 1, 1, 1, 1, 1, 1)");
        }
        // Zero stands for "not loaded" in the expected lists; no row can produce it, since the
        // smallest value is 101.
        for (float& v : g::UserParameters.TissueComposition) v = 0;
        LoadAminoAcidConstants(set, "all");
        const std::vector<float> loaded(std::begin(g::UserParameters.TissueComposition),
                                        std::end(g::UserParameters.TissueComposition));
        EXPECT_EQ(loaded, c.loaded) << "set " << set;
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ModelConstantsTest, MissingSetsAndNullValuesShowTheLoadersMessages) {
    FillWithSentinels();
    // One answer is made ready for each message that the three loaders are about to show.
    AnswerBoxes(3);
    LoadBacterialConstants(77, "all");
    LoadMetabolicEfficiency(77);
    LoadAminoAcidConstants(77, "all");
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Bacterial Constants record not found.",
                                                     "Metabolic Efficiency record not found.",
                                                     "Amino Acid Constants record not found."}));
    // The failed loads left the sentinels whole, which is why the Null cases below can go on
    // without a new fill.
    EXPECT_TRUE(ChangedElements().empty());
    EXPECT_FALSE(MilkSetsChanged());

    // A Null stops the load at its column; the walk over the amino acids ends there.
    Sql("UPDATE tblBacterialConstants SET BactNARate = NULL WHERE ID = 1");
    Sql("UPDATE tblAAConstants SET MilkComposition = NULL WHERE AAConstantsID = 1 AND AAID = 3");
    AnswerBoxes(2);
    LoadBacterialConstants(1, "all");
    LoadAminoAcidConstants(1, "all");
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Bacterial Constants record not found.",
                                                     "Amino Acid Constants record not found."}));
    // The values read before the Null stay in memory; a failed load is not rolled back. For amino
    // acid 3 the tissue value, element 39 + 2 = 41, is read before the Null milk value, so it has
    // changed while elements 51 and up for that amino acid have not.
    const std::set<int> changed = ChangedElements();
    EXPECT_EQ(changed, Union({Range(0, 5),  // up to PeptideUptakeRate
                              Range(39, 40),
                              Range(49, 50),
                              Range(59, 60),
                              Range(69, 70),
                              Range(79, 80),
                              Range(89, 90),
                              Range(99, 100),
                              Range(109, 110),  // amino acids 1 and 2
                              {41}}));          // tissue of amino acid 3
    // The shared recordset has to be let go on the failure path too, not just after a full load.
    EXPECT_FALSE(g::rsData);

    // With a bacterial part that does not read the Null column, the load succeeds.
    LoadBacterialConstants(1, "bactcomp");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ModelConstantsTest, EditedConstantsStoreAndLoadBackEqual) {
    g::CurrentSession.MilkZNRPTSwitch = kNo;
    float* p = reinterpret_cast<float*>(&g::UserParameters);
    // The values rise with i, starting 0.458, 0.5, 0.575, so no two elements are equal and a
    // swapped pair of columns would show. The fractions also test that a float comes back from the
    // database unchanged.
    for (int i = 0; i < 120; ++i) p[i] = 0.125f * float(i + 1) + 1.0f / float(i + 3);
    for (int k = 1; k <= 10; ++k) {
        g::MilkEfficiencySets.MilkZNRPT[k] = 0.5f + 0.01f * k;
        g::MilkEfficiencySets.MilkOvarel[k] = 0.6f + 0.02f * k;
        // With the switch at kNo the loader fills LactationEffFactor from MilkOvarel. The two must
        // agree before the save, or the values loaded back would differ from the saved copy.
        g::UserParameters.LactationEffFactor[k - 1] = g::MilkEfficiencySets.MilkOvarel[k];
    }
    const UserParameters saved = g::UserParameters;
    const MilkEfficiencySets savedSets = g::MilkEfficiencySets;
    const std::vector<std::string> templateRows = TemplateRows();

    SaveBacterialConstants();
    SaveMetabolicEfficiency();
    SaveAAConstants();
    // ID 1 is the shipped set, so an ID above 1 shows that the session was given a new one.
    EXPECT_GT(g::CurrentSession.BacterialConstantsID, 1);
    EXPECT_GT(g::CurrentSession.MetabolicEfficiencyID, 1);
    EXPECT_GT(g::CurrentSession.AAConstantsID, 1);
    EXPECT_EQ(TemplateRows(), templateRows);

    // Wiping the globals makes sure that what is compared below came from the tables and not from
    // the memory the savers read.
    FillWithSentinels();
    LoadBacterialConstants(g::CurrentSession.BacterialConstantsID, "all");
    LoadMetabolicEfficiency(g::CurrentSession.MetabolicEfficiencyID);
    LoadAminoAcidConstants(g::CurrentSession.AAConstantsID, "all");
    EXPECT_TRUE(TakeBoxes().empty());
    // Elements 16 to 29 and CalcParameter have no table.
    UserParameters expected = saved;
    float* e = reinterpret_cast<float*>(&expected);
    const float* loaded = reinterpret_cast<const float*>(&g::UserParameters);
    // Elements without a table still hold their sentinels after the load. Copying them into the
    // expected values takes them out of the comparison.
    for (int i = 16; i <= 29; ++i) e[i] = loaded[i];
    e[119] = loaded[119];
    ExpectSameElements(expected, g::UserParameters, UserParametersFields);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(g::MilkEfficiencySets.MilkZNRPT[k], savedSets.MilkZNRPT[k]);
        EXPECT_EQ(g::MilkEfficiencySets.MilkOvarel[k], savedSets.MilkOvarel[k]);
    }
}

TEST_F(ModelConstantsTest, SaversWithoutARowAddOneAndThenEditIt) {
    SaveBacterialConstants();
    SaveMetabolicEfficiency();
    // The whole session is copied, so the later comparison also catches a second save that changes
    // some other ID.
    const SessionInfo first = g::CurrentSession;
    EXPECT_EQ(std::to_string(first.BacterialConstantsID),
              Scalar("SELECT max(ID) FROM tblBacterialConstants"));
    EXPECT_EQ(std::to_string(first.MetabolicEfficiencyID),
              Scalar("SELECT max(ID) FROM tblMetabolicEfficiency"));
    g::UserParameters.BactFatRate = 81;
    g::UserParameters.TDNFat = 3.5f;
    SaveBacterialConstants();
    SaveMetabolicEfficiency();
    EXPECT_EQ(g::CurrentSession, first);
    // The shipped row plus the one added by the first save; the second save edited that row and
    // did not add a third.
    EXPECT_EQ(Count("tblBacterialConstants"), 2);
    EXPECT_EQ(Count("tblMetabolicEfficiency"), 2);
    EXPECT_EQ(Scalar("SELECT BactFatRate FROM tblBacterialConstants WHERE ID = " +
                     std::to_string(first.BacterialConstantsID)),
              "81.0");
}

TEST_F(ModelConstantsTest, AnAminoAcidSetIsRewrittenRowByRow) {
    // A set named by the session but without rows gets ten, AAID 1 to 10; a second save rewrites them.
    g::CurrentSession.AAConstantsID = 77;
    // The array starts at 0, so index 3 is the amino acid with AAID 4, which the query below
    // reads.
    g::UserParameters.GainEffFactor[3] = 0.61f;
    SaveAAConstants();
    EXPECT_EQ(g::CurrentSession.AAConstantsID, 77);
    // The row IDs are kept to tell an edit in place from deleting and adding again, which would
    // give the same AAIDs under new IDs.
    const std::vector<std::string> ids =
        Rows("SELECT ID FROM tblAAConstants WHERE AAConstantsID = 77 ORDER BY ID");
    EXPECT_EQ(Rows("SELECT AAID FROM tblAAConstants WHERE AAConstantsID = 77 ORDER BY ID"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    g::UserParameters.GainEffFactor[3] = 0.62f;
    SaveAAConstants();
    EXPECT_EQ(Rows("SELECT ID FROM tblAAConstants WHERE AAConstantsID = 77 ORDER BY ID"), ids);
    EXPECT_EQ(
        std::stof(Scalar("SELECT GainEfficiency FROM tblAAConstants WHERE AAConstantsID = 77 AND AAID = 4")),
        0.62f);

    // The k-th row of a set becomes amino acid k, whatever its AAID was; rows after the tenth stay.
    Sql("INSERT INTO tblAAConstants (AAConstantsID, AAID) VALUES (88, 2), (88, 1), (88, 5)");
    g::CurrentSession.AAConstantsID = 88;
    SaveAAConstants();
    // The three rows with AAIDs 2, 1, 5 are renumbered 1, 2, 3 in ID order, and seven more are
    // added for 4 to 10.
    EXPECT_EQ(Rows("SELECT AAID FROM tblAAConstants WHERE AAConstantsID = 88 ORDER BY ID"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(ModelConstantsTest, ANewSessionsAminoAcidsGetASetOfTheirOwn) {
    // Session A starts without a set, edits and saves its constants.
    const std::vector<std::string> templateRows = TemplateRows();
    // A cleared session has set ID 0, which means no set yet.
    g::CurrentSession = {};
    for (int k = 0; k < 10; ++k) g::UserParameters.MaintEffFactor[k] = 0.7f;
    SaveAAConstants();
    const int32_t setA = g::CurrentSession.AAConstantsID;
    EXPECT_GT(setA, 1);
    EXPECT_EQ(Count("tblAAConstants WHERE AAConstantsID = " + std::to_string(setA)), 10);
    // Rows stored under 0 would be found by the next session without a set, so the saver must pick
    // a new ID before it writes.
    EXPECT_EQ(Count("tblAAConstants WHERE AAConstantsID = 0"), 0);
    SaveAAConstants();  // then edits its own rows
    EXPECT_EQ(g::CurrentSession.AAConstantsID, setA);
    EXPECT_EQ(Count("tblAAConstants WHERE AAConstantsID = " + std::to_string(setA)), 10);

    // Session B, also new, reloads its constants before saving any: it finds no set and keeps its
    // own values rather than taking A's.
    g::CurrentSession = {};
    for (int k = 0; k < 10; ++k) g::UserParameters.MaintEffFactor[k] = 0.9f;
    AnswerBoxes(1);
    LoadAminoAcidConstants(g::CurrentSession.AAConstantsID, "all");
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Amino Acid Constants record not found."});
    EXPECT_FLOAT_EQ(g::UserParameters.MaintEffFactor[0], 0.9f);

    SaveAAConstants();
    const int32_t setB = g::CurrentSession.AAConstantsID;
    EXPECT_GT(setB, setA);
    const std::vector<std::string> kept = Rows(
        "SELECT DISTINCT MaintEfficiency FROM tblAAConstants WHERE AAConstantsID = " + std::to_string(setA));
    // Ten rows with the same efficiency collapse to one distinct value. A second value here would
    // mean that B's 0.9 had reached some of A's rows.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::stof(kept[0]), 0.7f) << "A's rows are A's";
    EXPECT_EQ(TemplateRows(), templateRows);
}

TEST_F(ModelConstantsTest, FailedSaversTakeNoIdentity) {
    // The database is made to refuse rows that meet these conditions. The amino-acid condition
    // strikes at the fifth row, so that save fails part of the way through the set.
    RefuseUpdates("tblBacterialConstants", "NEW.BactTPRate < 0");
    RefuseUpdates("tblAAConstants", "NEW.AAID = 5");
    g::UserParameters.BactTPRate = -1;
    EXPECT_THROW(SaveBacterialConstants(), RunTimeError);
    // The session may take the new ID only after the save has succeeded; otherwise it would name a
    // row that does not exist.
    EXPECT_EQ(g::CurrentSession.BacterialConstantsID, 0);
    EXPECT_EQ(Count("tblBacterialConstants"), 1);

    EXPECT_THROW(SaveAAConstants(), RunTimeError);
    EXPECT_EQ(g::CurrentSession.AAConstantsID, 0);
    EXPECT_FALSE(g::rsData);
}

}  // namespace
