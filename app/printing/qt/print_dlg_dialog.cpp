/*
 * Shows the print dialog's form in a window and keeps the two in step. User changes go straight to
 * the form's setters and click handlers; FormChanged copies the form's state back into the
 * controls with their signals blocked, then Arrange places everything from the form's layout in
 * twips. ShowForm has the form lay itself out again once the window is up, and Surroundings
 * supplies the measured heights.
 */
#include "printing/qt/print_dlg_dialog.h"

#include <QSignalBlocker>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "records/globals.h"
#include "shell/main_module.h"
#include "shell/qt/main_icons.h"
#include "shell/qt/pane_window.h"

// The controls are children of the dialog, so Qt deletes them with it. No Qt layout manages them:
// they have no useful position until Arrange runs.
PrintDlgDialog::PrintDlgDialog(PrintDlgForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()),
      form_(form),
      main_(main),
      printer_(new QLabel(this)),
      change_(new QPushButton(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      save_(new QCheckBox(this)),
      copiesLabel_(new QLabel(this)),
      copies_(new QSpinBox(this)),
      fit_(new QCheckBox(this)),
      file_(new QCheckBox(this)),
      color_(new QCheckBox(this)),
      includeLabel_(new QLabel(this)),
      edit_(new QPushButton(this)),
      header_(new QCheckBox(this)),
      footer_(new QCheckBox(this)),
      view_(new GridView(form.vsgPrintDlg, this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    printer_->setObjectName("lblPrinter");
    view_->setObjectName("vsgPrintDlg");
    for (QPushButton* button : {change_, ok_, cancel_, edit_}) button->setAutoDefault(false);
    // Every check box carries its box on the right of its caption.
    for (QCheckBox* box : {save_, fit_, file_, color_, header_, footer_}) box->setLayoutDirection(Qt::RightToLeft);
    // The spin box enforces the limits itself, so SetCopies receives only values from kMinCopies
    // to kMaxCopies.
    copies_->setRange(PrintDlgForm::kMinCopies, PrintDlgForm::kMaxCopies);
    copies_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    copies_->setObjectName("txtPrintDlg");
    // Taken by reference to the pointer, so that each new frame is stored in lines_ for Arrange to
    // place.
    for (QFrame*& line : lines_) {
        line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
    }

    Connect(ok_, &QPushButton::clicked, form_, &PrintDlgForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &PrintDlgForm::CancelClick, OpenEdits::TakeOthers);
    Connect(change_, &QPushButton::clicked, form_, &PrintDlgForm::ChangeClick);
    Connect(edit_, &QPushButton::clicked, form_, &PrintDlgForm::EditClick);
    // The toggled signal also fires when code changes the tick, which is why FormChanged blocks it
    // while copying the form's state.
    Connect(save_, &QCheckBox::toggled, [this](bool on) { form_.SetSaveSelection(on); });
    Connect(fit_, &QCheckBox::toggled, [this](bool on) { form_.SetFitToPage(on); });
    Connect(file_, &QCheckBox::toggled, [this](bool on) { form_.SetPrintToFile(on); });
    Connect(color_, &QCheckBox::toggled, [this](bool on) { form_.SetPrintColor(on); });
    Connect(header_, &QCheckBox::toggled, [this](bool on) { form_.SetIncludeHeader(on); });
    Connect(footer_, &QCheckBox::toggled, [this](bool on) { form_.SetIncludeFooter(on); });
    Connect(
        copies_, &QSpinBox::valueChanged, [this](int value) { form_.SetCopies(value); }, OpenEdits::Leave);
}

// The texts and state go in before the window appears. The form's resize comes after, when
// isVisible() is true and Surroundings can measure the frame instead of using the caption height.
void PrintDlgDialog::ShowForm() {
    FormChanged();
    ModalDialog::ShowForm();
    OnForm([this] { form_.ResizePrintDlg(); });
}

void PrintDlgDialog::FormChanged() {
    if (!FormAlive() || !view_) return;
    const FormTexts& t = form_.Texts;
    // The Edit button takes its caption and tip from this second set, because Cmd0 and TT0 of the
    // first already belong to OK.
    const FormTexts& second = form_.EditTexts;
    setWindowTitle(Q(form_.Caption()));
    setWindowIcon(QIcon(MainPicture(form_.IconNumber, 32)));
    printer_->setText(Q(form_.PrinterLine));
    change_->setText(Q(t.Fra0));
    change_->setToolTip(Q(t.Fra1));
    ok_->setText(Q(t.Cmd0));
    ok_->setToolTip(Q(t.TT0));
    cancel_->setText(Q(t.Cmd1));
    cancel_->setToolTip(Q(t.TT1));
    copiesLabel_->setText(Q(t.Fra3));
    includeLabel_->setText(Q(t.Grd0));
    edit_->setText(Q(second.Cmd0));
    edit_->setToolTip(Q(second.TT0));
    const std::array<std::pair<QCheckBox*, std::pair<const std::string*, bool>>, 6> boxes{{
        {save_, {&t.Grd1, form_.SaveSelection}},
        {fit_, {&t.Grd2, form_.FitToPage}},
        {file_, {&t.Grd3, form_.PrintToFile}},
        {color_, {&t.Type1, form_.PrintColor}},
        {header_, {&t.Type2, form_.IncludeHeader}},
        {footer_, {&t.Type3, form_.IncludeFooter}},
    }};
    for (const auto& [box, shown] : boxes) {
        // Lives for one pass of the loop. Without it setChecked would call the form's setter in
        // the middle of this refresh.
        const QSignalBlocker quiet(box);
        box->setText(Q(*shown.first));
        box->setChecked(shown.second);
    }
    file_->setEnabled(form_.PrintToFileEnabled);
    {
        const QSignalBlocker quiet(copies_);
        copies_->setValue(form_.Copies);
    }
    // Every control in the screen font; the buttons and the printer line bold.
    QFont plain = font();
    // Only the family comes from the preferences; the size stays that of the dialog's font, and
    // the bold copy differs in weight alone.
    plain.setFamily(Q(g::Prefs.FontName()));
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    for (QWidget* control : std::initializer_list<QWidget*>{save_, copiesLabel_, copies_, fit_, file_, color_,
                                                            includeLabel_, header_, footer_})
        control->setFont(plain);
    for (QWidget* control : std::initializer_list<QWidget*>{printer_, change_, ok_, cancel_, edit_})
        control->setFont(bold);
    Arrange();
    // This method can hide the window but never shows it; that is left to ShowForm.
    if (form_.Hidden && isVisible()) hide();
}

// The grid view is built over the form's grid and must not outlive it. FormChanged tests the
// pointer, so it has to be null afterwards.
void PrintDlgDialog::FormGone() {
    delete view_;
    view_ = nullptr;
}

PrintDlgSurroundings PrintDlgDialog::Surroundings() const {
    PrintDlgSurroundings around;
    if (QWidget* area = main_.PaneArea())
        around.MainInnerHeight = twips::FromPixels(area->height()) + static_cast<int>(g::HScrollHeight);
    // The frame's share of the height: 430 pixels with the frame and 400 without give 30,
    // converted to twips. A hidden window has no frame to measure.
    if (isVisible())
        around.BorderHeight = twips::FromPixels(frameGeometry().height() - height());
    else
        around.BorderHeight = static_cast<int>(g::CaptionHeight);
    return around;
}

void PrintDlgDialog::BringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
}

// Escape arrives here through QDialog. The base reject is not called, so this override does not
// hide the window itself but hands the decision on.
void PrintDlgDialog::reject() {
    OnForm([this] { CloseByUser(); });
}

// Every piece where the form's layout puts it; the window at its place on the main window's client
// area when a new layout was made.
void PrintDlgDialog::Arrange() {
    const PrintDlgLayout& at = form_.Placed;
    setFixedSize(Pixels(at.Window).size());
    view_->setGeometry(Pixels(at.Grid));
    printer_->setGeometry(Pixels(at.PrinterLine));
    change_->setGeometry(Pixels(at.Change));
    ok_->setGeometry(Pixels(at.Ok));
    cancel_->setGeometry(Pixels(at.Cancel));
    save_->setGeometry(Pixels(at.SaveSelection));
    copiesLabel_->setGeometry(Pixels(at.CopiesLabel));
    copies_->setGeometry(Pixels(at.Copies));
    fit_->setGeometry(Pixels(at.FitToPage));
    file_->setGeometry(Pixels(at.PrintToFile));
    color_->setGeometry(Pixels(at.PrintColor));
    includeLabel_->setGeometry(Pixels(at.IncludeLabel));
    edit_->setGeometry(Pixels(at.Edit));
    header_->setGeometry(Pixels(at.Header));
    footer_->setGeometry(Pixels(at.Footer));
    // Stops at the shorter of the two lists. Each line is a strip 15 twips high whose width is
    // right less left: from 100 to 5000 it is 4900 wide.
    for (size_t i = 0; i < lines_.size() && i < at.LineTops.size(); ++i)
        lines_[i]->setGeometry(Pixels(TwipsRect{at.LineLeft, at.LineTops[i], at.LineRight - at.LineLeft, 15}));
    // FormChanged comes through here on every refresh. Comparing the layout count keeps a window
    // the user has dragged in its place until the form makes a new layout.
    if (placedLayout_ == form_.Layouts) return;
    placedLayout_ = form_.Layouts;
    if (QWidget* area = main_.PaneArea()) {
        const QPoint origin = area->mapToGlobal(QPoint(0, 0));
        move(origin + QPoint(twips::ToPixels(at.Window.Left), twips::ToPixels(at.Window.Top)));
    }
}
