#include "documents/session_sections.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/document_messages.h"
#include "documents/feed_rows.h"
#include "documents/ingredient_mixes_section.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"

namespace {

// The next line of a keyed section, or false at its end: its first empty line or the end of the
// file.
bool NextSectionLine() {
    if (g::DocStream.AtEndOfStream()) return false;
    ReadDocLine();
    return !g::DocLine.empty();
}

int16_t ReadDocShort(std::string_view text) {
    const int32_t v = ReadDocInteger(text);
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw RunTimeError(errOverflow, "Overflow");
    return static_cast<int16_t>(v);
}

// The headers of the sections that may follow the ration, and the mixes, in a session file: a
// section without its closing line ends before the next of them. Neither section's own lines can
// equal one of them: a row's first line begins with a blank, its second holds TABs, a mix's line
// holds its total and a blank before its name.
bool OpensSectionAfterRation(std::string_view line) {
    return line == "[IngredientMixes]" || OpensSectionAfterIngredientMixes(line);
}

bool OpensSectionAfterMixes(std::string_view line) {
    return line == "[Ration]" || OpensSectionAfterRation(line);
}

// The first n characters of the name, blanks around them removed: the title of a mix's questions.
std::string MixTitle(const std::string& name) {
    return std::string(TrimBlanksView(TrimBlanksView(name).substr(0, 25)));
}

// An entry key "Name[k]": the name (a view into the key) and k, which must be a whole number. A key
// without "[" is a read error.
struct EntryKey {
    std::string_view Name;
    int Number = 0;
};

EntryKey SplitEntryKey(std::string_view key) {
    const std::size_t open = key.find('[');
    if (open == std::string_view::npos)
        throw RunTimeError(errTypeMismatch, "The key \"" + std::string(key) + "\" names no entry");
    EntryKey entry;
    entry.Name = key.substr(0, open);
    // The number stands between the "[" and the key's last character.
    const std::string_view number = key.size() >= open + 2 ? key.substr(open + 1, key.size() - open - 2) : "";
    const std::optional<double> k = ReadWholeDocNumber(number);
    if (!k || *k != std::floor(*k) || std::fabs(*k) > 1e6) {
        throw RunTimeError(errSubscriptOutOfRange,
                           "The entry number of \"" + std::string(key) + "\" is no whole number");
    }
    entry.Number = static_cast<int>(*k);
    return entry;
}

void CheckEntryNumber(const EntryKey& entry, int last, std::string_view key) {
    if (entry.Number < 1 || entry.Number > last)
        throw RunTimeError(errSubscriptOutOfRange, "The entry number of \"" + std::string(key) +
                                                       "\" is outside 1 to " + std::to_string(last));
}

// A key line of the constraint entries, views into g::DocLine; a line without " = " is a read
// error.
KeyLine EntryLine() {
    const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
    if (!line) throw RunTimeError(errTypeMismatch, "\"" + g::DocLine + "\" is no key line");
    return *line;
}

// Select, minPercent or maxPercent of one constraint entry; other names are passed over.
void SetConstraint(ConstraintEntry& entry, std::string_view name, std::string_view value) {
    if (name == "Select")
        entry.Selected = ReadDocYes(value) ? 1 : 0;
    else if (name == "minPercent")
        entry.MinPercent = ReadDocSingle(value);
    else if (name == "maxPercent")
        entry.MaxPercent = ReadDocSingle(value);
}

void WriteConstraintEntries(const ConstraintEntry* entries, int count) {
    for (int i = 1; i <= count; ++i) {
        const ConstraintEntry& e = entries[i - 1];
        WriteDocElementLine("Select", i, DocYesNo(e.Selected == 1));
        WriteDocElementLine("minPercent", i, DocNumber(e.MinPercent));
        WriteDocElementLine("maxPercent", i, DocNumber(e.MaxPercent));
    }
}

}  // namespace

// ---- writers

void WriteMixesSection(int32_t ownerID) {
    int count = 0;
    for (const FeedBank& b : g::Feedbanks)
        if (b.FBType == fbtype::kMix && b.ParentID == ownerID) ++count;
    WriteDocLine("[Mixes]");
    WriteDocLine(DocInteger(count));
    for (const FeedBank& mix : g::Feedbanks) {
        if (mix.FBType != fbtype::kMix || mix.ParentID != ownerID) continue;
        // The total as the amounts add up in singles.
        float total = 0;
        for (int i = 1; i <= mix.NumberFeeds; ++i) total += mix.Values(i).WeightFed;
        g::DocLine.assign(DocNumber(total));
        g::DocLine += ' ';
        AppendDocName(g::DocLine, mix.Name);
        WriteDocLine();
        WriteDocLine(DocInteger(mix.NumberFeeds));
        WriteFeedRows(mix);
    }
    WriteDocLine("");
}

void WriteRationSection() {
    WriteDocLine("[Ration]");
    WriteDocLine(DocInteger(g::RationBank.NumberFeeds));
    WriteFeedRows(g::RationBank);
    WriteDocLine("");
}

void WriteBatchSheet(const BatchSheet& sheet) {
    WriteDocLine(DocInteger(sheet.Count));
    WriteDocKeyLine("id", DocInteger(sheet.id));
    WriteDocKeyLine("RptBy", sheet.RptBy);
    WriteDocKeyLine("NumCows", DocInteger(sheet.NumCows));
    WriteDocKeyLine("Step", DocInteger(sheet.Step));
    WriteDocKeyLine("NumSteps", DocInteger(sheet.NumSteps));
    WriteDocKeyLine("Percent", DocNumber(sheet.Percent));
    WriteDocKeyLine("TotAmt", DocNumber(sheet.TotAmt));
    if (sheet.Count > 0) {
        for (int i = 1; i <= sheet.Entries.UBound(); ++i) {
            const SheetEntry& e = sheet.Entries(i);
            g::DocLine.clear();
            AppendControlCharactersAsBlanks(g::DocLine, e.Name);
            g::DocLine += '\t';
            g::DocLine += DocInteger(e.Decimals);
            g::DocLine += '\t';
            g::DocLine += DocNumber(e.Amount);
            g::DocLine += '\t';
            g::DocLine += DocInteger(e.FeedIndex);
            WriteDocLine();
        }
    }
    WriteDocLine("");
}

void WriteBatchSheetSections() {
    WriteDocLine("[BatchMix]");
    WriteBatchSheet(g::BatchMixSheet);
    WriteDocLine("[FeedingSheet]");
    WriteBatchSheet(g::FeedingSheet);
}

void WriteNLConstraintsSection() {
    const OptimizerSettings& s = g::OptimizerSettings;
    WriteDocLine("[NLConstraints]");
    WriteDocKeyLine("bAmountAA", DocYesNo(s.bAmountAA == 1));
    WriteDocKeyLine("Ratio", DocInteger(s.Ratio));
    WriteDocKeyLine("bPercentNL", DocYesNo(s.bPercentNL == 1));
    WriteDocKeyLine("bNutrientsNL", DocInteger(s.bNutrientsNL));
    WriteConstraintEntries(s.NLConstraints, kNutrientConstraints);
    WriteDocLine("");
}

void WriteMVConstraintsSection() {
    WriteDocLine("[MVConstraints]");
    WriteConstraintEntries(g::OptimizerSettings.MVConstraints, kMineralVitaminConstraints);
    WriteDocLine("");
}

void WriteNLParametersSection() {
    const NLParameterSet& p = g::OptimizerSettings.NLParameters;
    WriteDocLine("[NLParameters]");
    WriteDocKeyLine("mode", DocInteger(p.mode));
    WriteDocKeyLine("iprint", DocInteger(p.iprint));
    WriteDocKeyLine("miter", DocInteger(p.miter));
    WriteDocKeyLine("mach", DocNumber(p.mach));
    WriteDocKeyLine("bigbnd", DocNumber(p.bigbnd));
    WriteDocKeyLine("eps", DocNumber(p.eps));
    WriteDocKeyLine("epseqn", DocNumber(p.epseqn));
    WriteDocKeyLine("udelta", DocNumber(p.udelta));
    WriteDocKeyLine("objeps", DocNumber(p.objeps));
    WriteDocKeyLine("objrep", DocNumber(p.objrep));
    WriteDocKeyLine("gLgeps", DocNumber(p.gLgeps));
}

// ---- readers

int16_t ReadMixesSection(double fileDate) {
    EnsureFileMessages();
    const std::string& version = g::CurrentSession.Version;
    const int before = g::Feedbanks.UBound();
    const auto takeBack = [&] {
        if (g::Feedbanks.UBound() > before) g::Feedbanks.ReDimPreserve(before);
    };
    try {
        // Counts that are no whole numbers, an empty line before the counts end and any line but the
        // closing one after the last mix are a damaged mix: a count read loosely would drop mixes
        // without a word, or take the ration's lines for a mix's.
        std::optional<CountedSectionLines> counted(std::in_place);
        ReadDocLine();
        const int32_t count = ReadWholeDocCount(g::DocLine, std::numeric_limits<int16_t>::max());
        for (int32_t m = 1; m <= count; ++m) {
            ReadDocLine();
            const std::size_t blank = g::DocLine.find(' ');
            if (blank == std::string::npos)
                throw RunTimeError(errTypeMismatch, "The mix line \"" + g::DocLine + "\" holds no name");
            // "total name", or a name of one word in files that wrote no total.
            const std::string_view first = std::string_view(g::DocLine).substr(0, blank);
            const std::string name =
                DocNameOf(ReadWholeDocNumber(first) ? std::string_view(g::DocLine).substr(blank + 1) : first);
            ReadDocLine();
            const int feeds = ReadWholeDocCount(g::DocLine);
            if (feeds == 0) continue;
            if (CompareVersionText(version, "3.0.0") < 0 &&
                ui::UI().MsgBox(g::FileMessages(3), ui::MsgOKCancel, MixTitle(name)) != ui::AnswerOK) {
                g::CurrentSession.SessionChanged = kYes;
                SkipFeedRows(feeds);
                continue;
            }
            const std::optional<FeedBank> mix = ReadMixFeedRows(
                fbtype::kMix, g::RationBank.ID, static_cast<int16_t>(g::Feedbanks.UBound() + 1), name, feeds,
                fileDate, version);
            if (!mix) {
                if (DropFailedMix(g::FileMessages(4), MixTitle(name))) continue;
                takeBack();
                return 2;
            }
            g::Feedbanks.Add(*mix);
        }
        counted.reset();
        if (!ReadSectionClosingLine(OpensSectionAfterMixes)) {
            throw RunTimeError(errSubscriptOutOfRange, "Line " + std::to_string(g::DocStream.Line() - 1) +
                                                           " follows the last mix that the counts announce, "
                                                           "where the section ends");
        }
    } catch (const RunTimeError&) {
        if (ui::UI().MsgBox(g::FileMessages(2), ui::MsgCritical | ui::MsgOKCancel, g::FileTitles(2)) !=
            ui::AnswerOK) {
            takeBack();
            return 2;
        }
        // The mix being read is left out, and with it the rest of the section: where its lines end
        // cannot be known, so reading goes on at the ration's header, which the section's closing
        // line comes before, and the ration and the sections after it are still read from the file.
        g::CurrentSession.SessionChanged = kYes;
        ReadToSectionEnd(OpensSectionAfterMixes);
    }
    return 1;
}

int16_t ReadRationSection(double fileDate) {
    ForgetFeedRowsRefusal();
    ReadDocLine();
    // A count read loosely (a line that is no number as 0) would give another ration, or none.
    const int feeds = ReadWholeDocCount(g::DocLine);
    FeedBank& ration = g::RationBank;
    ration.ID = 0;
    ration.Name = g::CurrentSession.Name;
    ration.FBIndex = 0;
    ration.Custom = kYes;
    ration.Changed = kNo;
    ration.FeedChanged = kNo;
    ration.LastModified = fileDate;
    ration.FBType = fbtype::kRation;
    // Blank feeds: nothing of a ration held before may stay in a value a layout does not set.
    ration.ResizeFeeds(0);
    ration.ResizeFeeds(feeds);
    // The rows end where the count says, at the section's closing line: rows cut short by that line,
    // or rows after the count's last, mean that the count and the rows disagree, and which ration
    // the file holds cannot be known.
    if (feeds > 0) {
        try {
            const CountedSectionLines counted;
            const int16_t result = ReadFeedRows(ration, 0, g::CurrentSession.Version);
            if (result != kRowsRead) return result;
        } catch (const RunTimeError& error) {
            // The closing line come before the rows end; any other error fails the read as it is.
            if (error.Number != errInputPastEndOfFile) throw;
            return kRowsFailed;
        }
    }
    return ReadSectionClosingLine(OpensSectionAfterRation) ? kRowsRead : kRowsFailed;
}

void ReadBatchSheet(BatchSheet& sheet) {
    sheet.Entries.ReDim(0);
    sheet.Count = 0;
    if (g::DocStream.AtEndOfStream()) return;
    ReadDocLine();  // the count line: the entries themselves say how many there are
    // The entries follow the keys, the last of which is TotAmt: from there on every line is an
    // entry, whose name (a feed's) may hold " = " as well.
    bool entries = false;
    while (NextSectionLine()) {
        if (const std::optional<KeyLine> line = entries ? std::nullopt : SplitKeyLine(g::DocLine)) {
            const std::string_view key = line->Key;
            const std::string_view value = line->Value;
            if (key == "id")
                sheet.id = ReadDocInteger(value);
            else if (key == "RptBy")
                sheet.RptBy = value;
            else if (key == "NumCows")
                sheet.NumCows = ReadDocShort(value);
            else if (key == "Step")
                sheet.Step = ReadDocShort(value);
            else if (key == "NumSteps")
                sheet.NumSteps = ReadDocShort(value);
            else if (key == "Percent")
                sheet.Percent = ReadDocSingle(value);
            else if (key == "TotAmt")
                sheet.TotAmt = ReadDocSingle(value);
            if (key == "TotAmt") entries = true;
            continue;
        }
        entries = true;
        // name TAB decimals TAB amount TAB feed index
        const std::string& entryLine = g::DocLine;
        std::size_t tabs[3];
        std::size_t from = 0;
        for (std::size_t& tab : tabs) {
            tab = entryLine.find('\t', from);
            if (tab == std::string::npos)
                throw RunTimeError(errTypeMismatch,
                                   "The sheet line \"" + entryLine + "\" has fewer than three TABs");
            from = tab + 1;
        }
        SheetEntry entry;
        entry.Name = entryLine.substr(0, tabs[0]);
        entry.Decimals = ReadDocShort(std::string_view(entryLine).substr(tabs[0] + 1, tabs[1] - tabs[0] - 1));
        entry.Amount = ReadDocSingle(std::string_view(entryLine).substr(tabs[1] + 1, tabs[2] - tabs[1] - 1));
        entry.FeedIndex = ReadDocShort(std::string_view(entryLine).substr(tabs[2] + 1));
        if (sheet.Entries.UBound() >= std::numeric_limits<int16_t>::max())
            throw RunTimeError(errOverflow, "Overflow");
        sheet.Entries.Add(entry);
    }
    sheet.Count = static_cast<int16_t>(sheet.Entries.UBound());
}

void ReadBatchSheetSections() {
    ReadBatchSheet(g::BatchMixSheet);
    if (g::DocStream.AtEndOfStream()) return;
    ReadDocLine();  // "[FeedingSheet]"
    ReadBatchSheet(g::FeedingSheet);
}

void ReadNLConstraintsSection() {
    OptimizerSettings& s = g::OptimizerSettings;
    // Files up to 3.0.0R had two entries fewer before the amino acids and one more after them.
    const bool olderNumbering = CompareVersionTextUpper(g::CurrentSession.Version, "3.0.0R") <= 0;
    bool entries = false;
    while (NextSectionLine()) {
        if (!entries) {
            const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
            if (!line) continue;
            const std::string_view key = line->Key;
            const std::string_view value = line->Value;
            if (key == "bAmountAA") {
                s.bAmountAA = ReadDocYes(value) ? 1 : 0;
            } else if (key == "Ratio") {
                s.Ratio = ReadDocInteger(value) == 1 ? 1 : 3;
            } else if (key == "bPercentNL" || key == "bPercentQP") {
                s.bPercentNL = ReadDocYes(value) ? 1 : 0;
            } else if (key == "bNutrientsNL" || key == "bNutrientsQP") {
                s.bNutrientsNL = value == "yes" ? 1 : value == "no" ? 0 : ReadDocInteger(value);
            }
            if (key != "Select[1]") continue;
            entries = true;
        }
        if (g::DocLine.rfind(" = ", 0) == 0) break;
        const KeyLine line = EntryLine();
        EntryKey entry = SplitEntryKey(line.Key);
        if (olderNumbering && entry.Number > 6) {
            entry.Number += 2;
            if (entry.Number == 13) continue;
        }
        CheckEntryNumber(entry, kNutrientConstraints, line.Key);
        SetConstraint(s.NLConstraints[entry.Number - 1], entry.Name, line.Value);
        // Entries 4 and 5 exclude each other.
        if (entry.Number == 5) s.NLConstraints[3].Selected = s.NLConstraints[4].Selected == 1 ? 0 : 1;
    }
}

void ReadMVConstraintsSection() {
    OptimizerSettings& s = g::OptimizerSettings;
    while (NextSectionLine()) {
        const KeyLine line = EntryLine();
        const EntryKey entry = SplitEntryKey(line.Key);
        CheckEntryNumber(entry, kMineralVitaminConstraints, line.Key);
        SetConstraint(s.MVConstraints[entry.Number - 1], entry.Name, line.Value);
        if (entry.Number == 2) {
            // Its limits are those of nutrient entry 13, which the file holds earlier.
            const ConstraintEntry& nutrient = s.NLConstraints[12];
            ConstraintEntry& e = s.MVConstraints[1];
            e.Selected = nutrient.Selected;
            e.MinPercent = nutrient.MinPercent;
            e.MaxPercent = nutrient.MaxPercent;
        }
    }
}

void ReadNLParametersSection() {
    NLParameterSet& p = g::OptimizerSettings.NLParameters;
    while (NextSectionLine()) {
        if (g::DocLine.find(" = ") == std::string::npos)
            throw RunTimeError(errTypeMismatch, "\"" + g::DocLine + "\" is no key line");
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (!line) continue;
        const std::string_view key = line->Key;
        const std::string_view value = line->Value;
        if (key == "mode")
            p.mode = ReadDocInteger(value);
        else if (key == "iprint")
            p.iprint = ReadDocInteger(value);
        else if (key == "miter")
            p.miter = ReadDocInteger(value);
        else if (key == "mach")
            p.mach = ReadDocSingle(value);
        else if (key == "bigbnd")
            p.bigbnd = ReadDocNumber(value);
        else if (key == "eps")
            p.eps = ReadDocNumber(value);
        else if (key == "epseqn")
            p.epseqn = ReadDocNumber(value);
        else if (key == "udelta")
            p.udelta = ReadDocNumber(value);
        else if (key == "objeps")
            p.objeps = ReadDocNumber(value);
        else if (key == "objrep")
            p.objrep = ReadDocNumber(value);
        else if (key == "gLgeps")
            p.gLgeps = ReadDocNumber(value);
    }
}

void ReadLPConstraintsSection() {
    FeedBank& ration = g::RationBank;
    if (g::DocStream.AtEndOfStream()) return;
    ReadDocLine();
    // The limits belong to the feeds of a ration read before, and only when the counts agree.
    const bool take = TrimBlanksView(g::DocLine) == std::to_string(ration.NumberFeeds);
    while (NextSectionLine()) {
        if (!take) continue;
        const std::optional<KeyLine> line = SplitKeyLine(g::DocLine);
        if (!line) continue;
        const EntryKey entry = SplitEntryKey(line->Key);
        if (entry.Number < 1 || entry.Number > ration.NumberFeeds)
            throw RunTimeError(errSubscriptOutOfRange,
                               "\"" + std::string(line->Key) + "\" names no feed of the ration");
        FeedValues& v = ration.Values(entry.Number);
        if (entry.Name == "Select")
            v.Selected = ReadDocYes(line->Value) ? 1 : 0;
        else if (entry.Name == "minAmntLP")
            v.MinAmt = ReadDocSingle(line->Value);
        else if (entry.Name == "maxAmntLP")
            v.MaxAmt = ReadDocSingle(line->Value);
    }
}
