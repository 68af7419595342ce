// The splash window's Qt widget: the picture and the five labels of SplashForm, laid out by the
// form whenever the window's size changes. A click or any key closes it (Dismissed).
#pragma once

#include <QLabel>
#include <array>
#include <functional>

#include "shell/qt/pane_window.h"
#include "shell/splash_form.h"

// On the Qt kit without its caption strip and status line: the splash is all picture.
class SplashWindowView : public PaneWindow, public FormWidget {
    Q_OBJECT
public:
    // surroundings: where the splash is, as SplashForm::Place looks at it.
    SplashWindowView(SplashForm& form, std::function<SplashSurroundings(const QWidget& self)> surroundings,
                 QWidget* parent);

    SplashForm& Form() { return form_; }
    QLabel* Label(int i) const { return labels_[static_cast<size_t>(i)]; }
    // The form's texts into the labels; the window shows, lays itself out and takes the focus.
    void ShowForm() override;
    // Places the window by its surroundings and lays it out.
    void LayOut();
    // FormWidget
    void FormChanged() override { LayOut(); }
    void FormGone() override {}

signals:
    // The user clicked it away or pressed a key: the window is to be unloaded.
    void Dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SplashForm& form_;
    std::function<SplashSurroundings(const QWidget& self)> surroundings_;
    std::array<QLabel*, 5> labels_{};
    ViewLink<SplashForm> link_{form_, this};
};
