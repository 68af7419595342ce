// Driving the program on the virtual display as a user does: real pointer and key events through
// xdotool, each step over once the program has handled them, and a picture of the screen at each
// step once the windows are painted, kept under the build folder for a look (never compared).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStyleHints>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "display_waits.h"

namespace onscreen {

inline std::string& Root() {
    static std::string root;
    return root;
}

using displaywait::CaughtUp;
using displaywait::kPatienceMs;
using displaywait::Painted;
using displaywait::WaitFor;

// Waits until the window manager, started beside the server before the first window shows, has
// come to its event loop (see displaywait::WindowManagerUp); `starting` says whether it may still
// come. Says whether it came.
inline bool WaitForWindowManager(const std::function<bool()>& starting = {}) {
    return displaywait::WindowManagerUp(kPatienceMs, starting);
}

// Catches up with the display (see CaughtUp) and runs the event loop for at least `ms` in all,
// for a step whose meaning is a time (a list watched for closing by itself). A step that waits
// for something waits for it with WaitFor, CaughtUp or Painted instead.
inline void Settle(int ms = 150) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CaughtUp();
}

// Runs a program to its end while this program's event loop goes on.
inline bool RunTool(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForStarted(kPatienceMs)) return false;
    WaitFor([&] { return tool.state() == QProcess::NotRunning; });
    return tool.state() == QProcess::NotRunning && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Runs xdotool, then handles the events it made: a step after it sees what they did.
inline void Xdo(const QStringList& args) {
    ASSERT_TRUE(RunTool("xdotool", args)) << "xdotool " << args.join(' ').toStdString();
    ASSERT_TRUE(CaughtUp()) << "the events of xdotool " << args.join(' ').toStdString() << " were not handled";
}

// A click of `button` (1 left, 3 right) at a point of a widget: a single click, never taken with
// the one before for a double click.
inline void Click(QWidget* widget, QPoint at, int button = 1) {
    ASSERT_NE(widget, nullptr);
    const QPoint global = widget->mapToGlobal(at);
    // A move to where the pointer is already never ends with --sync: it waits for a motion that
    // does not come.
    if (QCursor::pos() != global) Xdo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
    // Two presses of a button near one place within the double-click time make a double click.
    static QElapsedTimer since;
    static QPoint last;
    static int lastButton = 0;
    if (since.isValid() && button == lastButton && (global - last).manhattanLength() <= 16) {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        WaitFor([&] { return since.elapsed() > interval; });
    }
    Xdo({"click", QString::number(button)});
    since.start();
    last = global;
    lastButton = button;
}

inline void Click(QWidget* widget, int button = 1) {
    ASSERT_NE(widget, nullptr);
    Click(widget, widget->rect().center(), button);
}

// Keys as xdotool names them ("Return", "ctrl+q", "F2").
inline void Key(const QString& keys) {
    Xdo({"key", "--delay", "40", keys});
}

inline void Type(const QString& text) {
    Xdo({"type", "--delay", "40", text});
}

// Brings a top-level window to the front with the keyboard focus, as a click on it would. The
// window manager acts on a request only for a window it manages already, so the window is mapped
// first; a request it still let pass (it was busy placing the window) is asked again.
inline void Activate(QWidget* window) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }))
        << "the window was not mapped";
    auto active = [&] { return QApplication::activeWindow() == window; };
    QElapsedTimer clock;
    clock.start();
    while (!active() && clock.elapsed() < kPatienceMs) {
        ASSERT_TRUE(RunTool("xdotool", {"windowactivate", QString::number(window->winId())}));
        WaitFor(active, 5000);
    }
    QWidget* other = QApplication::activeWindow();
    ASSERT_TRUE(active()) << "the window did not become the active one; active: "
                          << (other ? other->metaObject()->className() : "none");
    ASSERT_TRUE(Painted()) << "the windows were not painted";
}

inline std::string PictureFolder() {
    return std::string(ONSCREEN_PICTURE_FOLDER) + "/";
}

// A picture of the whole screen, named after the test and the step.
inline void Shot(const std::string& step) {
    QDir().mkpath(QString::fromStdString(PictureFolder()));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test") +
                       "-" + step + ".png";
    // A case of a table of cases names its table with a slash: the picture stays in the folder.
    for (char& c : name)
        if (c == '/') c = '_';
    EXPECT_TRUE(Painted()) << "the windows were not painted for " << name;
    EXPECT_TRUE(RunTool("import", {"-window", "root", QString::fromStdString(PictureFolder() + name)}))
        << "no picture of " << name;
}

// The action of a toolbar button by its key, and the widget it shows as.
inline QWidget* ButtonWidget(QWidget* window, const char* key) {
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->objectName() == key) return bar->widgetForAction(action);
    return nullptr;
}

inline QAction* ButtonAction(QWidget* window, const char* key) {
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->objectName() == key) return action;
    return nullptr;
}

// The open pop-up menu or list, if any.
inline QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline QAction* ItemOf(QMenu* menu, const QString& text) {
    if (!menu) return nullptr;
    for (QAction* action : menu->actions())
        if (action->text().remove('&') == text) return action;
    return nullptr;
}

// Clicks the item of the open pop-up menu with that text.
inline void ChooseFromMenu(const QString& text) {
    ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; })) << "no menu open for " << text.toStdString();
    QMenu* menu = OpenMenu();
    QAction* action = ItemOf(menu, text);
    ASSERT_NE(action, nullptr) << "no item " << text.toStdString();
    Click(menu, menu->actionGeometry(action).center());
}

// Runs `act` on the next pop-up menu while it shows: a menu that runs a loop of its own keeps the
// test waiting until it closes, so what the test does in it must come from inside that loop.
inline void OnNextMenu(std::function<void(QMenu*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(50);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, clock] {
        QMenu* menu = OpenMenu();
        if (!menu && clock->elapsed() < kPatienceMs) return;
        poll->stop();
        poll->deleteLater();
        Painted();
        act(menu);
    });
    poll->start();
}

// Runs `act` on the dialog that waits once it shows: its wait runs a loop of its own, so what the
// test does there must come from inside that loop. A dialog that `act` leaves waiting (a step of
// it failed) is cancelled, so that the test goes on to report it.
template <class Dialog>
void OnNextDialog(std::function<void(Dialog&)> act, bool& done) {
    auto* poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [poll, act, &done] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        Painted();
        QPointer<Dialog> waiting(dialog);
        act(*dialog);
        if (waiting && waiting->isVisible()) waiting->reject();
        done = true;
    });
    poll->start();
}

// Clicks a widget that opens a pop-up menu, then the menu's item with that text.
inline void ClickAndChoose(QWidget* widget, QPoint at, int button, const QString& text) {
    bool chosen = false;
    OnNextMenu([&](QMenu* menu) {
        chosen = true;
        ASSERT_NE(menu, nullptr) << "no menu opened for " << text.toStdString();
        QAction* action = ItemOf(menu, text);
        ASSERT_NE(action, nullptr) << "no item " << text.toStdString();
        Click(menu, menu->actionGeometry(action).center());
    });
    Click(widget, at, button);
    ASSERT_TRUE(WaitFor([&] { return chosen && !OpenMenu(); }, 2 * kPatienceMs)) << "the menu stayed open";
}

// Clicks through the menu bar: the menu, then its items in turn (sub-menus open on the way).
inline void ChooseFromMenuBar(QWidget* window, const QStringList& path) {
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* top = nullptr;
    for (QAction* action : bar->actions())
        if (action->text().remove('&') == path.front()) top = action;
    ASSERT_NE(top, nullptr) << path.front().toStdString();
    Click(bar, bar->actionGeometry(top).center());
    for (int i = 1; i < path.size(); ++i) ChooseFromMenu(path[i]);
}

// The list of an open combo box, if one shows.
inline QWidget* OpenList(QComboBox* combo) {
    if (!combo || !combo->view()) return nullptr;
    QWidget* popup = combo->view()->window();
    return popup && popup->isVisible() && popup != combo->window() ? popup : nullptr;
}

}  // namespace onscreen
