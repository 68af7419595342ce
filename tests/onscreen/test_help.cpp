// Help on the ration, animal and farm windows: the Help button opens the window's own page, which
// the contents lead to and which names every cell of its grids.
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>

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
    // A label of the window's main grid clicked, which changes nothing: the focus in the window makes
    // it the active one.
    void ClickALabel(QWidget* view, const char* key) {
        GridView* grid = ViewOfGrid(view, g::Forms.Find(key)->MainGrid());
        ASSERT_NE(grid, nullptr);
        const Grid& model = grid->Model();
        onscreen::Click(grid, model.FixedCols() > 0 ? CellCentre(grid, model.FixedRows(), 0) : CellCentre(grid, 0, 1));
    }

    // The page the last help request opened, by its name in the help folder.
    std::string PageAskedFor(const std::string& what) {
        EXPECT_FALSE(help.Requests.empty()) << what << ": no help";
        if (help.Requests.empty()) return {};
        const std::string shown = help.Requests.back().Target;
        return shown.substr(shown.rfind('/') + 1);
    }

    // The page as the user reads it.
    void Picture(const std::string& page, const std::string& what) {
        QtHelpViewer viewer;
        viewer.ShowPage("proc", shellview::ProgramFolder() + "help/" + page);
        onscreen::Shot(what + "-help");
        viewer.CloseWindow("proc");
    }

    void HelpFor(const char* button, const char* key, const QString& title, const std::string& what) {
        QWidget* view = button ? OpenView(button, key) : Shown(key);
        ASSERT_NE(view, nullptr) << what;
        ASSERT_NO_FATAL_FAILURE(ClickALabel(view, key));
        help.Requests.clear();
        onscreen::Click(onscreen::ButtonWidget(window, "help"));
        const std::string page = PageAskedFor(what);
        EXPECT_EQ(page, LinkedPage(Page("contents.html"), title))
            << what << ": not the page the contents lead to";
        const QString text = Page(page);
        ASSERT_FALSE(text.isEmpty()) << page;
        ExpectEveryLabelOn(text, *g::Forms.Find(key)->MainGrid(), what);
        Picture(page, what);
    }
};

TEST_F(HelpOnScreen, TheRationAnimalAndFarmWindowsHaveHelpNamingTheirCells) {
    NewSession();
    HelpFor(nullptr, winkey::kRation, "The ration window", "ration");
    HelpFor("animal", winkey::kAnimal, "The animal window", "animal");
    for (const char* view : {"farm", "env", "mgmt"})
        HelpFor(view, winkey::kMisc, "The farm, environment and management window", view);
}

// The feed window, the optimizer and the preferences: F1 opens the window's own page, which the
// contents lead to and which names the window's tabs and buttons as the window shows them.
TEST_F(HelpOnScreen, TheFeedOptimizerAndPreferencesPagesNameTheirTabsAndButtons) {
    OpenSession();  // the feed window shows a feed of the ration
    struct Case {
        const char* button;  // null: the preferences, from the menu bar
        const char* key;
        QString title;
        std::string what;
    };
    for (const Case& c : {Case{"feed", winkey::kFeed, "The feed window", "feed"},
                          Case{"znrptopt", winkey::kDialog, "The optimizer", "optimizer"},
                          Case{nullptr, winkey::kPref, "The preferences", "preferences"}}) {
        SCOPED_TRACE(c.what);
        QWidget* view = nullptr;
        if (c.button) {
            view = OpenView(c.button, c.key);
            ASSERT_NE(view, nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickALabel(view, c.key));
        } else {
            onscreen::ChooseFromMenuBar(window, {"Preferences"});
            ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(c.key) != nullptr; }));
            view = Shown(c.key);
            onscreen::Activate(view);
        }
        help.Requests.clear();
        onscreen::Key("F1");
        const std::string page = PageAskedFor(c.what);
        EXPECT_EQ(page, LinkedPage(Page("contents.html"), c.title)) << "not the page the contents lead to";
        const QString text = Page(page);
        ASSERT_FALSE(text.isEmpty()) << page;
        QStringList names;
        for (QTabBar* tabs : view->findChildren<QTabBar*>())
            for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) names << tabs->tabText(i);
        for (QPushButton* button : view->findChildren<QPushButton*>())
            if (button->isVisible()) names << button->text();
        EXPECT_GE(names.size(), 2) << "no tabs or buttons found";
        for (QString name : names) {
            // As shown: "&&" is an ampersand, a single "&" marks the key of a mnemonic.
            name.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
            EXPECT_TRUE(text.contains(name.toHtmlEscaped())) << page << ": \"" << name.toStdString() << "\"";
        }
        Picture(page, c.what);
    }
}
