#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/qt_ui_services.h"
#include "platform/qt/system_metrics.h"

namespace {

// Presses a button of the next modal box once it shows; records its title and default button.
struct BoxAnswerer {
    explicit BoxAnswerer(QMessageBox::StandardButton button) : press(button) {}
    QMessageBox::StandardButton press;
    QString title;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    void Arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            icon = box->icon();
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
    EXPECT_EQ(yes.title, "Kestrova");
    EXPECT_EQ(yes.icon, QMessageBox::Question);
    EXPECT_EQ(yes.defaultButton, QMessageBox::Yes);

    BoxAnswerer no(QMessageBox::No);
    no.Arm();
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
    const QStringList filters =
        ui::QtNameFilters("Document File (*.RTF)|*.rtf|Text File (*.TXT)|*.txt|All Files (*.*)|*.*");
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0], "Document File (*.RTF) (*.rtf *.RTF)");
    EXPECT_EQ(filters[2], "All Files (*.*) (*)");
}

TEST(SystemMetrics, ScrollBarAndCaptionSizesInTwips) {
    EXPECT_GT(GetSystemMetricTwips("VScrollBar"), 0.0f);
    EXPECT_EQ(GetSystemMetricTwips("VScrollBar"), GetSystemMetricTwips("HScrollBar"));
    EXPECT_GE(GetSystemMetricTwips("CaptionHght"), 0.0f);
    EXPECT_EQ(GetSystemMetricTwips("Caption"), 0.0f);
}

}  // namespace
