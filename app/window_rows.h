// The program's windows, one row each: the window's name (the key the registry makes it by), its
// Qt-free form, its Qt widget and the form index of its texts in the dictionary (of its first view,
// for a window of several). The composition root makes its two tables from these rows: the forms,
// Qt-free, in window_makers.cpp, and the widgets in qt/window_widgets.cpp, the one file built with
// KESTROVA_WINDOW_WIDGETS, which sees the widgets' headers. A name without a row is a window the
// program does not have.
//
// Adding a window (README, "Adding a window"): its form and its widget, a row here with their two
// headers, and its texts in dict/.
#pragma once

#include "dialogs/dialog_form.h"
#include "feeds/copy_feed_form.h"
#include "feeds/feed_form.h"
#include "feeds/select_form.h"
#include "feeds/upd_feeds_form.h"
#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "inputs/ration_form.h"
#include "printing/pref_form.h"
#include "printing/preview_form.h"
#include "printing/print_dlg_form.h"
#include "printing/text_form.h"
#include "records/keys.h"
#include "shell/about_form.h"
#include "shell/splash_form.h"
#include "tables/options_form.h"
#include "tables/tables_form.h"

#ifdef KESTROVA_WINDOW_WIDGETS
#include "dialogs/qt/dialog_window.h"
#include "feeds/qt/copy_feed_window.h"
#include "feeds/qt/feed_window.h"
#include "feeds/qt/select_window.h"
#include "feeds/qt/upd_feeds_window.h"
#include "inputs/qt/animal_window.h"
#include "inputs/qt/misc_window.h"
#include "inputs/qt/ration_window.h"
#include "printing/qt/preview_window.h"
#include "printing/qt/print_dlg_dialog.h"
#include "printing/qt/pref_dialog.h"
#include "printing/qt/text_dialog.h"
#include "shell/qt/about_window.h"
#include "shell/qt/splash_window.h"
#include "tables/qt/options_dialog.h"
#include "tables/qt/tables_window.h"
#endif

// The widgets by name, for the Qt-free table, which never makes one.
class SplashWindowView;
class AboutWindowView;
class AnimalWindowView;
class MiscWindowView;
class RationWindowView;
class CopyFeedWindowView;
class FeedWindowView;
class TablesWindowView;
class OptionsDialog;
class SelectDialog;
class DialogWindowView;
class UpdFeedsDialog;
class PreviewWindowView;
class PrintDlgDialog;
class PrefDialog;
class TextDialog;

// Each row into the table: table.Row<Form, Widget>(name, dictionary form index).
template <class Table>
void ProgramWindows(Table& table) {
    table.template Row<SplashForm, SplashWindowView>(winkey::kSplash, 23);
    table.template Row<AboutForm, AboutWindowView>(winkey::kAbout, 15);
    table.template Row<AnimalForm, AnimalWindowView>(winkey::kAnimal, 1);
    table.template Row<MiscForm, MiscWindowView>(winkey::kMisc, 2);
    table.template Row<RationForm, RationWindowView>(winkey::kRation, 6);
    table.template Row<CopyFeedForm, CopyFeedWindowView>(winkey::kCopyFeed, 7);
    table.template Row<FeedForm, FeedWindowView>(winkey::kFeed, 11);
    table.template Row<TablesForm, TablesWindowView>(winkey::kTables, 10);
    table.template Row<OptionsForm, OptionsDialog>(winkey::kOptions, 16);
    table.template Row<SelectForm, SelectDialog>(winkey::kSelect, 18);
    table.template Row<DialogForm, DialogWindowView>(winkey::kDialog, 21);
    table.template Row<UpdFeedsForm, UpdFeedsDialog>(winkey::kUpdFeeds, UpdFeedsForm::kFormIndex);
    table.template Row<PreviewForm, PreviewWindowView>(winkey::kPreview, 22);
    table.template Row<PrintDlgForm, PrintDlgDialog>(winkey::kPrintDlg, PrintDlgForm::kPreviewTexts);
    table.template Row<PrefForm, PrefDialog>(winkey::kPref, PrefForm::kFormIndex);
    table.template Row<TextForm, TextDialog>(winkey::kText, TextForm::kFormIndex);
}
