/*
 * Runs the dialog calls against answers queued beforehand, then checks what each call returned and
 * what was logged. The first test installs its scripted object through SetUI and takes it out
 * again itself, while the fixture's SetUp and TearDown frame the later dialog tests. Answers have
 * to be queued before the call that takes them, in the order of the calls. The filter parser is
 * tested apart, without a dialog.
 */
#include <gtest/gtest.h>

#include "platform/ui_services.h"

namespace {

TEST(ScriptedUI, AnswersInOrderThenFallsBackToTheFirstButton) {
    ui::ScriptedUI scripted;
    ui::SetUI(&scripted);
    scripted.AnswerMsgBox(ui::AnswerNo);
    scripted.AnswerText("Heifers 2026");

    EXPECT_EQ(ui::UI().MsgBox("Save changes?", ui::MsgYesNoCancel | ui::MsgQuestion, "Close"), ui::AnswerNo);
    EXPECT_EQ(ui::UI().InputBox("Name of the mix", "New mix"), "Heifers 2026");
    EXPECT_EQ(scripted.Unanswered, 0);

    // The queue is empty from here on: each box returns the first button of its style, the file
    // dialog returns an empty name, and all three calls raise Unanswered.
    EXPECT_EQ(ui::UI().MsgBox("Retry?", ui::MsgRetryCancel), ui::AnswerRetry);
    EXPECT_EQ(ui::UI().MsgBox("Done."), ui::AnswerOK);
    EXPECT_EQ(ui::UI().GetOpenFileName({}), "");
    EXPECT_EQ(scripted.Unanswered, 3);

    ASSERT_EQ(scripted.Log.size(), 5u);
    EXPECT_EQ(scripted.Log[0].Kind, "msgbox");
    EXPECT_EQ(scripted.Log[0].Title, "Close");
    EXPECT_EQ(scripted.Log[0].Style, ui::MsgYesNoCancel | ui::MsgQuestion);
    EXPECT_EQ(scripted.Log[4].Kind, "open");
    // SetUI holds the address of a local object, so it must be replaced before that object goes
    // out of scope.
    ui::SetUI(nullptr);
}

}  // namespace

#include <gtest/gtest-spi.h>

#include "scripted_ui_fixture.h"

namespace {

// The fixture's own set-up and tear-down, run by hand around what a test got wrong.
class MisscriptedTest : public ScriptedUITest {
public:
    // TestBody is pure virtual in the base class; the empty body lets the class be constructed by
    // hand.
    void TestBody() override {}
    void ShowAnUnexpectedBox() {
        SetUp();
        ui::UI().MsgBox("Delete the feed?", ui::MsgYesNo, "Delete");
        TearDown();
    }
    void LeaveAnAnswerUnused() {
        SetUp();
        ui.AnswerMsgBox(ui::AnswerYes);
        TearDown();
    }
};

TEST(ScriptedUIFixture, ABoxNotExpectedAndAnAnswerNeverAskedForEachFailTheTest) {
    // The macro catches the failure raised inside its statement and passes only if there is
    // exactly one, non-fatal, whose message contains the given text.
    EXPECT_NONFATAL_FAILURE(MisscriptedTest().ShowAnUnexpectedBox(), "did not expect: \"Delete the feed?\"");
    EXPECT_NONFATAL_FAILURE(MisscriptedTest().LeaveAnAnswerUnused(), "answers scripted but never asked for");
}

TEST_F(ScriptedUITest, DialogsTakeTheirScriptedAnswersAndCancelIsAnOutcome) {
    ui.AnswerFile("/home/user/herd.ssn", 2);
    // An empty text is a scripted cancel: GetOpenFileName takes it and returns an empty name, yet
    // Unanswered stays 0, unlike a call with nothing queued.
    ui.AnswerText("");
    ui.AnswerColor(0x00FF8000u);
    ui.AnswerColor(std::nullopt);
    ui.AnswerFont(ui::FontChoice{"Serif", 11.5f, true, false});
    ui.AnswerText("/srv/feeds");

    ui::FileDialogRequest save;
    save.Title = "Save As";
    save.Filter = "Session Files (*.ssn)|*.ssn";
    save.OverwritePrompt = true;
    const ui::FileDialogResult saved = ui::UI().ShowSave(save);
    EXPECT_FALSE(saved.Cancelled);
    EXPECT_EQ(saved.FileName, "/home/user/herd.ssn");
    EXPECT_EQ(saved.FileTitle, "herd.ssn");
    // The index comes back as scripted, although the filter above has only one pair.
    EXPECT_EQ(saved.FilterIndex, 2);
    EXPECT_EQ(ui::UI().GetOpenFileName({}), "");  // cancelled

    uint32_t color = 0x123456;
    EXPECT_TRUE(ui::UI().ShowColor(color));
    EXPECT_EQ(color, 0x00FF8000u);
    EXPECT_FALSE(ui::UI().ShowColor(color));
    EXPECT_EQ(color, 0x00FF8000u);  // a cancel leaves it

    ui::FontChoice font{"Sans", 10, false, false};
    EXPECT_TRUE(ui::UI().ShowFont(font));
    EXPECT_EQ(font, (ui::FontChoice{"Serif", 11.5f, true, false}));
    EXPECT_EQ(ui::UI().BrowseForFolder("Feedbanks", "/tmp"), "/srv/feeds");

    ASSERT_EQ(ui.Log.size(), 6u);
    EXPECT_EQ(ui.Log[0].Kind, "save");
    EXPECT_EQ(ui.Log[0].Title, "Save As");
    EXPECT_EQ(ui.Log[5].Kind, "folder");
    EXPECT_EQ(ui.Log[5].Default, "/tmp");
    EXPECT_EQ(ui.Unanswered, 0);
}

TEST(FileFilter, SplitsDescriptionsAndPatterns) {
    // Five pieces make two pairs; the fifth has no pattern and is dropped. Patterns split at the
    // semicolon, and the blank after it is trimmed.
    const auto f = ui::ParseFileFilter("Document File (*.RTF)|*.rtf|Pictures|*.bmp; *.png|Dangling");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].first, "Document File (*.RTF)");
    EXPECT_EQ(f[0].second, (std::vector<std::string>{"*.rtf"}));
    EXPECT_EQ(f[1].second, (std::vector<std::string>{"*.bmp", "*.png"}));
    EXPECT_TRUE(ui::ParseFileFilter("").empty());
}

}  // namespace
