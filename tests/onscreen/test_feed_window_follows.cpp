// The feed window beside the ration on the screen stays on the feed it shows through a sort by the
// ration's "Feed" heading, the ration's frame goes with that feed, and a click on its new row
// leaves both there: a CP typed then reaches it, and only it, in the file Save As writes. With the
// session fixture of the document tests (corn silage, soybean meal 48 and the premix).
#include <QTabBar>
#include <QTemporaryDir>

#include "feeds/feed_form.h"
#include "feeds/qt/feed_window.h"
#include "inputs/ration_form.h"
#include "onscreen_program.h"
#include "platform/text.h"
#include "saved_feeds.h"

namespace {

constexpr const char* kSilage = "Corn silage";
constexpr const char* kSoybean = "Soybean  meal 48";
constexpr const char* kPremix = "Premix";

float CpOf(const FeedBank& ration, const std::string& name) {
    for (int i = 1; i <= ration.NumberFeeds; ++i)
        if (TrimBlanks(ration.Feeds(i).Name) == name) return ration.Values(i).CP;
    ADD_FAILURE() << "no " << name;
    return -1;
}

}  // namespace

// Whether the CP is typed, and left open, before the two clicks on the heading, or after them.
class FeedWindowFollowsOnScreen : public OnScreen, public ::testing::WithParamInterface<bool> {
protected:
    RationForm* Ration() const { return g::Forms.Find<RationForm>(winkey::kRation); }
    GridView* RationGrid() const { return ViewOfGrid(Shown(winkey::kRation), &Ration()->vsgRation[0]); }
    FeedForm* Feed() const { return g::Forms.Find<FeedForm>(winkey::kFeed); }
    FeedWindowView* FeedView() const { return dynamic_cast<FeedWindowView*>(Shown(winkey::kFeed)); }
    std::string ShownName() const { return Feed() ? TrimBlanks(Feed()->WorkHeader.Name) : ""; }

    void ClickProteinTab() {
        QTabBar* tabs = FeedView()->Tabs();
        int at = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == "protein") at = i;
        ASSERT_GE(at, 0);
        onscreen::Click(tabs, tabs->tabRect(at).center());
        ASSERT_TRUE(onscreen::WaitFor([&] { return Feed()->CurrentTabKey == "protein"; }));
    }
    // 9.99 typed over the CP, % of dry matter.
    void TypeCp() {
        GridView* tab = FeedView()->TabGrid();
        onscreen::Click(tab, CellCentre(tab, 1, 1));
        onscreen::Type("9.99");
        ASSERT_TRUE(onscreen::WaitFor([&] {
            return tab->Model().IsEditing() && tab->Model().EditText() == "9.99";
        })) << "the CP is not being typed";
    }

    QTemporaryDir folder;
};

TEST_P(FeedWindowFollowsOnScreen, ASortByTheRationsHeadingLeavesTheFeedWindowOnItsFeed) {
    const bool typedBefore = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    GridView* ration = RationGrid();
    ASSERT_NE(ration, nullptr);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), kSilage);
    const float soybeanCp = CpOf(g::RationBank, kSoybean), premixCp = CpOf(g::RationBank, kPremix);
    ASSERT_NE(CpOf(g::RationBank, kSilage), 9.99f);

    // The corn silage's name clicked, then the Feed view.
    onscreen::Click(ration, CellCentre(ration, 1, 1));
    ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr) << "no feed window";
    ASSERT_EQ(ShownName(), kSilage);
    ASSERT_NO_FATAL_FAILURE(ClickProteinTab());
    if (typedBefore) {
        ASSERT_NO_FATAL_FAILURE(TypeCp());
    }
    onscreen::Shot("1-corn-silage");

    // The "Feed" heading clicked twice: soybean meal, premix, corn silage.
    onscreen::Click(ration, CellCentre(ration, 0, 1));
    ASSERT_TRUE(onscreen::WaitFor([] { return TrimBlanks(g::RationBank.Feeds(1).Name) == kSilage; }));
    onscreen::Click(ration, CellCentre(ration, 0, 1));
    ASSERT_TRUE(onscreen::WaitFor([] { return TrimBlanks(g::RationBank.Feeds(1).Name) == kSoybean; }))
        << "the ration was not sorted";
    ASSERT_TRUE(onscreen::CaughtUp());
    onscreen::Shot("2-sorted");
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), kSilage);
    EXPECT_EQ(ShownName(), kSilage) << "the feed window went to another feed";
    EXPECT_EQ(ration->Model().Row(), 3) << "the frame stayed behind";

    // A click on the corn silage's name in its new row.
    onscreen::Click(ration, CellCentre(ration, 3, 1));
    ASSERT_TRUE(onscreen::CaughtUp());
    EXPECT_EQ(ration->Model().Row(), 3);
    EXPECT_EQ(ShownName(), kSilage) << "the feed window is not on the feed framed";
    if (!typedBefore) {
        ASSERT_NO_FATAL_FAILURE(TypeCp());
    }
    // Enter where the editor is still open.
    if (FeedView()->TabGrid()->Model().IsEditing()) onscreen::Key("Return");
    ASSERT_TRUE(onscreen::WaitFor([] { return CpOf(g::RationBank, kSilage) == 9.99f; }))
        << "the CP was not taken";
    onscreen::Shot("3-cp-typed");

    // OK, No to the offer of the CP to same-named feeds, if one comes.
    ASSERT_NO_FATAL_FAILURE(ThroughTheBoxes([&] { onscreen::Click(FeedView()->OkButton()); },
                                            [](QMessageBox& box) { box.button(QMessageBox::No)->click(); },
                                            [&] { return Feed() == nullptr; }));
    const std::string path = folder.filePath("Sorted.ssn").toStdString();
    ASSERT_NO_FATAL_FAILURE(SaveSessionAs(path));
    const FeedBank saved = fixtures::SavedFeeds(path, "[Ration]", "RA");
    EXPECT_FLOAT_EQ(CpOf(saved, kSilage), 9.99f);
    EXPECT_FLOAT_EQ(CpOf(saved, kSoybean), soybeanCp);
    EXPECT_FLOAT_EQ(CpOf(saved, kPremix), premixCp);
}

INSTANTIATE_TEST_SUITE_P(CpTypedAfterOrBefore, FeedWindowFollowsOnScreen, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "CpOpenAtTheHeadingsClick"
                                                           : "CpTypedAfterTheClickOnItsRow");
                         });
