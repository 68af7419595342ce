#include "tables/qt/options_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/qt/event_guard.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

OptionsDialog::OptionsDialog(OptionsForm& form, QWidget* parent)
    : ModalDialog(parent, form.Life()),
      form_(form),
      same_(new QRadioButton("to same decimals as Ration")),
      nearest_(new QRadioButton("to nearest")),
      units_(new QComboBox),
      ok_(new QPushButton("OK")),
      cancel_(new QPushButton("Cancel")) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("Rounding Options");
    setModal(true);
    auto* frame = new QGroupBox;
    auto* choices = new QGridLayout(frame);
    choices->addWidget(same_, 0, 0, 1, 2);
    choices->addWidget(nearest_, 1, 0);
    choices->addWidget(units_, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok_->setDefault(true);

    // The state goes to the form as the user sets it, so OK reads what is shown.
    connect(same_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && FormAlive()) form_.ChooseOption(0);
    });
    connect(nearest_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && FormAlive()) form_.ChooseOption(1);
    });
    connect(units_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (FormAlive()) form_.ChooseUnit(index);
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        GuardedEvent("", [this] {
            if (FormAlive()) form_.OkClick();
        });
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        GuardedEvent("", [this] {
            if (FormAlive()) form_.CancelClick();
        });
    });
    // The close box and Escape: Cancel, unless OK or Cancel closed the form already.
    connect(this, &QDialog::rejected, this, [this] {
        GuardedEvent("", [this] {
            if (FormAlive()) form_.CancelClick();
        });
    });
}

void OptionsDialog::ShowForm() {
    FormChanged();
}

void OptionsDialog::FormChanged() {
    if (!FormAlive()) return;
    const FormTexts& t = form_.Texts;
    if (!t.Caption.empty()) setWindowTitle(Text(t.Caption));
    if (!t.Cmd0.empty()) ok_->setText(Text(t.Cmd0));
    if (!t.Cmd1.empty()) cancel_->setText(Text(t.Cmd1));
    ok_->setToolTip(Text(t.TT0));
    cancel_->setToolTip(Text(t.TT1));
    if (!t.Fra0.empty()) same_->setText(Text(t.Fra0));
    if (!t.Fra1.empty()) nearest_->setText(Text(t.Fra1));
    // Read before the widgets' signals write the state back.
    const int option = form_.Option;
    const int listIndex = form_.ListIndex;
    units_->clear();
    for (const std::string& unit : form_.Units) units_->addItem(Text(unit));
    units_->setCurrentIndex(listIndex);
    (option == 0 ? same_ : nearest_)->setChecked(true);
    form_.ChooseOption(option);
    form_.ChooseUnit(listIndex);
}
