// Sessions on the screen: a file with an empty ration never shows the previous session's, and a name
// pasted with a tab and a line break is refused, so the saved session reads back whole.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "onscreen_program.h"
#include "platform/text.h"

namespace {

class SessionsOnScreen : public OnScreen {
protected:
    // File, Open, Session through the toolbar, the file dialog answered with `path`.
    void OpenSessionFile(const QString& path) {
        ui.AnswerFile(path.toStdString(), 1);
        QWidget* button = onscreen::ButtonWidget(window, "open");
        onscreen::ClickAndChoose(button, button->rect().center(), 1, "Session");
    }

    static std::vector<std::string> RationNames() {
        std::vector<std::string> names;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) names.push_back(g::RationBank.Feeds(i).Name);
        return names;
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(SessionsOnScreen, ASessionFileWithAnEmptyRationShowsNoRationOfThePreviousSession) {
    OpenSession();
    ASSERT_GT(g::RationBank.NumberFeeds, 0) << "the first session has no ration";
    // The fixture up to its mixes, then a ration of no feeds.
    QFile whole(QString(KESTROVA_DOCUMENT_FIXTURES) + "Session.ssn");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray text = whole.readAll();
    const qsizetype cut = text.indexOf("[Mixes]");
    ASSERT_GT(cut, 0);
    const QString path = folder.filePath("Cut.ssn");
    QFile part(path);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(text.left(cut) + "[Ration]\r\n0\r\n\r\n");
    part.close();

    OpenSessionFile(path);
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::CurrentSession.Name == "Cut"; })) << g::CurrentSession.Name;
    onscreen::Shot("empty-ration-session-open");
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    ASSERT_NE(form, nullptr);
    const Grid& grid = *form->MainGrid();
    EXPECT_EQ(grid.TextMatrix(grid.FixedRows(), 1), "") << "a feed of the previous session is shown";
}

TEST_F(SessionsOnScreen, ANamePastedWithATabAndALineBreakIsRefusedAndTheSavedSessionReadsBack) {
    // A session of no mixes: saving it asks no check-list.
    OpenSession("Session305B.ssn");
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), form->MainGrid());
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> before = RationNames();
    ASSERT_FALSE(before.empty());

    QGuiApplication::clipboard()->setText("Corn silage\t20\r\nGARBAGE");
    ui.AnswerMsgBox(1);
    const int row = grid->Model().FixedRows();
    onscreen::Click(grid, CellCentre(grid, row, 1));
    onscreen::Key("F2");
    onscreen::Key("ctrl+a");
    onscreen::Key("ctrl+v");
    onscreen::Key("Return");
    ASSERT_TRUE(onscreen::WaitFor([&] {
        return std::any_of(ui.Log.begin(), ui.Log.end(), [](const auto& asked) { return asked.Title == "Feed Name"; });
    })) << "the pasted name was not refused";
    onscreen::Shot("pasted-name-refused");
    onscreen::Key("Escape");
    EXPECT_EQ(RationNames(), before);

    const QString saved = folder.filePath("Pasted.ssn");
    ui.AnswerFile(saved.toStdString(), 1);
    onscreen::ChooseFromMenuBar(window, {"File", "Save As", "Session"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return QFile::exists(saved); })) << "the session was not saved";
    ASSERT_TRUE(onscreen::CaughtUp());

    OpenSessionFile(saved);
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::CurrentSession.Name == "Pasted"; })) << g::CurrentSession.Name;
    onscreen::Shot("saved-session-reopened");
    EXPECT_EQ(RationNames(), before);
    for (const std::string& name : RationNames()) EXPECT_FALSE(HasControlCharacters(name)) << name;
}
