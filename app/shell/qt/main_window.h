// frmMain's Qt widget: the top-level window over MainForm. It draws the form's menus, toolbar,
// units and basis boxes (shell/main_menus.h) and hands every click to the form; below them the
// two panes hold the child windows' widgets (the left pane "ration" or "copyfeed", the right pane
// the others), and a status bar closes the window. As the registry's host it makes each form's
// widget from the table of views (shell/qt/window_views.h), shows it in its pane and drops it; it
// follows the focus to keep the active child and its active control. The window's close request
// runs the form's exit questions and its final clean-up.
#pragma once

#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

#include "shell/main_form.h"
#include "shell/qt/about_window.h"
#include "shell/qt/kit_widget.h"
#include "shell/qt/menu_bridge.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/splash_window.h"
#include "shell/qt/window_views.h"
#include "shell/window_registry.h"

class QPrinter;

class MainWindow : public QMainWindow, public MainView, public WindowHost, public PaneHost, public KitWidget {
    Q_OBJECT
public:
    // Becomes the form's view and the registry's host.
    explicit MainWindow(MainForm& form, QWidget* parent = nullptr);
    ~MainWindow() override;

    // MainView: FormChanged shows the caption; the form lives as long as the program, so FormGone
    // has nothing to let go.
    void FormChanged() override;
    void FormGone() override {}
    void SizeToScreenAndMaximise() override;
    void PopUpMenu(MenuItem& menu, int x, int y) override;
    void PrintWindowImage(ChildWindow& window) override;
    bool OpenWebPage(const std::string& address) override;
    void RequestClose() override;
    void EndProgram() override;

    // WindowHost
    void WindowMade(const std::string& name, ChildWindow& window) override;
    void ShowWindow(ChildWindow& window, bool modal) override;
    void WindowUnloaded(ChildWindow& window) override;
    void ApplyFontToControls(ChildWindow& window) override;

    // The splash in the right pane, shown again (tests), and Help, About.
    void ShowSplash();
    void ShowAbout();
    // The answer to a later start: restores the window if minimised and brings it to the front;
    // false while it is not shown yet.
    bool RestoreAndRaise();

    MainForm& Form() { return form_; }
    // PaneHost
    QWidget& HostWindow() override { return *this; }
    QWidget* PaneArea() const override { return panes_; }
    void ShowStatusMessage(const QString& text) override;
    // Each pane.
    QWidget* LeftPane() const { return leftPane_; }
    QWidget* RightPane() const { return rightPane_; }
    QToolBar* Toolbar() const { return toolbar_; }
    QComboBox* UnitsBox() const { return units_; }
    QComboBox* BasisBox() const { return basis_; }
    MenuBridge& Menus() { return *bridge_; }
    // The toolbar's action of a button key.
    QAction* ToolbarAction(const std::string& key) const;
    // The widget of a loaded form, null for none.
    QWidget* ViewOf(const ChildWindow& window) const override;
    // The splash and About widgets while their forms are loaded.
    SplashWindowView* Splash() const;
    AboutWindowView* About() const;

    // The printer Print Form uses: the system's default printer; with none, a PDF file the user
    // names (null: cancelled). Tests give a PDF printer of their own.
    std::function<std::unique_ptr<QPrinter>()> FormPrinter;
    // Opens an address in the user's browser (tests: a recorder).
    std::function<bool(const QUrl&)> OpenUrl;
    // How a modal window is waited for (tests: answered at once).
    std::function<void(QWidget& window)> RunModal;
    // How a pop-up menu runs at a point on the screen (tests: an item chosen at once).
    std::function<void(QMenu& menu, const QPoint& at)> RunPopUp;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A units or basis box chosen and stopped by a value refused: it shows the units in force.
    void EditsRefused() override { SyncState(); }
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolbar();
    void SyncToolbar();
    void SyncState();
    void FocusMoved(QWidget* now);
    // The focus, left on the units or basis box by the platform, goes to the grid of the window in
    // use.
    void FocusWindowInUse();
    // The window whose view last had the focus.
    QPointer<QWidget> focusView_;
    QWidget* PaneOf(WindowPane pane) const;
    void UpdatePanes();
    void SizePanes();

    MainForm& form_;
    QWidget* panes_;
    QSplitter* splitter_;
    QWidget* leftPane_;
    QWidget* rightPane_;
    QToolBar* toolbar_ = nullptr;
    QComboBox* units_ = nullptr;
    QComboBox* basis_ = nullptr;
    // The box the user put the focus in (by Tab, a click or a key), until the focus goes elsewhere.
    QPointer<QWidget> boxHeld_;
    MenuBridge* bridge_ = nullptr;
    std::map<std::string, QAction*> buttons_;
    std::map<ChildWindow*, QPointer<QWidget>> views_;
    ViewMakers viewMakers_;
    // The window's state changed (a maximise or a restore): the next size of the panes places the
    // splash again, as does every size of a maximised window. A resize by the user's hand leaves
    // it where it is.
    bool placeSplashOnResize_ = false;
    ViewLink<MainForm> link_{form_, this};
};
