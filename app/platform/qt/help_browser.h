// The help viewer on Qt: one window per name, each a QTextBrowser over the help folder's HTML
// pages with Contents, Index, Back and Forward buttons and a search field that lists the pages
// holding every word typed.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <QWindow>
#include <map>

#include "platform/help_viewer.h"

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Opens a page (a full path); a missing page says so in the window.
    void Open(const QString& page);
    // Lists the pages of the help folder that contain every word of the text, as links.
    void Search(const QString& text);
    QTextBrowser* Browser() const { return browser_; }
    QLineEdit* SearchField() const { return search_; }

private:
    QString folder_;
    QTextBrowser* browser_;
    QLineEdit* search_;
};

class QtHelpViewer : public HelpViewer {
public:
    ~QtHelpViewer() override;
    void ShowPage(const std::string& window, const std::string& page) override;
    void CloseWindow(const std::string& window) override;
    // The open window of that name, or null.
    HelpWindow* Window(const std::string& window) const;

private:
    // A box or dialog that waits takes the mouse and keys from every window but its own: each help
    // window open while one waits is a window of the one that waits last (of none again when none
    // waits), and comes over it, beside it, once it is on the screen.
    class WaitingWatch : public QObject {
    public:
        explicit WaitingWatch(QtHelpViewer& viewer) : viewer_(viewer) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        QtHelpViewer& viewer_;
    };
    // Every open help window a window of `waiting` (none: windows of their own again).
    void StandOver(QWidget* waiting);
    // The help windows of the box, once it is first on the screen: beside it where the screen has
    // room, and over it.
    void ComeOver(QWindow& box);

    std::map<std::string, QPointer<HelpWindow>> windows_;
    QPointer<QWindow> shownOver_;
    WaitingWatch watch_{*this};
};
