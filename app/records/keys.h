// The program's keys as named constants: the windows' keys (their Tag, the names the window
// registry makes them by and the pane keys of frmMain), the dispatcher's command keys, and the
// types of the feed lists (FBType). A key is written through its constant, so a reader finds every
// use of a window or a command by searching for one name. They sit with the shared records because
// the store and the model already speak of feed-list types and window keys.
#pragma once

// Window keys.
namespace winkey {
// The main window, as the broadcasts name it: every child window is addressed.
inline constexpr const char* kMain = "main";
inline constexpr const char* kRation = "ration";
inline constexpr const char* kCopyFeed = "copyfeed";
inline constexpr const char* kTables = "tab";
inline constexpr const char* kAnimal = "animal";
inline constexpr const char* kMisc = "misc";
inline constexpr const char* kFeed = "feed";
inline constexpr const char* kDialog = "dialog";
inline constexpr const char* kSplash = "splash";
inline constexpr const char* kAbout = "about";
inline constexpr const char* kUpdFeeds = "updfeeds";
inline constexpr const char* kPrintDlg = "printdlg";
inline constexpr const char* kPreview = "preview";
// The rounding dialog of the tables window's sheets.
inline constexpr const char* kOptions = "options";
// The check-list window.
inline constexpr const char* kSelect = "Select";
// The preferences dialog and the page header and footer editor.
inline constexpr const char* kPref = "Pref";
inline constexpr const char* kText = "text";
}  // namespace winkey

// Command keys of DoCommand, the menus and the toolbar.
namespace cmdkey {
inline constexpr const char* kOpenSession = "opensession";
inline constexpr const char* kNewSession = "newsession";
inline constexpr const char* kRemoveSession = "removesession";
inline constexpr const char* kOpenFeedbank = "openfeedbank";
inline constexpr const char* kOpenMix = "openmix";
inline constexpr const char* kNewFeedbank = "newfeedbank";
inline constexpr const char* kNewMix = "newmix";
inline constexpr const char* kSaveSession = "savesession";
inline constexpr const char* kSaveSessionAs = "savesessionas";
inline constexpr const char* kSaveFeedbank = "savefeedbank";
inline constexpr const char* kSaveFeedbankAs = "savefeedbankas";
inline constexpr const char* kSaveMix = "savemix";
inline constexpr const char* kSaveMixAs = "savemixas";
inline constexpr const char* kRemoveFeedbank = "removefeedbank";
inline constexpr const char* kRemoveMix = "removemix";
inline constexpr const char* kPreview = "preview";
inline constexpr const char* kPrint = "print";
inline constexpr const char* kImportFile = "importfile";
inline constexpr const char* kExportFile = "exportfile";
inline constexpr const char* kUndo = "undo";
inline constexpr const char* kRedo = "redo";
inline constexpr const char* kCut = "cut";
inline constexpr const char* kCopy = "copy";
inline constexpr const char* kPaste = "paste";
inline constexpr const char* kDelete = "delete";
inline constexpr const char* kConstants = "constants";
inline constexpr const char* kDict = "dict";
inline constexpr const char* kReports = "reports";
inline constexpr const char* kFarm = "farm";
inline constexpr const char* kEnv = "env";
inline constexpr const char* kMgmt = "mgmt";
inline constexpr const char* kAnimal = "animal";
inline constexpr const char* kFeed = "feed";
inline constexpr const char* kOptimiser = "znrptopt";
inline constexpr const char* kIngMix = "ingmix";
inline constexpr const char* kUnmix = "unmix";
inline constexpr const char* kMakeMix = "makemix";
inline constexpr const char* kHelp = "help";
}  // namespace cmdkey

// Types of a feed list (FBType).
namespace fbtype {
inline constexpr const char* kRation = "RA";
inline constexpr const char* kFeedbank = "FB";
inline constexpr const char* kMix = "MX";
inline constexpr const char* kIngMix = "IM";
// Never stored: the batch-mix and feeding sheets.
inline constexpr const char* kBatchMix = "BM";
inline constexpr const char* kFeedingSheet = "FS";
}  // namespace fbtype
