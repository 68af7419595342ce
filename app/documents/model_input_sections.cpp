/*
 * Writes and reads the keyed text sections that hold the model's inputs, from units and constants
 * to farm notes, animal, management and environment. Writers and readers share g::DocLine and
 * g::DocStream, so one document is handled at a time. Tables turn keys into field places, which
 * index both the field list and the record's slots. A whole document is read into a copy that
 * replaces the caller's inputs only on success, and CommitModelInputs carries them to the globals.
 * Some lines depend on earlier ones: the animal type on [Management], the milk switch on the milk
 * efficiencies.
 */
#include "documents/model_input_sections.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/document_files.h"
#include "documents/document_messages.h"
#include "model/growth_targets.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "store/record_columns.h"

namespace {

using records::FieldIndex;

// The element as a document writes it: a float as a number, an integer as one, a flag as yes/no.
template <typename Record>
std::string ElementText(const Record& record, const VKTField* fields, int i) {
    // The place i counts the same in the field table and in the record, and the table's Type
    // decides how the slot is read. Float leaves the switch and shares the last return.
    switch (fields[i].Type) {
        case VKTFieldType::Integer: return DocInteger(VKTSlot<int32_t>(record, i));
        case VKTFieldType::Flag: return DocYesNo(VKTSlot<int16_t>(record, i) != 0);
        case VKTFieldType::Float: break;
    }
    return DocNumber(VKTSlot<float>(record, i));
}

// The element from a value: a number, an integer rounded halves to even, a flag -1 for "yes" and 0
// for anything else.
template <typename Record>
void SetElement(Record& record, const VKTField* fields, int i, std::string_view value) {
    // A flag is stored as -1 for yes, so code that tests one has to compare it with 0, as
    // ElementText does, and not with 1.
    switch (fields[i].Type) {
        case VKTFieldType::Integer: SetVKTSlot<int32_t>(record, i, ReadDocInteger(value)); return;
        case VKTFieldType::Flag: SetVKTSlot<int16_t>(record, i, ReadDocYes(value) ? -1 : 0); return;
        case VKTFieldType::Float: break;
    }
    SetVKTSlot<float>(record, i, ReadDocSingle(value));
}

// A key whose value is not kept: the key followed by "= " and nothing else.
void EmptyKeyLine(std::string_view key) {
    // g::DocLine is the buffer that WriteDocLine sends out when called without an argument, so the
    // line it held before is lost here.
    g::DocLine.assign(key);
    g::DocLine += "= ";
    WriteDocLine();
}

// The next line of a keyed section, or false at its end: its first empty line or the end of the
// file.
bool NextSectionLine() {
    // Testing for the end of the file first lets a section cut off before its empty line end the
    // loop normally. The closing empty line is consumed, which leaves the stream at whatever
    // follows the section.
    if (g::DocStream.AtEndOfStream()) return false;
    ReadDocLine();
    return !g::DocLine.empty();
}

// ---- [UserParameters]

// The keys of the model constants in the order they are written; "" marks where the empty keys
// and the switch go.
constexpr const char* kConstantsGroup1[] = {"FCBacteriaMaintRate", "NFCBacteriaMaintRate",
                                            "FCBacteriaMaxYield", "NFCBacteriaMaxYield"};
constexpr const char* kConstantsGroup4[] = {
    "CPBacteria",  "BacteriaNucleicAcid", "BacteriaTrueProtein", "BacteriaCellWall", "CHBacteria",
    "FatBacteria", "AshBacteria",         "AshIntDig",           "SugarRate",        "StarchRate",
    "NDFRate",     "ProteinB1Rate",       "ProteinB2Rate",       "ProteinB3Rate",    "PeptideRate",
    "FeedFatRate"};
// The order matters: ReadableConstant pairs entry n here with entry n of the older names, so
// TrueProteinRate in a file fills BactTPRate. A change of order has to be made in both lists.
constexpr const char* kConstantsGroup5[] = {"BactTPRate", "BactNARate", "BactCarbRate", "BactFatRate"};
// Older names of the four above, in the same order.
constexpr const char* kOldConstantsGroup5[] = {"TrueProteinRate", "NucleicAcidRate", "CarbohydrateRate",
                                               "BacteriaFatRate"};
constexpr const char* kConstantsGroup6[] = {"FecalProtein", "FecalFat", "FecalAsh"};
constexpr const char* kConstantsGroup7[] = {"MaintProteinFactor",
                                            "MaintEnergyFactor",
                                            "LactationProteinFactor",
                                            "LactationEnergyFactor",
                                            "GrowthProteinFactor",
                                            "GrowthEnergyFactor",
                                            "PregnancyProteinFactor",
                                            "PregnancyEnergyFactor",
                                            "TDNFat",
                                            "ma"};
// A name's place here is the array number that SplitElementKey hands out and ArrayElementField
// takes. Each name stands for ten fields, Name[1] to Name[10], so the eight names make 80 lines in
// a document.
constexpr const char* kConstantArrays[] = {"TissueComposition",  "MilkComposition",   "TPComposition",
                                           "BCWPComposition",    "MaintEffFactor",    "GainEffFactor",
                                           "PregnancyEffFactor", "LactationEffFactor"};

// Keys to fields, found by hash: every constant of every session read or written is looked up.
using KeyFields = std::unordered_map<std::string_view, int>;

int ConstantField(std::string_view name) {
    // Built once, on the first call. The keys are views of the names in the field table, so those
    // names must live as long as the map; the name looked up is not kept, and a temporary string
    // will do.
    static const KeyFields fields = [] {
        KeyFields made;
        for (int i = 0; i < static_cast<int>(std::size(UserParametersFields)); ++i)
            made.emplace(UserParametersFields[i].Name, i);
        return made;
    }();
    const auto found = fields.find(name);
    return found == fields.end() ? -1 : found->second;
}

// The field of a constant's key that the reader takes, or -1 for any other key.
int ReadableConstant(std::string_view key) {
    // Holds only the plain constants that the reader accepts. An element key such as
    // TPComposition[2] is not found here, and ReadUserParametersSection then passes it to
    // SplitElementKey.
    static const KeyFields readable = [] {
        KeyFields made;
        for (const char* k : kConstantsGroup1) made.emplace(k, ConstantField(k));
        for (const char* k : kConstantsGroup4) made.emplace(k, ConstantField(k));
        for (int n = 0; n < 4; ++n) {
            // The current and the older name lead to the same field. If a file holds both, the
            // later line decides, since each sets the same slot.
            made.emplace(kConstantsGroup5[n], ConstantField(kConstantsGroup5[n]));
            made.emplace(kOldConstantsGroup5[n], ConstantField(kConstantsGroup5[n]));
        }
        for (const char* k : kConstantsGroup6) made.emplace(k, ConstantField(k));
        for (const char* k : kConstantsGroup7) made.emplace(k, ConstantField(k));
        return made;
    }();
    const auto found = readable.find(key);
    return found == readable.end() ? -1 : found->second;
}

// The key must be a name in UserParametersFields, because the place found is used as it is,
// without a test for -1.
void WriteConstant(const ModelInputs& inputs, const char* key) {
    WriteDocKeyLine(key, ElementText(inputs.UserParameters, UserParametersFields, ConstantField(key)));
}

constexpr int kArrayElements = 10;

// The field of element k (1 to 10) of constant array a (its place in kConstantArrays), the field
// whose key is "Name[k]".
int ArrayElementField(std::size_t a, int k) {
    using ArrayFields = std::array<std::array<int, kArrayElements>, std::size(kConstantArrays)>;
    // The 80 keys are put together and looked up once only. With a = 1 and k = 3 the key is
    // MilkComposition[3], whose field is kept at fields[1][2].
    static const ArrayFields fields = [] {
        ArrayFields made{};
        for (std::size_t array = 0; array < made.size(); ++array) {
            for (int element = 1; element <= kArrayElements; ++element) {
                made[array][element - 1] =
                    ConstantField(std::string(kConstantArrays[array]) + "[" + std::to_string(element) + "]");
            }
        }
        return made;
    }();
    return fields[a][k - 1];
}

// An element key "Name[k]" of one of the eight arrays: the array's place in kConstantArrays and k
// (1 to 10, else a read error). False for any other key.
bool SplitElementKey(std::string_view key, std::size_t& array, int& element) {
    // In "MilkComposition[3]" the bracket is at 15 and the key has 18 characters, so the number is
    // 18 - 15 - 2 = 1 character long and starts at 16. The array becomes 1, its place in
    // kConstantArrays, and the element 3.
    const std::size_t open = key.find('[');
    if (open == std::string_view::npos) return false;
    const auto known = std::find(std::begin(kConstantArrays), std::end(kConstantArrays), key.substr(0, open));
    if (known == std::end(kConstantArrays)) return false;
    array = static_cast<std::size_t>(known - std::begin(kConstantArrays));
    // The number stands between the "[" and the key's last character.
    const std::string_view number = key.size() >= open + 2 ? key.substr(open + 1, key.size() - open - 2) : "";
    const std::optional<double> k = ReadWholeDocNumber(number);
    // Once the array is known, a bad number throws instead of returning false: Name[11] or
    // Name[2.5] stops the reading and is not passed over like an unknown key. This also keeps the
    // index into the ten elements within bounds.
    if (!k || *k < 1 || *k > kArrayElements || *k != std::floor(*k)) {
        throw RunTimeError(errSubscriptOutOfRange,
                           "The element number of \"" + std::string(key) + "\" is outside 1 to 10");
    }
    element = static_cast<int>(*k);
    return true;
}

// ---- [Farm]

// The line of the notes from `at` on, up to its line break (CR LF, LF or CR), each break one line
// end of the document. `at` moves past the break, or to npos after the last line.
std::string_view NextNotesLine(std::string_view notes, std::size_t& at) {
    // For notes of "A", CR LF, "B" the break is found at 1, "A" is returned and at becomes 3; the
    // next call returns "B" and sets npos. A break at the very end leaves at equal to the length,
    // so one more call returns an empty line and the final break is kept. Callers must not pass
    // npos in.
    const std::size_t end = notes.find_first_of("\r\n", at);
    const std::string_view line = notes.substr(at, end == std::string_view::npos ? end : end - at);
    if (end == std::string_view::npos)
        at = end;
    else
        at = notes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    return line;
}

// Whether a line, read while the notes run, is the date line that ends them.
bool EndsNotes(std::string_view line) {
    // Splits the line the same way as ReadFarmSection does, so that writer and reader agree on
    // which line would end the notes.
    const std::optional<KeyLine> keyLine = SplitKeyLine(line);
    return keyLine && keyLine->Key == "Date";
}

std::string_view WithoutLeadingBlanks(std::string_view line) {
    // A line of blanks alone has no first character to start from, and substr would throw on npos;
    // it gives an empty view instead.
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// A notes line that would read as the date line, with or without blanks before it, is written one
// blank further in: it then reads as a line of notes, and reading takes that blank off again. An
// older reader keeps the line out of the notes but reads everything after them.
bool IndentedNotesLine(std::string_view line) {
    // The blanks are dropped before the test so that a date line that already has one blank is
    // written with two. If only the bare line were tested, the reader would take a blank off the
    // other one that the writer had never added.
    return EndsNotes(WithoutLeadingBlanks(line));
}

// ---- [Bovine], [Management], [Environment]

struct KeyedField {
    const char* Key;
    const char* Field;  // nullptr: an empty key
};

// WriteBovineSection follows this order, and ReadBovineSection looks its keys up here, so a new
// entry takes effect in both directions. An entry without a field is written as an empty key and
// passed over on reading.
constexpr KeyedField kBovineKeys[] = {
    {"Animal Type", "AnimalType"},
    {"Age", "CurrentAge"},
    {"PubertyAge", nullptr},
    {"FirstCalvingAge", "FirstCalvingAge"},
    {"DaysPregnant", "DaysPregnant"},
    {"CalvingInterval", "CalvingInterval"},
    {"CurrentWeight", "CurrentWeight"},
    {"DefaultLWC", "DefaultLWC"},
    {"AverageDailyGain", "AverageDailyGain"},
    {"MatureWeight", "MatureWeight"},
    {"CalfBirthWeight", "CalfBirthWeight"},
    {"FleshCondition", "FleshCondition"},
    {"MilkPrice", "MilkPrice"},
    {"MilkProduction", "MilkProduction"},
    {"Butterfat", "Butterfat"},
    {"TrueProteinSwitch", "TrueProteinSwitch"},
    {"CrudeProtein", "CrudeProtein"},
    {"TrueProtein", "TrueProtein"},
    {"LactationNumber", "LactationNumber"},
    {"DaysInMilk", "DaysInMilk"},
    {"WeightChange", "LiveWeightChange"},
};
// The reader looks only for the " /" at the start of this text, so those two characters must stay.
constexpr const char* kFleshConditionTail = " / 100 out of 9";
constexpr const char* kAnimalTypeWords[] = {"Heifer", "Lactating", "Dry"};

constexpr KeyedField kEnvironmentKeys[] = {
    {"CurrentTemperature", "CurrentTemperature"},
    {"PreviousTemperature", "PreviousTemperature"},
    {"CurrentHumidity", "CurrentHumidity"},
    {"PreviousHumidity", "PreviousHumidity"},
    {"MinNightTemp", "MinNightTemp"},
    {"HairCoat", "HairCoat"},
    {"Panting", nullptr},
    {"StdDMI", nullptr},
    {"HairDepth", "HairDepth"},
    {"MudDepth", "MudDepth"},
    {"WindSpeed", "WindSpeed"},
    {"HoursInSunlight", "HoursInSunlight"},
    {"StormExposure", "StormExposure"},
    {"Hide", "Hide"},
};
// The place of a word is the coat's code. The reader goes by the first two letters alone (no, so,
// mu, he), so these must differ from word to word.
constexpr const char* kHairCoatWords[] = {"no mud", "some mud", "mud", "heavy mud"};

// The field of a key of the table, -1 for an empty key, -2 for a key the table does not have.
template <std::size_t N, std::size_t M>
int KeyField(const KeyedField (&keys)[N], const VKTField (&fields)[M], std::string_view key) {
    // In the bovine table "Age" gives the place of CurrentAge, "PubertyAge" gives -1 and an
    // unlisted key -2. The readers test only the sign, so both negative answers pass the line
    // over.
    for (const KeyedField& k : keys)
        if (key == k.Key) return k.Field ? FieldIndex(fields, k.Field) : -1;
    return -2;
}

}  // namespace

// Takes the whole session record along, not just the unit switches, because ReadFarmSection falls
// back on the session's name.
ModelInputs CurrentModelInputs() {
    ModelInputs inputs;
    inputs.Session = g::CurrentSession;
    inputs.UserParameters = g::UserParameters;
    inputs.MilkEfficiencySets = g::MilkEfficiencySets;
    inputs.FarmInfo = g::FarmInfo;
    inputs.Animal = g::Animal;
    inputs.Management = g::Management;
    inputs.Environment = g::Environment;
    return inputs;
}

void CommitModelInputs(const ModelInputs& inputs) {
    // Only these four members of the session go back. Its other members stay as they are in the
    // globals, among them the version that ReadModelInputsDocument puts into the inputs.
    g::CurrentSession.Metric = inputs.Session.Metric;
    g::CurrentSession.MJoule = inputs.Session.MJoule;
    g::CurrentSession.AsFed = inputs.Session.AsFed;
    g::CurrentSession.MilkZNRPTSwitch = inputs.Session.MilkZNRPTSwitch;
    g::UserParameters = inputs.UserParameters;
    g::MilkEfficiencySets = inputs.MilkEfficiencySets;
    g::FarmInfo = inputs.FarmInfo;
    g::Animal = inputs.Animal;
    g::Management = inputs.Management;
    g::Environment = inputs.Environment;
}

// ---- writers

void WriteUnitSection(const ModelInputs& inputs) {
    const SessionInfo& s = inputs.Session;
    WriteDocLine("[Unit]");
    // MJoule shows only in the two metric words. An imperial session that has it set loses it on
    // the way, since reading "Imperial" sets it to kNo.
    WriteDocLine(s.Metric == kYes ? (s.MJoule == kYes ? "MetricJ" : "MetricC") : "Imperial");
    WriteDocLine(s.AsFed == kYes ? "AsFed" : "DryMatter");
    WriteDocLine("");
}

void WriteUserParametersSection(const ModelInputs& inputs) {
    WriteDocLine("[UserParameters]");
    for (const char* key : kConstantsGroup1) WriteConstant(inputs, key);
    EmptyKeyLine("peNDFReduceYield");
    WriteConstant(inputs, "PeptideUptakeRate");
    for (const char* key : kConstantsGroup4) WriteConstant(inputs, key);
    for (const char* key : kConstantsGroup5) WriteConstant(inputs, key);
    for (const char* key : kConstantsGroup6) WriteConstant(inputs, key);
    for (const char* key : kConstantsGroup7) WriteConstant(inputs, key);
    EmptyKeyLine("NEmCoeffAtTNZ");
    // The switch has to stand before the arrays: the reader uses it to choose the set that the
    // LactationEffFactor elements also go to.
    WriteDocKeyLine("MilkZNRPTSwitch", DocYesNo(inputs.Session.MilkZNRPTSwitch == kYes));
    for (std::size_t a = 0; a < std::size(kConstantArrays); ++a) {
        for (int k = 1; k <= kArrayElements; ++k) {
            WriteDocElementLine(
                kConstantArrays[a], k,
                ElementText(inputs.UserParameters, UserParametersFields, ArrayElementField(a, k)));
        }
    }
    WriteDocLine("");
}

void WriteFarmSection(const ModelInputs& inputs) {
    const FarmInfo& farm = inputs.FarmInfo;
    WriteDocLine("[Farm]");
    std::size_t at = 0;
    // The first line shares the line of its key and needs no extra blank: the reader takes it as
    // the value of "Notes" without testing it for a date. Empty notes end here, and the loop below
    // does not run.
    WriteDocKeyLine("Notes", NextNotesLine(farm.Notes, at));
    while (at != std::string_view::npos) {
        const std::string_view line = NextNotesLine(farm.Notes, at);
        if (IndentedNotesLine(line)) {
            g::DocLine.assign(1, ' ');
            g::DocLine += line;
            WriteDocLine();
        } else {
            WriteDocLine(line);
        }
    }
    // This line must follow the notes directly. It alone tells the reader that they are over, as
    // an empty line counts as part of them.
    WriteDocKeyLine("Date", farm.DateInfo);
    WriteDocKeyLine("FarmName", farm.FarmName);
    WriteDocKeyLine("RationBy", farm.Contact);
    WriteDocKeyLine("Organization", farm.OrgName);
    WriteDocKeyLine("RationName", farm.RationName);
    WriteDocLine("");
}

void WriteBovineSection(const ModelInputs& inputs) {
    WriteDocLine("[Bovine]");
    for (const KeyedField& k : kBovineKeys) {
        if (!k.Field) {
            EmptyKeyLine(k.Key);
            continue;
        }
        std::string value = ElementText(inputs.Animal, AnimalFields, FieldIndex(AnimalFields, k.Field));
        // The tail is text only; the number before it is the field's own value, not divided by
        // 100.
        if (std::string_view(k.Key) == "FleshCondition") value += kFleshConditionTail;
        WriteDocKeyLine(k.Key, value);
    }
    WriteDocLine("");
}

void WriteManagementSection(const ModelInputs& inputs) {
    const Management& m = inputs.Management;
    WriteDocLine("[Management]");
    WriteDocKeyLine("Ionophore", DocYesNo(m.Ionophore != 0));
    // A fixed value with no field behind it; ReadManagementSection has no branch for this key and
    // passes it over.
    WriteDocKeyLine("Grazing Unit Size", "0.000");
    WriteDocKeyLine("Activity", DocInteger(m.Activity));
    WriteDocKeyLine("DistanceWalkedFlat", DocNumber(m.DistanceWalkedFlat));
    WriteDocKeyLine("PastureQuality", DocInteger(m.PastureQuality));
    WriteDocKeyLine("TimeStanding", DocInteger(m.TimeStanding));
    WriteDocKeyLine("BodyPositionChanges", DocInteger(m.BodyPositionChanges));
    WriteDocKeyLine("DistanceWalkedSloped", DocNumber(m.DistanceWalkedSloped));
    WriteDocKeyLine("AddedFat", DocYesNo(m.AddedFat != 0));
    WriteDocLine("");
}

void WriteEnvironmentSection(const ModelInputs& inputs) {
    const Environment& e = inputs.Environment;
    WriteDocLine("[Environment]");
    for (const KeyedField& k : kEnvironmentKeys) {
        const std::string_view key = k.Key;
        if (!k.Field) {
            EmptyKeyLine(key);
        } else if (key == "HairCoat") {
            // Words for the four coats; any other value as its number.
            WriteDocKeyLine(key, e.HairCoat >= 0 && e.HairCoat <= 3 ? kHairCoatWords[e.HairCoat]
                                                                    : DocInteger(e.HairCoat));
        } else if (key == "Hide") {
            // The word is fixed and the field is not consulted; ReadEnvironmentSection sets 1 for
            // this key whatever its value.
            WriteDocKeyLine(key, "thin");
        } else {
            WriteDocKeyLine(key, ElementText(e, EnvironmentFields, FieldIndex(EnvironmentFields, k.Field)));
        }
    }
    WriteDocLine("");
}

// [Bovine] has to come before [Management], because the reader decides about the ionophore by the
// animal type it has at that moment. The sections are otherwise found by their headers.
void WriteModelInputSections(const ModelInputs& inputs) {
    WriteUnitSection(inputs);
    WriteUserParametersSection(inputs);
    WriteFarmSection(inputs);
    WriteBovineSection(inputs);
    WriteManagementSection(inputs);
    WriteEnvironmentSection(inputs);
}

// ---- readers

void ReadUnitSection(ModelInputs& inputs) {
    // This section goes by the place of its lines, not by keys. If the file ends early, the
    // members not reached keep the values passed in. The closing empty line stays in the stream,
    // and ReadModelInputsDocument then takes it as a header that matches no section.
    SessionInfo& s = inputs.Session;
    if (g::DocStream.AtEndOfStream()) return;
    ReadDocLine();
    if (g::DocLine == "MetricJ") {
        s.Metric = kYes;
        s.MJoule = kYes;
    } else if (g::DocLine == "MetricC" || g::DocLine == "Metric") {
        s.Metric = kYes;
        s.MJoule = kNo;
    } else {
        // Any word that is not one of the metric ones ends up here, not just "Imperial".
        s.Metric = kNo;
        s.MJoule = kNo;
    }
    if (g::DocStream.AtEndOfStream()) return;
    ReadDocLine();
    s.AsFed = g::DocLine == "AsFed" ? kYes : kNo;
}

void ReadUserParametersSection(ModelInputs& inputs) {
    UserParameters& up = inputs.UserParameters;
    while (NextSectionLine()) {
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (!line) continue;
        // Takes effect for the lines after it only. An efficiency element that stands before this
        // line goes to the set chosen by the value passed in.
        if (line->Key == "MilkZNRPTSwitch") {
            inputs.Session.MilkZNRPTSwitch = ReadDocYes(line->Value) ? kYes : kNo;
            continue;
        }
        if (const int field = ReadableConstant(line->Key); field >= 0) {
            SetElement(up, UserParametersFields, field, line->Value);
            continue;
        }
        std::size_t array = 0;
        int element = 0;
        if (!SplitElementKey(line->Key, array, element)) continue;
        SetElement(up, UserParametersFields, ArrayElementField(array, element), line->Value);
        // The two sets count their elements from 1 and the record's array from 0, so element 3 is
        // copied from LactationEffFactor[2] to place 3 of the chosen set. The value is taken from
        // the slot just filled.
        if (std::string_view(kConstantArrays[array]) == "LactationEffFactor") {
            // The set of milk efficiencies that the switch chooses takes it too.
            MilkEfficiencySets& sets = inputs.MilkEfficiencySets;
            (inputs.Session.MilkZNRPTSwitch == kYes ? sets.MilkZNRPT : sets.MilkOvarel)[element] =
                up.LactationEffFactor[element - 1];
        }
    }
}

void ReadFarmSection(ModelInputs& inputs) {
    FarmInfo& farm = inputs.FarmInfo;
    bool inNotes = false;
    // NextSectionLine cannot be used here, since it stops at the first empty line and the notes
    // may hold some.
    while (!g::DocStream.AtEndOfStream()) {
        ReadDocLine();
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (inNotes) {
            // Only the date line ends the notes; every other line is part of them, whatever it holds.
            if (line && line->Key == "Date") {
                farm.DateInfo = line->Value;
                inNotes = false;
            } else {
                // Undoes the blank that WriteFarmSection adds. Only one is taken off, so a date
                // line that had a blank of its own in the notes keeps it.
                const bool indented = g::DocLine.starts_with(' ') && IndentedNotesLine(g::DocLine);
                // Breaks come back as CR LF, so notes that held a lone LF or CR differ from the
                // text that was written.
                farm.Notes += "\r\n";
                farm.Notes.append(g::DocLine, indented ? 1 : 0);
            }
            continue;
        }
        // Reached only outside the notes, where an empty line closes the section.
        if (g::DocLine.empty()) break;
        if (!line) continue;
        const std::string_view key = line->Key;
        if (key == "Notes") {
            farm.Notes = line->Value;
            inNotes = true;
        } else if (key == "Date") {
            farm.DateInfo = line->Value;
        } else if (key == "FarmName") {
            farm.FarmName = line->Value;
        } else if (key == "RationBy" || key == "ContactName") {
            farm.Contact = line->Value;
        } else if (key == "Organization") {
            farm.OrgName = line->Value;
        } else if (key == "RationName") {
            // A ration without a name takes the session's, so Session.Name must be filled in
            // before this section is read.
            farm.RationName = line->Value.empty() ? inputs.Session.Name : line->Value;
        }
    }
}

void ReadBovineSection(ModelInputs& inputs) {
    Animal& animal = inputs.Animal;
    while (NextSectionLine()) {
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (!line) continue;
        const int field = KeyField(kBovineKeys, AnimalFields, line->Key);
        if (field < 0) continue;
        const std::string_view value = line->Value;
        if (line->Key == "Animal Type") {
            // 0 means that no word fitted. "Lactating" is at place 1 and gives type 2; a value
            // that is none of the three words is read as a number and has to pass the same check
            // for 1 to 3.
            int32_t type = 0;
            for (int k = 0; k < 3; ++k)
                if (value == kAnimalTypeWords[k]) type = k + 1;
            if (type == 0) type = ReadDocInteger(value);
            animal.AnimalType = CheckDocCode(type, 1, 3, line->Key);
        } else if (line->Key == "FleshCondition") {
            // For "500 / 100 out of 9" the blank is at 3, and "500" is stored undivided. A value
            // without " /" is an error, not a plain number.
            const std::size_t p = value.find(" /");
            if (p == std::string_view::npos)
                throw RunTimeError(errTypeMismatch, "\"FleshCondition\" holds no \" / 100 out of 9\"");
            animal.FleshCondition = ReadDocSingle(value.substr(0, p));
        } else {
            SetElement(animal, AnimalFields, field, value);
        }
    }
    // The default gain is the one the growth targets give for the animal's present age; an age that
    // leaves no time to the next target gives none, and the gain is 0, whatever the file held.
    FollowDefaultWeightChange(animal);
}

void ReadManagementSection(ModelInputs& inputs) {
    Management& m = inputs.Management;
    while (NextSectionLine()) {
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (!line) continue;
        const std::string_view key = line->Key;
        const std::string_view value = line->Value;
        if (key == "Ionophore") {
            const bool yes = ReadDocYes(value);
            // Type 2 is the lactating cow of ReadBovineSection. If no [Bovine] section has been
            // read yet, the type passed in decides. The message appears only when the file says
            // yes, and reading goes on after it.
            if (inputs.Animal.AnimalType == 2) {
                // No ionophore for a lactating cow; a file that has one is told so.
                m.Ionophore = 0;
                if (yes) {
                    EnsureFileMessages();
                    ui::UI().MsgBox(g::FileMessages(7), ui::MsgInformation, g::FileTitles(7));
                }
            } else {
                m.Ionophore = yes ? 1 : 0;
            }
        } else if (key == "Activity") {
            m.Activity = CheckDocCode(ReadDocInteger(value), 1, 7, key);
        } else if (key == "DistanceWalkedFlat" || key == "DistanceTravelled") {
            m.DistanceWalkedFlat = ReadDocSingle(value);
        } else if (key == "PastureQuality") {
            m.PastureQuality = 1;
        } else if (key == "TimeStanding") {
            m.TimeStanding = ReadDocInteger(value);
        } else if (key == "BodyPositionChanges") {
            m.BodyPositionChanges = ReadDocInteger(value);
        } else if (key == "DistanceWalkedSloped") {
            m.DistanceWalkedSloped = ReadDocSingle(value);
        } else if (key == "AddedFat") {
            m.AddedFat = ReadDocYes(value) ? 1 : 0;
        }
    }
}

void ReadEnvironmentSection(ModelInputs& inputs) {
    Environment& e = inputs.Environment;
    while (NextSectionLine()) {
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (!line) continue;
        const std::string_view key = line->Key;
        const std::string_view value = line->Value;
        if (key == "NightCooling") {
            // Another key for the same field as "MinNightTemp": yes or no becomes one of two
            // temperatures. Where a file has both keys, the later line decides.
            e.MinNightTemp = ReadDocYes(value) ? 19.0f : 20.0f;
        } else if (key == "HairCoat") {
            const std::string start = records::LeftChars(value, 2);
            // "some mud" is cut to "so" and gives 1. A value that fits no word is read as a
            // number, also from its first two characters, and must then lie within 0 to 3.
            int32_t coat = -1;
            for (int k = 0; k < 4; ++k)
                if (start == records::LeftChars(kHairCoatWords[k], 2)) coat = k;
            if (coat < 0) coat = ReadDocInteger(start);
            e.HairCoat = CheckDocCode(coat, 0, 3, key);
        } else if (key == "Hide") {
            // Has to be tested before the table lookup below, which also knows "Hide" and would
            // try to read its word as the field's value.
            e.Hide = 1;
        } else if (const int field = KeyField(kEnvironmentKeys, EnvironmentFields, key); field >= 0) {
            SetElement(e, EnvironmentFields, field, value);
        }
    }
}

// The readers start on the line after the header, which the caller has already read. For an
// unknown header nothing more is read, so the caller goes on with the next line and tries each
// line of that section as a header until one fits.
bool ReadModelInputSection(const std::string& header, ModelInputs& inputs) {
    if (header == "[Unit]")
        ReadUnitSection(inputs);
    else if (header == "[UserParameters]")
        ReadUserParametersSection(inputs);
    else if (header == "[Farm]")
        ReadFarmSection(inputs);
    else if (header == "[Bovine]")
        ReadBovineSection(inputs);
    else if (header == "[Management]")
        ReadManagementSection(inputs);
    else if (header == "[Environment]")
        ReadEnvironmentSection(inputs);
    else
        return false;
    return true;
}

// ---- whole documents

void WriteModelInputsFile(const std::string& path, const ModelInputs& inputs) {
    try {
        // The text goes to the path that WriteFileSafely passes in, not to the final one. The
        // stream is closed inside the callback so that the file is complete and released before
        // WriteFileSafely goes on with it.
        WriteFileSafely(path, [&](const std::string& partial) {
            g::DocStream.OpenForWriting(partial);
            WriteDocVersionLines(g::ProgramVersion);
            WriteModelInputSections(inputs);
            g::DocStream.Close();
        });
    } catch (const std::exception&) {
        // The stream is closed; the error goes on.
        try {
            // The failure may have come before the close above, and a stream left open would still
            // hold the file. An error from this second close is dropped so that it does not hide
            // the first one.
            g::DocStream.Close();
        } catch (const RunTimeError&) {
            // the write has failed already
        }
        // The inner handler is done by now, so this passes on the error that made the writing
        // fail, not one from the close.
        throw;
    }
}

int16_t ReadModelInputsDocument(ModelInputs& inputs) {
    // All sections fill this copy. Sections or keys that the file lacks keep the caller's values,
    // and a failure halfway leaves the caller's inputs untouched.
    ModelInputs read = inputs;
    try {
        read.Session.Version = ReadDocVersionLine();
        // A version that is not confirmed gives 2, the same answer as a failed read, so the caller
        // cannot tell the two apart.
        if (!ConfirmDocumentVersion(read.Session.Version)) return 2;
        if (!g::DocStream.AtEndOfStream()) ReadDocLine();  // the empty line 2
        std::string header;                                // kept from section to section
        while (!g::DocStream.AtEndOfStream()) {
            ReadDocLine();
            header = g::DocLine;
            // The answer is not needed: a line that is no known header, such as an empty line
            // between sections, is simply passed over.
            ReadModelInputSection(header, read);
        }
    } catch (const RunTimeError& error) {
        ShowSessionReadFailure(error);
        return 2;
    }
    // Reached only when every section has been read without an error.
    inputs = std::move(read);
    return 1;
}

int16_t ReadModelInputsFile(const std::string& path, ModelInputs& inputs) {
    // Starts as failure, so an error from opening the file, which is shown here, also gives 2.
    // Errors in the contents have already been shown by ReadModelInputsDocument, which returns 2
    // without throwing, so the user gets one message.
    int16_t result = 2;
    try {
        g::DocStream.OpenForReading(path);
        result = ReadModelInputsDocument(inputs);
    } catch (const RunTimeError& error) {
        ShowSessionReadFailure(error);
    }
    g::DocStream.Close();
    return result;
}
