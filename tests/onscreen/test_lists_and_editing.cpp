// Drop-down lists in grid cells and editing in the grids, on the screen under a window manager:
// a list opens on a click and on the keyboard, stays open until a choice or Esc, and commits the
// choice; an edited cell keeps its row's name in view.
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>

#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "inputs/ration_form.h"
#include "platform/text.h"
#include "shell/ingredient_clipboard.h"
#include "onscreen_program.h"

namespace {

QComboBox* ListEditor(GridView* grid) {
    return grid ? grid->viewport()->findChild<QComboBox*>() : nullptr;
}

bool ListOpen(GridView* grid) {
    QComboBox* combo = ListEditor(grid);
    return combo && onscreen::OpenList(combo) != nullptr;
}

// Clicks the item of the open list with that text.
void ChooseFromList(GridView* grid, const QString& text) {
    QComboBox* combo = ListEditor(grid);
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QAbstractItemView* list = combo->view();
    const QRect item = list->visualRect(list->model()->index(index, 0));
    onscreen::Click(list->viewport(), item.center());
}

// The cell editor shows on the screen: its edges differ from its inside, so that it stands out
// even over an empty white cell.
void ExpectFramed(QWidget* editor) {
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    const QPoint at = editor->mapToGlobal(QPoint(0, 0));
    const QImage shot =
        editor->screen()->grabWindow(0, at.x(), at.y(), editor->width(), editor->height()).toImage();
    ASSERT_FALSE(shot.isNull());
    const int w = shot.width(), h = shot.height();
    const QRgb inside = shot.pixel(w * 3 / 4, h / 2);
    for (const auto& [edge, p] : {std::pair{"top", QPoint(w * 3 / 4, 0)}, std::pair{"bottom", QPoint(w * 3 / 4, h - 1)},
                                  std::pair{"right", QPoint(w - 1, h / 2)}})
        EXPECT_NE(shot.pixel(p), inside) << "the editor's " << edge << " edge does not show";
}

}  // namespace

class AnimalOnScreen : public OnScreen {
protected:
    void OpenAnimal() {
        NewSession();
        view = OpenView("animal", winkey::kAnimal);
        ASSERT_NE(view, nullptr);
        form = dynamic_cast<AnimalForm*>(g::Forms.Find(winkey::kAnimal));
        ASSERT_NE(form, nullptr);
        typeGrid = ViewOfGrid(view, &form->vsgAnimal[0]);
        ASSERT_NE(typeGrid, nullptr);
    }
    QWidget* view = nullptr;
    AnimalForm* form = nullptr;
    GridView* typeGrid = nullptr;
};

TEST_F(AnimalOnScreen, TheTypeListOpensOnAClickStaysOpenAndAHeiferIsChosenFromIt) {
    OpenAnimal();
    const QString heifer = QString::fromStdString(form->TypeTexts[0]);
    onscreen::Click(typeGrid, CellCentre(typeGrid, 1, 0));
    if (!ListOpen(typeGrid)) onscreen::Click(typeGrid, CellCentre(typeGrid, 1, 0));
    ASSERT_TRUE(onscreen::WaitFor([&] { return ListOpen(typeGrid); })) << "the Type list did not open";
    // Watched a while: the list must not close by itself.
    onscreen::Settle(600);
    onscreen::Shot("1-type-list-open");
    ASSERT_TRUE(ListOpen(typeGrid)) << "the Type list closed by itself";
    ChooseFromList(typeGrid, heifer);
    onscreen::Shot("2-heifer-chosen");
    EXPECT_EQ(g::Animal.AnimalType, 1);
    EXPECT_EQ(form->vsgAnimal[0].TextMatrix(1, 0), form->TypeTexts[0]);
    EXPECT_FALSE(ListOpen(typeGrid));
}

TEST_F(AnimalOnScreen, TheTypeListOpensOnTheKeyboardAndEscClosesItUnchanged) {
    OpenAnimal();
    const int type = g::Animal.AnimalType;
    for (const char* key : {"Return", "F2"}) {
        onscreen::Click(typeGrid, CellCentre(typeGrid, 1, 1));
        onscreen::Key("Left");
        onscreen::Key(key);
        ASSERT_TRUE(onscreen::WaitFor([&] { return ListOpen(typeGrid); })) << key << " opened no list";
        // Watched a while: the list must not close by itself.
        onscreen::Settle(500);
        EXPECT_TRUE(ListOpen(typeGrid)) << key << ": the list closed by itself";
        onscreen::Shot(std::string("list-by-") + key);
        onscreen::Key("Escape");
        onscreen::Key("Escape");
        EXPECT_TRUE(onscreen::WaitFor([&] { return !ListOpen(typeGrid); })) << "Esc left the list open";
        EXPECT_EQ(g::Animal.AnimalType, type);
    }
}

// Each frame's caption shows whole: its grid starts below the caption's text, and the frame is
// wide enough for it.
TEST_F(AnimalOnScreen, EveryFrameCaptionShowsWholeAboveItsGrid) {
    ASSERT_NO_FATAL_FAILURE(OpenAnimal());
    onscreen::Shot("animal-window");
    const QList<QGroupBox*> frames = view->findChildren<QGroupBox*>();
    ASSERT_EQ(frames.size(), 4);
    for (QGroupBox* frame : frames) {
        SCOPED_TRACE(frame->title().toStdString());
        const QFontMetrics metrics(frame->font());
        EXPECT_GE(frame->width(), metrics.horizontalAdvance(frame->title()));
        for (GridView* grid : frame->findChildren<GridView*>()) EXPECT_GE(grid->geometry().top(), metrics.height());
    }
}

TEST_F(OnScreen, TheHairCoatListOfTheEnvironmentStaysOpenUntilAChoice) {
    NewSession();
    QWidget* env = OpenView("env", winkey::kMisc);
    ASSERT_NE(env, nullptr);
    auto* form = dynamic_cast<MiscForm*>(g::Forms.Find(winkey::kMisc));
    ASSERT_NE(form, nullptr);
    GridView* grid = ViewOfGrid(env, &form->vsgMisc);
    ASSERT_NE(grid, nullptr);
    // The hair-coat row: the one whose value cell shows the drop-down picture.
    int row = -1;
    const Grid& model = form->vsgMisc;
    for (int r = model.FixedRows(); r < model.Rows() && row < 0; ++r)
        if (model.CellPicture(r, 1) == 29) row = r;
    ASSERT_GE(row, 0);
    onscreen::Click(grid, CellCentre(grid, row, 1));
    if (!ListOpen(grid)) onscreen::Click(grid, CellCentre(grid, row, 1));
    ASSERT_TRUE(onscreen::WaitFor([&] { return ListOpen(grid); })) << "the list did not open";
    // Watched a while: the list must not close by itself.
    onscreen::Settle(600);
    onscreen::Shot("1-list-open");
    ASSERT_TRUE(ListOpen(grid)) << "the list closed by itself";
    QComboBox* combo = ListEditor(grid);
    const QString other = combo->itemText(combo->currentIndex() == 0 ? 1 : 0);
    ChooseFromList(grid, other);
    onscreen::Shot("2-chosen");
    EXPECT_EQ(QString::fromStdString(model.TextMatrix(row, 1)), other);
}

TEST_F(OnScreen, EditingAnAmountKeepsTheFeedColumnInView) {
    OpenSession();
    QWidget* ration = Shown(winkey::kRation);
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    ASSERT_NE(form, nullptr);
    GridView* grid = ViewOfGrid(ration, form->MainGrid());
    ASSERT_NE(grid, nullptr);
    const Grid& model = grid->Model();
    ASSERT_GE(model.Rows(), 2) << "the session has no feeds";
    const int row = model.FixedRows(), amount = model.Cols() - 1;
    onscreen::Click(grid, CellCentre(grid, row, amount));
    onscreen::Type("12");
    onscreen::Shot("1-amount-typed");
    ASSERT_TRUE(model.IsEditing());
    const QRect name = grid->CellRect(row, 1);
    EXPECT_FALSE(name.isEmpty()) << "the Feed column went out of view";
    EXPECT_GE(name.left(), 0);
    onscreen::Key("Escape");
}

// A click on the ration's empty row opens its editor there, framed so that it shows; Edit, Paste
// then gives that empty edit up before the feed comes, so the pasted name shows and no later click
// asks for a name.
TEST_F(OnScreen, APasteEndsTheEmptyEditOfTheRationsEmptyRowFirst) {
    OpenSession();
    auto* ration = dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation));
    ASSERT_NE(ration, nullptr);
    Grid& model = ration->vsgRation[0];
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), &model);
    ASSERT_NE(grid, nullptr);
    const int feeds = g::RationBank.NumberFeeds;
    ASSERT_GE(feeds, 1);
    ASSERT_GT(model.Rows(), feeds + 1) << "no empty row below the feeds";
    // The first feed on the ingredient clipboard (the toolbar's Copy of the chosen row).
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    ASSERT_FALSE(model.IsEditing());
    model.SetIsSelected(1, true);
    onscreen::Click(onscreen::ButtonWidget(window, "copy"));
    ASSERT_EQ(g::DragBuffer.rfind("r0\t1", 0), 0u) << "Copy took no row of the ration: " << g::DragBuffer;

    // A click makes the empty row's name current; a second (not a double click) opens its editor.
    onscreen::Click(grid, CellCentre(grid, feeds + 1, 1));
    onscreen::Click(grid, CellCentre(grid, feeds + 1, 1));
    onscreen::Shot("1-empty-row-clicked");
    ASSERT_TRUE(model.IsEditing()) << "the click opened no editor on the empty row";
    ExpectFramed(grid->viewport()->findChild<QLineEdit*>());
    onscreen::ChooseFromMenuBar(window, {"Edit", "Paste Ingredient(s)"});
    onscreen::Shot("2-pasted");
    ASSERT_EQ(g::RationBank.NumberFeeds, feeds + 1) << "the paste added no feed";
    EXPECT_FALSE(model.IsEditing()) << "the empty edit stayed open over the pasted feed";
    EXPECT_EQ(model.TextMatrix(feeds + 1, 1), model.TextMatrix(1, 1));
    EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(feeds + 1).Name), TrimBlanks(g::RationBank.Feeds(1).Name));
    // Later clicks ask nothing.
    const size_t asked = ui.Log.size();
    onscreen::Click(grid, CellCentre(grid, 1, model.Cols() - 1));
    onscreen::Key("Escape");
    onscreen::Click(grid, CellCentre(grid, feeds + 1, model.Cols() - 1));
    onscreen::Key("Escape");
    EXPECT_EQ(ui.Log.size(), asked) << ui.Log.back().Prompt;
}

