// The error path: the guard that shows a run-time error titled with its stage and goes on, and the
// UI services that refuse every box while none are installed.
#include <functional>
#include <stdexcept>

#include "platform/bounded_array.h"
#include "platform/showing_errors.h"
#include "scripted_ui_fixture.h"

namespace {

TEST_F(ScriptedUITest, ShowingErrorsShowsNumberAndDescriptionUnderItsStageAndGoesOn) {
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);
    int reached = 0;

    EXPECT_FALSE(ShowingErrors("DoCalc Error", [&] {
        BoundedArray<int> none;
        none(3) = 1;
        reached = 1;
    }));
    EXPECT_TRUE(ShowingErrors("DoCalc Error", [&] { reached = 2; }));
    EXPECT_FALSE(ShowingErrors(
        "", ui::MsgOKOnly, [] { throw RunTimeError(errFileNotFound, "File not found: /data/herd.ssn"); }));

    EXPECT_EQ(reached, 2);
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[0].Prompt, "9 - Subscript out of range");
    EXPECT_EQ(ui.Log[0].Title, "DoCalc Error");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    EXPECT_EQ(ui.Log[1].Prompt, "53 - File not found: /data/herd.ssn");
    EXPECT_EQ(ui.Log[1].Title, "");
    EXPECT_EQ(ui.Log[1].Style, ui::MsgOKOnly);
    // What is not a run-time error is a fault of the program, not the guard's to show.
    EXPECT_THROW(ShowingErrors("DoCalc Error", [] { throw std::logic_error("broken"); }), std::logic_error);
}

TEST(DefaultUIServices, RefuseEveryBoxWithErrorNinetyOneNamingIt) {
    ui::SetUI(nullptr);
    uint32_t color = 0;
    ui::FontChoice font;
    ui::FileDialogRequest request;
    request.Title = "Open Session";
    const std::vector<std::pair<std::string, std::function<void()>>> boxes = {
        {"message box \"Save the session?\"", [] { ui::UI().MsgBox("Save the session?", ui::MsgYesNo); }},
        {"input box \"Name of the mix\"", [] { ui::UI().InputBox("Name of the mix"); }},
        {"open dialog \"Open Session\"", [&] { ui::UI().GetOpenFileName(request); }},
        {"save dialog \"Open Session\"", [&] { ui::UI().ShowSave(request); }},
        {"colour dialog", [&] { ui::UI().ShowColor(color); }},
        {"font dialog", [&] { ui::UI().ShowFont(font); }},
        {"folder dialog \"Feedbanks\"", [] { ui::UI().BrowseForFolder("Feedbanks", "/tmp"); }},
    };
    for (const auto& [box, show] : boxes) {
        try {
            show();
            ADD_FAILURE() << box << " was answered";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number, errObjectNotSet) << box;
            EXPECT_NE(error.Description.find(box), std::string::npos) << error.Description;
        }
    }
}

}  // namespace
