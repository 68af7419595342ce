#include "documents/session_file.h"

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/document_events.h"
#include "documents/document_files.h"
#include "documents/document_messages.h"
#include "documents/document_reading.h"
#include "documents/document_windows.h"
#include "documents/feed_rows.h"
#include "documents/feed_update_window.h"
#include "documents/ingredient_mixes_section.h"
#include "documents/library_sync.h"
#include "documents/model_input_sections.h"
#include "documents/session_sections.h"
#include "documents/take_back.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/names.h"
#include "platform/run_time_error.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/animal_records.h"
#include "store/databases.h"
#include "store/feed_library_records.h"
#include "store/model_constants.h"
#include "store/optimizer_records.h"
#include "store/session_records.h"

namespace {

// What a session read may change in memory, noted before it starts and put back unless the read
// finished: the session's records and the entries it appends to the feed lists. The rows it stores
// go back with the read's transaction.
class SessionReadUndo {
public:
    SessionReadUndo()
        : session_(g::CurrentSession),
          parameters_(g::UserParameters),
          milkSets_(g::MilkEfficiencySets),
          farm_(g::FarmInfo),
          animal_(g::Animal),
          management_(g::Management),
          environment_(g::Environment),
          optimizer_(g::OptimizerSettings),
          ration_(g::RationBank),
          batchMix_(g::BatchMixSheet),
          feeding_(g::FeedingSheet),
          diet_(g::DietResult),
          feedResults_(g::FeedResults) {}

    ~SessionReadUndo() { TakeBack(); }
    SessionReadUndo(const SessionReadUndo&) = delete;
    SessionReadUndo& operator=(const SessionReadUndo&) = delete;

    const FeedListsTakeBack& Lists() const { return lists_; }
    void Keep() {
        lists_.Keep();
        done_ = true;
    }

    void TakeBack() {
        if (done_) return;
        done_ = true;
        lists_.TakeBack();
        g::CurrentSession = session_;
        g::UserParameters = parameters_;
        g::MilkEfficiencySets = milkSets_;
        g::FarmInfo = farm_;
        g::Animal = animal_;
        g::Management = management_;
        g::Environment = environment_;
        g::OptimizerSettings = optimizer_;
        g::RationBank = ration_;
        g::BatchMixSheet = batchMix_;
        g::FeedingSheet = feeding_;
        g::DietResult = diet_;
        g::FeedResults = feedResults_;
    }

private:
    bool done_ = false;
    FeedListsTakeBack lists_;
    SessionInfo session_;
    UserParameters parameters_;
    MilkEfficiencySets milkSets_;
    FarmInfo farm_;
    Animal animal_;
    Management management_;
    Environment environment_;
    OptimizerSettings optimizer_;
    FeedBank ration_;
    BatchSheet batchMix_;
    BatchSheet feeding_;
    DietResult diet_;
    BoundedArray<FeedResult> feedResults_;
};

// The new session's empty ration, which a file without "[Ration]" keeps: nothing of the ration or
// the results of a session opened before may show under this session's name.
void StartEmptyRation(double fileDate) {
    InitSessionRation();
    g::RationBank.ID = 0;
    g::RationBank.ParentID = 0;
    g::RationBank.LastModified = fileDate;
}

// A header of the six model-input sections: the section is read into the session's records and
// the store saves what it filled.
bool ReadInputSection(const std::string& header) {
    if (header != "[Unit]" && header != "[UserParameters]" && header != "[Farm]" && header != "[Bovine]" &&
        header != "[Management]" && header != "[Environment]")
        return false;
    ModelInputs inputs = CurrentModelInputs();
    ReadModelInputSection(header, inputs);
    CommitModelInputs(inputs);
    if (header == "[UserParameters]") {
        SaveBacterialConstants();
        SaveMetabolicEfficiency();
        SaveAAConstants();
    } else if (header == "[Farm]") {
        SaveFarmInfo();
    } else if (header == "[Bovine]") {
        SaveAnimal();
    } else if (header == "[Management]") {
        SaveManagement();
    } else if (header == "[Environment]") {
        SaveEnvironment();
    }
    return true;
}

// At "[Ration]": the ration's ingredient mixes first, wherever their section follows, since the
// ration's rows mark the feeds that stand for them; then the ration; then the mixes, ingredient
// mixes and ration read are matched with the library, stored and attached to the ration. The span
// tells where the ingredient mixes' section stands.
int16_t ReadRationSteps(double fileDate, const FeedListsTakeBack& lists, DocSectionSpan& ingredientMixes) {
    const std::string version = g::CurrentSession.Version;
    if (const int16_t result = ReadIngredientMixesAhead(fileDate, version, &ingredientMixes); result != 1)
        return result;

    const int16_t result = ReadRationSection(fileDate);
    if (result == 2) return 2;
    if (result != 1) {
        ui::UI().MsgBox(g::FileMessages(6) + FeedRowsRefusal(), ui::MsgCritical, g::FileTitles(6));
        return result;
    }

    // Files before 3.0.0 had their feeds updated against the library already.
    const bool sync = CompareVersionText(version, "3.0.0") >= 0;
    const int firstMix = lists.FeedbanksBefore() + 1;
    const int firstIngredientMix = lists.MixesBefore() + 1;
    for (int m = firstMix; m <= g::Feedbanks.UBound(); ++m) {
        if (sync) LibrarySync().SyncFeedsWithLibrary(g::Feedbanks(m), 7);
        SaveFeedBank(g::Feedbanks(m));
    }
    for (int m = firstIngredientMix; m <= g::IngMixBanks.UBound(); ++m) {
        if (sync) LibrarySync().SyncFeedsWithLibrary(g::IngMixBanks(m), 6);
        SaveFeedBank(g::IngMixBanks(m));
    }
    if (sync) LibrarySync().SyncFeedsWithLibrary(g::RationBank, 7);
    SaveFeedBank(g::RationBank);
    for (int m = firstMix; m <= g::Feedbanks.UBound(); ++m) {
        g::Feedbanks(m).ParentID = g::RationBank.ID;
        SaveFeedBankOwner(g::Feedbanks(m));
    }
    const bool refreshIngredientMixes = CompareVersionText(version, "3.0.5") <= 0;
    for (int m = firstIngredientMix; m <= g::IngMixBanks.UBound(); ++m) {
        g::IngMixBanks(m).ParentID = g::RationBank.ID;
        if (refreshIngredientMixes) {
            RefreshIngredientMixFeed(static_cast<int16_t>(m));
            SaveFeedBank(g::IngMixBanks(m));
        } else {
            SaveFeedBankOwner(g::IngMixBanks(m));
        }
    }
    MarkIngredientMixFeeds(g::RationBank);
    GiveSessionMixesTheirIngredientMixes(firstMix, firstIngredientMix);
    return 1;
}

int16_t ReadSession(double fileDate, const FeedListsTakeBack& lists) {
    EnsureFileMessages();
    const std::string version = ReadDocVersionLine();
    g::CurrentSession.Version = version;
    if (!ConfirmDocumentVersion(version)) return 2;
    if (RefuseDocumentNeedingUpdate(version)) return 2;
    if (CompareVersionText(version, "3.0.0") < 0) {
        DocWindows().ShowHelp(winkey::kUpdFeeds);
        if (ui::UI().MsgBox(g::FileMessages(5), ui::MsgOKCancel, g::FileTitles(5)) != ui::AnswerOK) return 2;
    }
    if (!g::DocStream.AtEndOfStream()) ReadDocLine();  // the empty line 2

    std::string header;  // kept from section to section
    DocSectionSpan ingredientMixes;
    bool rationRead = false;
    // After line 2 and after a section's closing line a section must begin: any line there but an
    // empty one or a header is a section that lost its header (the lines of the mixes after a
    // deleted "[Mixes]"), which would be passed over without a word.
    bool sectionStarts = true;
    while (!g::DocStream.AtEndOfStream()) {
        // The ingredient mixes read with the ration are passed over whole: a mix's name line is a
        // name, even one that reads like a section's header.
        if (ingredientMixes.Found && g::DocStream.Position().Offset == ingredientMixes.Header.Offset) {
            g::DocStream.GoTo(ingredientMixes.End);
            sectionStarts = true;
            continue;
        }
        ReadDocLine();
        header = g::DocLine;
        if (TrimBlanksView(header).empty()) {
            sectionStarts = true;
            continue;
        }
        if (sectionStarts && !(header.size() >= 2 && header.front() == '[' && header.back() == ']')) {
            throw RunTimeError(errTypeMismatch, "Line " + std::to_string(g::DocStream.Line() - 1) +
                                                    " stands where a section begins, but is no section's "
                                                    "header: the header of its section is missing");
        }
        // Whether the section read closed with its empty line, where the next section begins; a
        // section's lines left unread up to that line (an unknown section's) are passed over.
        sectionStarts = false;
        if (ReadInputSection(header)) {
            sectionStarts = g::DocLine.empty();
            continue;
        }
        int16_t result = 1;
        if (header == "[Mixes]") {
            result = ReadMixesSection(fileDate);
        } else if (header == "[IngredientMixes]") {
            // Its mixes belong to the ration and are read with it, ahead of it: a section the ration
            // did not read (none read yet, or a second one) would lose its mixes without a word.
            throw RunTimeError(errTypeMismatch, "Line " + std::to_string(g::DocStream.Line() - 1) +
                                                    " opens ingredient mixes that no ration read; a "
                                                    "session's are read once, with its ration");
        } else if (header == "[Ration]") {
            // A session holds one ration. In a file the program wrote, another "[Ration]" line can
            // only be the name of an ingredient mix whose section lost its frame (its header or a
            // count damaged, the section written twice): it never takes the ration's place.
            if (rationRead) {
                throw RunTimeError(errTypeMismatch, "Line " + std::to_string(g::DocStream.Line() - 1) +
                                                        " opens a second ration; a session holds one");
            }
            rationRead = true;
            result = ReadRationSteps(fileDate, lists, ingredientMixes);
        } else if (header == "[BatchMix]") {
            ReadBatchSheetSections();
        } else if (header == "[LPConstraints]") {
            ReadLPConstraintsSection();
        } else if (header == "[NLConstraints]" || header == "[QPConstraints]") {
            ReadNLConstraintsSection();
            SaveNLConstraints();
        } else if (header == "[NLParameters]" || header == "[QPParameters]") {
            ReadNLParametersSection();
        } else if (header == "[MVConstraints]") {
            ReadMVConstraintsSection();
            SaveMVConstraints();
        }
        // Any other line is passed over.
        if (result != 1) return result;
        // Every section read above stops after its closing line, or before the next section's
        // header when it lacks that line, but "[NLConstraints]", which may stop early.
        sectionStarts = g::DocLine.empty() || header == "[Ration]";
    }
    // A session without its ration would open with none, as if the file held an empty one.
    if (!rationRead)
        throw RunTimeError(errInputPastEndOfFile, "The file ends before the session's ration");
    g::CurrentSession.Version = g::ProgramVersion;
    SaveSessionRecord();
    return 1;
}

}  // namespace

namespace g {
std::string SessionFile;
}  // namespace g

int16_t ReadSessionFile(double fileDate) {
    const DocumentReading reading;
    SessionReadUndo undo;
    int16_t result = 2;
    try {
        // One transaction for everything the read stores: a read that does not finish takes back
        // every row it wrote, the results of a fat-model update among them, before its records in
        // memory go back.
        store::Transaction rows(*g::dbData);
        StartEmptyRation(fileDate);
        result = ReadSession(fileDate, undo.Lists());
        if (result == 1) rows.Commit();
    } catch (const RunTimeError& error) {
        ShowSessionReadFailure(error);
        result = 2;
    }
    if (result == 1) undo.Keep();
    return result;
}

void WriteSessionDocument() {
    WriteDocVersionLines(g::ProgramVersion);
    WriteModelInputSections(CurrentModelInputs());
    WriteMixesSection(g::RationBank.ID);
    WriteRationSection();
    WriteSessionIngredientMixesSection();
    WriteBatchSheetSections();
    WriteNLConstraintsSection();
    WriteMVConstraintsSection();
    WriteNLParametersSection();
}

namespace {

// The session's mixes are in the file just written: none is left to ask about until it changes. A
// mix whose changes only this file holds is held by no file of its own any more. A mix with an
// ingredient mix the file could not keep stays changed, so that its own file is offered at the close.
void SessionWritten() {
    for (FeedBank& bank : g::Feedbanks) {
        if (bank.FBType != fbtype::kMix || bank.ParentID != g::RationBank.ID) continue;
        if (!SessionFileKeepsIngredientMixesOf(bank)) continue;
        if (bank.Changed == kYes) bank.OwnFile = false;
        bank.Changed = kNo;
    }
    TellSessionSaved();
}

}  // namespace

SaveAnswer SaveSessionAs(std::string& mode) {
    (void)mode;
    std::string target;
    try {
        ui::FileDialogRequest request;
        request.Title = "Save the session as";
        request.Filter = "Session File (*.SSN)|*.ssn";
        request.OverwritePrompt = true;
        request.DefaultExt = "ssn";
        request.InitDir = DocWindows().LastFolderUsed("ssn");
        request.FileName = g::CurrentSession.Name;
        const ui::FileDialogResult chosen = ui::UI().ShowSave(request);
        if (chosen.Cancelled) return SaveAnswer::Cancelled;
        target = chosen.FileName;
        DocWindows().SetLastFolderUsed("ssn", FolderOfPath(target));
        if (RefuseUnfitDocumentName(DocumentNameOfPath(target))) return SaveAnswer::Cancelled;
    } catch (const RunTimeError& error) {
        // The dialog or the folder it remembers failed, not the disk: the box says what it was.
        ShowFileNotWritten(error, kSessionFileNotWritten);
        return SaveAnswer::Cancelled;
    }
    if (WriteDocumentSafely(target, WriteSessionDocument, kSessionFileNotWritten) != 6)
        return SaveAnswer::Cancelled;
    g::CurrentSession.Name = TrimName(DocumentNameOfPath(target));
    g::CurrentSession.SessionFolder = FolderOfPath(target);
    g::SessionFile = target;
    SessionWritten();
    return SaveAnswer::Saved;
}

SaveAnswer SaveSessionToItsFile() {
    if (g::SessionFile.empty()) {
        std::string mode = "SaveAs";
        return SaveSessionAs(mode);
    }
    if (WriteDocumentSafely(g::SessionFile, WriteSessionDocument, kSessionFileNotWritten) != 6)
        return SaveAnswer::Cancelled;
    SessionWritten();
    return SaveAnswer::Saved;
}
