// UnMix on the screen acts on the feed chosen in the ration window, though the feed tables' No at
// the question the command brings puts their sort back and moves that feed to another row: the
// premix chosen is unmixed, and the file Save As writes holds its feeds. With the session fixture
// of the document tests (corn silage, soybean meal 48 and the premix of limestone and soybean meal).
#include <QPushButton>
#include <QTemporaryDir>

#include "inputs/ration_form.h"
#include "onscreen_program.h"
#include "platform/text.h"
#include "saved_feeds.h"
#include "tables/qt/tables_window.h"

namespace {

std::vector<std::string> TrimmedNamesOf(const FeedBank& set) {
    std::vector<std::string> names;
    for (int i = 1; i <= set.NumberFeeds; ++i) names.push_back(TrimBlanks(set.Feeds(i).Name));
    return names;
}

}  // namespace

class ChosenFeedsOnScreen : public OnScreen {
protected:
    RationForm* Ration() const { return g::Forms.Find<RationForm>(winkey::kRation); }
    GridView* RationGrid() const { return ViewOfGrid(Shown(winkey::kRation), &Ration()->vsgRation[0]); }
    QPushButton* DialogOk() const {
        QWidget* dialog = Shown(winkey::kDialog);
        if (!dialog) return nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove('&') == "OK") return button;
        return nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(ChosenFeedsOnScreen, UnmixAfterTheFeedTablesSortGoesBackUnmixesThePremixChosen) {
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    const std::vector<std::string> before = {"Corn silage", "Soybean  meal 48", "Premix"};
    ASSERT_EQ(TrimmedNamesOf(g::RationBank), before);

    // View, Feed Tables; a click on their "Feed" heading puts the premix second.
    ASSERT_NE(OpenView("dict", winkey::kTables), nullptr) << "no feed tables";
    auto* tables = dynamic_cast<TablesWindowView*>(Shown(winkey::kTables));
    ASSERT_NE(tables, nullptr);
    GridView* table = tables->TableGrid();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Model().TextMatrix(0, 1), "Feed");
    onscreen::Click(table, CellCentre(table, 0, 1));
    ASSERT_TRUE(onscreen::WaitFor([] { return TrimBlanks(g::RationBank.Feeds(2).Name) == "Premix"; }))
        << "the ration was not sorted by name";
    onscreen::Settle();

    // The premix's name clicked in the ration window.
    GridView* ration = RationGrid();
    ASSERT_NE(ration, nullptr);
    onscreen::Click(ration, CellCentre(ration, 2, 1));
    ASSERT_TRUE(onscreen::WaitFor([&] { return ration->Model().SelectedRowList() == std::vector<int>{2}; }))
        << "the premix is not chosen";
    onscreen::Shot("1-premix-chosen");

    // Action, UnMix Ingredients: No at the tables' question puts their sort back.
    ASSERT_NO_FATAL_FAILURE(ThroughTheBoxes([&] { onscreen::Click(onscreen::ButtonWidget(window, "unmix")); },
                                            [](QMessageBox& box) { box.button(QMessageBox::No)->click(); },
                                            [&] { return DialogOk() != nullptr; }));
    ASSERT_EQ(TrimmedNamesOf(g::RationBank), before) << "the sort did not go back";
    EXPECT_EQ(ration->Model().SelectedRowList(), std::vector<int>{3}) << "the choice stayed behind";
    onscreen::Shot("2-sort-back");

    onscreen::Click(DialogOk());
    const std::vector<std::string> unmixed = {"Corn silage", "Soybean  meal 48", "Limestone",
                                              "Soybean  meal 48"};
    EXPECT_TRUE(onscreen::WaitFor([&] { return TrimmedNamesOf(g::RationBank) == unmixed; }))
        << "the premix was not unmixed";
    ASSERT_TRUE(onscreen::CaughtUp());
    onscreen::Shot("3-unmixed");

    const std::string path = folder.filePath("Unmixed.ssn").toStdString();
    ASSERT_NO_FATAL_FAILURE(SaveSessionAs(path));
    EXPECT_EQ(TrimmedNamesOf(fixtures::SavedFeeds(path, "[Ration]", "RA")), unmixed);
}
