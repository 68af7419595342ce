#include <gtest/gtest.h>

#include "platform/ui_services.h"

namespace {

TEST(ScriptedUI, AnswersInOrderThenFallsBackToTheFirstButton) {
    ui::ScriptedUI scripted;
    ui::SetUI(&scripted);
    scripted.AnswerMsgBox(ui::vbNo);
    scripted.AnswerText("Heifers 2026");

    EXPECT_EQ(ui::UI().MsgBox("Save changes?", ui::vbYesNoCancel | ui::vbQuestion, "Close"), ui::vbNo);
    EXPECT_EQ(ui::UI().InputBox("Name of the mix", "New mix"), "Heifers 2026");
    EXPECT_EQ(scripted.Unanswered, 0);

    EXPECT_EQ(ui::UI().MsgBox("Retry?", ui::vbRetryCancel), ui::vbRetry);
    EXPECT_EQ(ui::UI().MsgBox("Done."), ui::vbOK);
    EXPECT_EQ(ui::UI().GetOpenFileName({}), "");
    EXPECT_EQ(scripted.Unanswered, 3);

    ASSERT_EQ(scripted.Log.size(), 5u);
    EXPECT_EQ(scripted.Log[0].Kind, "msgbox");
    EXPECT_EQ(scripted.Log[0].Title, "Close");
    EXPECT_EQ(scripted.Log[0].Style, ui::vbYesNoCancel | ui::vbQuestion);
    EXPECT_EQ(scripted.Log[4].Kind, "open");
    ui::SetUI(nullptr);
}

}  // namespace
