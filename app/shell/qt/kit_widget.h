// What every widget of the Qt kit shares (pane windows, dialogs and the main window): its hold on
// its form, and the one way its controls and events reach the form. A widget never calls the form
// from a bare Qt slot: it connects a control with Connect, and runs anything else (a resize, a
// focus leaving a box, its first layout) through OnForm. Both run the handler only while the form
// is alive and under the event guard of platform/qt/event_guard.h, so an error is shown and goes
// no further, and a widget that outlives its form (it is deleted after the event it came from)
// leaves the form alone.
//
//     Connect(button_, &QPushButton::clicked, [this] { form_.ApplyRelativeIntake(); });
//     Connect(ok_, &QPushButton::clicked, form_, &MiscForm::OkClick);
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

    // The control's signal runs the handler while the form is alive, under the event guard. The
    // handler takes the signal's arguments, or none.
    template <class Control, class Signal, class Handler>
    QMetaObject::Connection Connect(Control* control, Signal signal, Handler handler) {
        return QObject::connect(control, signal, &self_, [this, handler = std::move(handler)](auto... args) {
            OnForm([&] {
                if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                    std::invoke(handler, args...);
                else
                    std::invoke(handler);
            });
        });
    }
    // The same with a handler of the form that takes no arguments: the form's OkClick, CancelClick ...
    template <class Control, class Signal, class Form, class Result>
    QMetaObject::Connection Connect(Control* control, Signal signal, Form& form, Result (Form::*handler)()) {
        return Connect(control, signal, [&form, handler] { (form.*handler)(); });
    }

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
