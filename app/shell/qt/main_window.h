// frmMain's Qt widget: the top-level window over MainForm. The client area below the menus holds
// the panes' windows (for now the splash in the right pane); the window's close request runs the
// form's exit questions and its final clean-up. The menu bar carries File, Exit and the Help menu
// for now; the full menu tree, the toolbar and the window registry come with the main window's
// own menus.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "shell/main_form.h"
#include "shell/qt/about_window.h"
#include "shell/qt/splash_window.h"

class MainWindow : public QMainWindow, public MainView {
    Q_OBJECT
public:
    // Becomes the form's view and supplies the form's parts that only the window knows (the loaded
    // windows, the active child, unloading them, ending the program).
    explicit MainWindow(MainForm& form, QWidget* parent = nullptr);
    ~MainWindow() override;

    void SizeToScreenAndMaximise() override;
    void ShowSplash() override;
    void ShowCaption(const std::string& caption) override;

    // Help, About: a fresh About window, or the open one brought to the front.
    void ShowAbout();
    // The answer to a later start: restores the window if minimised and brings it to the front;
    // false while it is not shown yet.
    bool RestoreAndRaise();

    MainForm& Form() { return form_; }
    // The client area of the two panes.
    QWidget* PaneArea() const { return panes_; }
    SplashWindow* Splash() const { return splash_; }
    AboutWindow* About() const { return about_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    std::string ActiveChildKey() const;
    void UnloadChildForms();
    MainForm& form_;
    QWidget* panes_;
    QPointer<SplashWindow> splash_;
    QPointer<AboutWindow> about_;
    // The window's state changed (a maximise or a restore): the next size of the panes places the
    // splash again, as does every size of a maximised window. A resize by the user's hand leaves
    // it where it is.
    bool placeSplashOnResize_ = false;
};
