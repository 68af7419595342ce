#include "platform/qt/qt_ui_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "platform/qt/grid_view.h"
#include "platform/qt/help_browser.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_text.h"

namespace ui {

namespace {

QString TitleOr(const std::string& title) {
    return Q(title.empty() ? kProgramTitle : title);
}
// The window a box or dialog stands over: the active one, but never a help window, which would
// then wait behind it (the box goes over the window the help stands beside).
QWidget* Parent() {
    QWidget* active = QApplication::activeWindow();
    while (qobject_cast<HelpWindow*>(active))
        active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    return active;
}

// Makes a message box wide enough that the window manager's title bar shows its whole title: the
// title in a bold face of the box's font beside the frame's icon and its iconify, maximise and
// close buttons, each about a line and a half wide (Qt's own allowance is the title in a plain face
// and 50 pixels, which most window managers cut). No wider than Qt lets a message box grow.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int buttons = 5 * (metrics.height() + metrics.height() / 2);
    int width = metrics.horizontalAdvance(box.windowTitle()) + buttons;
    if (const QScreen* screen = box.screen()) {
        const int available = screen->availableGeometry().width();
        width = std::min(width, available <= 1024 ? available : std::min(available - 480, 1000));
    }
    const QMargins margins = grid->contentsMargins();
    width -= margins.left() + margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The place (from 0) of the filter the dialog names, or -1. The dialog names the chosen filter by
// the text its list shows, which with the details hidden is the description alone (the filter less
// its patterns), so either text is matched.
qsizetype FilterPlace(const QStringList& filters, const QString& named) {
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == named || filters[i].left(filters[i].lastIndexOf(" (")) == named) return i;
    return -1;
}

// The ending a filter's first pattern stands for ("*.htm" gives "htm"); "" for a pattern that
// names no one ending ("*.*", "*").
QString FilterEnding(const std::vector<std::string>& patterns) {
    static const QRegularExpression oneEnding("^\\*\\.([A-Za-z0-9]+)$");
    const QRegularExpressionMatch match = oneEnding.match(patterns.empty() ? QString() : Q(patterns.front()));
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

FileDialogResult RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(Parent(), Q(request.Title), Q(request.InitDir));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Show the program's own filter texts; the patterns behind them are ours.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (save && !request.OverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const auto parsed = ParseFileFilter(request.Filter);
    const QStringList filters = QtNameFilters(request.Filter);
    const int index =
        request.FilterIndex >= 1 && request.FilterIndex <= filters.size() ? request.FilterIndex : 1;
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.DefaultExt.empty()) {
        dialog.setDefaultSuffix(Q(request.DefaultExt));
    } else if (save && !filters.isEmpty()) {
        // A name typed without an ending takes the chosen type's, before the dialog asks about
        // replacing a file: the question is about the file that will be written.
        // The connection outlives this block: it holds its own copy of `follow`.
        const auto follow = [&dialog, &parsed](qsizetype place) {
            if (place >= 0) dialog.setDefaultSuffix(FilterEnding(parsed[static_cast<size_t>(place)].second));
        };
        follow(index - 1);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [follow, &filters](const QString& named) { follow(FilterPlace(filters, named)); });
    }
    if (!request.FileName.empty()) dialog.selectFile(Q(request.FileName));
    FileDialogResult result;
    result.FilterIndex = request.FilterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    result.Cancelled = false;
    result.FileName = dialog.selectedFiles().first().toStdString();
    result.FileTitle = QFileInfo(dialog.selectedFiles().first()).fileName().toStdString();
    const qsizetype chosen = FilterPlace(filters, dialog.selectedNameFilter());
    if (chosen >= 0) result.FilterIndex = static_cast<int>(chosen) + 1;
    return result;
}

}  // namespace

QList<QMessageBox::StandardButton> MsgBoxButtons(int style) {
    switch (style & kButtonsMask) {
        case MsgOKCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case MsgAbortRetryIgnore:
            return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case MsgYesNoCancel:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MsgYesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        case MsgRetryCancel:
            return {QMessageBox::Retry, QMessageBox::Cancel};
        default:
            return {QMessageBox::Ok};
    }
}

int MsgBoxAnswer(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel:
            return AnswerCancel;
        case QMessageBox::Abort:
            return AnswerAbort;
        case QMessageBox::Retry:
            return AnswerRetry;
        case QMessageBox::Ignore:
            return AnswerIgnore;
        case QMessageBox::Yes:
            return AnswerYes;
        case QMessageBox::No:
            return AnswerNo;
        default:
            return AnswerOK;
    }
}

QStringList QtNameFilters(const std::string& filter) {
    QStringList out;
    for (const auto& [desc, patterns] : ParseFileFilter(filter)) {
        QStringList qt;
        for (const std::string& p : patterns) {
            if (p == "*.*" || p == "*") {
                qt << "*";
                continue;
            }
            const QString pattern = Q(p);
            qt << pattern.toLower();
            if (pattern.toUpper() != pattern.toLower()) qt << pattern.toUpper();
        }
        qt.removeDuplicates();
        out << Q(desc) + " (" + qt.join(' ') + ")";
    }
    return out;
}

int QtUIServices::MsgBox(const std::string& prompt, int style, const std::string& title) {
    QMessageBox box(Parent());
    box.setWindowTitle(TitleOr(title));
    box.setText(Q(prompt));
    switch (style & kIconMask) {
        case MsgCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
    }
    const QList<QMessageBox::StandardButton> buttons = MsgBoxButtons(style);
    for (auto b : buttons) box.addButton(b);
    MakeRoomForTitle(box);
    const int defaultIndex = (style & kDefaultButtonMask) / MsgDefaultButton2;
    box.setDefaultButton(buttons[std::min<int>(defaultIndex, static_cast<int>(buttons.size()) - 1)]);
    if (buttons.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons[0]);
    // A box asked under the wait cursor shows the usual pointer while it is up.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return buttons.contains(QMessageBox::Cancel) ? AnswerCancel : MsgBoxAnswer(buttons[0]);
    return MsgBoxAnswer(box.standardButton(clicked));
}

std::string QtUIServices::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(Parent(), TitleOr(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
    return ok ? text.toStdString() : "";
}

FileDialogResult QtUIServices::ShowOpen(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}
FileDialogResult QtUIServices::ShowSave(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

bool QtUIServices::ShowColor(uint32_t& color) {
    const QColor initial = ResolveColor(color, QApplication::palette());
    const QColor chosen = QColorDialog::getColor(initial, Parent());
    if (!chosen.isValid()) return false;
    color = static_cast<uint32_t>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return true;
}

bool QtUIServices::ShowFont(FontChoice& font) {
    QFont initial = QApplication::font();
    if (!font.Name.empty()) initial.setFamily(Q(font.Name));
    if (font.Size > 0) initial.setPointSizeF(font.Size);
    initial.setBold(font.Bold);
    initial.setItalic(font.Italic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, Parent());
    if (!ok) return false;
    font.Name = chosen.family().toStdString();
    font.Size = static_cast<float>(chosen.pointSizeF());
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    return true;
}

std::string QtUIServices::BrowseForFolder(const std::string& title, const std::string& initialDir) {
    return QFileDialog::getExistingDirectory(Parent(), Q(title), Q(initialDir)).toStdString();
}

}  // namespace ui

namespace ui {

void PreparePageSetupPrinter(QPrinter& printer, const PageSetupChoice& choice) {
    const QPrinterInfo named = QPrinterInfo::printerInfo(Q(choice.Device));
    if (named.isNull())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(named.printerName());
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(choice.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPageSize::PageSizeId paper = QPageSize::id(choice.PaperSize);
    if (paper != QPageSize::Custom) layout.setPageSize(QPageSize(paper));
    layout.setUnits(QPageLayout::Inch);
    double left = 1440, top = 1440, right = 360, bottom = 360;
    MeasureTwips(choice.MarginLeft, left);
    MeasureTwips(choice.MarginTop, top);
    MeasureTwips(choice.MarginRight, right);
    MeasureTwips(choice.MarginBottom, bottom);
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    layout.setMargins(QMarginsF(left / 1440, top / 1440, right / 1440, bottom / 1440));
    printer.setPageLayout(layout);
    // The bin is a wish: a printer without it, and a PDF, take no notice.
    const int32_t bin = choice.PaperBin;
    if (bin == 14)
        printer.setPaperSource(QPrinter::Cassette);
    else if (bin == 15)
        printer.setPaperSource(QPrinter::FormSource);
    else if (bin >= 1 && bin <= 11)
        printer.setPaperSource(static_cast<QPrinter::PaperSource>(bin - 1));
}

bool AskPdfFile(QPrinter& printer, const FileDialogRequest& request) {
    const std::string path = UI().GetSaveFileName(request);
    if (path.empty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(path));
    return true;
}

PageSetupChoice PageSetupOf(QPrinter& printer) {
    PageSetupChoice choice;
    choice.Device =
        printer.outputFormat() == QPrinter::PdfFormat ? "PDF" : printer.printerName().toStdString();
    const QPageLayout layout = printer.pageLayout();
    choice.Orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    const int paper = layout.pageSize().windowsId();
    choice.PaperSize = paper > 0 ? paper : 1;
    choice.PaperBin = PaperBinCode(printer.paperSource());
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    choice.MarginLeft = InchMeasure(margins.left() * 1440);
    choice.MarginTop = InchMeasure(margins.top() * 1440);
    choice.MarginRight = InchMeasure(margins.right() * 1440);
    choice.MarginBottom = InchMeasure(margins.bottom() * 1440);
    return choice;
}

bool QtUIServices::ShowPageSetup(PageSetupChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    PreparePageSetupPrinter(printer, choice);
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = PageSetupOf(printer);
    return true;
}

bool QtUIServices::ShowPrinterDialog(PageSetupChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    PreparePageSetupPrinter(printer, choice);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // Page ranges belong to a job, not to the stored settings.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = PageSetupOf(printer);
    return true;
}

}  // namespace ui
