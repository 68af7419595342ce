// The six model-input sections: every key written as the golden document has it and read back,
// the older keys and value forms, and every malformed value failing the whole read with the
// session box while the records stay as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document_test_support.h"
#include "documents/document_messages.h"
#include "documents/model_input_sections.h"
#include "model/growth_targets.h"
#include "record_checks.h"
#include "store/databases.h"
#include "vktcalc_fields.h"

namespace {

using doctests::DocumentTest;

// A failed read shows one box made of the error number, " - ", the error's text and then this
// tail. The malformed-value test checks the number and this tail; the device failure test compares
// the whole text.
constexpr const char* kFailureTail =
    "\r\nThis session cannot be read.  Please select another session to continue.";

// The records of the golden document.
ModelInputs GoldenInputs() {
    // These values and the fixture model_inputs_golden.txt describe the same document. The
    // writer's output is compared with it byte for byte and the reader's result field by field, so
    // a value changed here needs the same change in the fixture.
    ModelInputs in;
    in.Session.Name = "Herd";
    in.Session.Metric = kYes;
    in.Session.MJoule = kNo;
    in.Session.AsFed = kNo;
    in.Session.MilkZNRPTSwitch = kYes;
    // The samples cover the forms a single can take in the text: a small fraction, negatives,
    // exponents, zero, a whole number, and 1/3, which has no exact short form. Field i gets
    // samples[i % 10], so field 15 gets 1.5e7.
    const float samples[10] = {0.077f, -0.5f, 1e-05f, 2.5f,    12345.67f,
                               1.5e7f, 0.0f,  100.0f, 0.0001f, 1.0f / 3};
    // The record is filled as a flat run of 120 singles. This holds only while UserParameters
    // consists of exactly that many floats without padding; a field added, removed or given
    // another type means changing the count here and in StartingInputs.
    float* constants = reinterpret_cast<float*>(&in.UserParameters);
    for (int i = 0; i < 120; ++i) constants[i] = samples[i % 10];
    // The members are set by position: date, contact, organization, farm, ration, notes. The notes
    // hold an empty line, an indented line and a line shaped like a key, none of which may end or
    // split them. The ration name differs from the session's "Herd", so a wrong fallback to the
    // session's name would show.
    in.FarmInfo = {"12/03/2024",     "J. Smith",   "Extension Service",
                   "Hillside Dairy", "Fresh cows", "First line\r\n\r\n  indented third line\r\nFarmName = x"};
    Animal& a = in.Animal;
    a.BreedType = 1;
    a.AnimalType = 2;
    a.CurrentAge = 48.5f;
    a.FirstCalvingAge = 24;
    a.DaysPregnant = 120;
    a.CalvingInterval = 13;
    a.CurrentWeight = 650;
    a.DefaultLWC.Value = 0;
    a.AverageDailyGain = 0.25f;
    a.MatureWeight = 680;
    a.CalfBirthWeight = 43;
    a.FleshCondition = 550;
    a.MilkPrice = 0.35f;
    a.MilkProduction = 35;
    a.Butterfat = 3.8f;
    a.TrueProteinSwitch.Value = -1;
    a.CrudeProtein = 3.2f;
    a.TrueProtein = 3;
    a.LactationNumber = 2;
    a.DaysInMilk = 120;
    a.LiveWeightChange = -0.5f;
    in.Management = {0, 0.5f, 3, 12, 9, 1, 0.077f, 2};
    Environment& e = in.Environment;
    e = {18, -16.5f, 60, 55.5f, 10, 5, 6, {0, 0}, 1e-05f, 0.6f, 2, 2};
    return in;
}

// A session's records before a read: other values everywhere.
ModelInputs StartingInputs() {
    ModelInputs in;
    in.Session.Name = "Herd";
    in.Session.Metric = kNo;
    in.Session.MJoule = kNo;
    in.Session.AsFed = kYes;
    in.Session.MilkZNRPTSwitch = kNo;
    float* constants = reinterpret_cast<float*>(&in.UserParameters);
    // No golden sample is 42, so a constant that still holds 42 after a read is one the reader did
    // not take.
    for (int i = 0; i < 120; ++i) constants[i] = 42;
    // The two milk sets count from 1 and get different values, 3.5 and 3.25 for k = 3, so a factor
    // that lands in the wrong set, or in both, is noticed.
    for (int k = 1; k <= 10; ++k) {
        in.MilkEfficiencySets.MilkZNRPT[k] = 0.5f + k;
        in.MilkEfficiencySets.MilkOvarel[k] = 0.25f + k;
    }
    in.FarmInfo = {"date", "contact", "org", "farm", "ration", "notes"};
    in.Animal = {7, 1, 14, 23, 12.5f, 400, 600, 40, 0, 500, {0, 0}, 0, 0, 0, 0, 0, 0, {0, 0}, 0, 0, 0.7f};
    in.Management = {1, 1, 1, 1, 1, 0, 1, 1};
    in.Environment = {1, 1, 1, 1, 1, 1, 1, {0, 0}, 1, 1, 1, 1};
    return in;
}

using fixtures::SameBytes;

// Shows that a failed read left its records alone. The records are compared one by one with
// EXPECT, so a failure names the record that changed and the rest are still checked.
void ExpectSameInputs(const ModelInputs& expected, const ModelInputs& actual) {
    EXPECT_EQ(expected.Session, actual.Session);
    EXPECT_TRUE(SameBytes(expected.UserParameters, actual.UserParameters));
    EXPECT_TRUE(SameBytes(expected.MilkEfficiencySets, actual.MilkEfficiencySets));
    EXPECT_EQ(expected.FarmInfo, actual.FarmInfo);
    EXPECT_TRUE(SameBytes(expected.Animal, actual.Animal));
    EXPECT_TRUE(SameBytes(expected.Management, actual.Management));
    EXPECT_TRUE(SameBytes(expected.Environment, actual.Environment));
}

// A single as it comes back from the seven digits a document keeps of it (1/3 comes back as
// 0.3333333, a little less).
double SevenDigits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    // Rounding back to a single is what allows an exact comparison later. For example 12345.67f is
    // really 12345.669921875; it prints as 12345.67 and strtof gives the same single again.
    return std::strtof(text, nullptr);
}

// Walks the field table by index and compares each field of the two records; N comes from the
// table itself, so a field added to the table is covered without a change here. Fields named in
// the exception list are not looked at, so the caller has to check those itself.
template <typename Record, std::size_t N>
void ExpectElements(const Record& expected, const Record& actual, const VKTField (&fields)[N],
                    std::initializer_list<const char*> except = {}) {
    for (std::size_t i = 0; i < N; ++i) {
        bool skip = false;
        // The names are compared by their letters. A name that is not in the table matches nothing
        // and therefore skips nothing.
        for (const char* name : except) skip = skip || std::string(name) == fields[i].Name;
        if (skip) continue;
        // Only the expected side goes through SevenDigits: the actual value has already been
        // through the text. After that the two must be equal exactly, with no tolerance.
        EXPECT_EQ(SevenDigits(VKTFieldValue(expected, fields, int(i))), VKTFieldValue(actual, fields, int(i)))
            << fields[i].Name;
    }
}

// The comparison is by bytes, so line ends, key order, number forms and blanks all count. The last
// check holds the writer to leaving no ".partial" file beside the finished one.
TEST_F(DocumentTest, TheWritersWriteEveryKeyAsTheGoldenDocument) {
    const std::string path = folder + "golden.ssn";
    WriteModelInputsFile(path, GoldenInputs());
    EXPECT_EQ(doctests::ReadBytes(path), doctests::ReadBytes(doctests::Fixture("model_inputs_golden.txt")));
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST_F(DocumentTest, TheGoldenDocumentReadsBackIntoEveryField) {
    const ModelInputs golden = GoldenInputs();
    const ModelInputs before = StartingInputs();
    ModelInputs read = before;
    // A result of 1 means that the document was read into the records; the failing tests further
    // down get 2.
    ASSERT_EQ(ReadModelInputsFile(doctests::Fixture("model_inputs_golden.txt"), read), 1);

    // GoldenInputs sets no version, so this one can only come from the document's first line.
    EXPECT_EQ(read.Session.Version, "3.0.7a");
    EXPECT_EQ(read.Session.Metric, kYes);
    EXPECT_EQ(read.Session.MJoule, kNo);
    EXPECT_EQ(read.Session.AsFed, kNo);
    EXPECT_EQ(read.Session.MilkZNRPTSwitch, kYes);
    // The reader does not know PeptideUptakeRate; ReservedCoefficient and CalcParameter are never
    // written: all three keep the session's values.
    ExpectElements(golden.UserParameters, read.UserParameters, UserParametersFields,
                   {"PeptideUptakeRate", "ReservedCoefficient", "CalcParameter"});
    EXPECT_EQ(read.UserParameters.PeptideUptakeRate, 42);
    EXPECT_EQ(read.UserParameters.ReservedCoefficient, 42);
    EXPECT_EQ(read.UserParameters.CalcParameter, 42);
    // The switch said yes: the lactation factors went into the ZNRPT set as well.
    for (int k = 1; k <= 10; ++k) {
        // The set counts from 1 and the factors from 0, so LactationEffFactor[0] belongs to
        // MilkZNRPT[1]. The expected value is rounded because it too has passed through the text.
        EXPECT_EQ(read.MilkEfficiencySets.MilkZNRPT[k],
                  SevenDigits(golden.UserParameters.LactationEffFactor[k - 1]))
            << k;
        // The other set keeps its starting 0.25 + k, because the switch picks one set and not
        // both. The test of the older keys covers the switch at no.
        EXPECT_EQ(read.MilkEfficiencySets.MilkOvarel[k], before.MilkEfficiencySets.MilkOvarel[k]) << k;
    }
    // The notes keep their empty line, their indented line and the line that looks like a key.
    EXPECT_EQ(read.FarmInfo, golden.FarmInfo);
    ExpectElements(golden.Animal, read.Animal, AnimalFields, {"BreedType"});
    // The golden records have breed 1, but the session's 7 stays.
    EXPECT_EQ(read.Animal.BreedType, before.Animal.BreedType);
    // Any PastureQuality and any Hide read as 1: the 2s written are lost.
    ExpectElements(golden.Management, read.Management, ManagementFields, {"PastureQuality"});
    EXPECT_EQ(read.Management.PastureQuality, 1);
    ExpectElements(golden.Environment, read.Environment, EnvironmentFields, {"Hide"});
    EXPECT_EQ(read.Environment.Hide, 1);
}

// Reading and writing again must not make values drift. 1/3 shows why that can work: it is read as
// 0.3333333, a slightly different single, but seven digits of that single give the same text.
TEST_F(DocumentTest, RecordsWrittenAndReadAreWrittenTheSame) {
    ModelInputs read = StartingInputs();
    ASSERT_EQ(ReadModelInputsFile(doctests::Fixture("model_inputs_golden.txt"), read), 1);
    const std::string path = folder + "again.ssn";
    WriteModelInputsFile(path, read);
    std::string expected = doctests::ReadBytes(doctests::Fixture("model_inputs_golden.txt"));
    // Only the keys whose values the reader does not take differ.
    const auto replace = [&](const std::string& from, const std::string& to) {
        // Only the first occurrence is replaced. The ASSERT leaves just the lambda, not the test,
        // so a text that is not found is reported here and the final comparison still runs.
        const std::size_t p = expected.find(from);
        ASSERT_NE(p, std::string::npos) << from;
        expected.replace(p, from.size(), to);
    };
    // The golden value was never taken from the file, so the second writing shows the 42 of the
    // starting records.
    replace("PeptideUptakeRate = 1.5E+07", "PeptideUptakeRate = 42");
    replace("PastureQuality = 2", "PastureQuality = 1");
    EXPECT_EQ(doctests::ReadBytes(path), expected);
}

// Reads one document of sections into the starting records.
struct Read {
    // Starts at 0, which is neither the 1 of a finished read nor the 2 of a failed or declined
    // one.
    int16_t Result = 0;
    // The records as the read left them; after a failed read they must equal the ones it started
    // from.
    ModelInputs Inputs;
};

class SectionTest : public DocumentTest {
protected:
    // Writes the lines exactly as given, the first one included, so tests of the version line call
    // this directly. The file is written anew at each call, and the default records are built anew
    // too, so a test can read many documents without one affecting the next.
    Read ReadDocument(const std::vector<std::string>& lines, ModelInputs start = StartingInputs()) {
        const std::string path = folder + "doc.ssn";
        doctests::WriteBytes(path, doctests::Document(lines));
        Read read{0, std::move(start)};
        read.Result = ReadModelInputsFile(path, read.Inputs);
        return read;
    }
    // A document of the version line and the lines given.
    Read ReadSections(std::vector<std::string> lines, ModelInputs start = StartingInputs()) {
        // 3.0.7a is a version that raises no question about a newer program, so the boxes a test
        // counts come from its sections alone.
        lines.insert(lines.begin(), {"Kestrova32 Version = 3.0.7a", ""});
        return ReadDocument(lines, std::move(start));
    }
};

TEST_F(SectionTest, UnitsReadAsTheirWords) {
    // The two lines are told apart by position, not by a key. Words match in their own letter
    // case, and an unknown word counts as imperial or as dry matter. The starting basis is as fed,
    // so the no after "asfed" and after the empty line shows that the basis is set and not merely
    // left alone.
    const std::tuple<const char*, const char*, int16_t, int16_t, int16_t> cases[] = {
        {"MetricJ", "AsFed", kYes, kYes, kYes}, {"MetricC", "DryMatter", kYes, kNo, kNo},
        {"Metric", "AsFed", kYes, kNo, kYes},   {"Imperial", "AsFed", kNo, kNo, kYes},
        {"metricj", "asfed", kNo, kNo, kNo},    {"English", "", kNo, kNo, kNo},
    };
    for (const auto& [first, second, metric, mjoule, asFed] : cases) {
        const Read read = ReadSections({"[Unit]", first, second, ""});
        ASSERT_EQ(read.Result, 1);
        EXPECT_EQ(read.Inputs.Session.Metric, metric) << first;
        EXPECT_EQ(read.Inputs.Session.MJoule, mjoule) << first;
        EXPECT_EQ(read.Inputs.Session.AsFed, asFed) << second;
    }
    // Cut short after its first line: the basis stays.
    const Read shortUnit = ReadSections({"[Unit]", "MetricJ"});
    EXPECT_EQ(shortUnit.Inputs.Session.Metric, kYes);
    EXPECT_EQ(shortUnit.Inputs.Session.AsFed, kYes);
}

TEST_F(SectionTest, ModelConstantsOlderKeysAndTheMilkSets) {
    // Besides the older names, this mixes in lines that must do no harm: an unknown name with an
    // index, a known constant in the wrong letter case and a line without " = ". None of them
    // raises an error, although a bad index on a known array does.
    const Read read = ReadSections(
        {"[UserParameters]", "TrueProteinRate = 1.5", "NucleicAcidRate = 2.5", "CarbohydrateRate = 3.5",
         "BacteriaFatRate = 4.5", "fcbacteriamaintrate = 9", "PeptideUptakeRate = 9",
         "ReservedCoefficient = 9", "MilkZNRPTSwitch = no", "LactationEffFactor[3] = .66", "Foo[99] = 1",
         "ma = 0.077 kg", "TDNFat = abc", "not a key line", ""});
    ASSERT_EQ(read.Result, 1);
    const UserParameters& up = read.Inputs.UserParameters;
    EXPECT_EQ(up.BactTPRate, 1.5f);
    EXPECT_EQ(up.BactNARate, 2.5f);
    EXPECT_EQ(up.BactCarbRate, 3.5f);
    EXPECT_EQ(up.BactFatRate, 4.5f);
    EXPECT_EQ(up.FCBacteriaMaintRate, 42);  // keys match in their own letter case only
    EXPECT_EQ(up.PeptideUptakeRate, 42);
    EXPECT_EQ(up.ReservedCoefficient, 42);
    // Text after the number is ignored, so "0.077 kg" gives 0.077.
    EXPECT_EQ(up.ma, 0.077f);
    // A value without any number is taken as 0; it neither fails the read nor leaves the 42.
    EXPECT_EQ(up.TDNFat, 0);
    EXPECT_EQ(read.Inputs.Session.MilkZNRPTSwitch, kNo);
    // Indexes in the document count from 1: [3] is element 2 of this array, but element 3 of the
    // milk set, which counts from 1 itself.
    EXPECT_EQ(up.LactationEffFactor[2], 0.66f);
    // With the switch at no, the factor goes into MilkOvarel and MilkZNRPT keeps its starting 3.5,
    // the reverse of what the golden document does.
    EXPECT_EQ(read.Inputs.MilkEfficiencySets.MilkOvarel[3], 0.66f);
    EXPECT_EQ(read.Inputs.MilkEfficiencySets.MilkZNRPT[3], StartingInputs().MilkEfficiencySets.MilkZNRPT[3]);
}

TEST_F(SectionTest, FarmNotesEndOnlyAtTheDateLine) {
    // Once the notes begin, empty lines and lines shaped like keys belong to them until the date
    // line. After that line keys count again and an empty line ends the section as usual.
    const Read read = ReadSections({"[Farm]", "Notes =   Watch the heifers  ", "FarmName = Overwritten?", "",
                                    "Notes = not a new start", "   second paragraph ", "Date = 1/2/2024",
                                    "ContactName = A. Vet", "RationName = ", "Organization = Co-op", "",
                                    "FarmName = after the section"});
    ASSERT_EQ(read.Result, 1);
    const FarmInfo& farm = read.Inputs.FarmInfo;
    // The blanks around the first line's text are dropped, while the lines after it keep theirs,
    // and all are joined with CR LF.
    EXPECT_EQ(farm.Notes,
              "Watch the heifers\r\nFarmName = Overwritten?\r\n\r\nNotes = not a new start\r\n   second "
              "paragraph ");
    EXPECT_EQ(farm.DateInfo, "1/2/2024");
    // Neither FarmName line counts: the first is part of the notes and the second comes after the
    // empty line that ends the section.
    EXPECT_EQ(farm.FarmName, "farm");
    EXPECT_EQ(farm.Contact, "A. Vet");
    EXPECT_EQ(farm.RationName, "Herd");  // an empty ration name is the session's
    EXPECT_EQ(farm.OrgName, "Co-op");

    // Notes cut short by the end of the file keep what they have.
    const Read cut = ReadSections({"[Farm]", "Notes = one", "two"});
    ASSERT_EQ(cut.Result, 1);
    EXPECT_EQ(cut.Inputs.FarmInfo.Notes, "one\r\ntwo");
    // The file ended before any date line, so the starting date stays.
    EXPECT_EQ(cut.Inputs.FarmInfo.DateInfo, "date");
}

TEST_F(DocumentTest, NotesLinesThatLookLikeTheDateLineReadBackAsNotes) {
    // Each notes text with an empty line after the look-alike, which used to end the section there
    // and lose the farm's names after it.
    const std::vector<std::string> cases = {
        "Visit\r\nDate = 1999\r\n\r\nafter the empty line",
        "Visit\r\n Date = 1999",
        "Visit\r\n   Date =  \r\n\r\n",
        "Visit\r\nDate  = not the key\r\n indented\r\n\r\nDate = 2000",
    };
    for (const std::string& notes : cases) {
        ModelInputs written = StartingInputs();
        written.FarmInfo.Notes = notes;
        written.FarmInfo.DateInfo = "12/03/2024";
        written.FarmInfo.FarmName = "Hillside Dairy";
        written.FarmInfo.Contact = "A. Vet";
        written.FarmInfo.OrgName = "Co-op";
        written.FarmInfo.RationName = "Spring ration";
        const std::string path = folder + "notes.ssn";
        WriteModelInputsFile(path, written);
        ModelInputs read = StartingInputs();
        ASSERT_EQ(ReadModelInputsFile(path, read), 1) << notes;
        // The farm, contact and other names differ from the starting ones, so a section that ended
        // too early would show up here as starting values.
        EXPECT_EQ(read.FarmInfo, written.FarmInfo) << notes;
        // Exactly one date line in the file, so an older reader too finds the names after it.
        const std::string bytes = doctests::ReadBytes(path);
        // The notes may contain "Date = 1999" as a line of their own, yet the file may hold this
        // exact text only once, for the real date. The writer therefore has to store such a line
        // differently and the reader has to restore it unchanged.
        std::size_t dateLines = 0;
        for (std::size_t p = bytes.find("\r\nDate = "); p != std::string::npos; p = bytes.find("\r\nDate = ", p + 1))
            ++dateLines;
        EXPECT_EQ(dateLines, 1u) << notes;
    }
}

TEST_F(SectionTest, AnimalOlderFormsAndTheDefaultGain) {
    const Read read = ReadSections({"[Bovine]", "Animal Type = Heifer", "Age = 14", "FirstCalvingAge = 24",
                                    "CalvingInterval = 13", "CurrentWeight = 0.077 kg", "MatureWeight = 650",
                                    "DaysPregnant = 2.5", "LactationNumber = 3.5", "DaysInMilk = abc",
                                    "FleshCondition = 5.5 / 100 out of 9", "DefaultLWC = yes",
                                    "TrueProteinSwitch = Yes", "WeightChange = -.5", "BreedType = 3", ""});
    ASSERT_EQ(read.Result, 1);
    const Animal& a = read.Inputs.Animal;
    EXPECT_EQ(a.AnimalType, 1);
    EXPECT_EQ(a.CurrentWeight, 0.077f);
    // Whole-number fields round halves to the even neighbour: 2.5 days become 2, while a lactation
    // number of 3.5 becomes 4.
    EXPECT_EQ(a.DaysPregnant, 2);
    EXPECT_EQ(a.LactationNumber, 4);
    EXPECT_EQ(a.DaysInMilk, 0);
    // The number before " / " is the value and the rest of the line is ignored. The blanks matter:
    // the malformed cases include "550/100", which fails.
    EXPECT_EQ(a.FleshCondition, 5.5f);
    EXPECT_EQ(a.DefaultLWC.Value, -1);
    // "Yes" with a capital letter does not count as yes, while the lower-case "yes" for DefaultLWC
    // above gives -1, the stored form of true.
    EXPECT_EQ(a.TrueProteinSwitch.Value, 0);
    EXPECT_EQ(a.LiveWeightChange, -0.5f);
    EXPECT_EQ(a.BreedType, 7);
    // Imperial units: the growth targets' gain worked out in kilograms, as in metric units and as a
    // new session and the animal window work it out; in pounds, times 0.45351472, it is the same but
    // for the last bits.
    int16_t stage = 0;
    const float gain = ComputeHeiferGrowthTargets(a, kNo, stage).Result;
    // Without this a gain of zero would let the comparison in pounds below hold whatever the
    // conversion factor was.
    ASSERT_GT(gain, 0);
    // If there were no target, value_or gives -1, which cannot match a gain that the next check
    // requires to be positive.
    EXPECT_EQ(a.AverageDailyGain, TargetAverageDailyGain(a).value_or(-1));
    EXPECT_FLOAT_EQ(a.AverageDailyGain, float(gain * 1000.0f * 0.45351472));

    ModelInputs metric = StartingInputs();
    // The document has no "[Unit]" section, so the unit has to come from the starting records.
    metric.Session.Metric = kYes;
    const Read inMetric =
        ReadSections({"[Bovine]", "Animal Type = Dry", "DefaultLWC = yes", "Age = 40", ""}, metric);
    EXPECT_EQ(inMetric.Inputs.Animal.AnimalType, 3);
    EXPECT_FLOAT_EQ(inMetric.Inputs.Animal.AverageDailyGain,
                    ComputeHeiferGrowthTargets(inMetric.Inputs.Animal, kYes, stage).Result * 1000.0f);
    // Without the default the file's gain stays.
    const Read own = ReadSections({"[Bovine]", "Animal Type = Lactating", "AverageDailyGain = .3", ""});
    EXPECT_EQ(own.Inputs.Animal.AnimalType, 2);
    EXPECT_EQ(own.Inputs.Animal.AverageDailyGain, 0.3f);
}

TEST_F(SectionTest, ManagementAndEnvironmentOlderKeysAndWords) {
    const Read read =
        ReadSections({"[Management]", "Ionophore = yes", "DistanceTravelled = 1.25", "PastureQuality = 3",
                      "Activity = 7", "AddedFat = yes", "", "[Environment]", "NightCooling = yes",
                      "HairCoat = heavy mud", "Hide = thick", "StormExposure = yes", "MudDepth = 1E-05", ""});
    ASSERT_EQ(read.Result, 1);
    const Management& m = read.Inputs.Management;
    EXPECT_EQ(m.Ionophore, 1);  // a heifer may have one
    EXPECT_EQ(m.DistanceWalkedFlat, 1.25f);
    EXPECT_EQ(m.PastureQuality, 1);
    // 7 is the highest activity accepted; 8 and 0 are among the malformed values.
    EXPECT_EQ(m.Activity, 7);
    EXPECT_EQ(m.AddedFat, 1);
    const Environment& e = read.Inputs.Environment;
    // Night cooling is stored as a temperature: yes gives 19 and no gives 20. The record starts
    // with 1, so either value shows that the key was read.
    EXPECT_EQ(e.MinNightTemp, 19);
    EXPECT_EQ(e.HairCoat, 3);
    EXPECT_EQ(e.Hide, 1);
    EXPECT_EQ(e.StormExposure.Value, -1);
    EXPECT_EQ(e.MudDepth, 1e-05f);

    // A coat may be given as words, as the beginning of a word or as a number. "no mud" has to
    // give 0 although it contains "mud", 0.4 rounds to 0, and text that is not recognised gives 0
    // as well. The starting coat is 1, so each 0 was really set.
    const std::pair<const char*, int32_t> coats[] = {{"no mud", 0}, {"some", 1}, {"mud", 2}, {"he", 3},
                                                     {"3", 3},      {"0.4", 0},  {"abc", 0}};
    for (const auto& [coat, value] : coats) {
        const Read r =
            ReadSections({"[Environment]", std::string("HairCoat = ") + coat, "NightCooling = no", ""});
        ASSERT_EQ(r.Result, 1) << coat;
        EXPECT_EQ(r.Inputs.Environment.HairCoat, value) << coat;
        EXPECT_EQ(r.Inputs.Environment.MinNightTemp, 20);
    }
}

TEST_F(SectionTest, AnIonophoreForALactatingCowIsTurnedOffWithTheDictionarysMessage) {
    // The message's text comes from the program's dictionary, so the databases have to be open
    // before the read raises it.
    OpenDatabases(KESTROVA_PROGRAM_FOLDER, folder + "data/");
    ui.AnswerMsgBox(ui::AnswerOK);
    const Read cow = ReadSections({"[Bovine]", "Animal Type = 2", "", "[Management]", "Ionophore = yes", ""});
    // The box is only a notice: the read still succeeds, with the ionophore switched off. The
    // animal's section stands before the management section, and it changes the starting type 1 to
    // 2.
    ASSERT_EQ(cow.Result, 1);
    EXPECT_EQ(cow.Inputs.Management.Ionophore, 0);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, g::FileMessages(7));
    EXPECT_EQ(ui.Log[0].Title, g::FileTitles(7));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgInformation);
    // Comparing the box with entry 7 would also pass if both were empty, so the entry's own
    // wording is checked too. Entries count from 0, which makes 7 the eighth.
    EXPECT_NE(g::FileMessages(7).find("lactating cow"), std::string::npos);
    EXPECT_EQ(g::FileMessages(8), "");  // the dictionary has eight document messages

    // "no" turns it off without a word.
    ui.Log.clear();
    const Read quiet =
        ReadSections({"[Bovine]", "Animal Type = 2", "", "[Management]", "Ionophore = no", ""});
    EXPECT_EQ(quiet.Inputs.Management.Ionophore, 0);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(SectionTest, UnknownLinesAndSectionsArePassedOver) {
    // Each Age has its own value, so a wrong result tells which line leaked in: 99 stands outside
    // any section, 98 under a heading in the wrong letter case, and 97 after the empty line that
    // ends "[Bovine]". Inside the section, "Key=value" without blanks and a line with no key are
    // skipped.
    const Read read = ReadSections({"[Mixes]", "0", "", "Age = 99", "[bovine]", "Age = 98", "", "[Bovine]",
                                    "Age = 3", "Key=value", " = 5", "", "Age = 97"});
    ASSERT_EQ(read.Result, 1);
    EXPECT_EQ(read.Inputs.Animal.CurrentAge, 3);
}

TEST_F(SectionTest, MalformedValuesFailTheWholeReadAndChangeNothing) {
    // The limits are tried just outside the range, such as 0 and 8 for an activity of 1 to 7. For
    // overflow, 1E39 and -4E+38 do not fit a single, 3E9 does not fit a 32-bit whole number, and
    // 1E400 does not fit even a double.
    const std::tuple<std::vector<std::string>, int> cases[] = {
        {{"[Bovine]", "FleshCondition = 5.5"}, errTypeMismatch},
        {{"[Bovine]", "FleshCondition = 550/100"}, errTypeMismatch},
        {{"[UserParameters]", "TissueComposition[11] = 1"}, errSubscriptOutOfRange},
        {{"[UserParameters]", "MilkComposition[0] = 1"}, errSubscriptOutOfRange},
        {{"[UserParameters]", "LactationEffFactor[x] = 1"}, errSubscriptOutOfRange},
        {{"[UserParameters]", "GainEffFactor[2.5] = 1"}, errSubscriptOutOfRange},
        {{"[UserParameters]", "TPComposition[ = 1"}, errSubscriptOutOfRange},
        {{"[Bovine]", "Animal Type = 4"}, errSubscriptOutOfRange},
        {{"[Bovine]", "Animal Type = 0"}, errSubscriptOutOfRange},
        {{"[Bovine]", "Animal Type = Cow"}, errSubscriptOutOfRange},
        {{"[Management]", "Activity = 8"}, errSubscriptOutOfRange},
        {{"[Management]", "Activity = 0"}, errSubscriptOutOfRange},
        {{"[Environment]", "HairCoat = 12"}, errSubscriptOutOfRange},
        {{"[Environment]", "HairCoat = -1"}, errSubscriptOutOfRange},
        {{"[Bovine]", "Age = 1E39"}, errOverflow},
        {{"[Bovine]", "DaysPregnant = 3E9"}, errOverflow},
        {{"[UserParameters]", "ma = -4E+38"}, errOverflow},
        {{"[Environment]", "WindSpeed = 1E400"}, errOverflow},
    };
    for (const auto& [bad, number] : cases) {
        // Good sections before the bad line, and a good key just before it in its own section.
        std::vector<std::string> lines = {"[Unit]",   "MetricJ", "DryMatter",
                                          "",         "[Farm]",  "FarmName = New",
                                          "",         bad[0],    "CurrentTemperature = 30",
                                          "Age = 30", "ma = 30", "TimeStanding = 30"};
        // The heading bad[0] is already in place, so only the lines after it are added.
        lines.insert(lines.end(), bad.begin() + 1, bad.end());
        lines.insert(lines.end(), {"", "[Bovine]", "Age = 5", ""});
        ui.AnswerMsgBox(ui::AnswerOK);
        const ModelInputs before = StartingInputs();
        const Read read = ReadSections(lines, before);
        EXPECT_EQ(read.Result, 2) << bad.back();
        ExpectSameInputs(before, read.Inputs);
        ASSERT_EQ(ui.Log.size(), 1u) << bad.back();
        const std::string& box = ui.Log[0].Prompt;
        // rfind with position 0 tests whether the box starts with this text. The " - " is part of
        // it, so a number that merely begins with the same digits does not pass.
        EXPECT_EQ(box.rfind(std::to_string(number) + " - ", 0), 0u) << box;
        EXPECT_TRUE(box.ends_with(kFailureTail)) << box;
        EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly);
        EXPECT_EQ(ui.Log[0].Title, "");
        ui.Log.clear();
    }
}

TEST_F(SectionTest, AFileThatCannotBeginFailsWithTheSessionBox) {
    // One document is empty and the other has a version line without " = ", so neither gives a
    // version to start from.
    const std::vector<std::vector<std::string>> documents = {
        {},
        {"Kestrova32 Version 3.0.7a", "", "[Bovine]", "Age = 5", ""},
    };
    for (const auto& lines : documents) {
        ui.AnswerMsgBox(ui::AnswerOK);
        const Read read = ReadDocument(lines);
        EXPECT_EQ(read.Result, 2);
        ExpectSameInputs(StartingInputs(), read.Inputs);
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_TRUE(ui.Log[0].Prompt.ends_with(kFailureTail)) << ui.Log[0].Prompt;
        ui.Log.clear();
    }
    // The text before " = " plays no part.
    const Read anyFirst = ReadDocument({"Anything = 3.0.1", "", "[Bovine]", "Age = 5", ""});
    EXPECT_EQ(anyFirst.Result, 1);
    EXPECT_EQ(anyFirst.Inputs.Session.Version, "3.0.1");
    EXPECT_EQ(anyFirst.Inputs.Animal.CurrentAge, 5);
}

TEST_F(SectionTest, ALineThatCannotBeReadFailsTheWholeRead) {
    // The drive goes away after the first key line of "[Bovine]": the section must not end there as
    // if it had been read, and nothing read before counts.
    class FailingAfter : public DocSource {
    public:
        std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
            const std::string bytes = doctests::Document(
                {"Kestrova32 Version = 3.0.7a", "", "[Unit]", "MetricJ", "AsFed", "", "[Bovine]", "Age = 5"});
            // Past its last byte the source throws and does not report an end. This check also has
            // to come before the subtraction below, which is unsigned and would wrap round for a
            // larger offset.
            if (offset >= bytes.size()) throw RunTimeError(errDeviceIO, "Device I/O error");
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - offset);
            std::memcpy(buffer, bytes.data() + offset, n);
            return n;
        }
    };
    // The source is opened on the shared document stream, and ReadModelInputsDocument then reads
    // from that stream without being given a path.
    g::DocStream.OpenSource(std::make_unique<FailingAfter>());
    ModelInputs inputs = StartingInputs();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(ReadModelInputsDocument(inputs), 2);
    ExpectSameInputs(StartingInputs(), inputs);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, std::string("57 - Device I/O error") + kFailureTail);
}

TEST_F(SectionTest, AFileOfANewerProgramIsFlaggedBeforeItIsRead) {
    // 3.0.10a has to count as newer than 3.0.7a. Compared as text it would be older, since "1"
    // sorts before "7", so the parts have to be compared as numbers.
    const std::vector<std::string> lines = {"Kestrova32 Version = 3.0.10a", "", "[Bovine]", "Age = 5", ""};
    ui.AnswerMsgBox(ui::AnswerCancel);
    const Read declined = ReadDocument(lines);
    EXPECT_EQ(declined.Result, 2);
    ExpectSameInputs(StartingInputs(), declined.Inputs);
    // Cancelling gives 2 like a failed read, but the question is the only box: the session box
    // does not follow it.
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("3.0.10a"), std::string::npos) << ui.Log[0].Prompt;
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKCancel | ui::MsgExclamation);

    ui.AnswerMsgBox(ui::AnswerOK);
    const Read accepted = ReadDocument(lines);
    EXPECT_EQ(accepted.Result, 1);
    EXPECT_EQ(accepted.Inputs.Animal.CurrentAge, 5);

    // Older and equal versions, and one newer only as text, ask nothing.
    ui.Log.clear();
    // One answer is enough for the whole loop, because only one of these versions raises the
    // question.
    ui.AnswerMsgBox(ui::AnswerOK);
    for (const char* version : {"3.0.7a", "3.0.5", "10", "2.0.23"}) {
        const Read quiet = ReadDocument({std::string("Kestrova32 Version = ") + version, "", ""});
        EXPECT_EQ(quiet.Result, 1);
    }
    ASSERT_EQ(ui.Log.size(), 1u);  // only "10", newer by its number
    EXPECT_NE(ui.Log[0].Prompt.find("version 10 "), std::string::npos);
}

TEST_F(DocumentTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = folder + "kept.ssn";
    doctests::WriteBytes(path, "old contents\r\n");
    ModelInputs bad = GoldenInputs();
    // A number that cannot be written as a value makes the writer throw, which stands in for any
    // failure during writing.
    bad.Animal.MilkProduction = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(WriteModelInputsFile(path, bad), RunTimeError);
    EXPECT_EQ(doctests::ReadBytes(path), "old contents\r\n");
    // The unfinished copy has to be removed too, not just kept from replacing the old file.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

TEST_F(DocumentTest, TheSessionRecordsAreCopiedAndCommitted) {
    g::CurrentSession.Name = "Herd";
    g::CurrentSession.RationID = 12;
    g::Animal.CurrentAge = 30;
    ModelInputs inputs = CurrentModelInputs();
    EXPECT_EQ(inputs.Animal.CurrentAge, 30);
    inputs.Animal.CurrentAge = 31;
    inputs.Session.Metric = kYes;
    inputs.Session.RationID = 99;
    inputs.FarmInfo.FarmName = "Hillside";
    // The inputs are a copy: changes to them do not reach the session's records until they are
    // committed. That is what lets a failed read be dropped without undoing anything.
    EXPECT_EQ(g::Animal.CurrentAge, 30);
    CommitModelInputs(inputs);
    EXPECT_EQ(g::Animal.CurrentAge, 31);
    EXPECT_EQ(g::CurrentSession.Metric, kYes);
    EXPECT_EQ(g::CurrentSession.RationID, 12);  // only the switches
    EXPECT_EQ(g::FarmInfo.FarmName, "Hillside");
}

}  // namespace
