// Driving the program on the virtual display as a user does: real pointer and key events through
// xdotool, the event loop running while they arrive, and a picture of the screen at each step,
// kept under the build folder for a look (never compared).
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
#include <QProcess>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace onscreen {

inline std::string& Root() {
    static std::string root;
    return root;
}

// Lets the window manager come up before the first window is shown.
inline void WaitForWindowManager() {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

// Runs the event loop for a while.
inline void Settle(int ms = 150) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs the event loop until `done` holds or the time is up; says whether it held.
inline bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs a program to its end while this program's event loop goes on.
inline bool RunTool(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForStarted(3000)) return false;
    WaitFor([&] { return tool.state() == QProcess::NotRunning; }, 10000);
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

inline void Xdo(const QStringList& args) {
    ASSERT_TRUE(RunTool("xdotool", args)) << "xdotool " << args.join(' ').toStdString();
}

// A click of `button` (1 left, 3 right) at a point of a widget.
inline void Click(QWidget* widget, QPoint at, int button = 1) {
    ASSERT_NE(widget, nullptr);
    const QPoint global = widget->mapToGlobal(at);
    // A move to where the pointer is already never ends with --sync: it waits for a motion that
    // does not come.
    if (QCursor::pos() != global) {
        Xdo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
        Settle(60);
    }
    Xdo({"click", QString::number(button)});
    Settle();
}

inline void Click(QWidget* widget, int button = 1) {
    ASSERT_NE(widget, nullptr);
    Click(widget, widget->rect().center(), button);
}

// Keys as xdotool names them ("Return", "ctrl+q", "F2").
inline void Key(const QString& keys) {
    Xdo({"key", "--delay", "40", keys});
    Settle();
}

inline void Type(const QString& text) {
    Xdo({"type", "--delay", "40", text});
    Settle();
}

// Brings a top-level window to the front with the keyboard focus, as a click on it would.
inline void Activate(QWidget* window) {
    ASSERT_NE(window, nullptr);
    Xdo({"windowactivate", "--sync", QString::number(window->winId())});
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    Settle();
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
    Settle(100);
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
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act, ticks] {
        QMenu* menu = OpenMenu();
        if (!menu && ++*ticks < 100) return;
        poll->stop();
        poll->deleteLater();
        Settle(150);
        act(menu);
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
    ASSERT_TRUE(WaitFor([&] { return chosen && !OpenMenu(); }, 6000)) << "the menu stayed open";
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
