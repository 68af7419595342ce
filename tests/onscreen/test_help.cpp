// Help on the ration, animal and farm windows: the Help button opens the contents, which lead to a
// page for the window that names every cell of its grids.
#include <QFile>
#include <QRegularExpression>

#include "onscreen_program.h"
#include "platform/qt/help_browser.h"

namespace {

QString Page(const std::string& name) {
    QFile file(QString::fromStdString(shellview::ProgramFolder() + "help/" + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page the contents link to under that title.
std::string LinkedPage(const QString& contents, const QString& title) {
    const QRegularExpression link("<a href=\"([^\"#]+)\">" + QRegularExpression::escape(title) + "</a>");
    return link.match(contents).captured(1).toStdString();
}

// Every label in the fixed cells of a grid (units cut off), as the page must name it.
void ExpectEveryLabelOn(const QString& page, const Grid& grid, const std::string& where) {
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            if (!grid.IsFixedCell(r, c) || grid.RowHidden(r) || grid.ColHidden(c)) continue;
            QString label = QString::fromStdString(grid.TextMatrix(r, c)).trimmed();
            label = label.section(" (", 0, 0).section('(', 0, 0).trimmed();
            if (label.isEmpty()) continue;
            EXPECT_TRUE(page.contains(label.toHtmlEscaped())) << where << ": \"" << label.toStdString() << "\"";
        }
}

}  // namespace

class HelpOnScreen : public OnScreen {
protected:
    void HelpFor(const char* button, const char* key, const QString& title, const std::string& what) {
        QWidget* view = button ? OpenView(button, key) : Shown(key);
        ASSERT_NE(view, nullptr) << what;
        ChildWindow* form = g::Forms.Find(key);
        GridView* grid = ViewOfGrid(view, form->MainGrid());
        ASSERT_NE(grid, nullptr);
        // A label, which changes nothing: the focus in the window makes it the active one.
        const Grid& model = grid->Model();
        onscreen::Click(grid, model.FixedCols() > 0 ? CellCentre(grid, model.FixedRows(), 0) : CellCentre(grid, 0, 1));
        help.Requests.clear();
        onscreen::Click(onscreen::ButtonWidget(window, "help"));
        ASSERT_FALSE(help.Requests.empty()) << what << ": no help";
        const std::string shown = help.Requests.back().Target;
        const std::string name = shown.substr(shown.rfind('/') + 1);
        const QString contents = Page(name);
        ASSERT_FALSE(contents.isEmpty()) << shown;
        const std::string page = LinkedPage(contents, title);
        ASSERT_FALSE(page.empty()) << what << ": the contents lead to no page";
        const QString text = Page(page);
        ASSERT_FALSE(text.isEmpty()) << page;
        ExpectEveryLabelOn(text, *form->MainGrid(), what);
        // The page as the user reads it.
        QtHelpViewer viewer;
        viewer.ShowPage("proc", shellview::ProgramFolder() + "help/" + page);
        onscreen::Shot(what + "-help");
        viewer.CloseWindow("proc");
    }
};

TEST_F(HelpOnScreen, TheRationAnimalAndFarmWindowsHaveHelpNamingTheirCells) {
    NewSession();
    HelpFor(nullptr, winkey::kRation, "The ration window", "ration");
    HelpFor("animal", winkey::kAnimal, "The animal window", "animal");
    for (const char* view : {"farm", "env", "mgmt"})
        HelpFor(view, winkey::kMisc, "The farm, environment and management window", view);
}
