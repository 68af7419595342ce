// Message boxes as the window manager frames them: the Qt boxes themselves (not the test's script),
// each wide enough that its frame shows its whole title, the optimiser's outcome box first among
// them, and a help window beside a box that waits, taking the mouse and the keys; pictured for a look.
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "model/model_runs.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"
#include "platform/qt/help_browser.h"

namespace {

// What a message box showed: its title, the width of its frame and the room its title needs there.
struct FramedBox {
    std::string title;
    int frameWidth = 0;
    int titleNeeds = 0;
};

// Looks at the next Qt message box once the window manager has framed it, takes a picture of the
// screen and clicks its first button. The frame's title bar holds the title beside the window's
// icon and its iconify, maximise and close buttons, each about as wide as the bar is high; the
// title is measured in a bold face of the box's font, as title bars show it.
class MessageBoxLook {
public:
    explicit MessageBoxLook(std::string picture) : picture_(std::move(picture)) {
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Tick(); });
        poll_.start();
    }
    bool Done() const { return done_ && !QApplication::activeModalWidget(); }
    const FramedBox& Seen() const { return seen_; }

private:
    void Tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || looking_) return;
        looking_ = true;
        poll_.stop();
        // The frame as the window manager tells it.
        QMargins frame;
        EXPECT_TRUE(onscreen::WaitFor([&] { return (frame = displaywait::FrameExtents(box)).top() > 0; }))
            << "the window manager did not frame the box";
        onscreen::Shot(picture_);
        QFont bold = box->font();
        bold.setBold(true);
        const int bar = frame.top();
        seen_ = {box->windowTitle().toStdString(), box->width() + frame.left() + frame.right(),
                 QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * bar};
        onscreen::Click(box->buttons().front());
        done_ = true;
    }

    std::string picture_;
    QTimer poll_;
    bool looking_ = false;
    bool done_ = false;
    FramedBox seen_;
};

TEST_F(OnScreen, TheOptimisersOutcomeBoxShowsItsWholeTitle) {
    NewSession();
    QPushButton* ok = OpenOptimiserOnTheLactatingRation();
    ASSERT_NE(ok, nullptr);

    QtBoxes boxes(ui);
    MessageBoxLook look("outcome");
    onscreen::Click(ok);
    ASSERT_TRUE(onscreen::WaitFor([&] { return look.Done(); })) << "no outcome box";
    EXPECT_EQ(look.Seen().title, "Calculation finished successfully.");
    EXPECT_GE(look.Seen().frameWidth, look.Seen().titleNeeds);
}

// Any box: a long title over a short text, and a text longer than its title (which keeps the width
// its text gives it).
TEST_F(OnScreen, AMessageBoxIsWideEnoughForItsTitle) {
    const struct {
        const char* picture;
        std::string title, prompt;
    } cases[] = {
        {"infeasible", "Infeasible Constraints", "CP"},
        {"long-title", "The ration could not be saved because the folder it was to be written to is read-only",
         "Saved nowhere."},
        {"long-text", "Note", std::string(120, 'x')},
    };
    QtBoxes boxes(ui);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        MessageBoxLook look(c.picture);
        boxes.Qt().MsgBox(c.prompt, ui::MsgOKOnly | ui::MsgInformation, c.title);
        ASSERT_TRUE(onscreen::WaitFor([&] { return look.Done(); })) << "the box did not show";
        EXPECT_EQ(look.Seen().title, c.title);
        EXPECT_GE(look.Seen().frameWidth, look.Seen().titleNeeds);
    }
}

// File, Open, Feedbank of a file from before the fat model: the "Needs Updating" question waits with
// the help on updating beside it. The help window takes a click and typed keys, its Return searches
// there rather than answering the question, and the question still waits for its own answer.
TEST_F(OnScreen, AHelpWindowOverAWaitingBoxTakesTheMouseAndTheKeys) {
    NewSession();
    QtHelpViewer shown;
    SetHelp(&shown);
    struct HelpBack {
        HelpViewer& recording;
        ~HelpBack() { SetHelp(&recording); }
    } helpBack{help};
    QtBoxes boxes(ui);
    ui.AnswerFile(std::string(KESTROVA_DOCUMENT_FIXTURES) + "Old.fdb", 1);
    const int feedbanks = g::Feedbanks.UBound();

    bool looked = false, finished = false, waitedOn = false, hidesNothing = false;
    QString contentsTitle, typed, found;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Once the question is answered, whatever else comes to wait is closed: a failed step must not
        // leave the test waiting.
        if (finished) {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
            return;
        }
        if (!box || looked || box->windowTitle() != "Needs Updating") return;
        looked = true;
        QPointer<QMessageBox> question(box);
        struct Answer {
            QPointer<QMessageBox>& question;
            bool& finished;
            ~Answer() {
                finished = true;
                if (question && question->isVisible()) onscreen::Click(question->button(QMessageBox::Cancel));
            }
        } answer{question, finished};
        QPointer<HelpWindow> page = shown.Window("proc");
        ASSERT_NE(page, nullptr) << "no help beside the question";
        // The help comes over the question once the question is on the screen: its button and search
        // field are what shows where they stand.
        QPushButton* contents = nullptr;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->text().remove('&') == "Contents") contents = button;
        ASSERT_NE(contents, nullptr);
        const auto onTop = [](QWidget* control) {
            return QApplication::widgetAt(control->mapToGlobal(control->rect().center())) == control;
        };
        ASSERT_TRUE(onscreen::WaitFor([&] {
            return question->windowHandle()->isExposed() && onTop(contents) && onTop(page->SearchField());
        })) << "the help does not show over the other windows";
        hidesNothing = !page->frameGeometry().intersects(question->frameGeometry());
        onscreen::Shot("1-question-with-its-help");
        // A click: the help's Contents button opens the contents.
        onscreen::Click(contents);
        contentsTitle = page->windowTitle();
        // Keys: a word typed into the search field, and Return.
        onscreen::Click(page->SearchField());
        onscreen::Type("fat");
        typed = page->SearchField()->text();
        onscreen::Key("Return");
        found = page->Browser()->toPlainText();
        onscreen::Shot("2-help-searched-over-the-question");
        waitedOn = question && question->isVisible() && QApplication::activeModalWidget() == question;
    });
    poll.start();
    onscreen::ChooseFromMenuBar(window, {"File", "Open", "Feedbank"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return finished && !QApplication::activeModalWidget(); },
                                  2 * onscreen::kPatienceMs))
        << "the question did not show, or something still waits";
    EXPECT_TRUE(looked);
    EXPECT_TRUE(hidesNothing) << "the help window hides part of the question";
    EXPECT_EQ(contentsTitle.toStdString(), "Kestrova Help") << "the help window took no click";
    EXPECT_EQ(typed.toStdString(), "fat") << "the help window took no keys";
    EXPECT_TRUE(found.contains("Pages with")) << "Return did not search in the help window";
    EXPECT_TRUE(waitedOn) << "the question was answered by what was meant for the help";
    // Cancel at the question: the file is not read.
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanks);
}

}  // namespace
