// A value typed in the ration window and not yet entered belongs to its feed on the screen too: a
// real click on the feed tables' "Feed" heading, or on the toolbar's Delete over the row being
// edited, takes it into that feed first, and the session's file says so. With the session fixture
// of the document tests (corn silage, soybean meal 48 and the premix).
#include <QTemporaryDir>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "inputs/ration_form.h"
#include "model/ration_amounts.h"
#include "onscreen_program.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"
#include "saved_feeds.h"

namespace {

constexpr const char* kCornSilage = "Corn silage";
constexpr const char* kSoybean = "Soybean  meal 48";
constexpr const char* kPremix = "Premix";

// The ration's feeds as the session's file holds them, read with the program's own row reader.
FeedBank SavedRationOf(const std::string& path) {
    return fixtures::SavedFeeds(path, "[Ration]", "RA");
}

// The amount of the feed of that name, -1 when the list holds none.
float SavedAmountOf(const FeedBank& ration, const std::string& name) {
    for (int i = 1; i <= ration.NumberFeeds; ++i)
        if (TrimBlanks(ration.Feeds(i).Name) == name) return ration.Values(i).WeightFed;
    return -1;
}

}  // namespace

class ValuesOnScreen : public OnScreen {
protected:
    RationForm* Ration() const { return g::Forms.Find<RationForm>(winkey::kRation); }
    GridView* RationGrid() const { return ViewOfGrid(Shown(winkey::kRation), &Ration()->vsgRation[0]); }

    // The soybean meal's amount clicked in the ration window and 33.25 typed over it, no Enter.
    void TypeOverTheSoybeanAmount() {
        ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(2).Name), kSoybean);
        ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), kPremix);
        typedKg = StoredRationAmount(33.25f, g::RationBank.Values(2).DryMatter, g::CurrentSession);
        cornSilageKg = g::RationBank.Values(1).WeightFed;
        GridView* ration = RationGrid();
        ASSERT_NE(ration, nullptr);
        onscreen::Click(ration, CellCentre(ration, 2, 2));
        onscreen::Type("33.25");
        const Grid& grid = ration->Model();
        ASSERT_TRUE(onscreen::WaitFor([&] { return grid.IsEditing() && grid.EditText() == "33.25"; }))
            << "the amount is not being typed";
        ASSERT_EQ(grid.EditRow(), 2);
        onscreen::Shot("1-amount-typed");
    }

    // File, Save As, Session into a new file; the ration the file then holds.
    FeedBank SaveSessionAs() {
        const std::string path = folder.filePath("Typed.ssn").toStdString();
        OnScreen::SaveSessionAs(path);
        return SavedRationOf(path);
    }

    QTemporaryDir folder;
    float typedKg = 0, cornSilageKg = 0;
};

// View, Feed Tables on the ration; then a click on their "Feed" heading sorts the ration by name:
// the soybean meal has the amount typed, the premix keeps its .125, before and after the tables' OK
// and in the file.
TEST_F(ValuesOnScreen, AnAmountTypedThenAClickOnTheFeedTablesHeadingGoesToItsFeed) {
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    ASSERT_NE(OpenView("dict", winkey::kTables), nullptr) << "no feed tables";
    ASSERT_NO_FATAL_FAILURE(TypeOverTheSoybeanAmount());
    auto* tables = dynamic_cast<TablesWindowView*>(Shown(winkey::kTables));
    ASSERT_NE(tables, nullptr);
    GridView* table = tables->TableGrid();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Model().TextMatrix(0, 1), "Feed");

    onscreen::Click(table, CellCentre(table, 0, 1));
    ASSERT_TRUE(onscreen::WaitFor([] { return TrimBlanks(g::RationBank.Feeds(2).Name) == kPremix; }))
        << "the ration was not sorted by name";
    onscreen::Settle();
    onscreen::Shot("2-sorted");
    EXPECT_FALSE(RationGrid()->Model().IsEditing()) << "the editor stayed open";
    EXPECT_FLOAT_EQ(SavedAmountOf(g::RationBank, kSoybean), typedKg);
    EXPECT_FLOAT_EQ(SavedAmountOf(g::RationBank, kPremix), 0.125f) << "the premix took the amount typed";
    const float premixShown = ShownRationAmount(0.125f, g::RationBank.Values(2).DryMatter, g::CurrentSession);
    EXPECT_EQ(RationGrid()->Model().TextMatrix(2, 2), FormatNumber(premixShown, Ration()->AmountFormat))
        << "the premix's row shows another amount";

    onscreen::Click(tables->Button(0));
    ASSERT_TRUE(onscreen::WaitFor([] {
        const auto* shown = dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables));
        return shown && shown->PassViewKey() == TablesForm::kReports;
    })) << "the tables' OK did not hand the pane back";
    const FeedBank saved = SaveSessionAs();
    EXPECT_FLOAT_EQ(SavedAmountOf(saved, kSoybean), typedKg);
    EXPECT_FLOAT_EQ(SavedAmountOf(saved, kPremix), 0.125f);
    EXPECT_FLOAT_EQ(SavedAmountOf(saved, kCornSilage), cornSilageKg);
}

// The toolbar's Delete with the soybean meal's row being edited, then Return: the soybean meal goes
// with what was typed for it, and the premix keeps its .125, in the file too.
TEST_F(ValuesOnScreen, TheToolbarsDeleteOnTheRowBeingEditedTakesTheValueAwayWithItsFeed) {
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    ASSERT_NO_FATAL_FAILURE(TypeOverTheSoybeanAmount());
    onscreen::Click(onscreen::ButtonWidget(window, "delete"));
    ASSERT_TRUE(onscreen::WaitFor([] { return g::RationBank.NumberFeeds == 2; }))
        << "the Delete took no feed";
    onscreen::Key("Return");
    onscreen::Settle();
    onscreen::Shot("2-deleted");
    EXPECT_FALSE(RationGrid()->Model().IsEditing()) << "the editor stayed open";
    EXPECT_FLOAT_EQ(SavedAmountOf(g::RationBank, kSoybean), -1) << "the soybean meal is still there";
    EXPECT_FLOAT_EQ(SavedAmountOf(g::RationBank, kPremix), 0.125f) << "the premix took the amount typed";

    const FeedBank saved = SaveSessionAs();
    EXPECT_EQ(saved.NumberFeeds, 2);
    EXPECT_FLOAT_EQ(SavedAmountOf(saved, kSoybean), -1);
    EXPECT_FLOAT_EQ(SavedAmountOf(saved, kPremix), 0.125f);
    EXPECT_FLOAT_EQ(SavedAmountOf(saved, kCornSilage), cornSilageKg);
}
