// The keyboard in every window of the kit (pane windows and dialogs alike): the control with the
// focus shows a mark around it, Tab and Shift+Tab go round the window's own controls, and Escape
// presses the window's Cancel.
#pragma once

#include <QAbstractButton>
#include <QFocusFrame>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class WindowKeys : public QObject {
public:
    explicit WindowKeys(QWidget& window);

    // The button Escape presses (the window's Cancel), or null for none.
    void SetCancelButton(QAbstractButton* button) { cancel_ = button; }
    QAbstractButton* CancelButton() const { return cancel_; }
    // Presses Cancel when the window has one that shows and can be pressed; false otherwise.
    bool PressCancel();

    // The window's controls Tab stops on, in the order it goes: each shown, enabled control that
    // takes the focus by Tab, a control made of parts (a grid and its cell editor, a box and its
    // list) counting once.
    QList<QWidget*> TabStops() const;
    // Gives the focus to the next (or, going back, the previous) of them, round the window; false
    // when the window has none.
    bool MoveFocus(bool next);
    // The control the mark is around: the window's control that holds the focus, or null.
    QWidget* MarkedControl() const;

private:
    void FocusMoved(QWidget* now);
    // The tab stop a focused widget belongs to (itself, or the control it is a part of), or null
    // outside the window.
    QWidget* StopOf(QWidget* widget) const;

    QWidget& window_;
    QPointer<QAbstractButton> cancel_;
    QPointer<QFocusFrame> mark_;
    QMetaObject::Connection markedGone_;
};
