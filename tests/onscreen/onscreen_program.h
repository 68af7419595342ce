// The program started in this test process as main.cpp starts it (boxes answered from the
// test's script), on the virtual display under the window manager, with its main window at the
// front; and the steps a user takes in it.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>

#include "documents/documents_layer.h"
#include "feeds/copy_feed_form.h"
#include "feeds/qt/select_window.h"
#include "model/model_runs.h"
#include "onscreen_ration.h"
#include "onscreen_support.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "running_program.h"
#include "shell/command_table.h"
#include "shell/qt/main_window.h"
#include "shell/window_registry.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

// The program's boxes come from Qt for as long as it lives, its file dialogs still from the script;
// the script's boxes come back after.
class QtBoxes {
public:
    explicit QtBoxes(ui::UIServices& script) : script_(script), qt_(script) { ui::SetUI(&qt_); }
    ~QtBoxes() { ui::SetUI(&script_); }
    QtBoxes(const QtBoxes&) = delete;
    QtBoxes& operator=(const QtBoxes&) = delete;
    ui::QtUIServices& Qt() { return qt_; }

private:
    class BoxesOnQt : public ui::QtUIServices {
    public:
        explicit BoxesOnQt(ui::UIServices& script) : script_(script) {}
        ui::FileDialogResult ShowOpen(const ui::FileDialogRequest& request) override {
            return script_.ShowOpen(request);
        }
        ui::FileDialogResult ShowSave(const ui::FileDialogRequest& request) override {
            return script_.ShowSave(request);
        }

    private:
        ui::UIServices& script_;
    };
    ui::UIServices& script_;
    BoxesOnQt qt_;
};

class OnScreen : public RunningProgram {
protected:
    // The rest of what main.cpp installs.
    void BeforeStart() override {
        InstallDocumentsProcedures();
        InstallCommandDispatcher();
        InstallFeedTablePrinting();
        InstallSectionBuilders();
    }
    void SetUp() override {
        RunningProgram::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(onscreen::WaitFor([&] { return window->isVisible(); }));
        onscreen::Activate(window);
    }
    void TearDown() override {
        // Whatever is still open goes with the program; a box it asks gets the first button.
        ui.OnUnanswered = nullptr;
        RunningProgram::TearDown();
        onscreen::CaughtUp();
    }

    QWidget* ViewOf(const char* key) const {
        const ChildWindow* form = g::Forms.Find(key);
        return form ? window->ViewOf(*form) : nullptr;
    }
    QWidget* Shown(const char* key) const {
        QWidget* view = ViewOf(key);
        return view && view->isVisible() ? view : nullptr;
    }

    // File, New, Session through the toolbar's New button.
    void NewSession() {
        QWidget* button = onscreen::ButtonWidget(window, "new");
        onscreen::ClickAndChoose(button, button->rect().center(), 1, "Session");
        ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kRation) != nullptr; }))
            << "no ration window after New, Session";
        ASSERT_TRUE(onscreen::Painted()) << "the session's windows were not painted";
    }

    // File, Open, Session through the toolbar's Open button, the file dialog answered with a
    // session of the fixtures.
    void OpenSession(const std::string& name = "Session.ssn") {
        ui.AnswerFile(std::string(KESTROVA_DOCUMENT_FIXTURES) + name, 1);
        QWidget* button = onscreen::ButtonWidget(window, "open");
        onscreen::ClickAndChoose(button, button->rect().center(), 1, "Session");
        ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kRation) != nullptr; }))
            << "no ration window after Open, Session";
        ASSERT_TRUE(onscreen::Painted()) << "the session's windows were not painted";
    }

    // File, Open, Feedbank or Mix (`kind`) through the toolbar's Open button, on a copy of the
    // document fixture `fixture` in `folder`: the copy's path.
    std::string OpenCopyOfFixture(const QTemporaryDir& folder, const QString& fixture, const QString& kind) {
        EXPECT_TRUE(folder.isValid());
        const QString path = folder.filePath(fixture);
        EXPECT_TRUE(QFile::copy(QString(KESTROVA_DOCUMENT_FIXTURES) + fixture, path))
            << "no copy of the fixture";
        ui.AnswerFile(path.toStdString(), 1);
        QWidget* button = onscreen::ButtonWidget(window, "open");
        onscreen::ClickAndChoose(button, button->rect().center(), 1, kind);
        return path.toStdString();
    }

    // The feedbank and mix window shown on Feedbank(k) as the program shows it, and its list's
    // grid view.
    GridView* ShowFeedList(int16_t k) {
        auto& list = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
        list.SetPassFBIndx(k);
        g::Forms.Show(list);
        EXPECT_TRUE(onscreen::Painted());
        return ViewOfGrid(Shown(winkey::kCopyFeed), &list.vsgCopyFeed);
    }

    // The lactating cow's ration worked out, then Action, Optimize: the optimiser's OK button.
    QPushButton* OpenOptimiserOnTheLactatingRation() {
        onscreen::Fill(g::RationBank, fixtures::LactatingCowRation());
        DoCalc(g::RationBank);
        g::Forms.BroadcastRefresh(winkey::kMain);
        onscreen::ChooseFromMenuBar(window, {"Action", "Optimize"});
        EXPECT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kDialog) != nullptr; })) << "no optimiser";
        QWidget* dialog = Shown(winkey::kDialog);
        if (!dialog) return nullptr;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove('&') == "OK") return button;
        return nullptr;
    }

    // The grid view of a window that shows a grid model.
    static GridView* ViewOfGrid(QWidget* view, const Grid* model) {
        if (!view) return nullptr;
        for (GridView* grid : view->findChildren<GridView*>())
            if (&grid->Model() == model) return grid;
        return nullptr;
    }

    // A view button of the toolbar ("farm", "animal", "env", …), and the window it brings.
    QWidget* OpenView(const char* button, const char* key) {
        onscreen::Click(onscreen::ButtonWidget(window, button));
        if (onscreen::WaitFor([&] { return Shown(key) != nullptr; })) onscreen::Painted();
        return Shown(key);
    }

    // A cell's place in a grid view's own coordinates.
    static QPoint CellCentre(GridView* view, int row, int col) {
        return view->viewport()->mapTo(view, view->CellRect(row, col).center());
    }

    // Runs `act` with the program's boxes on the screen: each box, once it shows and is painted, goes
    // to `onBox`, which answers it (a box it leaves waiting is closed and fails the test); over once
    // `until` holds and no box is left.
    void ThroughTheBoxes(const std::function<void()>& act, const std::function<void(QMessageBox&)>& onBox,
                         const std::function<bool()>& until) {
        QtBoxes boxes(ui);
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            onscreen::Painted();
            QPointer<QMessageBox> waiting(box);
            onBox(*box);
            if (waiting && waiting->isVisible()) {
                ADD_FAILURE() << "a box that the test did not answer: " << box->windowTitle().toStdString();
                waiting->reject();
            }
        });
        poll.start();
        act();
        ASSERT_TRUE(onscreen::WaitFor([&] { return until() && !QApplication::activeModalWidget(); }));
        poll.stop();
        ASSERT_TRUE(onscreen::Painted());
    }

    // File, Save As, Session into that file, every check-list of what to keep with it answered with
    // a click on OK (on Remove first where the list starts ticked: everything is kept).
    void SaveSessionAs(const std::string& path) {
        ui.AnswerFile(path, 1);
        QTimer poll;
        poll.setInterval(50);
        bool busy = false;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* list = qobject_cast<SelectDialog*>(QApplication::activeModalWidget());
            if (busy || !list || !list->isVisible()) return;
            QPushButton* next = list->OkButton()->isEnabled() ? list->OkButton() : list->RemoveButton();
            if (!next->isEnabled()) {
                // A list this test cannot answer does not keep the program waiting.
                if (clock.elapsed() > onscreen::kPatienceMs) {
                    ADD_FAILURE() << "a check-list with neither OK nor Remove to click";
                    list->reject();
                }
                return;
            }
            busy = true;
            onscreen::Painted();
            onscreen::Click(next);
            busy = false;
        });
        poll.start();
        onscreen::ChooseFromMenuBar(window, {"File", "Save As", "Session"});
        EXPECT_TRUE(onscreen::WaitFor([&] {
            return QFile::exists(QString::fromStdString(path)) && !QApplication::activeModalWidget();
        })) << "the session was not saved";
        poll.stop();
        EXPECT_TRUE(onscreen::CaughtUp());
    }

    static int ScrollBarWidth() {
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
};
