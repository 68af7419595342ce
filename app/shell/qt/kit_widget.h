// What every widget of the Qt kit shares (pane windows, dialogs and the main window): its hold on
// its form, and the one way its controls and events reach the form. A widget never calls the form
// from a bare Qt slot: it connects a control with Connect, and runs anything else (a resize, a
// focus leaving a box, its first layout) through OnForm. Both run the handler only while the form
// is alive and under the event guard of platform/qt/event_guard.h, so an error is shown and goes
// no further, and a widget that outlives its form (it is deleted after the event it came from)
// leaves the form alone.
//
// A control's signal first takes every value still open in a cell editor, in any window, into the
// feed it was typed for (Grid::TakeOpenEdits), so that what the handler redraws never moves a row
// under an open editor: a button, a choice from a box, a tab, a toolbar button. One refused stops
// the signal there (its message has shown once, its editor stays open with its text), and the
// widget shows its form again (EditsRefused), which puts back a box or a tab the user had moved.
// A Cancel (OpenEdits::TakeOthers) first gives up its own window's editors, their text unchecked,
// then takes the other windows' as any control does, so that nothing the Cancel runs afterwards
// finds a value of its window still open; a signal that comes while the user types, or while the
// widget is drawn, takes none (OpenEdits::Leave).
//
//     Connect(button_, &QPushButton::clicked, [this] { form_.ApplyRelativeIntake(); });
//     Connect(ok_, &QPushButton::clicked, form_, &MiscForm::OkClick);
//     Connect(cancel_, &QPushButton::clicked, form_, &MiscForm::CancelClick, OpenEdits::TakeOthers);
//     Connect(combo_, &QComboBox::activated, [this](int index) { form_.ComboClick(index); });
//     OnForm([this] { form_.Layout(); });
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/qt/event_guard.h"

class ChildWindow;

// What a control's signal takes before its handler runs.
enum class OpenEdits {
    TakeAll,     // every cell editor open, in every window
    TakeOthers,  // its own window's given up first, then the other windows' taken (a Cancel)
    Leave,       // none: the signal comes as the user types, or as the widget is drawn
};

class KitWidget {
public:
    KitWidget(const KitWidget&) = delete;
    KitWidget& operator=(const KitWidget&) = delete;

    // False once the form has gone (always true for a widget made without a form).
    bool FormAlive() const { return !tracksForm_ || !formLife_.expired(); }

protected:
    // self: the widget, the context its connections live in. form: the child window it shows, or
    // null (the main window, a dialog made without a form); formLife: the form's Life().
    KitWidget(QObject& self, ChildWindow* form, std::weak_ptr<const int> formLife);
    ~KitWidget() = default;

    // The control's signal runs the handler while the form is alive, under the event guard, once
    // the open editors it takes are taken. The handler takes the signal's arguments, or none.
    template <class Control, class Signal, class Handler>
    QMetaObject::Connection Connect(Control* control, Signal signal, Handler handler,
                                    OpenEdits edits = OpenEdits::TakeAll) {
        return QObject::connect(control, signal, &self_,
                                [this, edits, handler = std::move(handler)](auto... args) {
                                    OnForm([&] {
                                        if (!EditsTaken(edits)) return;
                                        if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                                            std::invoke(handler, args...);
                                        else
                                            std::invoke(handler);
                                    });
                                });
    }
    // The same with a handler of the form that takes no arguments: the form's OkClick, CancelClick ...
    template <class Control, class Signal, class Form, class Result>
    QMetaObject::Connection Connect(Control* control, Signal signal, Form& form, Result (Form::*handler)(),
                                    OpenEdits edits = OpenEdits::TakeAll) {
        return Connect(
            control, signal, [&form, handler] { (form.*handler)(); }, edits);
    }

    // Takes the open editors (inside a handler that decides for itself when a signal is the user's);
    // false, after EditsRefused, when one was refused.
    bool EditsTaken(OpenEdits edits = OpenEdits::TakeAll);
    // An editor refused what it holds, and the signal went no further: the widget shows its form
    // again, so that a box or a tab the user moved shows the form's choice.
    virtual void EditsRefused() {}

    // Runs the work from one of the widget's own event handlers: only while the form is alive,
    // under the event guard. False when the form had gone or the work failed (the error was shown).
    template <class Work>
    bool OnForm(Work&& work) const {
        if (!FormAlive()) return false;
        bool done = false;
        GuardedEvent("", [&] {
            std::forward<Work>(work)();
            done = true;
        });
        return done;
    }

    // The user closed the window by its close box (or the like: the splash clicked away, About's
    // OK): the registry unloads the form, asking its unload check with CloseReason::CloseBox.
    void CloseByUser();

private:
    QObject& self_;
    ChildWindow* form_;
    std::weak_ptr<const int> formLife_;
    bool tracksForm_;
};
