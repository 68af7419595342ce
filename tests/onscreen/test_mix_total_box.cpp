// A mix's total box that the focus only passes through changes no amount: the mix fixture of the
// document tests (22.5 and 2.25 kg) opened, a name typed over its first feed's name or a click in
// the total box, then the toolbar's Delete, and the mix saved: the feed left is written with the
// 2.25 it had.
#include <QFile>
#include <QTemporaryDir>

#include "documents/doc_stream.h"
#include "feeds/qt/copy_feed_window.h"
#include "onscreen_program.h"
#include "platform/text.h"

namespace {

std::vector<std::string> LinesOfFile(const std::string& path) {
    g::DocStream.OpenForReading(path);
    std::vector<std::string> lines;
    while (!g::DocStream.AtEndOfStream()) lines.push_back(g::DocStream.ReadLine());
    g::DocStream.Close();
    return lines;
}

}  // namespace

class MixTotalOnScreen : public OnScreen {
protected:
    CopyFeedForm* List() const { return g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed); }
    GridView* ListGrid() const {
        return List() ? ViewOfGrid(Shown(winkey::kCopyFeed), &List()->vsgCopyFeed) : nullptr;
    }

    // File, Open, Mix through the toolbar's Open button: a copy of the Forages fixture.
    void OpenForages() {
        path = OpenCopyOfFixture(folder, "Forages.mix", "Mix");
        ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kCopyFeed) != nullptr; }))
            << "no mix window after Open, Mix";
        k = List()->PassFBIndx();
        ASSERT_EQ(g::Feedbanks(k).Name, "Forages");
        ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 2);
        ASSERT_EQ(g::Feedbanks(k).Values(1).WeightFed, 22.5f);
        ASSERT_EQ(g::Feedbanks(k).Values(2).WeightFed, 2.25f);
        ASSERT_TRUE(onscreen::Painted());
    }

    QTemporaryDir folder;
    std::string path;
    int16_t k = 0;
};

// Before the toolbar's Delete on the first feed: a name typed over its name, no Enter; or a click
// in the total box, nothing typed there, and a click back on the first feed's name.
class ATotalBoxPassedThrough : public MixTotalOnScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(ATotalBoxPassedThrough, ThenTheToolbarsDeleteLeavesTheOtherAmountAsItWas) {
    const bool nameTyped = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    ASSERT_NO_FATAL_FAILURE(OpenForages());
    GridView* list = ListGrid();
    ASSERT_NE(list, nullptr);
    const Grid& grid = list->Model();
    auto* view = dynamic_cast<CopyFeedWindowView*>(Shown(winkey::kCopyFeed));
    ASSERT_NE(view, nullptr);

    const std::string total = List()->TotalText;
    if (!nameTyped) {
        onscreen::Click(view->TotalBox());
        ASSERT_TRUE(onscreen::WaitFor([&] { return view->TotalBox()->hasFocus(); }))
            << "the box has no focus";
    }
    onscreen::Click(list, CellCentre(list, 1, 1));
    if (nameTyped) {
        onscreen::Type("Maize");
        ASSERT_TRUE(onscreen::WaitFor([&] { return grid.IsEditing() && grid.EditText() == "Maize"; }))
            << "the name is not being typed";
    }
    ASSERT_TRUE(onscreen::CaughtUp());
    onscreen::Shot("1-before-the-delete");
    EXPECT_EQ(view->TotalBox()->text().toStdString(), total);
    EXPECT_EQ(g::Feedbanks(k).Values(1).WeightFed, 22.5f) << "an amount changed before the Delete";
    EXPECT_EQ(g::Feedbanks(k).Values(2).WeightFed, 2.25f) << "an amount changed before the Delete";
    onscreen::Click(onscreen::ButtonWidget(window, "delete"));
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Feedbanks(k).NumberFeeds == 1; }))
        << "the Delete took no feed";
    ASSERT_TRUE(onscreen::CaughtUp());
    onscreen::Shot("2-deleted");
    EXPECT_EQ(g::Feedbanks(k).Values(1).WeightFed, 2.25f) << "the amount left changed";

    // File, Save As, Mix, Forages: the feed left holds 2.25 in the file.
    const std::string saved = folder.filePath("Saved.mix").toStdString();
    ui.AnswerFile(saved, 1);
    onscreen::ChooseFromMenuBar(window, {"File", "Save As", "Mix", "Forages"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return QFile::exists(QString::fromStdString(saved)); }))
        << "the mix was not saved";
    ASSERT_TRUE(onscreen::CaughtUp());
    bool written = false;
    for (const std::string& line : LinesOfFile(saved)) {
        EXPECT_NE(line.rfind(" 2.250", 0), 0u) << line.substr(0, 20);
        written |= line.rfind(" 2.25 ", 0) == 0;
    }
    EXPECT_TRUE(written) << "no feed of 2.25 in the file";
}

INSTANTIATE_TEST_SUITE_P(NameOrBox, ATotalBoxPassedThrough, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "NameTyped" : "BoxClicked");
});
