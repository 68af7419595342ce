/*
 * Checks the running Qt main window from the outside: the splash, the About window, menus,
 * toolbar, pop-ups, help, printing and closing, and then the Qt platform pieces beneath it. Most
 * window tests script the answers to message boxes in advance, drive a real widget or action, and
 * then read what came of it from the g:: globals, the box log or the dispatcher's log.
 * SessionMenus adds an open session on top of RunningProgram, so menu items that depend on a
 * session can be triggered. The g:: globals and the QSettings path are shared by the whole
 * process, so a test that changes them outside a fixture restores them itself. Several tests also
 * write pictures into a folder they create first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include "model/model_layer.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/help_browser.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/twips.h"
#include "qt/qt_start_up.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "running_program.h"
#include "scripted_ui_fixture.h"
#include "shell/about_form.h"
#include "shell/command_dispatcher.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/qt/apply_font.h"
#include "shell/qt/main_icons.h"
#include "shell/recent_sessions.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "shell_view_support.h"
#include "store/databases.h"
#include "window_makers.h"

namespace {

TEST_F(RunningProgram, StartsWithTheSplashInTheRightPaneAndKeepsAPicture) {
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Kestrova 3.0.7a");
    SplashWindowView* splash = window->Splash();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(g::frmMain.ChildOnRight, "splash");
    EXPECT_EQ(splash->Label(0)->text().toStdString(), "Kestrova");
    EXPECT_EQ(splash->Label(1)->text().toStdString(), "Ration evaluation and formulation for dairy cattle");
    EXPECT_TRUE(splash->Label(4)->text().startsWith("Version 3.0.7a\n\n"));
    // All five labels must show, and the streamed index tells which one failed.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(splash->Label(i)->isVisible()) << i;
    // The client area less a scroll bar's width and height.
    const QWidget* panes = window->PaneArea();
    EXPECT_EQ(splash->pos(), QPoint(0, 0));
    // The size is converted from twips to pixels, so one pixel of rounding is allowed.
    EXPECT_NEAR(splash->width(), panes->width() - twips::ToPixels(g::VScrollWidth), 1);
    EXPECT_NEAR(splash->height(), panes->height() - twips::ToPixels(g::HScrollHeight), 1);
    // The bottom line sits at the bottom of the picture, the line above it right over it.
    EXPECT_EQ(splash->Label(3)->geometry().bottom(), splash->height() - 1);
    // QRect::bottom() is the last row inside the rectangle, not the one after it, so adding 1
    // gives the first row below the label. The two labels must touch with neither gap nor overlap.
    EXPECT_EQ(splash->Label(1)->geometry().bottom() + 1, splash->Label(3)->y());

    std::filesystem::create_directories(shellview::PictureFolder());
    const std::string picture = shellview::PictureFolder() + "main-window-splash.png";
    // QPixmap::save() does not create folders, which is why the directory is made first. It
    // reports failure only through its return value, hence the assertion.
    ASSERT_TRUE(window->grab().save(QString::fromStdString(picture)));
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST_F(RunningProgram, AClickOrAKeyTakesTheSplashAwayAndResizingDoesNotMoveIt) {
    SplashWindowView* splash = window->Splash();
    // Restored from its maximised start, the window and the splash take the restored size once.
    window->setWindowState(Qt::WindowNoState);
    // The change of window state reaches the layout through events, so the geometry is read only
    // after they have run.
    QApplication::processEvents();
    const QRect before = splash->geometry();
    EXPECT_NEAR(before.width(), window->PaneArea()->width() - twips::ToPixels(g::VScrollWidth), 1);
    // From then on a resize by hand does not move it.
    window->resize(window->width() - 100, window->height() - 80);
    QApplication::processEvents();
    EXPECT_EQ(window->Splash()->geometry(), before);
    // Proves that the resize really took place. Without it, the unchanged splash geometry above
    // would also pass if the window had refused to shrink.
    EXPECT_LT(window->PaneArea()->width(), before.width());

    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    // An object released with deleteLater() lives until its deferred-delete event is delivered,
    // and processEvents() outside a running event loop does not deliver it. Flushing these events
    // by hand makes the splash's disappearance visible to the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->Splash(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "splash");  // until the next session command

    // The first splash is gone, so a fresh one is needed to try the keyboard. From here on the
    // local pointer splash dangles, and the window is asked again for the current one.
    window->ShowSplash();
    ASSERT_TRUE(window->Splash());
    QTest::keyClick(window->Splash(), Qt::Key_A);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->Splash(), nullptr);
}

TEST_F(RunningProgram, TheAboutWindowShowsTheVersionAndClosesOnEnterOrEsc) {
    // Each pass opens its own About window, because the key that ends the pass destroys it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        window->ShowAbout();
        // A QPointer turns null when its object is destroyed, so the check at the end of the pass
        // proves the window was deleted and not merely hidden.
        QPointer<AboutWindowView> about = window->About();
        ASSERT_TRUE(about);
        EXPECT_TRUE(about->isVisible());
        EXPECT_FALSE(about->isModal());
        EXPECT_EQ(about->windowTitle().toStdString(), "About Kestrova");
        EXPECT_EQ(about->VersionLabel()->text().toStdString(), "Version 3.0.7a");
        // One picture is enough, so only the Escape pass takes it, before the key closes the
        // window.
        if (key == Qt::Key_Escape) {
            std::filesystem::create_directories(shellview::PictureFolder());
            about->grab().save(QString::fromStdString(shellview::PictureFolder() + "about.png"));
        }
        QTest::keyClick(about, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(about) << key;
    }
}

TEST_F(RunningProgram, SystemInfoSaysItIsUnavailableAndTheAboutWindowStays) {
    window->ShowAbout();
    // The answer has to be in place before the click, since the box is asked while the click is
    // being handled.
    ui.AnswerMsgBox(ui::AnswerOK);
    QTest::mouseClick(window->About()->SysInfoButton(), Qt::LeftButton);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, kSysInfoUnavailable);
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly);
    // The window must exist as well as be visible; the first test guards the call in the second.
    EXPECT_TRUE(window->About() && window->About()->isVisible());
}

TEST_F(RunningProgram, ClosingTheWindowAsksAndEndsWithTheDatabasesClosed) {
    ui.AnswerMsgBox(ui::AnswerNo);
    // QWidget::close() returns false when the close event is refused, so answering No must leave
    // both the window and the database open.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(g::dbData);

    // An About window is left open on purpose: closing the main window has to take it along, as
    // the splash.
    window->ShowAbout();
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(g::dbData);
    EXPECT_FALSE(window->About());
    EXPECT_FALSE(window->Splash());
    // One question for each attempt to close, so entry 1 belongs to the attempt that was answered
    // Yes.
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[1].Title, "Exit Kestrova");
    // The preferences went to the settings files.
    settings.Sync();
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "kestrova", "kestrova3");
    EXPECT_EQ(stored.value("print/PrintDevice").toString().toStdString(), "Office Laser");
}

TEST_F(RunningProgram, HelpFromTheMenuOpensTheContents) {
    QAction* contents = nullptr;
    // Looks one level below the menu bar. An action without a submenu returns null from menu(),
    // and the empty list then skips it.
    for (QAction* menu : window->menuBar()->actions())
        for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*>())
            if (item->text() == "Contents") contents = item;
    ASSERT_TRUE(contents);
    contents->trigger();
    ASSERT_EQ(help.Requests.size(), 1u);
    EXPECT_EQ(help.Requests[0].Window, "main");
    EXPECT_EQ(help.Requests[0].Target, shellview::ProgramFolder() + "help/contents.html");
}

// The program with a session's menus on, as the dispatcher leaves them once a session is open,
// and a dispatcher that records what it is sent.
class SessionMenus : public RunningProgram {
protected:
    // The base set-up comes first because the rest works on its window and on the program's main
    // form. The session's globals are filled in before the update calls at the end, which carry
    // them over to the menus and boxes.
    void SetUp() override {
        RunningProgram::SetUp();
        SetCommandDispatcher(&sent);
        g::CurrentSession.Name = "Herd";
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.MJoule = kNo;
        g::CurrentSession.AsFed = kYes;
        g::RationBank.ResizeFeeds(2);
        g::IngMixBanks.Add(FeedBank());
        // The order matters, because commands carry a bank's position counted from 1: Library 1,
        // Forages 2, Heifer Mix 3, Minerals 4. Library is not custom and so has no entry in the
        // Save As lists, which makes list index and bank position differ.
        for (const auto& [type, name, custom] : {std::tuple{"FB", "Library", kNo},
                                                 {"FB", "Forages", kYes},
                                                 {"MX", "Heifer Mix", kYes},
                                                 {"FB", "Minerals", kYes}}) {
            FeedBank bank;
            bank.FBType = type;
            bank.Name = name;
            bank.Custom = custom;
            g::Feedbanks.Add(bank);
        }
        // Metric without megajoules and an as-fed basis should leave the units box at index 1 and
        // the basis box at index 0, which a later test checks.
        UpdateUnitControls("opensession");
        SetEditButtons({EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On,
                        EditCommand::On});
        recent = data + "/Herd.ssn";
        // The temporary stream is closed at the end of this statement, so the session file is
        // complete on disk before the list of recent sessions is updated.
        std::ofstream(recent) << "Kestrova32 Version = 3.0.7a\n";
        g::CurrentSession.SessionFolder = data;
        UpdateRecentSessions();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The registered dispatcher is a member of this fixture and dies with it, so the pointer
        // is withdrawn before the base class takes the program down.
        SetCommandDispatcher(nullptr);
        RunningProgram::TearDown();
    }

    // Finds the menu item by name in the main form and returns the Qt action that shows it. The
    // default index of -1 is for items that are not part of an array.
    QAction* Action(const std::string& name, int index = -1) {
        return window->Menus().ActionOf(g::frmMain.Menus.Item(name, index));
    }

    // Commands that reach the dispatcher are only logged here, so triggering "removesession" or
    // "delete" changes nothing in the session.
    RecordingDispatcher sent;
    // Full path of the session file written in SetUp(), which is also the caption expected in the
    // File menu.
    std::string recent;
};

using Sent = RecordingDispatcher::Sent;

TEST_F(SessionMenus, MenuItemsSendTheirCommandKeysAndIndexes) {
    struct Case {
        const char* name;
        int index;
        Sent expected;
    };
    // The second part of an expected command is the position it carries, or -1 for none. The first
    // "Save Feedbank As" entry is Forages and sends 2, the second is Minerals and sends 4, and the
    // only mix sends 3. Opening through mnuOpen and through a recent file sends the same key, and
    // only the index (-1 against 0) tells them apart.
    const Case cases[] = {
        {"mnuNew", 0, {"newsession", -1}},
        {"mnuNew", 1, {"newfeedbank", -1}},
        {"mnuNew", 2, {"newmix", -1}},
        {"mnuOpen", 0, {"opensession", -1}},
        {"mnuOpen", 1, {"openfeedbank", -1}},
        {"mnuOpen", 2, {"openmix", -1}},
        {"mnuRemove", 0, {"removesession", -1}},
        {"mnuSaveAs", 0, {"savesessionas", -1}},
        {"mnuSaveFB", 0, {"savefeedbankas", 2}},
        {"mnuSaveFB", 1, {"savefeedbankas", 4}},
        {"mnuSaveMix", 0, {"savemixas", 3}},
        {"mnuPrintPreview", -1, {"preview", -1}},
        {"mnuPrint", -1, {"print", -1}},
        {"mnuExport", -1, {"exportfile", -1}},
        {"mnuFileArray", 0, {"opensession", 0}},
        {"mnuEdit", 0, {"undo", -1}},
        {"mnuEdit", 1, {"redo", -1}},
        {"mnuEdit", 2, {"cut", -1}},
        {"mnuEdit", 3, {"copy", -1}},
        {"mnuEdit", 4, {"paste", -1}},
        {"mnuEdit", 5, {"delete", -1}},
        {"mnuCurrView", 0, {"constants", -1}},
        {"mnuCurrView", 1, {"farm", -1}},
        {"mnuCurrView", 2, {"animal", -1}},
        {"mnuCurrView", 3, {"env", -1}},
        {"mnuCurrView", 4, {"mgmt", -1}},
        {"mnuCurrView", 5, {"feed", -1}},
        {"mnuCurrView", 6, {"dict", -1}},
        {"mnuCurrView", 7, {"reports", -1}},
        {"mnuActionOptimize", 0, {"znrptopt", -1}},
        {"mnuActionMix", 0, {"ingmix", -1}},
        {"mnuActionMix", 1, {"unmix", -1}},
        {"mnuActionMix", 2, {"makemix", -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(c.index) + ")");
        QAction* action = Action(c.name, c.index);
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->isEnabled());
        // Cleared for each item, so that the comparison with a one-element list below also catches
        // a command sent twice or a stray one.
        sent.Log.clear();
        action->trigger();
        EXPECT_EQ(sent.Log, std::vector<Sent>{c.expected});
    }
    // The session's Save item is left to the document-name check, and Import, which has nothing to
    // do, is never on.
    EXPECT_FALSE(Action("mnuFileSave")->isEnabled());
    EXPECT_FALSE(Action("mnuImport")->isEnabled());
    EXPECT_EQ(Action("mnuPrint")->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(Action("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST_F(SessionMenus, ToolbarButtonsSendTheirKeysAndTheDropDownsTheirItems) {
    // These buttons send their own key with no position. The drop-down buttons are left out
    // because they send nothing until an item is picked, and are tried further down.
    for (const char* key :
         {"preview", "print",     "exportfile", "undo",   "redo",    "cut",  "copy", "paste",
          "delete",  "constants", "farm",       "animal", "env",     "mgmt", "feed", "dict",
          "reports", "znrptopt",  "ingmix",     "unmix",  "makemix", "help"}) {
        SCOPED_TRACE(key);
        QAction* button = window->ToolbarAction(key);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isEnabled());
        sent.Log.clear();
        button->trigger();
        EXPECT_EQ(sent.Log, (std::vector<Sent>{{key, -1}}));
    }
    EXPECT_EQ(window->ToolbarAction("copy")->toolTip().toStdString(), "Copy  ingredient(s)");

    // The three drop-down buttons: the menu shows under the button and its item is sent; the
    // save button's feedbank items carry the positions of the Save As list.
    struct Case {
        const char* button;
        QStringList path;  // captions from the pop-up down to the item
        Sent expected;
    };
    const Case cases[] = {
        {"open", {"Feedbank"}, {"openfeedbank", -1}},
        {"new", {"Mix"}, {"newmix", -1}},
        {"save", {"Session"}, {"savesession", -1}},
        {"save", {"Feedbank", "Minerals"}, {"savefeedbankas", 4}},
        {"save", {"Mix", "Heifer Mix"}, {"savemixas", 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + (" " + c.path.join("/").toStdString()));
        sent.Log.clear();
        QPoint shownAt;
        // Takes the place of showing the menu, so no user is needed to pick an item. It notes
        // where the menu would appear and then follows the captions down from the pop-up.
        window->RunPopUp = [&](QMenu& menu, const QPoint& at) {
            shownAt = at;
            EXPECT_TRUE(menu.isEnabled());
            QMenu* level = &menu;
            for (const QString& caption : c.path) {
                QAction* found = nullptr;
                // Hidden entries are passed over, so a caption counts only if the user could see
                // it.
                for (QAction* a : level->actions())
                    if (a->text() == caption && a->isVisible()) found = a;
                // ASSERT_TRUE leaves only this lambda, not the test. Nothing is triggered then, so
                // the comparison of the log below fails as well.
                ASSERT_TRUE(found) << caption.toStdString();
                ASSERT_TRUE(found->isEnabled()) << caption.toStdString();
                // An entry with a submenu is a step on the way, one without is the target. For
                // {"Feedbank", "Minerals"} the first caption moves the search into the submenu and
                // the second triggers the item, which sends position 4.
                if (found->menu())
                    level = found->menu();
                else
                    found->trigger();
            }
        };
        window->ToolbarAction(c.button)->trigger();
        EXPECT_EQ(sent.Log, std::vector<Sent>{c.expected});
        QWidget* button = window->Toolbar()->widgetForAction(window->ToolbarAction(c.button));
        // The point just below the button's lower left corner, in screen coordinates.
        EXPECT_EQ(shownAt, button->mapToGlobal(QPoint(0, button->height())));
    }
    // The hook refers to shownAt and c, which ended with the loop, so it must not stay on the
    // window.
    window->RunPopUp = nullptr;
    // The pop-up was enabled while it was open, as the hook checked, and must be off again
    // afterwards.
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuSaveBtnPopUp").Enabled);
}

TEST_F(SessionMenus, TheGridMenuAndTheBoxesSetTheUnitsAndBasis) {
    // Index 1 follows from Metric being yes and MJoule no; choosing "Metric (MJ)" below has to
    // move the box to index 2.
    EXPECT_EQ(window->UnitsBox()->currentIndex(), 1);
    EXPECT_EQ(window->BasisBox()->currentIndex(), 0);
    EXPECT_TRUE(window->UnitsBox()->isEnabled());
    EXPECT_EQ(window->UnitsBox()->count(), 3);
    Grid grid;
    grid.SetRows(3);
    grid.SetTag("0");
    // Searches the pop-up for the Units submenu and picks the megajoule entry, which must not be
    // ticked yet because the session starts with MJoule set to no.
    window->RunPopUp = [](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (a->text() == "Units")
                for (QAction* unit : a->menu()->actions())
                    if (unit->text() == "Metric (MJ)") {
                        EXPECT_FALSE(unit->isChecked());
                        unit->trigger();
                    }
    };
    // The hook runs during this call, so it can be removed straight afterwards and the globals
    // already hold the new units.
    ShowGridPopupMenu(grid, "Enable", 0, 0);
    window->RunPopUp = nullptr;
    EXPECT_EQ(g::CurrentSession.MJoule, kYes);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(window->UnitsBox()->currentIndex(), 2);

    // The user's choice in the basis box.
    window->BasisBox()->setCurrentIndex(1);
    // QComboBox emits activated() only when the user picks an entry, not for setCurrentIndex(), so
    // the signal is sent by hand to act out the choice.
    emit window->BasisBox()->activated(1);
    EXPECT_EQ(g::CurrentSession.AsFed, kNo);
    // Units and basis are changed directly in the session and never pass through the dispatcher.
    EXPECT_TRUE(sent.Log.empty());
}

TEST_F(SessionMenus, TheMainWindowWithASessionsMenusIsKeptAsAPicture) {
    // Without a session only open, new and help were on; now the session's commands are.
    for (const char* key : {"save", "preview", "cut", "reports", "znrptopt", "feed", "unmix"})
        EXPECT_TRUE(window->ToolbarAction(key)->isEnabled()) << key;
    EXPECT_TRUE(Action("mnuView")->isEnabled());
    EXPECT_TRUE(Action("mnuFileArray", 0)->isVisible());
    EXPECT_EQ(Action("mnuFileArray", 0)->text().toStdString(), recent);
    std::filesystem::create_directories(shellview::PictureFolder());
    const std::string picture = shellview::PictureFolder() + "main-window-session.png";
    ASSERT_TRUE(window->grab().save(QString::fromStdString(picture)));
    EXPECT_TRUE(std::filesystem::exists(picture));
    // The File menu open, with the save lists and the recent session.
    QMenu* file = window->Menus().MenuOf(g::frmMain.Menus.Item("mnuFile"));
    ASSERT_TRUE(file);
    // popup() returns at once, where exec() would block until the menu closed. The events that
    // follow let the menu appear before it is grabbed.
    file->popup(window->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    ASSERT_TRUE(
        file->grab().save(QString::fromStdString(shellview::PictureFolder() + "file-menu-session.png")));
    file->close();
}

TEST_F(RunningProgram, WithoutADispatcherACommandSaysItIsNotAvailableYet) {
    ui.AnswerMsgBox(ui::AnswerOK);
    window->ToolbarAction("open")->isEnabled();
    // This local action hides the fixture's member of the same name for the rest of the test.
    QAction* help = window->ToolbarAction("help");
    ASSERT_TRUE(help->isEnabled());
    help->trigger();
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("not available yet"), std::string::npos);
    // Without a session only open, new and help can be used.
    for (QAction* action : window->Toolbar()->actions()) {
        const std::string key = action->objectName().toStdString();
        // The toolbar also lists separators and entries without a key of their own; these have no
        // command and are skipped.
        if (key.empty() || action->isSeparator() || !window->ToolbarAction(key)) continue;
        // Comparing the two truth values checks both directions: the three named buttons must be
        // on and the others off.
        EXPECT_EQ(action->isEnabled(), key == "open" || key == "new" || key == "help") << key;
    }
}

TEST_F(RunningProgram, PrintFormPutsTheActiveWindowOnThePrinter) {
    const std::string pdf = data + "/window.pdf";
    // Supplies the printer that the window prints its form on, here one that writes a PDF file
    // into the test's data folder. The path is captured by value, so the function does not depend
    // on the local string.
    window->FormPrinter = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        return printer;
    };
    // Printing takes the active window, so the splash has to be it before the menu item is
    // clicked.
    ASSERT_EQ(g::Forms.ActiveChildKey(), "splash");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuGrid", 12));
    std::ifstream file(pdf, std::ios::binary);
    // Five characters are reserved because read() writes straight into the string. If the file
    // could not be opened, the zero bytes stay and the comparison fails.
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    EXPECT_TRUE(ui.Log.empty());

    // A printer that cannot start: the box with the number and the window's text.
    window->FormPrinter = [] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName("/nonexistent folder/window.pdf");
        return printer;
    };
    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.PrintActiveForm();
    ASSERT_EQ(ui.Log.size(), 1u);
    // rfind() with start position 0 can match only at the very beginning, so this tests that the
    // prompt starts with the number and a tab.
    EXPECT_EQ(ui.Log[0].Prompt.rfind("484\t", 0), 0u);
    EXPECT_EQ(ui.Log[0].Title, g::frmMain.MainTitles(4));
}

// A window without a widget of its own shows its main grid in a plain widget, which goes later
// than the window: from the unload on, its grid view must not read the window's grid.
TEST_F(RunningProgram, AnUnloadedWindowsGridViewLetsGoOfItsGrid) {
    struct PlainWindow : ChildWindow {
        std::string Key() const override { return "plain"; }
        // The grid is a member of the window, so its address is valid only as long as the window
        // lives. That is what makes the lifetime of the view critical.
        Grid* MainGrid() override { return &grid; }
        Grid grid;
    };
    // Starts from the program's own makers and adds one key, so the existing windows can still be
    // made.
    WindowMakers makers = KestrovaWindowMakers();
    makers["plain"] = [] { return std::make_unique<PlainWindow>(); };
    g::Forms.SetMakers(makers);
    ChildWindow& form = g::Forms.Show("plain");
    // After the unload this pointer dangles. It is kept only to compare addresses and must not be
    // dereferenced.
    Grid* formGrid = form.MainGrid();
    QApplication::processEvents();
    GridView* shown = nullptr;
    for (GridView* view : window->findChildren<GridView*>())
        if (&view->Model() == formGrid) shown = view;
    ASSERT_TRUE(shown);
    QPointer<GridView> view = shown;

    ASSERT_TRUE(g::Forms.Unload(form));
    ASSERT_TRUE(view);  // deleted later, with the window already gone
    EXPECT_NE(&view->Model(), formGrid);
    // Gives events still waiting for the view, such as a repaint, the chance to run now that the
    // window's grid is gone.
    QApplication::processEvents();
}

TEST(MainPictures, EveryPictureOfTheImageListDrawsSomething) {
    // One row of cells, 36 by 40 pixels each, with a 32 pixel picture set 2 from the left and 4
    // from the top. Picture 3 starts at x = 2 * 36 + 2 = 74, inside its cell from 72 to 107.
    QImage sheet(kImageCount * 36, 40, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int number = 1; number <= kImageCount; ++number) {
        // Picture numbers start at 1, while the array of keys starts at 0.
        SCOPED_TRACE(kImageKeys[number - 1]);
        const QPixmap picture = MainPicture(number, 32);
        ASSERT_FALSE(picture.isNull());
        const QImage image = picture.toImage();
        // One pixel that is not fully transparent is enough, and both loops stop at the first one
        // found.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn);
        painter.drawPixmap((number - 1) * 36 + 2, 4, picture);
    }
    // Numbers just outside 1 to kImageCount must give a null picture instead of reading past the
    // list.
    EXPECT_TRUE(MainPicture(0, 16).isNull());
    EXPECT_TRUE(MainPicture(kImageCount + 1, 16).isNull());
    // The painter is ended before the sheet is saved, so the drawing is finished and the image is
    // no longer being painted on.
    painter.end();
    std::filesystem::create_directories(shellview::PictureFolder());
    EXPECT_TRUE(sheet.save(QString::fromStdString(shellview::PictureFolder() + "main-pictures.png")));
}

class HelpBrowser : public ::testing::Test {
protected:
    std::string Page(const std::string& name) { return shellview::ProgramFolder() + "help/" + name; }
};

TEST_F(HelpBrowser, OpensPagesByWindowNameFindsWordsAndCloses) {
    QtHelpViewer viewer;
    viewer.ShowPage("proc", Page("feeding-sheet.html"));
    HelpWindow* proc = viewer.Window("proc");
    ASSERT_TRUE(proc);
    EXPECT_TRUE(proc->isVisible());
    EXPECT_EQ(proc->windowTitle().toStdString(), "The feeding sheet");
    viewer.ShowPage("proc", Page("make-mixes.html"));
    EXPECT_EQ(viewer.Window("proc"), proc);  // the same window, reused
    EXPECT_EQ(proc->windowTitle().toStdString(), "Making mixes");

    viewer.ShowPage("main", Page("no-such-page.html"));
    // A missing page must say so in the window rather than leave it blank.
    EXPECT_TRUE(viewer.Window("main")->Browser()->toPlainText().contains("Page not found"));

    proc->Search("batch size");
    // The results are identified by the file names in their links, which the HTML contains and the
    // plain text would not.
    const QString found = proc->Browser()->toHtml();
    EXPECT_TRUE(found.contains("batch-mix-sheet.html"));
    // Shows that the search really selects: a page without the words must stay out of the results.
    EXPECT_FALSE(found.contains("feeding-sheet.html"));
    proc->Search("zebra");
    EXPECT_TRUE(proc->Browser()->toPlainText().contains("No page holds"));

    std::filesystem::create_directories(shellview::PictureFolder());
    viewer.ShowPage("proc", Page("contents.html"));
    proc->resize(640, 480);
    proc->grab().save(QString::fromStdString(shellview::PictureFolder() + "help-contents.png"));

    viewer.CloseWindow("proc");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer.Window("proc"), nullptr);
    viewer.CloseWindow("ref");  // never opened
}

// The help on a question that waits (a page opened just before the box, as the feed update's
// question has it): the help window takes a click and typed keys while the box waits, and the box,
// asked while the help was the active window, stands over the window the help is beside, never over
// the help, which would then wait behind it.
TEST_F(HelpBrowser, AHelpWindowTakesClicksAndKeysWhileABoxWaits) {
    // Plays the window the help is beside. It is activated first, so that it was the active one
    // before the help opened.
    QWidget main;
    main.show();
    main.activateWindow();
    QtHelpViewer viewer;
    viewer.ShowPage("proc", Page("update-feeds.html"));
    HelpWindow* page = viewer.Window("proc");
    ASSERT_TRUE(page);
    // Activation is granted by the window system some time after the page is shown. The test
    // depends on the help being active when the box is asked, so it has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    QPushButton* contents = nullptr;
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->text() == "Contents") contents = button;
    ASSERT_TRUE(contents);

    // Starts out as the value that fails the check at the end, so the test cannot pass if the
    // timer's function never gets as far as reading the box's parent.
    QWidget* boxOver = page;
    QString title, typed;
    // MsgBox() blocks until it is answered, so the work is queued beforehand and runs inside the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        boxOver = box->parentWidget();
        // Through the window system, as the user's input comes: a window the box keeps waiting
        // gets none of it.
        QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {},
                          contents->mapTo(page, contents->rect().center()));
        // Title and typed text are copied while the box is still open, since the point is what the
        // help window accepts during the wait.
        title = page->windowTitle();
        // The keys are sent to the window as a whole and go to whichever widget has the focus, so
        // the search field needs it first.
        page->SearchField()->setFocus();
        for (const char key : std::string("fat")) QTest::keyClick(page->windowHandle(), key);
        typed = page->SearchField()->text();
        // Ends the box's event loop. Without this click MsgBox() would not return and the test
        // would hang.
        box->button(QMessageBox::Cancel)->click();
    });
    // The real Qt boxes are used here instead of scripted answers, because a scripted box would
    // not hold up other windows.
    ui::QtUIServices boxes;
    EXPECT_EQ(boxes.MsgBox("The feed ingredients need to be updated.", ui::MsgOKCancel, "Needs Updating"),
              ui::AnswerCancel);
    EXPECT_NE(boxOver, page) << "the box stands over the help";
    EXPECT_EQ(title.toStdString(), "Kestrova Help") << "the help window took no click";
    EXPECT_EQ(typed.toStdString(), "fat") << "the help window took no keys";
}

TEST(ApplyFont, GridsTakeNameSizeAndStyleCombosNameAndSizeButtonsAndFramesTheNameOnly) {
    // The preferences are global and this test has no fixture, so it clears them before it starts
    // and again at its end.
    ResetGlobals();
    g::Prefs.SetFontName("DejaVu Serif");
    g::Prefs.SetFontSize(13);
    g::Prefs.SetFontType("Italic");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new GridView;
    grid->Model().SetRows(3);
    grid->Model().SetCols(2);
    grid->Model().SetFixedRows(1);
    grid->Model().SetTextMatrix(1, 1, "Corn silage");
    auto* combo = new QComboBox;
    auto* button = new QPushButton("OK");
    auto* frame = new QGroupBox("Frame");
    auto* label = new QLabel("Label");
    // Adding a widget to the layout makes it a child of window, which puts it within reach of the
    // font change and lets window delete it at the end.
    for (QWidget* w : std::initializer_list<QWidget*>{grid, combo, button, frame, label})
        layout->addWidget(w);
    // Taken before the fonts are applied, to show afterwards that the button's size and the
    // label's family were left alone.
    const int buttonSize = button->font().pointSize();
    const QString labelFamily = label->font().family();
    ApplyFontToControls(window);
    EXPECT_EQ(grid->Model().CellFont(0, 0).Name, "DejaVu Serif");
    EXPECT_EQ(grid->Model().CellFont(2, 1).Size, 13);
    EXPECT_TRUE(grid->Model().CellFont(2, 1).Italic);
    // Row 0 is the fixed row. It takes the font name but stays upright, while the body cell (2, 1)
    // becomes italic.
    EXPECT_FALSE(grid->Model().CellFont(0, 1).Italic);
    EXPECT_EQ(combo->font().family(), "DejaVu Serif");
    EXPECT_EQ(combo->font().pointSize(), 13);
    EXPECT_EQ(button->font().family(), "DejaVu Serif");
    EXPECT_EQ(button->font().pointSize(), buttonSize);
    EXPECT_EQ(frame->font().family(), "DejaVu Serif");
    EXPECT_EQ(label->font().family(), labelFamily);
    ResetGlobals();
}

TEST(QtSettings, ValuesRoundTripUnderTheirExactNames) {
    QtSettingsStore store;
    // The process id in the name keeps runs at the same time from sharing one settings file.
    const std::string app = "kestrova-test-" + std::to_string(QCoreApplication::applicationPid());
    store.CheckAccess(app);
    // The space at the end is part of the name. Read back without it, the setting must count as
    // missing.
    store.SaveSetting(app, "print", "PaperSize ", "9");
    // An ini-style file reads an unquoted comma as a list separator, so this value shows that the
    // text comes back whole.
    store.SaveSetting(app, "settings", "Name", "Smith, John");
    // Differs from the name above only in case, and the two must not overwrite each other.
    store.SaveSetting(app, "settings", "name", "lower");
    // An empty value that was saved is not the same as a missing one: reading it must give the
    // empty text, not the default.
    store.SaveSetting(app, "print", "Header", "");
    store.SaveSetting(app, "settings", "BackColor", "-2147483643");
    // The second store below reads what was written, so the values have to reach the file first.
    store.Sync();
    QtSettingsStore again;  // read back from the file
    EXPECT_EQ(again.GetSetting(app, "print", "PaperSize ", "1"), "9");
    EXPECT_EQ(again.GetSetting(app, "print", "PaperSize", "missing"), "missing");
    EXPECT_EQ(again.GetSetting(app, "settings", "Name", ""), "Smith, John");
    EXPECT_EQ(again.GetSetting(app, "settings", "name", ""), "lower");
    EXPECT_EQ(again.GetSetting(app, "print", "Header", "default"), "");
    EXPECT_EQ(again.GetSetting(app, "settings", "BackColor", "0"), "-2147483643");
    EXPECT_EQ(again.GetSetting(app, "RptShow", "znrpt", "0"), "0");
}

TEST(QtSettings, AFolderThatCannotBeWrittenIsErrorSeventyFive) {
    // A plain file where the settings folder should be: not even root can write below it.
    const QString locked = QString::fromStdString(shellview::Root()) + "locked";
    QDir().mkpath(locked);
    QFile blocker(locked + "/kestrova");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path applies to the whole process but only to QSettings objects made afterwards, so it
    // is set before the store is used. The assertion that could end the test early stands above
    // this line, where there is nothing to restore yet.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, locked);
    QtSettingsStore store;
    // Expectations rather than assertions, so that a failure still goes on to the line that puts
    // the path back.
    EXPECT_THROW(store.CheckAccess("kestrova3"), RunTimeError);
    EXPECT_THROW(store.SaveSetting("kestrova3", "settings", "Units", "1"), RunTimeError);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(shellview::Root() + "config"));
}

}  // namespace

namespace {

// Without any system printer (as on this test machine, unless one is set up) the default printer is
// the PDF output, never an error box at every start; with one, it is that printer.
TEST(QtPrinterQuery, AnswersThePdfOutputWhenTheSystemHasNoPrinter) {
    QtPrinters printers;
    const PrinterSetup setup = printers.DefaultPrinter();
    // A null QPrinterInfo means the system has no default printer, so the expected name follows
    // the machine the test runs on.
    if (QPrinterInfo::defaultPrinter().isNull())
        EXPECT_EQ(setup.DeviceName, "PDF");
    else
        EXPECT_EQ(setup.DeviceName, QPrinterInfo::defaultPrinter().printerName().toStdString());
    EXPECT_TRUE(setup.Orientation == 1 || setup.Orientation == 2);
    EXPECT_GE(setup.PaperSize, 1);
}

}  // namespace
