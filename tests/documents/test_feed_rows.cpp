// Feed rows: the lines of each record type, the present version's rows written and read back byte
// for byte, the layouts of every older version field by field, and rows that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "document_test_support.h"
#include "documents/feed_update_window.h"
#include "vktcalc_fields.h"

namespace {

using doctests::DocumentTest;

// Reads through the shared document stream, so whatever was open there before is replaced. In
// ration_current.txt four lines stand before the rows: indexes 4 and 5 are the first feed's two
// lines, 6 and 7 the second's, 8 and 9 the third's.
std::vector<std::string> FixtureLines(const std::string& name) {
    g::DocStream.OpenForReading(doctests::Fixture(name));
    return doctests::RemainingLines();
}

// Empty parts are kept, also after a last separator: "a,,b," split by a comma gives "a", "", "b"
// and "". The part numbers therefore stay right, and Join restores the same line.
std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = line.find(by, start);
        parts.push_back(line.substr(start, p == std::string::npos ? p : p - start));
        if (p == std::string::npos) return parts;
        start = p + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, char by) {
    std::string line;
    for (std::size_t k = 0; k < parts.size(); ++k) line += (k ? std::string(1, by) : "") + parts[k];
    return line;
}

double Value(const FeedValues& v, int i) {
    return VKTFieldValue(v, FeedValuesFields, i);
}

// Looks the index up by name, so the tests do not depend on where a field stands in the table. An
// unknown name is recorded as a failure; the 0 returned then merely lets the test go on.
int FieldOf(const char* name) {
    for (int i = 0; i < 134; ++i)
        if (std::string(FeedValuesFields[i].Name) == name) return i;
    ADD_FAILURE() << name;
    return 0;
}

// Reads the rows in the lines as a record of the type would be read.
int16_t ReadRows(FeedBank& record, const std::vector<std::string>& rows, const std::string& version,
                 const std::vector<std::string>& after = {}) {
    // The lines in after follow the rows, so a caller can see from what is left in the stream
    // where the reading stopped. The record must already have its type and number of feeds, which
    // the rows do not hold.
    std::vector<std::string> lines = rows;
    lines.insert(lines.end(), after.begin(), after.end());
    doctests::OpenLines(lines);
    return ReadFeedRows(record, 1, version);
}

// The feed-update window of a test: accepts, leaving the feeds as they are.
class AcceptingWindow : public FeedUpdateWindow {
public:
    // With false here, the fixtures of version 3.0.0 and older would be refused before the window
    // is asked to update them.
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest&) override { return kFeedsUpdated; }
};

// Puts an accepting window in place before each test, because rows of old versions pass through it
// on their way into the record. The other rows are read without needing it.
class FeedRowTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetfrmUpdFeeds(&window);
    }
    AcceptingWindow window;
};

TEST_F(FeedRowTest, ThePresentVersionsRowsReadBackAndWriteAgainByteForByte) {
    const doctests::ReadFixture read = doctests::ReadRowFixture("ration_current.txt");
    ASSERT_EQ(read.Result, kRowsRead);
    const FeedBank& ration = read.Record;
    ASSERT_EQ(ration.NumberFeeds, 3);

    // The second name has two blanks inside and the third feed has no name, the cases in which
    // splitting a line at blanks could lose something.
    const char* names[] = {"Corn silage", "Soybean  meal 48", ""};
    const char* references[] = {"R-001", "", "MIN 7"};
    const float amounts[] = {22.5f, 2.25f, 0.125f};
    for (int i = 1; i <= 3; ++i) {
        const FeedHeader& h = ration.Feeds(i);
        EXPECT_EQ(h.rowID, i);
        EXPECT_EQ(h.Name, names[i - 1]);
        EXPECT_EQ(h.RefNumber, references[i - 1]);
        EXPECT_EQ(h.Changed, kNo);
        EXPECT_EQ(h.IsIngredientMix, kNo);
        EXPECT_EQ(h.Percent, 0);
        EXPECT_EQ(ration.Values(i).WeightFed, amounts[i - 1]);
        // The rows hold one lipolysis rate for a feed, and reading copies it into each element of
        // Lip.
        for (float lip : ration.Values(i).Lip) EXPECT_EQ(lip, 12.5f);
    }
    const FeedValues& corn = ration.Values(1);
    EXPECT_EQ(corn.UnitPrice, 0.045f);
    EXPECT_EQ(corn.DryMatter, 35);
    EXPECT_EQ(corn.NDF, 45);
    // NFC is worked out on reading: 45 + 8.8 + 3.2 + 4.3 is 61.3, less 1.2 % of 8.8 is 61.1944,
    // which leaves 38.8056 of 100.
    EXPECT_FLOAT_EQ(corn.NFC, 100 - (45 + 8.8 + 3.2 + 4.3 - 8.8 * 1.2 / 100));
    EXPECT_EQ(corn.ChoB2, 66);
    EXPECT_FLOAT_EQ(corn.Glycerol, 0.11f * 1.7f);
    EXPECT_EQ(corn.MaxAmt, 30.5f);
    EXPECT_EQ(ration.Values(2).RelationType, 2);
    EXPECT_EQ(ration.Values(3).Selected, 0);
    EXPECT_EQ(ration.Values(3).VitaminA, 250000);

    const std::string path = folder + "again.txt";
    g::DocStream.OpenForWriting(path);
    // WriteFeedRows writes the rows alone, so the version lines, the type and the count are
    // written here first, in the order in which the fixture has them.
    WriteDocVersionLines(g::ProgramVersion);
    for (const char* line : {"RA", "3"}) {
        g::DocLine = line;
        WriteDocLine();
    }
    WriteFeedRows(ration);
    // The last lines reach the file at Close, so the bytes can be compared only after it.
    g::DocStream.Close();
    EXPECT_EQ(doctests::ReadBytes(path), doctests::ReadBytes(doctests::Fixture("ration_current.txt")));

    // Rows this program writes read back in its own layout, whatever its version.
    g::ProgramVersion = "3.1.0a";
    g::DocStream.OpenForWriting(path);
    WriteDocVersionLines(g::ProgramVersion);
    for (const char* line : {"RA", "3"}) {
        g::DocLine = line;
        WriteDocLine();
    }
    WriteFeedRows(ration);
    g::DocStream.Close();
    const doctests::ReadFixture again = doctests::ReadRowFile(path);
    ASSERT_EQ(again.Result, kRowsRead);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(again.Record.Feeds(i), ration.Feeds(i));
        // Comparing the bytes covers every field of the values, including those no expectation
        // above names.
        EXPECT_EQ(std::memcmp(&again.Record.Values(i), &ration.Values(i), sizeof(FeedValues)), 0);
    }
}

// The number in front of the name depends on the type: the amount fed for RA and MX, the share for
// IM, none for FB.
TEST_F(FeedRowTest, LineOneByRecordType) {
    doctests::ReadFixture read = doctests::ReadRowFixture("ration_current.txt");
    ASSERT_EQ(read.Result, kRowsRead);
    const std::vector<std::string> golden = FixtureLines("ration_current.txt");
    FeedBank record = read.Record;
    // The share differs from the amount of 22.5, so the expected lines show which of the two was
    // written.
    record.Feeds(1).Percent = 0.25f;
    const std::pair<const char*, const char*> cases[] = {{"RA", " 22.5 Corn silage"},
                                                         {"MX", " 22.5 Corn silage"},
                                                         {"IM", " .25 Corn silage"},
                                                         {"FB", " Corn silage"}};
    for (const auto& [type, line1] : cases) {
        record.FBType = type;
        const std::string path = folder + type;
        g::DocStream.OpenForWriting(path);
        WriteFeedRows(record);
        g::DocStream.Close();
        g::DocStream.OpenForReading(path);
        const std::vector<std::string> lines = doctests::RemainingLines();
        // Three feeds of two lines each, without the four lines that stand before the rows in the
        // golden file; lines[1] is therefore golden[5].
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], line1) << type;
        EXPECT_EQ(lines[1], golden[5]) << type;  // line 2 is the same for every type
        EXPECT_EQ(lines[3], golden[7]) << type;  // a feed without a reference number: a blank first
        EXPECT_EQ(lines[3].rfind(" .31\t100\t0\t89\t", 0), 0u);
    }
    EXPECT_EQ(golden[6], " 2.25 Soybean  meal 48");
    EXPECT_EQ(golden[8], " .125 ");  // a feed without a name: blank, amount, blank
}

// Line 2 of the golden ration's first feed with another part 0.
std::string LineTwo(const std::string& part0) {
    std::vector<std::string> parts = Split(FixtureLines("ration_current.txt")[5], '\t');
    // Part 0 holds the reference number and the price with a blank between them, as in "R-001
    // .12"; the tabs begin after the price.
    parts[0] = part0;
    return Join(parts, '\t');
}

TEST_F(FeedRowTest, NamesAndReferenceNumbersAsTheyStand) {
    FeedBank ration = doctests::EmptyRecord("RA", 1);
    ASSERT_EQ(ReadRows(ration, {" 12.5 Corn silage", LineTwo("R-001 .12")}, "3.0.7a"), kRowsRead);
    EXPECT_EQ(ration.Values(1).WeightFed, 12.5f);
    EXPECT_EQ(ration.Feeds(1).Name, "Corn silage");
    EXPECT_EQ(ration.Feeds(1).RefNumber, "R-001");
    EXPECT_EQ(ration.Values(1).UnitPrice, 0.12f);

    // A feedbank's whole trimmed line is the name; only the last blank of part 0 ends the reference.
    FeedBank bank = doctests::EmptyRecord("FB", 1);
    ASSERT_EQ(ReadRows(bank, {"   Corn  silage, 35% DM  ", LineTwo("LAB 12 B .5")}, "3.0.7a"), kRowsRead);
    EXPECT_EQ(bank.Feeds(1).Name, "Corn  silage, 35% DM");
    EXPECT_EQ(bank.Values(1).WeightFed, 0);
    EXPECT_EQ(bank.Feeds(1).RefNumber, "LAB 12 B");
    EXPECT_EQ(bank.Values(1).UnitPrice, 0.5f);

    // A feed with neither name nor reference number, as written, reads back: an amount line without
    // a blank and a part 0 without one.
    for (const char* type : {"RA", "MX", "IM"}) {
        FeedBank record = doctests::EmptyRecord(type, 1);
        ASSERT_EQ(ReadRows(record, {" .4 ", LineTwo(" .12")}, "3.0.7a"), kRowsRead) << type;
        EXPECT_EQ(record.Feeds(1).Name, "");
        EXPECT_EQ(record.Feeds(1).RefNumber, "");
        EXPECT_EQ(record.Values(1).UnitPrice, 0.12f);
        // The same first number goes to a different place by type: Percent for an ingredient mix,
        // WeightFed for the others. It is taken as written, so .4 is 0.4 and is not divided by
        // 100.
        EXPECT_EQ(std::string(type) == "IM" ? record.Feeds(1).Percent : record.Values(1).WeightFed, 0.4f);
    }
    // Only a number stands alone there: a TAB where the blank belongs is no row.
    for (const auto& [line1, line2] :
         {std::pair{" .4\tCorn", LineTwo("R-001 .12")}, std::pair{" .4 Corn", LineTwo("R-001\t.12")}}) {
        FeedBank record = doctests::EmptyRecord("RA", 1);
        EXPECT_EQ(ReadRows(record, {line1, line2}, "3.0.7a"), kRowsFailed)
            << line1 << " / " << line2.substr(0, 12);
    }
}

// A feed is marked when an ingredient mix has its name, whatever the case and the blanks around
// it, and the mix's ParentID is the record's own ID. The second record differs in its ID alone, 18
// for 17, and its feed stays unmarked.
TEST_F(FeedRowTest, AFeedOfAnIngredientMixOfTheRecordIsMarked) {
    FeedBank mix;
    mix.FBType = "IM";
    mix.Name = "corn SILAGE";
    mix.ParentID = 17;
    g::IngMixBanks.Add(mix);
    FeedBank owned = doctests::EmptyRecord("MX", 1, 17);
    ASSERT_EQ(ReadRows(owned, {" 3  Corn silage ", LineTwo("R .1")}, "3.0.7a"), kRowsRead);
    EXPECT_EQ(owned.Feeds(1).IsIngredientMix, kYes);
    FeedBank other = doctests::EmptyRecord("MX", 1, 18);
    ASSERT_EQ(ReadRows(other, {" 3  Corn silage ", LineTwo("R .1")}, "3.0.7a"), kRowsRead);
    EXPECT_EQ(other.Feeds(1).IsIngredientMix, kNo);
}

// ---- the layouts of every version, from the fixtures whose part for value v of row r holds
// r * 1000 + v + 0.25, the dry matter (v = 4, held within 0 to 100 %) r * 10 + 4.25

double Code(int row, int value) {
    // Row 2, value 5 is 2005.25, and row 2, value 4 is 24.25. A part read into the wrong field or
    // row thus shows at once, and as a quarter is exact in a single the values can be compared for
    // equality.
    return row * (value == FieldOf("DryMatter") ? 10 : 1000) + value + 0.25;
}

// Both ends belong to the range.
std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

std::set<int> Fields(std::initializer_list<const char*> names) {
    std::set<int> s;
    for (const char* name : names) s.insert(FieldOf(name));
    return s;
}

// The union of two sets. The first is taken by value, so the caller's set is not changed.
std::set<int> operator+(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// One fixture and what must come out of it. Selected needs an entry for each row; DefaultLimits
// needs them only where Current is false and is left empty otherwise.
struct LayoutCase {
    const char* File;
    const char* Type;
    int Rows;
    std::set<int> Given;              // the values read from the parts, besides the amount and limits
    bool Current;                     // derived values and lipolysis
    std::vector<int32_t> Selected;    // per row
    std::vector<bool> DefaultLimits;  // per row, old layouts
};

std::vector<LayoutCase> LayoutCases() {
    // Current layouts: everything but NFC, Glycerol, Pigment (derived) and the lipolysis values.
    const std::set<int> current = Range(1, 12) + Range(14, 33) + Range(36, 106) + Range(108, 121);
    // Among the current layouts here, only 3.0.0K is without AdjFactor.
    const std::set<int> withAdj = current + Fields({"AdjFactor"});
    // What the four old layouts share. The digestibilities are added for 2.0.19 and 2.0.23, and
    // ProARate for 2.0.23 alone.
    const std::set<int> oldCommon =
        Range(1, 4) +
        Fields({"NDF",      "peNDF",     "CP",        "SP",        "ADIP",      "EE",        "Ash",
                "ChoB1",    "Lignin",    "NPN",       "NDIP",      "FatType",   "VitaminA",  "VitaminD",
                "VitaminE", "ChoA2Rate", "ChoB1Rate", "ChoB3Rate", "ProB1Rate", "ProB2Rate", "ProB3Rate"}) +
        Range(FieldOf("Met"), FieldOf("Trp")) + Range(FieldOf("Ca"), FieldOf("I"));
    const std::set<int> digestibilities = Fields({"ChoA2Dig", "ChoB1Dig", "ChoB3Dig", "ChoCDig", "ProADig",
                                                  "ProB1Dig", "ProB2Dig", "ProB3Dig", "ProCDig", "DigFat"});
    const std::set<int> proA = Fields({"ProARate"});
    return {
        {"rows_current.txt", "MX", 2, withAdj, true, {1, 0}, {}},
        {"rows_3.0.5_order_a.txt", "FB", 2, withAdj, true, {1, 0}, {}},
        {"rows_3.0.5_order_b.txt", "RA", 3, withAdj, true, {1, 1, 1}, {}},
        {"rows_3.0.3.txt", "IM", 2, withAdj, true, {1, 1}, {}},
        {"rows_3.0.1.txt", "MX", 2, withAdj, true, {1, 0}, {}},
        {"rows_3.0.0K.txt", "FB", 2, current, true, {1, 1}, {}},
        {"rows_3.0.0R.txt", "FB", 2, withAdj, true, {1, 1}, {}},
        {"rows_2.0.23.txt", "MX", 2, oldCommon + proA + digestibilities, false, {1, 0}, {true, false}},
        {"rows_2.0.19.txt", "RA", 2, oldCommon + digestibilities, false, {1, 1}, {true, false}},
        {"rows_0.2.txt", "FB", 2, oldCommon, false, {1, 1}, {true, false}},
        {"rows_0.16.txt", "MX", 2, oldCommon, false, {1, 1}, {true, false}},
    };
}

// Each value is checked in one of three ways: as the code the file holds, as a value derived on
// reading, or as 0 because the layout does not give it. A new field in a layout must be added to
// its Given set, or the last check fails.
TEST_F(FeedRowTest, EveryVersionsLayoutReadsFieldByField) {
    const int nfc = FieldOf("NFC"), choB2 = FieldOf("ChoB2"), glycerol = FieldOf("Glycerol"),
              pigment = FieldOf("Pigment"), other = FieldOf("Other"), digFat = FieldOf("DigFat"),
              minAmt = FieldOf("MinAmt"), maxAmt = FieldOf("MaxAmt"), relation = FieldOf("RelationType"),
              selected = FieldOf("Selected"), lipolysis = FieldOf("LipolysisRate");
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.File);
        const doctests::ReadFixture read = doctests::ReadRowFixture(c.File);
        ASSERT_EQ(read.Result, kRowsRead);
        ASSERT_EQ(read.Record.FBType, c.Type);
        ASSERT_EQ(read.Record.NumberFeeds, c.Rows);
        for (int r = 1; r <= c.Rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const FeedHeader& h = read.Record.Feeds(r);
            const FeedValues& v = read.Record.Values(r);
            EXPECT_EQ(h.rowID, r);
            EXPECT_EQ(h.Name, "Feed number " + std::to_string(r));
            EXPECT_EQ(h.RefNumber, "REF " + std::to_string(r) + "-" + c.Type);
            // Only rations and mixes have an amount fed, 1.5 in row 1 and 2.5 in row 2. Ingredient
            // mixes have a share instead, 0.15 and 0.25.
            const bool amount = std::string(c.Type) == "RA" || std::string(c.Type) == "MX";
            EXPECT_EQ(v.WeightFed, amount ? r + 0.5f : 0.0f);
            EXPECT_FLOAT_EQ(h.Percent, std::string(c.Type) == "IM" ? (r * 10 + 5) / 100.0f : 0.0f);

            // Collects the indexes that have been dealt with; whatever is not in it by the end of
            // the row must be 0.
            std::set<int> checked;
            for (int i = 1; i < 134; ++i) {
                // These two hold small whole numbers and not codes, so they have their own
                // expectations below.
                if (c.Given.count(i) == 0 || i == relation || i == selected) continue;
                checked.insert(i);
                if (c.Current && (i == choB2 || i == other)) continue;  // derived below
                double expected = Code(r, i);
                // The one coded field that departs from the rule: this row's DigFat reads as 1.
                if (std::string(c.File) == "rows_3.0.5_order_b.txt" && r == 3 && i == digFat) expected = 1;
                EXPECT_EQ(Value(v, i), float(expected)) << FeedValuesFields[i].Name;
            }
            // The relation type equals the row number, except where an old row has default limits
            // and it stays 0. Current is tested first because DefaultLimits is empty for those
            // layouts.
            EXPECT_EQ(v.RelationType, c.Current || !c.DefaultLimits[r - 1] ? r : 0);
            EXPECT_EQ(v.Selected, c.Selected[r - 1]);
            if (c.Current) {
                // The derived values, whatever the file held there.
                EXPECT_FLOAT_EQ(
                    v.NFC, std::max(0.0, 100 - (double(v.NDF) + v.CP + v.EE + v.Ash - v.CP * v.NDIP / 100)));
                EXPECT_EQ(v.ChoB2, 0);
                // From a TFAee of 90 up, glycerol is all that EE has beyond TFAdm, which leaves a
                // pigment of 0; below that it is 11 % of TFAdm.
                EXPECT_FLOAT_EQ(v.Glycerol, v.TFAee >= 90 ? v.EE - v.TFAdm : 0.11f * v.TFAdm);
                EXPECT_FLOAT_EQ(v.Pigment, v.EE - v.TFAdm - v.Glycerol);
                double named = 0;
                for (int k = 0; k < 9; ++k) named += v.FA[k];
                // Other is what the nine named acids leave of 100. With codes in the thousands it
                // is far below zero, and rounding to singles accounts for the tolerance.
                EXPECT_NEAR(v.Other, 100 - named, 0.01);
                checked.insert({nfc, glycerol, pigment});
            } else if (c.DefaultLimits[r - 1]) {
                EXPECT_EQ(v.MinAmt, 0);
                // The default upper limit is 20 units of dry matter expressed as fed: row 1 has
                // 14.25 % dry matter, so 20 / 14.25 * 100 gives about 140.35.
                EXPECT_FLOAT_EQ(v.MaxAmt, float(20.0 / v.DryMatter * 100));
                checked.insert({minAmt, maxAmt});
            } else {
                EXPECT_EQ(v.MinAmt, float(Code(r, minAmt)));
                EXPECT_EQ(v.MaxAmt, float(Code(r, maxAmt)));
                checked.insert({minAmt, maxAmt});
            }
            for (float lip : v.Lip) EXPECT_EQ(lip, v.LipolysisRate);
            // Everything the layout does not give stays as the record held it: 0.
            for (int i = 1; i < FieldOf("LipC12_0"); ++i) {
                if (checked.count(i) == 0 && i != relation && i != selected) {
                    EXPECT_EQ(Value(v, i), 0) << FeedValuesFields[i].Name;
                }
            }
            // Old layouts hold no lipolysis rate, and the accepting window adds none, so it stays
            // 0.
            EXPECT_EQ(v.LipolysisRate, c.Current ? float(Code(r, lipolysis)) : 0.0f);
        }
    }
}

TEST_F(FeedRowTest, Version305WithoutAFlagPartReadsNoTail) {
    std::vector<std::string> lines = FixtureLines("rows_3.0.5_order_a.txt");
    std::vector<std::string> parts = Split(lines[5], '\t');
    // Parts 0 to 121 are kept, and the flag with all that follows it is cut off. The row must
    // still be read: ProCDig, before the cut, has its code, and the five fields of the tail stay
    // 0.
    parts.resize(106 + 16);  // up to part b+15
    FeedBank bank = doctests::EmptyRecord("FB", 1);
    ASSERT_EQ(ReadRows(bank, {lines[4], Join(parts, '\t')}, "3.0.5"), kRowsRead);
    const FeedValues& v = bank.Values(1);
    EXPECT_EQ(v.DigFat, 0);
    EXPECT_EQ(v.MinAmt, 0);
    EXPECT_EQ(v.MaxAmt, 0);
    EXPECT_EQ(v.RelationType, 0);
    EXPECT_EQ(v.Selected, 0);
    EXPECT_EQ(v.ProCDig, float(Code(1, FieldOf("ProCDig"))));
}

// Reading is all or nothing: one bad row fails the whole record, and feeds read before it are not
// kept. The remaining rows are still passed over, so a caller can go on with the line after them.
TEST_F(FeedRowTest, ARowThatCannotBeReadLeavesTheRecordAndTheStreamAfterTheRows) {
    const std::vector<std::string> golden = FixtureLines("ration_current.txt");
    const std::vector<std::string> rows(golden.begin() + 4, golden.end());
    auto withPart = [&](int k, const std::string& text) {
        std::vector<std::string> changed = rows;
        std::vector<std::string> parts = Split(changed[3], '\t');
        parts[k] = text;
        changed[3] = Join(parts, '\t');
        return changed;
    };
    auto shortened = [&](int keep) {
        std::vector<std::string> changed = rows;
        std::vector<std::string> parts = Split(changed[3], '\t');
        parts.resize(keep);
        changed[3] = Join(parts, '\t');
        return changed;
    };
    std::vector<std::string> bigAmount = rows;
    bigAmount[2] = " 1E39 Soybean meal";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a missing part", shortened(100)},
        {"a missing tail part", shortened(121)},
        {"a tail part that is no number", withPart(119, "abc")},
        {"an empty tail part", withPart(120, "")},
        {"a tail part with a unit", withPart(118, "95 %")},
        {"a relation type too large", withPart(121, "3E9")},
        {"a value too large for a single", withPart(5, "1E39")},
        {"an amount too large", bigAmount},
        {"no line 2", std::vector<std::string>(rows.begin(), rows.begin() + 3)},
    };
    for (const auto& [what, lines] : cases) {
        SCOPED_TRACE(what);
        const FeedBank before = doctests::EmptyRecord("RA", 3);
        FeedBank ration = before;
        const bool cut = lines.size() < rows.size();
        EXPECT_EQ(ReadRows(ration, lines, "3.0.7a",
                           cut ? std::vector<std::string>{} : std::vector<std::string>{"[after]"}),
                  kRowsFailed);
        EXPECT_EQ(ration.NumberFeeds, 3);
        // All three feeds are compared, the sound first one too.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(ration.Feeds(i), before.Feeds(i));
            EXPECT_EQ(std::memcmp(&ration.Values(i), &before.Values(i), sizeof(FeedValues)), 0);
        }
        EXPECT_EQ(doctests::RemainingLines(),
                  cut ? std::vector<std::string>{} : std::vector<std::string>{"[after]"});
    }
}

// A bad row gives kRowsFailed and the caller can go on, but when the lines themselves cannot be
// read there is nothing to go on with, so the error is passed through. The record is unchanged
// here too.
TEST_F(FeedRowTest, ALineThatCannotBeReadEndsTheWholeRead) {
    class Failing : public DocSource {
    public:
        std::size_t ReadAt(std::uint64_t, char*, std::size_t) override {
            throw RunTimeError(errDeviceIO, "Device I/O error");
        }
    };
    g::DocStream.OpenSource(std::make_unique<Failing>());
    FeedBank ration = doctests::EmptyRecord("RA", 2);
    EXPECT_THROW(ReadFeedRows(ration, 0, "3.0.7a"), RunTimeError);
    EXPECT_EQ(ration.Feeds(1), FeedHeader{});
}

TEST_F(FeedRowTest, AFeedCountBeyondTheCapacityIsRefusedBeforeAnythingIsRead) {
    doctests::OpenLines({"x"});
    FeedBank huge;
    huge.FBType = "FB";
    // The count is set directly, without ResizeFeeds, so the record claims one feed more than the
    // capacity.
    huge.NumberFeeds = kMaxFeeds + 1;
    try {
        ReadFeedRows(huge, 1, "3.0.7a");
        FAIL();
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errSubscriptOutOfRange);
    }
    // The line is still there, so the count was checked before the stream was touched.
    EXPECT_EQ(doctests::RemainingLines(), std::vector<std::string>{"x"});
}

// A count of 0 is a successful read that takes no line, and the next line stays for the caller.
TEST_F(FeedRowTest, NoFeedsNoRows) {
    doctests::OpenLines({"next"});
    FeedBank empty = doctests::EmptyRecord("MX", 0);
    EXPECT_EQ(ReadFeedRows(empty, 1, "3.0.7a"), kRowsRead);
    EXPECT_EQ(empty.NumberFeeds, 0);
    EXPECT_EQ(doctests::RemainingLines(), std::vector<std::string>{"next"});
}

TEST_F(FeedRowTest, AValueThatIsNotFiniteIsNotWritten) {
    doctests::ReadFixture read = doctests::ReadRowFixture("ration_current.txt");
    ASSERT_EQ(read.Result, kRowsRead);
    // The second feed holds the infinity, so the error comes up with a sound feed in front of it.
    read.Record.Values(2).MaxAmt = std::numeric_limits<float>::infinity();
    g::DocStream.OpenForWriting(folder + "bad.txt");
    EXPECT_THROW(WriteFeedRows(read.Record), RunTimeError);
}

// Rows read from any version are written in the present layout and must read back: every feed-row
// fixture and every input the feed-row fuzz target has found. An old row whose NDIP times CP is
// beyond a single read once and was then saved with an NFC the present layout cannot derive.
TEST_F(FeedRowTest, RowsThatAreReadAreWrittenSoThatTheyReadBack) {
    const std::string finds = doctests::Fixture("../fuzz/finds/fuzz_feed_rows/");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(finds)) files.push_back(entry.path());
    // The rfind from position 0 accepts names that begin with "rows_", which leaves out
    // ration_current.txt.
    for (const auto& entry : std::filesystem::directory_iterator(doctests::Fixture("")))
        if (entry.path().filename().string().rfind("rows_", 0) == 0) files.push_back(entry.path());
    // With hardly any files found the loop below would pass while checking next to nothing.
    ASSERT_GT(files.size(), 10u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const doctests::ReadFixture read = doctests::ReadRowFile(file);
        g::DocStream.Close();
        // Inputs that are refused are no concern of this loop; what it demands is that those which
        // are read can be written and read again.
        if (read.Result != kRowsRead) continue;
        const std::string path = folder + "again.txt";
        g::DocStream.OpenForWriting(path);
        WriteDocVersionLines(g::ProgramVersion);
        // The type and the count come from the record just read, since the rows after them are
        // laid out by that type and numbered by that count.
        for (const std::string& line : {read.Record.FBType, std::to_string(read.Record.NumberFeeds)}) {
            g::DocLine = line;
            WriteDocLine();
        }
        WriteFeedRows(read.Record);
        g::DocStream.Close();
        const doctests::ReadFixture again = doctests::ReadRowFile(path);
        g::DocStream.Close();
        EXPECT_EQ(again.Result, kRowsRead);
    }
    // The row of the find is refused as a value too large is, and the record left as it was.
    const doctests::ReadFixture find = doctests::ReadRowFile(finds + "feed-rows-written-but-unreadable.txt");
    EXPECT_EQ(find.Result, kRowsFailed);
    // The second feed is still as the record began, so nothing of the refused rows was stored.
    EXPECT_EQ(find.Record.Feeds(2), FeedHeader{});
    // An old row's dry matter out of range that the update would keep (here a window that takes
    // every feed as it is) is refused as a present row's is, rather than written into rows that
    // then fail to read.
    const doctests::ReadFixture kept =
        doctests::ReadRowFile(finds + "old-row-keeping-a-dry-matter-out-of-range.txt");
    EXPECT_EQ(kept.Result, kRowsFailed);
    // The refusal text names the feed, the value and the permitted range, so a user can find the
    // row in the file.
    EXPECT_EQ(FeedRowsRefusal(""),
              "The dry matter 1003.25 of the feed \"Feed number 2\" in the file is not a percentage from 0 "
              "to 100.");
}

}  // namespace
