// Every window of a session and every dialog at its default size on the screen, pictured for a
// look, with a check that no caption, button, frame title, tab, grid heading or grid cell is cut:
// each has at least the room its text needs at the default font.
#include <QDialog>
#include <QFileDialog>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "feeds/copy_feed_form.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"
#include "platform/qt/qt_text.h"
#include "tables/options_form.h"

namespace {

// The widths a text needs, with a pixel or two of slack for the style's rounding.
constexpr int kSlack = 2;
// A grid cell's room beside its text: the padding either side and the line, and a check box or
// picture with its gap.
constexpr int kCellPadding = 2 * 3 + 1;
constexpr int kCellPicture = 16 + 3;

// Whether a grid's cell repeats the text of a neighbour in its row: merged cells, or a heading
// spanning several, are measured against them all.
bool Spanning(const Grid& model, int r, int c, const std::string& text) {
    return (c > 0 && model.TextMatrix(r, c - 1) == text) ||
           (c + 1 < model.Cols() && model.TextMatrix(r, c + 1) == text);
}

// The data cells of a grid in view: each text has the room it needs at the cell's own font.
void ExpectCellsWhole(GridView* grid) {
    const Grid& model = grid->Model();
    for (int r = model.FixedRows(); r < model.Rows(); ++r) {
        if (model.RowHidden(r)) continue;
        for (int c = 0; c < model.Cols(); ++c) {
            if (model.ColHidden(c)) continue;
            const std::string text = model.ShownText(r, c);
            if (text.empty() || Spanning(model, r, c, text)) continue;
            QRect cell = grid->CellRect(r, c);
            // With nothing to scroll to, what the grid's edge covers is lost.
            if (!grid->horizontalScrollBar()->isVisible()) cell &= grid->viewport()->rect();
            if (cell.isEmpty()) continue;
            int need =
                QFontMetrics(GridQFont(model.CellFont(r, c))).horizontalAdvance(Q(text)) + kCellPadding;
            if (model.CellChecked(r, c) != CheckNone || model.CellPicture(r, c) != 0) need += kCellPicture;
            EXPECT_GE(cell.width() + kSlack, need)
                << "cell (" << r << ", " << c << ") \"" << text << "\" of a grid";
        }
    }
}

// A caption as it shows: the ampersand that marks its access key is not drawn ("&&" shows one).
QString AsDrawn(QString text) {
    text.replace("&&", QString(QChar(0xE000)));
    text.remove('&');
    return text.replace(QChar(0xE000), '&');
}

void ExpectNothingCut(QWidget* view, const std::string& what) {
    ASSERT_NE(view, nullptr) << what;
    SCOPED_TRACE(what);
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        EXPECT_GE(button->width() + kSlack,
                  button->fontMetrics().horizontalAdvance(AsDrawn(button->text())) + 8)
            << "button " << button->text().toStdString();
    }
    for (QGroupBox* frame : view->findChildren<QGroupBox*>()) {
        if (!frame->isVisible() || frame->title().isEmpty()) continue;
        const QFontMetrics metrics(frame->font());
        EXPECT_GE(frame->width() + kSlack, metrics.horizontalAdvance(AsDrawn(frame->title())))
            << frame->title().toStdString();
        for (QWidget* inside : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The mark around the control with the focus lies just outside that control.
            if (!inside->isVisible() || qobject_cast<QFocusFrame*>(inside)) continue;
            EXPECT_GE(inside->geometry().top() + kSlack, metrics.height())
                << "the caption " << frame->title().toStdString() << " is covered";
        }
    }
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            label->text().contains('\n'))
            continue;
        if (!label->pixmap().isNull()) continue;
        EXPECT_GE(label->width() + kSlack, label->fontMetrics().horizontalAdvance(AsDrawn(label->text())))
            << "label " << label->text().toStdString();
    }
    for (QTabBar* tabs : view->findChildren<QTabBar*>()) {
        if (!tabs->isVisible()) continue;
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_GE(tabs->tabRect(i).width() + kSlack,
                      tabs->fontMetrics().horizontalAdvance(AsDrawn(tabs->tabText(i))))
                << "tab " << tabs->tabText(i).toStdString();
    }
    // The headings of every grid: a heading wider than its column is cut.
    for (GridView* grid : view->findChildren<GridView*>()) {
        if (!grid->isVisible()) continue;
        const Grid& model = grid->Model();
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int r = 0; r < model.FixedRows() && r < model.Rows(); ++r) {
            for (int c = 0; c < model.Cols(); ++c) {
                if (model.ColHidden(c) || model.RowHidden(r)) continue;
                const std::string text = model.TextMatrix(r, c);
                if (text.empty() || Spanning(model, r, c, text)) continue;
                const QRect cell = grid->CellRect(r, c);
                if (cell.isEmpty()) continue;
                EXPECT_GE(cell.width() + kSlack, metrics.horizontalAdvance(QString::fromStdString(text)))
                    << "heading \"" << text << "\" of a grid";
            }
        }
        ExpectCellsWhole(grid);
    }
}

// The dialog shown next, looked at while it shows: `look` runs once it has settled, then it closes
// by its Cancel button, or its close box where it has none. A further dialog of the same step
// closes unlooked.
class DialogWatch {
public:
    explicit DialogWatch(std::function<void(QDialog*)> look) : look_(std::move(look)) {
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Tick(); });
        poll_.start();
    }
    bool Looked() const { return looked_; }

    static QDialog* ShownDialog() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog && dialog->isVisible() && !qobject_cast<QFileDialog*>(dialog)) return dialog;
        }
        return nullptr;
    }

private:
    void Tick() {
        QDialog* dialog = ShownDialog();
        if (!dialog) return;
        poll_.stop();
        if (!looked_) {
            onscreen::Painted();
            look_(dialog);
            looked_ = true;
        }
        Close(dialog);
        poll_.start();
    }

    static void Close(QDialog* dialog) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() && AsDrawn(button->text()) == "Cancel") {
                onscreen::Click(button);
                return;
            }
        dialog->close();
    }

    std::function<void(QDialog*)> look_;
    QTimer poll_;
    bool looked_ = false;
};

}  // namespace

TEST_F(OnScreen, EveryWindowOfASessionAtItsDefaultSizeShowsItsTextsWhole) {
    // A session with feeds, so that the feed window has one to show.
    OpenSession();
    onscreen::Shot("1-ration-and-results");
    ExpectNothingCut(Shown(winkey::kRation), "ration window");
    ExpectNothingCut(Shown(winkey::kTables), "results view");
    int step = 2;
    for (const auto& [button, key] :
         {std::pair{"farm", winkey::kMisc}, std::pair{"env", winkey::kMisc}, std::pair{"mgmt", winkey::kMisc},
          std::pair{"animal", winkey::kAnimal}, std::pair{"feed", winkey::kFeed}}) {
        QWidget* view = OpenView(button, key);
        onscreen::Shot(std::to_string(step++) + "-" + button);
        ExpectNothingCut(view, button);
    }
    for (const QString& item : {QString("Constants"), QString("Feed Dictionaries")}) {
        onscreen::ChooseFromMenuBar(window, {"View", "Current View", item});
        ASSERT_TRUE(onscreen::CaughtUp());
        onscreen::Shot(std::to_string(step++) + "-" + item.toStdString());
        ExpectNothingCut(Shown(winkey::kTables), item.toStdString());
    }
    // The print selection, a window of its own beside the main window.
    QWidget* print = OpenView("print", winkey::kPrintDlg);
    onscreen::Shot(std::to_string(step++) + "-print-selection");
    ExpectNothingCut(print, "print selection");
}

// A lactating cow's ration of long feed names: the ration window, the optimiser on each of its
// tabs, the mixing views and a mix in the feedbank and mix window show every name and number whole.
TEST_F(OnScreen, TheRationTheOptimiserAndTheMixWindowShowLongFeedNamesWhole) {
    NewSession();
    ASSERT_NO_FATAL_FAILURE(onscreen::Fill(g::RationBank, fixtures::LactatingCowRation()));
    DoCalc(g::RationBank);
    g::Forms.BroadcastRefresh(winkey::kMain);
    onscreen::Shot("1-ration");
    ExpectNothingCut(Shown(winkey::kRation), "ration window");

    onscreen::ChooseFromMenuBar(window, {"Action", "Optimize"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kDialog) != nullptr; })) << "no optimiser";
    ASSERT_TRUE(onscreen::CaughtUp());
    QTabBar* tabs = Shown(winkey::kDialog)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i) {
        onscreen::Click(tabs, tabs->tabRect(i).center());
        onscreen::Shot("2-optimiser-" + std::to_string(i));
        ExpectNothingCut(Shown(winkey::kDialog), "optimiser tab " + tabs->tabText(i).toStdString());
    }
    for (const char* item : {"Mix Ingredients", "Make Mixes"}) {
        // Leaving the optimiser unchanged asks nothing.
        onscreen::ChooseFromMenuBar(window, {"Action", item});
        ASSERT_TRUE(onscreen::CaughtUp());
        onscreen::Shot(std::string("3-") + item);
        ExpectNothingCut(Shown(winkey::kDialog), item);
    }

    const int16_t k = AddFeedbankRecord("Lactation Concentrate", "MX");
    ASSERT_NO_FATAL_FAILURE(onscreen::Fill(g::Feedbanks(k), {{"Distillers dried grains with solubles", 6},
                                                             {"Calcium salts of palm fatty acids", 1},
                                                             {"Limestone", 1}}));
    auto& list = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
    list.SetPassFBIndx(k);
    g::Forms.Show(list);
    onscreen::Shot("4-mix");
    ExpectNothingCut(Shown(winkey::kCopyFeed), "feedbank and mix window");
}

// The dialogs, each opened as the user opens it (or as its window asks for it), pictured and
// measured while it shows, then closed by its Cancel button (or its close box).
class DialogPictures;

struct DialogCase {
    const char* name;
    void (*open)(DialogPictures& test);
};

// The case by its name in the test's name.
void PrintTo(const DialogCase& dialog, std::ostream* out) {
    *out << dialog.name;
}

class DialogPictures : public OnScreen, public ::testing::WithParamInterface<DialogCase> {
public:
    MainWindow* Main() const { return window; }
    ui::ScriptedUI& Ui() { return ui; }
    // File, Open, Session with a session of the fixtures, whatever it then shows.
    void Open(const std::string& session) {
        ui.AnswerFile(std::string(KESTROVA_DOCUMENT_FIXTURES) + session, 1);
        QWidget* button = onscreen::ButtonWidget(window, "open");
        onscreen::ClickAndChoose(button, button->rect().center(), 1, "Session");
    }
};

TEST_P(DialogPictures, AtItsDefaultSizeShowsItsTextsWhole) {
    const DialogCase& dialog = GetParam();
    OpenSession();
    DialogWatch watch([&](QDialog* shown) {
        onscreen::Shot(dialog.name);
        ExpectNothingCut(shown, dialog.name);
    });
    dialog.open(*this);
    EXPECT_TRUE(onscreen::WaitFor([&] { return watch.Looked() && !DialogWatch::ShownDialog(); }))
        << "the dialog did not show, or stayed";
}

// One row per dialog; a new dialog adds its row.
const DialogCase kDialogs[] = {
    {"preferences", [](DialogPictures& t) { onscreen::ChooseFromMenuBar(t.Main(), {"Preferences"}); }},
    {"about",
     [](DialogPictures& t) {
         onscreen::ChooseFromMenuBar(t.Main(), {"Help", "About Kestrova"});
     }},
    {"rounding",
     [](DialogPictures&) {
         g::Forms.ShowModal<OptionsForm>(OptionsForm::kKey, [](OptionsForm& form) { form.SetPassOption(0); });
     }},
    {"header_and_footer", [](DialogPictures&) { g::Forms.Load(winkey::kText).PassCmd("show"); }},
    // The session's mixes listed to save with it (Cancel there cancels the save).
    {"check_list",
     [](DialogPictures& t) {
         onscreen::ChooseFromMenuBar(t.Main(), {"File", "Save As", "Session"});
     }},
    // A session of an older version: its mixes' feeds compared with the library. The first mix's
    // update cancelled leaves that mix out, the second is left out at its question, and the
    // ration's update cancelled stops the open.
    {"feed_update",
     [](DialogPictures& t) {
         for (int answer : {ui::AnswerOK, ui::AnswerOK, ui::AnswerOK, ui::AnswerCancel})
             t.Ui().AnswerMsgBox(answer);
         t.Open("Session2023.ssn");
     }},
};

INSTANTIATE_TEST_SUITE_P(OnScreen, DialogPictures, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });
