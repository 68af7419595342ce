// The exit of a session that has not changed, after File, New, Mix: the mix, made with the pointer
// and the keys, is in no file, and the exit asks about it by its name; Cancel keeps the program
// with the mix and every pane.
#include <QInputDialog>
#include <QLineEdit>

#include "inputs/ration_form.h"
#include "onscreen_program.h"
#include "shell/ingredient_clipboard.h"

TEST_F(OnScreen, TheExitAsksAboutANewMixOfAnUnchangedSessionByItsName) {
    OpenSession();
    ASSERT_GE(g::RationBank.NumberFeeds, 2);
    ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);
    auto* ration = dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation));
    ASSERT_NE(ration, nullptr);
    GridView* rationGrid = ViewOfGrid(Shown(winkey::kRation), &ration->vsgRation[0]);
    ASSERT_NE(rationGrid, nullptr);

    // The ration's first two feeds chosen (a click, then Shift and a click) and copied with the
    // toolbar, before the mix's window covers the ration.
    onscreen::Click(rationGrid, CellCentre(rationGrid, 1, 1));
    onscreen::Xdo({"keydown", "shift"});
    onscreen::Click(rationGrid, CellCentre(rationGrid, 2, 1));
    onscreen::Xdo({"keyup", "shift"});
    onscreen::Click(onscreen::ButtonWidget(window, "copy"));
    ASSERT_EQ(g::DragBuffer.rfind("r0\t2", 0), 0u) << "Copy took not the two feeds: " << g::DragBuffer;

    // File, New, Mix: the name typed into its box, Enter.
    const int before = g::Feedbanks.UBound();
    {
        QtBoxes boxes(ui);
        bool named = false;
        onscreen::OnNextDialog<QInputDialog>(
            [&](QInputDialog& box) {
                QLineEdit* edit = box.findChild<QLineEdit*>();
                ASSERT_NE(edit, nullptr);
                onscreen::Activate(&box);
                onscreen::Click(edit);
                onscreen::Key("ctrl+a");
                onscreen::Type("MixZ");
                ASSERT_TRUE(onscreen::WaitFor([&] { return edit->text() == "MixZ"; }, 5000))
                    << "the name was not typed: " << edit->text().toStdString();
                onscreen::Shot("1-the-mix-named");
                onscreen::Key("Return");
                ASSERT_TRUE(onscreen::WaitFor([&] { return !box.isVisible(); })) << "Enter left the box";
            },
            named);
        onscreen::ChooseFromMenuBar(window, {"File", "New", "Mix"});
        ASSERT_TRUE(onscreen::WaitFor([&] { return named && Shown(winkey::kCopyFeed) != nullptr; }))
            << "no mix window";
    }
    ASSERT_EQ(g::Feedbanks.UBound(), before + 1);
    const int16_t z = static_cast<int16_t>(g::Feedbanks.UBound());
    ASSERT_EQ(g::Feedbanks(z).Name, "MixZ");
    auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(list, nullptr);
    GridView* mixGrid = ViewOfGrid(Shown(winkey::kCopyFeed), &list->vsgCopyFeed);
    ASSERT_NE(mixGrid, nullptr);

    // Pasted into the mix's first row.
    onscreen::Click(mixGrid, CellCentre(mixGrid, 1, 1));
    QWidget* paste = onscreen::ButtonWidget(window, "paste");
    ASSERT_TRUE(onscreen::WaitFor([&] { return paste->isEnabled(); })) << "Paste is not enabled in the mix";
    onscreen::Click(paste);
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Feedbanks(z).NumberFeeds == 2; }))
        << "the paste added no feeds";
    ASSERT_TRUE(onscreen::Painted());
    onscreen::Shot("2-the-mix-has-two-feeds");
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo) << "the mix alone leaves the session unchanged";

    // File, Exit: Yes, then the question that names the mix, answered Cancel.
    std::vector<std::string> asked;
    ASSERT_NO_FATAL_FAILURE(ThroughTheBoxes(
        [&] {
            onscreen::ChooseFromMenuBar(window, {"File", "Exit"});
        },
        [&](QMessageBox& box) {
            asked.push_back(box.text().toStdString());
            if (box.windowTitle() == "Exit Kestrova") {
                box.button(QMessageBox::Yes)->click();
                return;
            }
            onscreen::Shot("3-the-question-names-the-mix");
            ASSERT_NE(box.button(QMessageBox::Cancel), nullptr) << "the question cannot be cancelled";
            box.button(QMessageBox::Cancel)->click();
        },
        [&] { return asked.size() >= 2; }));
    onscreen::Shot("4-after-cancel");

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("MixZ"), std::string::npos) << "the question does not name the mix: " << asked[1];
    EXPECT_TRUE(window->isVisible()) << "the program ended";
    EXPECT_EQ(g::Feedbanks(z).Name, "MixZ");
    EXPECT_EQ(g::Feedbanks(z).NumberFeeds, 2);
    EXPECT_NE(Shown(winkey::kCopyFeed), nullptr) << "the mix window went";
    EXPECT_NE(Shown(winkey::kTables), nullptr) << "the right pane went";
}
