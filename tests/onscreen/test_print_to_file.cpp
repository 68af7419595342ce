// Print to File and File, Export on the screen, through the real file dialog: the type chosen in
// its list with the pointer and a name typed without an ending. The file written takes the type's
// ending and is in that type's format. Pictures of the dialog with the type chosen are kept for a
// look.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "onscreen_program.h"
#include "platform/qt/print_painter.h"
#include "platform/qt/qt_ui_services.h"
#include "printing/print_selection.h"
#include "printing/qt/print_dlg_dialog.h"

namespace {

// The file dialogs are Qt's own; every other box still comes from the test's script, which fails
// the test on a box it was not told of.
class QtFileDialogs : public ui::UIServices {
public:
    explicit QtFileDialogs(ui::UIServices& script) : script_(script) { ui::SetUI(this); }
    ~QtFileDialogs() override { ui::SetUI(&script_); }
    QtFileDialogs(const QtFileDialogs&) = delete;
    QtFileDialogs& operator=(const QtFileDialogs&) = delete;

    ui::FileDialogResult ShowOpen(const ui::FileDialogRequest& request) override {
        return qt_.ShowOpen(request);
    }
    ui::FileDialogResult ShowSave(const ui::FileDialogRequest& request) override {
        return qt_.ShowSave(request);
    }
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        return script_.MsgBox(prompt, style, title);
    }
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& text) override {
        return script_.InputBox(prompt, title, text);
    }
    bool ShowColor(uint32_t& color) override { return script_.ShowColor(color); }
    bool ShowFont(ui::FontChoice& font) override { return script_.ShowFont(font); }
    std::string BrowseForFolder(const std::string& title, const std::string& folder) override {
        return script_.BrowseForFolder(title, folder);
    }

private:
    ui::UIServices& script_;
    ui::QtUIServices qt_;
};

// A type of the dialog's list, and how a file of it begins.
struct FileType {
    QString type;
    QString ending;
    QByteArray begins;
};

// Once the file dialog waits in the folder: the type chosen from its list with the pointer, the
// name "frac3" typed into its name box, a picture, Return.
void AnswerFileDialogOnScreen(const FileType& type, const QString& folder, bool& done) {
    onscreen::OnNextDialog<QFileDialog>(
        [type, folder](QFileDialog& dialog) {
            ASSERT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder).canonicalPath())
                << "the dialog opened in another folder";
            QComboBox* types = nullptr;
            for (QComboBox* combo : dialog.findChildren<QComboBox*>())
                if (combo->findText(type.type) >= 0) types = combo;
            ASSERT_NE(types, nullptr) << "the dialog lists no type " << type.type.toStdString();
            onscreen::Click(types);
            ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(types) != nullptr; }))
                << "the list of types did not open";
            QAbstractItemView* list = types->view();
            onscreen::Click(list->viewport(),
                            list->visualRect(list->model()->index(types->findText(type.type), 0)).center());
            ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(types) == nullptr; }));
            ASSERT_EQ(types->currentText(), type.type) << "the type was not chosen";
            auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr) << "the dialog has no name box";
            onscreen::Click(edit);
            onscreen::Key("ctrl+a");
            onscreen::Type("frac3");
            ASSERT_EQ(edit->text(), "frac3");
            onscreen::Shot("dialog-" + type.ending.toStdString());
            onscreen::Key("Return");
        },
        done);
}

class PrintToFileOnScreen : public OnScreen {
protected:
    // PDF and picture files are painted as the program paints them.
    void SetUp() override {
        OnScreen::SetUp();
        SetPrintOutputs(&output);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        OnScreen::TearDown();
        SetPrintOutputs(nullptr);
    }

    // A new folder of the test's own for the type's file, where the next file dialog opens (it
    // opens in the folder of the sessions): nothing in it for the name box to offer.
    QString FolderFor(const FileType& type) {
        const QString path = folder.filePath(type.ending);
        EXPECT_TRUE(QDir().mkpath(path));
        g::frmMain.SetLastFolderUsed("ssn", path.toStdString());
        return path;
    }

    PrintDlgDialog* Selection() const {
        for (PrintDlgDialog* view : window->findChildren<PrintDlgDialog*>())
            if (view->FormAlive() && view->isVisible()) return view;
        return nullptr;
    }

    // The first bytes of the file at path; none when there is no such file.
    static QByteArray Written(const QString& path, int bytes) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.read(bytes);
    }

    // What the folder holds after the type's file was written: the name with the type's ending,
    // in the type's format, and no file of the name as typed or as a document file.
    void ExpectWritten(const QString& where, const FileType& type) {
        const QString path = where + "/frac3." + type.ending;
        EXPECT_EQ(Written(path, type.begins.size()), type.begins) << "no such file as " << path.toStdString();
        EXPECT_FALSE(QFile::exists(where + "/frac3")) << "the name was written as typed";
        EXPECT_FALSE(QFile::exists(where + "/frac3.rtf")) << "written as a document file";
    }

    QtPrintOutput output;
    QTemporaryDir folder;
};

}  // namespace

TEST_F(PrintToFileOnScreen, PrintToFileWritesABareNameAsTheTypeChosen) {
    OpenSession();
    for (const FileType& type : {FileType{"Web Page (*.HTM)", "htm", "<!DOCTYPE html>"},
                                 FileType{"PDF File (*.PDF)", "pdf", "%PDF"}}) {
        SCOPED_TRACE(type.type.toStdString());
        const QString where = FolderFor(type);
        onscreen::Click(onscreen::ButtonWidget(window, "print"));
        ASSERT_TRUE(onscreen::WaitFor([&] { return Selection() != nullptr; })) << "no print selection";
        PrintDlgDialog* selection = Selection();
        // The ration, ticked with a click on its box.
        GridView* grid = selection->Grid();
        const Grid& ticks = grid->Model();
        int ration = -1;
        for (int r = 0; r < ticks.Rows() && ration < 0; ++r)
            if (ticks.CellData(r, 0) == kScreensGroup) ration = r + 1;
        ASSERT_GT(ration, 0);
        const QRect cell = grid->CellRect(ration, 1);
        onscreen::Click(grid, grid->viewport()->mapTo(grid, QPoint(cell.left() + 8, cell.center().y())));
        ASSERT_EQ(ticks.CellChecked(ration, 1), CheckChecked) << "the ration's box did not tick";
        QCheckBox* toFile = selection->PrintToFileBox();
        if (!toFile->isChecked()) onscreen::Click(toFile);
        ASSERT_TRUE(toFile->isChecked());

        QtFileDialogs dialogs(ui);
        bool done = false;
        AnswerFileDialogOnScreen(type, where, done);
        onscreen::Click(selection->OkButton());
        ASSERT_TRUE(onscreen::WaitFor([&] { return done && !QApplication::activeModalWidget(); }))
            << "the file dialog did not show";
        ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kPreview) == nullptr; }))
            << "the print job did not end";
        ExpectWritten(where, type);
    }
}

TEST_F(PrintToFileOnScreen, FileExportWritesABareNameAsTheTypeChosen) {
    OpenSession();
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), form->MainGrid());
    ASSERT_NE(grid, nullptr);
    for (const FileType& type : {FileType{"Web Page (*.HTM)", "htm", "<!DOCTYPE html>"},
                                 FileType{"Picture File (*.BMP)", "bmp", "BM"}}) {
        SCOPED_TRACE(type.type.toStdString());
        const QString where = FolderFor(type);
        // The ration's grid in use.
        onscreen::Click(grid, CellCentre(grid, 1, 1));
        QtFileDialogs dialogs(ui);
        bool done = false;
        AnswerFileDialogOnScreen(type, where, done);
        onscreen::ChooseFromMenuBar(window, {"File", "Export"});
        ASSERT_TRUE(onscreen::WaitFor([&] { return done && !QApplication::activeModalWidget(); }))
            << "the file dialog did not show";
        ExpectWritten(where, type);
    }
    // The ration's feeds are in the web page.
    QFile page(folder.filePath("htm/frac3.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains(QByteArray::fromStdString(g::RationBank.Feeds(1).Name)));
}
