/*
 * Wraps the program's free functions in a set of std::function members, which callers reach
 * through Operations(). The one set in use lives here for the whole process: replacing a member
 * changes what the next call through it does, until ResetCommandOperations rebuilds the set.
 */
#include "shell/command_operations.h"

#include "documents/feedbank_file.h"
#include "documents/grid_export.h"
#include "documents/open_documents.h"
#include "documents/session_file.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "shell/feed_list_operations.h"
#include "shell/ingredient_clipboard.h"
#include "shell/paste_ingredients.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"

namespace {

// Built during static initialisation, which is harmless to the other layers' globals because the
// functions are only wrapped here, not called.
CommandOperations current = KestrovaCommandOperations();

}  // namespace

CommandOperations KestrovaCommandOperations() {
    // Every member needs an assignment below: one left out stays an empty std::function, which
    // throws std::bad_function_call when called.
    CommandOperations ops;
    ops.NewSession = [] { ::NewSession(); };
    // Two steps in one operation: the ration is set up first, then stored, so a caller cannot do
    // one without the other.
    ops.InitSessionRation = [] {
        ::InitSessionRation();
        ::StoreNewSessionRation();
    };
    ops.SaveSessionToDatabase = [] { ::SaveSessionToDatabase(); };
    ops.DoCalc = [](FeedBank& record) { ::DoCalc(record); };
    ops.AddFeedbankRecord = [](const std::string& name, const std::string& type) {
        return ::AddFeedbankRecord(name, type);
    };
    ops.RemoveFeedbank = [](int16_t index) { ::RemoveFeedbank(index); };
    ops.RemoveIngredientMix = [](int16_t index) { ::RemoveIngredientMix(index); };
    ops.DeleteFeedBankRecords = [](int32_t id) { ::DeleteFeedBankRecords(id); };
    ops.DeleteSessionRecords = [] { ::DeleteSessionRecords(); };
    ops.ClearBatchSheets = [] { ::ClearBatchSheets(); };

    // fileDate is passed on by reference, so a date set by the callee reaches the caller, which
    // hands it to the read that follows.
    ops.OpenOrNewDocument = [](const std::string& docType, int16_t mode, double& fileDate,
                               int16_t pathWanted) {
        return ::OpenOrNewDocument(docType, mode, fileDate, pathWanted);
    };
    ops.OpenRecentSession = [](const std::string& path, double& fileDate) {
        return ::OpenRecentSession(path, fileDate);
    };
    // OpenOrNewSession takes 1 as a complete read; after any other answer it closes the half-read
    // session.
    ops.ReadSessionFile = [](double fileDate) { return ::ReadSessionFile(fileDate); };
    ops.SaveSessionAs = [] {
        std::string mode = "SaveAs";
        return ::SaveSessionAs(mode);
    };
    ops.SaveSessionToItsFile = [] { return ::SaveSessionToItsFile(); };
    // The caller goes on after 1, stops without a box of its own after 2, and shows a refusal
    // after any other answer.
    ops.OpenFeedbankOrMixFile = [](const std::string& path, const std::string& docType, double fileDate) {
        return ::OpenFeedbankOrMixFile(path, docType, fileDate);
    };
    ops.SaveFeedbankOrMixAs = [](int16_t index) { return ::SaveFeedbankOrMixAs(index); };
    ops.ExportGrid = [](const std::string& windowKey, const Grid& grid) { ::ExportGrid(windowKey, grid); };

    ops.CopyIngredientsToClipboard = [](Grid& grid, const std::string& windowKey) {
        ::CopyIngredientsToClipboard(grid, windowKey);
    };
    ops.PasteIngredients = [](const std::string& windowKey, const std::string& mode) {
        return ::PasteIngredients(windowKey, mode);
    };
    ops.DeleteSelectedIngredients = [](const std::string& gridTag, const std::string& windowKey,
                                       const std::string& mode) {
        ::DeleteSelectedIngredients(gridTag, windowKey, mode);
    };
    return ops;
}

CommandOperations& Operations() {
    // A reference, not a copy, so a test can replace single members in place.
    return current;
}

void ResetCommandOperations() {
    // Assigns into the same object, so a reference taken from Operations() earlier stays valid and
    // sees the program's own operations again.
    current = KestrovaCommandOperations();
}
