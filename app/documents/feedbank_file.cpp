/*
 * Reads a feedbank or mix document into the shared lists, and writes an entry back out as a file
 * of its own. Opening runs under one transaction and one taking-back object, so the reader may
 * return or throw at any point and only result 1 keeps the new entries and rows. The ingredient
 * mixes are read first, then the feed rows, and then both are matched with the library and stored.
 * Lines pass through the shared g::DocLine, so each must be used or filled before the next stream
 * call.
 */
#include "documents/feedbank_file.h"

#include <cctype>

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
#include "documents/take_back.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/names.h"
#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "platform/safe_file.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/databases.h"
#include "store/feed_library_records.h"

namespace {

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

int16_t ReadFeedbankOrMix(const std::string& path, const std::string& docType, double fileDate,
                          FeedListsTakeBack& undo) {
    const std::string version = ReadDocVersionLine();
    if (!ConfirmDocumentVersion(version)) return 2;
    if (FeedsNeedFatModelUpdate(version)) {
        // Comes before the question below, so the user is not offered an update that the installed
        // window cannot do.
        if (RefuseDocumentNeedingUpdate(version)) return 2;
        DocWindows().ShowHelp(winkey::kUpdFeeds);
        const std::string prompt =
            "The feed ingredients need to be updated for the Fat Model.\r\nClick OK to perform the update or "
            "click Cancel.";
        if (ui::UI().MsgBox(prompt, ui::MsgOKCancel, "Needs Updating") != ui::AnswerOK) return 2;
    }

    // The ingredient mixes come first, wherever the section stands, since the feed rows mark the
    // feeds that stand for them.
    if (const int16_t result = ReadIngredientMixesAhead(fileDate, version); result != 1) return result;

    FeedBank entry;
    ReadDocLine();
    // Skips a single empty line before the feed count; a second one would reach ReadDocCount as it
    // is.
    if (g::DocLine.empty()) ReadDocLine();
    const int feeds = ReadDocCount(g::DocLine);
    entry.Name = TrimName(DocumentNameOfPath(path));
    entry.FBType = docType == "mix" ? fbtype::kMix : fbtype::kFeedbank;
    // The index the entry will have once it is appended: with UBound at 4 it is 5. The rows are
    // read with this index before the entry is in the list, so nothing may be added to Feedbanks
    // in between.
    entry.FBIndex = static_cast<int16_t>(g::Feedbanks.UBound() + 1);
    entry.Custom = kYes;
    entry.Changed = kNo;
    entry.FeedChanged = kNo;
    entry.ParentID = 0;
    entry.OwnFile = true;
    entry.LastModified = fileDate;
    entry.ResizeFeeds(feeds);
    if (feeds > 0) {
        const int16_t result = ReadFeedRows(entry, entry.FBIndex, version);
        // The entry is still a local here, so Feedbanks has nothing to undo; mixes already
        // appended go back through the caller's undo object.
        if (result != kRowsRead) return result;
    }
    const int k = g::Feedbanks.Add(entry);

    // Limits both loops to the mixes this read appended: with 3 there before, they start at 4, and
    // with none added neither runs.
    const int firstMix = undo.MixesBefore() + 1;
    for (int m = firstMix; m <= g::IngMixBanks.UBound(); ++m) {
        LibrarySync().SyncFeedsWithLibrary(g::IngMixBanks(m), 6);
        SaveFeedBank(g::IngMixBanks(m));
    }
    LibrarySync().SyncFeedsWithLibrary(g::Feedbanks(k), 7);
    SaveFeedBank(g::Feedbanks(k));
    for (int m = firstMix; m <= g::IngMixBanks.UBound(); ++m) {
        // The feedbank has been stored by now, so its ID can go into its mixes, which are then
        // stored a second time to keep the link.
        g::IngMixBanks(m).ParentID = g::Feedbanks(k).ID;
        if (CompareVersionText(version, "3.0.5") <= 0) RefreshIngredientMixFeed(static_cast<int16_t>(m));
        SaveFeedBank(g::IngMixBanks(m));
    }
    MarkIngredientMixFeeds(g::Feedbanks(k));
    return 1;
}

}  // namespace

int16_t OpenFeedbankOrMixFile(const std::string& path, const std::string& docType, double fileDate) {
    const DocumentReading reading;
    FeedListsTakeBack undo;
    // Declared after the lists' taking back, so its rows go back first.
    store::Transaction rows(*g::dbData);
    const int16_t result = ReadFeedbankOrMix(path, docType, fileDate, undo);
    if (result == 1) {
        // Commit comes before Keep: if it throws, the lists are still taken back together with the
        // rows.
        rows.Commit();
        undo.Keep();
    }
    return result;
}

std::string SaveMenuCaptionAfterSaveAs(const std::string& oldName, const std::string& chosenPath) {
    const std::string newName = TrimName(DocumentNameOfPath(chosenPath));
    // Dairy saved as dairy.fdb gives an empty caption; saved as Dairy 2.fdb it gives Dairy 2, in
    // the spelling the user chose.
    if (Upper(newName) == Upper(TrimName(oldName))) return "";
    return newName;
}

void WriteFeedbankDocument(const FeedBank& entry) {
    WriteDocVersionLines(g::ProgramVersion);
    g::DocLine = DocInteger(entry.NumberFeeds);
    WriteDocLine();
    WriteFeedRows(entry);
    WriteIngredientMixesSection(entry.ID);
}

SaveAnswer SaveFeedbankOrMixAs(int16_t index) {
    const FeedBank& entry = g::Feedbanks(index);
    const bool mix = entry.FBType == fbtype::kMix;
    const std::string ext = mix ? "mix" : "fdb";
    ui::FileDialogRequest request;
    request.Title = mix ? "Save the mix" : "Save the feedbank";
    request.Filter = mix ? "Mix File (*.MIX)|*.mix" : "Feedbank File (*.FDB)|*.fdb";
    request.DefaultExt = ext;
    request.OverwritePrompt = true;
    request.InitDir = DocWindows().LastFolderUsed(ext);
    request.FileName = entry.Name;
    const ui::FileDialogResult chosen = ui::UI().ShowSave(request);
    if (chosen.Cancelled) return SaveAnswer::Cancelled;
    // The folder is remembered even when the name is then refused or the writing fails.
    DocWindows().SetLastFolderUsed(ext, FolderOfPath(chosen.FileName));
    if (RefuseUnfitDocumentName(DocumentNameOfPath(chosen.FileName))) return SaveAnswer::Cancelled;

    const int16_t written = WriteDocumentSafely(chosen.FileName, [&] { WriteFeedbankDocument(entry); });
    // Any answer but 6 counts as not saved, and the entry keeps its name and its OwnFile flag.
    if (written != 6) return SaveAnswer::Cancelled;
    g::Feedbanks(index).OwnFile = true;

    const std::string caption = SaveMenuCaptionAfterSaveAs(entry.Name, chosen.FileName);
    if (!caption.empty()) {
        // A copy is needed, since entry refers to the list's own element and its Name changes on
        // the next line.
        const std::string oldName = entry.Name;
        g::Feedbanks(index).Name = caption;
        TellRecordSavedAs(entry.FBType, index, oldName, caption);
        BroadcastRefresh(winkey::kMain);
    }
    return SaveAnswer::Saved;
}
