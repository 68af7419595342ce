// The splash window's Qt widget: the picture and the five labels of SplashForm, laid out by the
// form whenever the window's size changes, over the main window's panes. A click or any key closes
// it, as a close box would.
#pragma once

#include <QLabel>
#include <array>

#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"
#include "shell/splash_form.h"

// On the Qt kit without its caption strip and status line: the splash is all picture.
class SplashWindowView : public PaneWindow, public FormWidget {
    Q_OBJECT
public:
    // Made over the main window's panes.
    SplashWindowView(SplashForm& form, PaneHost& main);

    SplashForm& Form() { return form_; }
    QLabel* Label(int i) const { return labels_[static_cast<size_t>(i)]; }
    // The form's texts into the labels; the window shows, lays itself out and takes the focus.
    void ShowForm() override;
    // Places the window by its surroundings and lays it out.
    void LayOut();
    // Where the splash is, as SplashForm::Place looks at it.
    SplashSurroundings Surroundings() const;
    // FormWidget
    void FormChanged() override { LayOut(); }
    void FormGone() override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SplashForm& form_;
    PaneHost& main_;
    std::array<QLabel*, 5> labels_{};
    ViewLink<SplashForm> link_{form_, this};
};
