// The operations of the store, the model, the documents and the ingredient clipboard that the
// dispatcher and the closing of a session call, in one replaceable set: the program uses the real
// ones; tests put in stand-ins that log what they are told.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/grid.h"
#include "platform/save_answer.h"
#include "records/records.h"

struct CommandOperations {
    // The store and the model.
    std::function<void()> NewSession;
    // The empty ration of a new session, stored under an identity of its own.
    std::function<void()> InitSessionRation;
    std::function<void()> SaveSessionToDatabase;
    std::function<void(FeedBank& record)> DoCalc;
    // Appends an empty feedbank ("FB") or mix ("MX") to Feedbanks; answers its position.
    std::function<int16_t(const std::string& name, const std::string& type)> AddFeedbankRecord;
    // Takes Feedbanks(index) out, with its rows and ingredient mixes.
    std::function<void(int16_t index)> RemoveFeedbank;
    std::function<void(int16_t index)> RemoveIngredientMix;
    std::function<void(int32_t id)> DeleteFeedBankRecords;
    std::function<void()> DeleteSessionRecords;
    std::function<void()> ClearBatchSheets;

    // The documents.
    std::function<std::string(const std::string& docType, int16_t mode, double& fileDate, int16_t pathWanted)>
        OpenOrNewDocument;
    std::function<std::string(const std::string& path, double& fileDate)> OpenRecentSession;
    std::function<int16_t(double fileDate)> ReadSessionFile;
    // Save As of the session through the save dialog: Saved, or Cancelled when not saved.
    std::function<SaveAnswer()> SaveSessionAs;
    // Save of the session into its own file without a dialog, Save As for a session without one:
    // Saved, or Cancelled when not saved.
    std::function<SaveAnswer()> SaveSessionToItsFile;
    std::function<int16_t(const std::string& path, const std::string& docType, double fileDate)>
        OpenFeedbankOrMixFile;
    // Save As of Feedbanks(index): Saved, or Cancelled when not saved.
    std::function<SaveAnswer(int16_t index)> SaveFeedbankOrMixAs;
    std::function<void(const std::string& windowKey, const Grid& grid)> ExportGrid;

    // The ingredient clipboard: the grid's selected rows into DragBuffer behind the window's letter;
    // a paste into the window (1 when it pasted); deleting the selected rows of the grid of that Tag.
    std::function<void(Grid& grid, const std::string& windowKey)> CopyIngredientsToClipboard;
    std::function<int16_t(const std::string& windowKey, const std::string& mode)> PasteIngredients;
    std::function<void(const std::string& gridTag, const std::string& windowKey, const std::string& mode)>
        DeleteSelectedIngredients;
};

// The program's operations.
CommandOperations KestrovaCommandOperations();

// The set in use; ResetCommandOperations puts the program's back (ResetGlobals).
CommandOperations& Operations();
void ResetCommandOperations();
