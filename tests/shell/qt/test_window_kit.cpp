// A widget reaches its form only through the kit: a control's handler runs while its form is alive
// and under the event guard, with the signal's arguments when it takes them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <memory>
#include <string>

#include "platform/run_time_error.h"
#include "scripted_ui_fixture.h"
#include "shell/qt/pane_window.h"
#include "shell/window_form.h"

namespace {

struct KitForm : WindowForm<ChildWindow, FormWidget> {
    std::string Key() const override { return "kit"; }
    void Click() { ++*clicks; }
    int* clicks = nullptr;
};

class KitView : public PaneWindow {
public:
    KitView(KitForm& form, int& chosen) : PaneWindow(form, nullptr) {
        Connect(ok, &QPushButton::clicked, form, &KitForm::Click);
        Connect(fail, &QPushButton::clicked,
                [] { throw RunTimeError(errDivisionByZero, "Division by zero"); });
        Connect(box, &QComboBox::activated, [&chosen](int index) { chosen = index; });
        box->addItems({"first", "second"});
    }
    void ShowForm() override {}

    QPushButton* ok = new QPushButton(this);
    QPushButton* fail = new QPushButton(this);
    QComboBox* box = new QComboBox(this);
};

using WindowKit = ScriptedUITest;

TEST_F(WindowKit, AControlReachesItsFormWhileItLivesAndAnErrorIsShownThere) {
    int clicks = 0;
    int chosen = -1;
    auto form = std::make_unique<KitForm>();
    form->clicks = &clicks;
    KitView view(*form, chosen);

    view.ok->click();
    EXPECT_EQ(clicks, 1);
    emit view.box->activated(1);
    EXPECT_EQ(chosen, 1) << "the handler takes the signal's argument";

    ui.AnswerMsgBox(ui::AnswerOK);
    view.fail->click();  // nothing escapes into Qt
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "11 - Division by zero");

    // The form goes first, as an unloaded form does before its widget is deleted.
    form.reset();
    EXPECT_FALSE(view.FormAlive());
    view.ok->click();
    emit view.box->activated(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
