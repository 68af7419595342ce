/*
 * Drives the Qt message box, input box and save dialog from inside their own modal loops and
 * checks what the blocking calls return. A zero-delay timer is queued before each such call; it
 * fires once the dialog's event loop runs, finds the dialog as the active modal widget, and
 * clicks, types or rejects. The order matters, because the call does not return until something
 * closes the dialog. The remaining checks need no dialog: style flags turned into buttons, filter
 * texts into Qt name filters, and system metrics in twips.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_ui_services.h"
#include "platform/qt/system_metrics.h"

namespace {

// Presses a button of the next modal box once it shows; records its title and default button.
struct BoxAnswerer {
    explicit BoxAnswerer(QMessageBox::StandardButton button) : press(button) {}
    // Must be a button that the style under test shows, since the box has no other to click.
    QMessageBox::StandardButton press;
    QString title;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Call just before MsgBox. The timer keeps a pointer to this object, so the object has to live
    // until the box is answered. If the active modal widget is not a message box, nothing is
    // pressed and the fields keep their initial values.
    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            icon = box->icon();
            // Title, icon and default button are read before the click, because the click ends the
            // box.
            if (box->defaultButton()) defaultButton = box->standardButton(box->defaultButton());
            box->button(press)->click();
        });
    }
};

TEST(QtMessageBox, AnswersWithTheClassicCodesAndTheProgramsTitle) {
    ui::QtUIServices services;
    BoxAnswerer yes(QMessageBox::Yes);
    yes.Arm();
    EXPECT_EQ(services.MsgBox("Save the session?", ui::MsgYesNoCancel | ui::MsgQuestion, ""), ui::AnswerYes);
    // An empty title is replaced by the program's name, while a given one, such as "Delete" below,
    // is kept.
    EXPECT_EQ(yes.title, "Kestrova");
    EXPECT_EQ(yes.icon, QMessageBox::Question);
    EXPECT_EQ(yes.defaultButton, QMessageBox::Yes);

    BoxAnswerer no(QMessageBox::No);
    no.Arm();
    // The style combines a button set, an icon and a default: MsgDefaultButton2 moves the default
    // from Yes to the second button, No.
    EXPECT_EQ(services.MsgBox("Delete?", ui::MsgYesNo | ui::MsgExclamation | ui::MsgDefaultButton2, "Delete"),
              ui::AnswerNo);
    EXPECT_EQ(no.title, "Delete");
    EXPECT_EQ(no.defaultButton, QMessageBox::No);
    EXPECT_EQ(no.icon, QMessageBox::Warning);

    BoxAnswerer cancel(QMessageBox::Cancel);
    cancel.Arm();
    EXPECT_EQ(services.MsgBox("Go on?", ui::MsgOKCancel | ui::MsgCritical, ""), ui::AnswerCancel);
    EXPECT_EQ(cancel.icon, QMessageBox::Critical);

    BoxAnswerer ok(QMessageBox::Ok);
    ok.Arm();
    EXPECT_EQ(services.MsgBox("Done.", ui::MsgOKOnly | ui::MsgInformation, ""), ui::AnswerOK);
}

TEST(QtMessageBox, ButtonSetsByStyle) {
    using B = QMessageBox;
    EXPECT_EQ(ui::MsgBoxButtons(ui::MsgOKOnly), (QList<B::StandardButton>{B::Ok}));
    // The icon flag has no effect on the button set.
    EXPECT_EQ(ui::MsgBoxButtons(ui::MsgOKCancel | ui::MsgQuestion),
              (QList<B::StandardButton>{B::Ok, B::Cancel}));
    EXPECT_EQ(ui::MsgBoxButtons(ui::MsgYesNoCancel), (QList<B::StandardButton>{B::Yes, B::No, B::Cancel}));
    EXPECT_EQ(ui::MsgBoxButtons(ui::MsgYesNo), (QList<B::StandardButton>{B::Yes, B::No}));
    EXPECT_EQ(ui::MsgBoxAnswer(B::Retry), ui::AnswerRetry);
}

TEST(QtInputBox, CancelGivesAnEmptyText) {
    ui::QtUIServices services;
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // Cancelling gives an empty text, not the offered "Mix 1".
    EXPECT_EQ(services.InputBox("Name of the mix", "New mix", "Mix 1"), "");
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            dialog->setTextValue("Heifer mix");
            dialog->accept();
        }
    });
    EXPECT_EQ(services.InputBox("Name of the mix", "New mix", "Mix 1"), "Heifer mix");
}

TEST(QtFileDialog, FiltersKeepTheirTextsAndMatchEitherCase) {
    // The filter alternates text and pattern between bars, so six parts make three filters. Each
    // text stays whole, and its pattern follows in brackets in both cases, as *.rtf *.RTF. The
    // pattern *.* becomes *, which also matches names without a dot.
    const QStringList filters =
        ui::QtNameFilters("Document File (*.RTF)|*.rtf|Text File (*.TXT)|*.txt|All Files (*.*)|*.*");
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0], "Document File (*.RTF) (*.rtf *.RTF)");
    EXPECT_EQ(filters[2], "All Files (*.*) (*)");
}

// The print-to-file and export choice of types.
constexpr const char* kExportTypes =
    "Document File (*.RTF)|*.rtf|PDF File (*.PDF)|*.pdf|Web Page (*.HTM)|*.htm";

// Answers the next file dialog with the keyboard as a user does: the type chosen in its list
// (1-based; 1 leaves the first), the name typed, Return. Then `after` runs on whatever waits next
// (the question about replacing a file).
void AnswerFileDialog(int type, const QString& name, std::function<void()> after = {}) {
    // Captured by copy, since the timer fires after this function has returned.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        QComboBox* types = nullptr;
        // The dialog can hold other combo boxes, so the list of types is recognised by its first
        // entry, which shows the text without the added patterns.
        for (QComboBox* combo : dialog->findChildren<QComboBox*>())
            if (combo->count() > 0 && combo->itemText(0) == "Document File (*.RTF)") types = combo;
        QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!types || !edit) {
            // Closes the dialog so that the blocked ShowSave returns and the test fails instead of
            // hanging.
            dialog->reject();
            FAIL() << "the dialog shows no list of types or no name box";
        }
        // Type 3 takes two Down presses, from the first entry to the third.
        for (int i = 1; i < type; ++i) QTest::keyClick(types, Qt::Key_Down);
        QTest::keyClicks(edit, name);
        // Queued before Return is pressed: Return may open the question about replacing, whose own
        // loop holds up keyClick until it is answered, and the timer fires inside that loop.
        if (after) QTimer::singleShot(0, after);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// A name typed without an ending takes the ending of the type chosen, and the result names that
// type; a name with an ending keeps it.
TEST(QtFileDialog, ABareNameTakesTheEndingOfTheTypeChosen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        int type;
        QString typed, written;
    } cases[] = {
        {3, "frac3", "frac3.htm"},
        {2, "frac3", "frac3.pdf"},
        {1, "frac3", "frac3.rtf"},
        {3, "frac3.rtf", "frac3.rtf"},
    };
    ui::QtUIServices services;
    ui::FileDialogRequest request;
    request.Title = "Print to ";
    request.Filter = kExportTypes;
    request.OverwritePrompt = true;
    request.InitDir = folder.path().toStdString();
    // The loop creates none of the chosen files, so frac3.rtf can come up twice without a question
    // about replacing it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " as type " + std::to_string(c.type));
        AnswerFileDialog(c.type, c.typed);
        const ui::FileDialogResult chosen = services.ShowSave(request);
        ASSERT_FALSE(chosen.Cancelled);
        EXPECT_EQ(chosen.FileName, folder.filePath(c.written).toStdString());
        EXPECT_EQ(chosen.FileTitle, c.written.toStdString());
        // The index counts from 1 and reports the type chosen, not the ending: frac3.rtf typed
        // under type 3 still gives 3.
        EXPECT_EQ(chosen.FilterIndex, c.type);
    }
}

// The question about replacing a file is about the file the bare name stands for.
TEST(QtFileDialog, TheDialogAsksBeforeABareNameReplacesTheFileOfItsType) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile old(folder.filePath("frac3.htm"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QString asked;
    // Capturing by reference is sound here, because ShowSave blocks in this scope while the answer
    // runs.
    AnswerFileDialog(3, "frac3", [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        }
        // Kept from replacing, the dialog waits on; the user cancels.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    });
    ui::QtUIServices services;
    ui::FileDialogRequest request;
    request.Filter = kExportTypes;
    request.OverwritePrompt = true;
    request.InitDir = folder.path().toStdString();
    EXPECT_TRUE(services.ShowSave(request).Cancelled);
    // Only "frac3" was typed, so the question shows that the ending was added before the check for
    // an existing file.
    EXPECT_TRUE(asked.contains("frac3.htm")) << "asked: " << asked.toStdString();
}

TEST(SystemMetrics, ScrollBarAndCaptionSizesInTwips) {
    EXPECT_GT(GetSystemMetricTwips("VScrollBar"), 0.0f);
    EXPECT_EQ(GetSystemMetricTwips("VScrollBar"), GetSystemMetricTwips("HScrollBar"));
    // The caption height may be 0, whereas the scroll bar must have a positive width.
    EXPECT_GE(GetSystemMetricTwips("CaptionHght"), 0.0f);
    EXPECT_EQ(GetSystemMetricTwips("Caption"), 0.0f);
}

}  // namespace
