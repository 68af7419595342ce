#include "tables/qt/options_dialog.h"

#include "platform/qt/qt_text.h"
#include "shell/qt/pane_window.h"

OptionsDialog::OptionsDialog(OptionsForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()),
      form_(form),
      frame_(new QGroupBox(this)),
      same_(new QRadioButton(frame_)),
      nearest_(new QRadioButton(frame_)),
      units_(new QComboBox(frame_)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Every piece where the form's layout puts it; the choices inside their frame.
    const OptionsLayout& at = form_.Placed;
    setFixedSize(Pixels(at.Window).size());
    const QPoint inFrame = Pixels(at.Frame).topLeft();
    frame_->setGeometry(Pixels(at.Frame));
    same_->setGeometry(Pixels(at.SameAsRation).translated(-inFrame));
    nearest_->setGeometry(Pixels(at.ToNearest).translated(-inFrame));
    units_->setGeometry(Pixels(at.Units).translated(-inFrame));
    ok_->setGeometry(Pixels(at.Ok));
    cancel_->setGeometry(Pixels(at.Cancel));
    ok_->setDefault(true);

    // The state goes to the form as the user sets it, so OK reads what is shown.
    Connect(same_, &QRadioButton::toggled, [this](bool on) {
        if (on) form_.ChooseOption(0);
    });
    Connect(nearest_, &QRadioButton::toggled, [this](bool on) {
        if (on) form_.ChooseOption(1);
    });
    Connect(
        units_, &QComboBox::currentIndexChanged, [this](int index) { form_.ChooseUnit(index); },
        OpenEdits::Leave);
    Connect(ok_, &QPushButton::clicked, form_, &OptionsForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &OptionsForm::CancelClick, OpenEdits::TakeOthers);
    // The close box and Escape: Cancel, unless OK or Cancel closed the form already.
    Connect(this, &QDialog::rejected, form_, &OptionsForm::CancelClick, OpenEdits::TakeOthers);
}

void OptionsDialog::ShowForm() {
    FormChanged();
}

void OptionsDialog::FormChanged() {
    if (!FormAlive()) return;
    const FormTexts& t = form_.Texts;
    setWindowTitle(Q(t.Caption));
    ok_->setText(Q(t.Cmd0));
    cancel_->setText(Q(t.Cmd1));
    ok_->setToolTip(Q(t.TT0));
    cancel_->setToolTip(Q(t.TT1));
    same_->setText(Q(t.Fra0));
    nearest_->setText(Q(t.Fra1));
    // Read before the widgets' signals write the state back.
    const int option = form_.Option;
    const int listIndex = form_.ListIndex;
    units_->clear();
    for (const std::string& unit : form_.Units) units_->addItem(Q(unit));
    units_->setCurrentIndex(listIndex);
    (option == 0 ? same_ : nearest_)->setChecked(true);
    form_.ChooseOption(option);
    form_.ChooseUnit(listIndex);
}
