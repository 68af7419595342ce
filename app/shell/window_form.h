// The window kit's form base: what every window's Qt-free form shares. A form derives from
// WindowForm<its interface (shell/window_members.h or ChildWindow), its view interface>; its widget
// derives from the Qt kit's PaneWindow (shell/qt/pane_window.h). The main window's form, which is no
// child window, takes the same link and lifetime from FormBase<its view interface>.
//
// - The view link: View, set by the widget while it shows the form; the form tells it of changes
//   through ViewChanged.
// - The widget's lifetime: a form may unload before its widget goes (the widget is deleted later,
//   after the event it came from). The form's grids belong to the kit (AddGrid) and outlive the
//   form's own members: when the form goes, every grid event is let go first (no handler reaches
//   the form that is going), then the widget lets go of the grids (FormGone), then the grids go.
//   A widget that outlives its form sees Life() expired and leaves the form alone.
// - One twips rectangle (TwipsRect) for the places of its controls.
// - Its texts and messages of a form index, read one way (ReadFormTexts).
//
// Adding a window: see window_rows.h beside main.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "shell/child_window.h"
#include "store/dictionary_texts.h"

// A control's place in a window, twips from the top-left corner of the window's inner area.
struct TwipsRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TwipsRect&) const = default;
};

// A form's numbered grids (vsgAnimal(0) to vsgAnimal(3) ...), each kept by the kit (AddGrids).
template <std::size_t N>
class FormGrids {
public:
    explicit FormGrids(std::array<std::reference_wrapper<Grid>, N> grids) : grids_(grids) {}
    Grid& operator[](std::size_t i) const { return grids_.at(i); }
    auto begin() const { return grids_.begin(); }
    auto end() const { return grids_.end(); }

private:
    std::array<std::reference_wrapper<Grid>, N> grids_;
};

// What every form asks of its widget; a window's view interface derives from it.
class FormWidget {
public:
    virtual ~FormWidget() = default;
    // The caption, buttons, status text or layout changed: the widget shows them again.
    virtual void FormChanged() = 0;
    // The form is going: the widget lets go of the form's grids now.
    virtual void FormGone() = 0;
};

// Every event handler of the grid let go.
void DetachGridEvents(Grid& grid);

// A form's row of tblForms and the messages of the form indexes given, read one way. A fixed list
// takes the rows it has, "" for the rest; rows beyond it are left out.
template <typename T, std::size_t N>
void TakeFirstTexts(const TextList<T>& rows, ZeroBased<T, N>& into) {
    into.Clear();
    for (int i = 0; i <= into.UBound() && i <= rows.UBound(); ++i) into(i) = rows(i);
}
// A window's close question over the edits it holds, the message's text and title in a Yes, No and
// Cancel box: keep them, put them back, or stay (nothing closes, nothing is written). Its close and
// its settling before a save ask it alike.
enum class CloseAnswer { KeepEdits, PutEditsBack, Stay };
CloseAnswer AskCloseQuestion(const MessageText& question);

template <std::size_t N>
FormTexts ReadFormTexts(int16_t frmIndx, std::initializer_list<int16_t> messageForms,
                        ZeroBased<MessageText, N>& messages) {
    FormTexts texts = DictionaryForm(frmIndx);
    TakeFirstTexts(DictionaryMessages(messageForms), messages);
    return texts;
}

// The view link, the widget's lifetime and the grids of a form.
template <class ViewInterface>
class FormBase {
    static_assert(std::is_base_of_v<FormWidget, ViewInterface>, "a form's view is a FormWidget");

public:
    FormBase() = default;
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;
    virtual ~FormBase() {
        for (const std::unique_ptr<Grid>& grid : grids_) DetachGridEvents(*grid);
        if (View) View->FormGone();
    }

    // The widget showing the form, null for none (tests set stand-ins).
    ViewInterface* View = nullptr;
    // Expires when the form goes.
    std::weak_ptr<const int> Life() const { return life_; }

protected:
    // A grid of the form, kept until its widget has let go of it.
    Grid& AddGrid() { return *grids_.emplace_back(std::make_unique<Grid>()); }
    // The grids added so far, in the order they were added.
    std::vector<Grid*> KitGrids() const {
        std::vector<Grid*> grids;
        for (const std::unique_ptr<Grid>& grid : grids_) grids.push_back(grid.get());
        return grids;
    }
    template <std::size_t N>
    FormGrids<N> AddGrids() {
        return FormGrids<N>(MakeGrids(std::make_index_sequence<N>{}));
    }
    void ViewChanged() {
        if (View) View->FormChanged();
    }

private:
    template <std::size_t... I>
    std::array<std::reference_wrapper<Grid>, sizeof...(I)> MakeGrids(std::index_sequence<I...>) {
        return {((void)I, std::ref(AddGrid()))...};
    }

    std::vector<std::unique_ptr<Grid>> grids_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// A child window's form: its interface, then the kit's link, lifetime and grids, which go first.
template <class Interface, class ViewInterface>
class WindowForm : public Interface, public FormBase<ViewInterface> {
    static_assert(std::is_base_of_v<ChildWindow, Interface>, "a form is a ChildWindow");

public:
    std::vector<Grid*> Grids() override { return this->KitGrids(); }
};

// A widget's hold on its form's view link, its last member: the form sees the widget from the
// widget's making on, and no longer once a widget that goes first has gone.
template <class Form>
class ViewLink {
public:
    using ViewPointer = decltype(Form::View);
    ViewLink(Form& form, ViewPointer view) : form_(form), view_(view), formLife_(form.Life()) {
        form_.View = view_;
    }
    ~ViewLink() {
        if (!formLife_.expired() && form_.View == view_) form_.View = nullptr;
    }
    ViewLink(const ViewLink&) = delete;
    ViewLink& operator=(const ViewLink&) = delete;

private:
    Form& form_;
    ViewPointer view_;
    std::weak_ptr<const int> formLife_;
};
