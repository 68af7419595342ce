// Every window of a session at its default size on the screen, pictured for a look, with a check
// that no caption, button, frame title, tab or grid heading is cut: each has at least the room its
// text needs at the default font.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "onscreen_program.h"

namespace {

// The widths a text needs, with a pixel or two of slack for the style's rounding.
constexpr int kSlack = 2;

void ExpectNothingCut(QWidget* view, const std::string& what) {
    ASSERT_NE(view, nullptr) << what;
    SCOPED_TRACE(what);
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        EXPECT_GE(button->width() + kSlack, button->fontMetrics().horizontalAdvance(button->text()) + 8)
            << "button " << button->text().toStdString();
    }
    for (QGroupBox* frame : view->findChildren<QGroupBox*>()) {
        if (!frame->isVisible() || frame->title().isEmpty()) continue;
        const QFontMetrics metrics(frame->font());
        EXPECT_GE(frame->width() + kSlack, metrics.horizontalAdvance(frame->title())) << frame->title().toStdString();
        for (QWidget* inside : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!inside->isVisible()) continue;
            EXPECT_GE(inside->geometry().top() + kSlack, metrics.height())
                << "the caption " << frame->title().toStdString() << " is covered";
        }
    }
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || label->text().contains('\n'))
            continue;
        if (!label->pixmap().isNull()) continue;
        EXPECT_GE(label->width() + kSlack, label->fontMetrics().horizontalAdvance(label->text()))
            << "label " << label->text().toStdString();
    }
    for (QTabBar* tabs : view->findChildren<QTabBar*>()) {
        if (!tabs->isVisible()) continue;
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_GE(tabs->tabRect(i).width() + kSlack, tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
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
                // A heading spanning merged cells, or repeated across them, is measured against them all.
                if (text.empty() || (c > 0 && model.TextMatrix(r, c - 1) == text) ||
                    (c + 1 < model.Cols() && model.TextMatrix(r, c + 1) == text))
                    continue;
                const QRect cell = grid->CellRect(r, c);
                if (cell.isEmpty()) continue;
                EXPECT_GE(cell.width() + kSlack, metrics.horizontalAdvance(QString::fromStdString(text)))
                    << "heading \"" << text << "\" of a grid";
            }
        }
    }
}

}  // namespace

TEST_F(OnScreen, EveryWindowOfASessionAtItsDefaultSizeShowsItsTextsWhole) {
    // A session with feeds, so that the feed window has one to show.
    OpenSession();
    onscreen::Shot("1-ration-and-results");
    ExpectNothingCut(Shown(winkey::kRation), "ration window");
    ExpectNothingCut(Shown(winkey::kTables), "results view");
    int step = 2;
    for (const auto& [button, key] : {std::pair{"farm", winkey::kMisc}, std::pair{"env", winkey::kMisc},
                                      std::pair{"mgmt", winkey::kMisc}, std::pair{"animal", winkey::kAnimal},
                                      std::pair{"feed", winkey::kFeed}}) {
        QWidget* view = OpenView(button, key);
        onscreen::Shot(std::to_string(step++) + "-" + button);
        ExpectNothingCut(view, button);
    }
    for (const QString& item : {QString("Constants"), QString("Feed Dictionaries")}) {
        onscreen::ChooseFromMenuBar(window, {"View", "Current View", item});
        onscreen::Settle(500);
        onscreen::Shot(std::to_string(step++) + "-" + item.toStdString());
        ExpectNothingCut(Shown(winkey::kTables), item.toStdString());
    }
    // The print selection, a window of its own beside the main window.
    QWidget* print = OpenView("print", winkey::kPrintDlg);
    onscreen::Shot(std::to_string(step++) + "-print-selection");
    ExpectNothingCut(print, "print selection");
}
