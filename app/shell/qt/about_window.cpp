/*
 * Shows the about form as a fixed-size dialog. The constructor places empty labels and buttons by
 * the form's layout and wires the closing; FormChanged then copies in the form's texts and fits
 * the buttons to them, and ShowForm runs it before the window appears.
 */
#include "shell/qt/about_window.h"

#include <QFrame>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "shell/qt/pane_window.h"

namespace {

QLabel* TextLabel(QWidget* parent, const TwipsRect& place) {
    QLabel* label = new QLabel(parent);
    label->setGeometry(Pixels(place));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

AboutWindowView::AboutWindowView(AboutForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()), form_(form) {
    setModal(false);
    const AboutLayout& at = form_.Placed;
    setFixedSize(Pixels(at.Window).size());

    QLabel* icon = new QLabel(this);
    const QRect picture = Pixels(at.Picture);
    icon->setPixmap(windowIcon().pixmap(picture.width(), picture.height()));
    icon->setGeometry(picture);
    title_ = TextLabel(this, at.Title);
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title_->setFont(big);
    version_ = TextLabel(this, at.Version);
    description_ = TextLabel(this, at.Description);
    // The etched line: grey over white.
    for (const auto& [colour, offset] :
         {std::pair{QColor(128, 128, 128), 0}, std::pair{QColor(255, 255, 255), 1}}) {
        QFrame* line = new QFrame(this);
        // The white line is created second and so lies on top, one pixel lower: the grey shows
        // only in the top pixel row.
        line->setGeometry(Pixels(at.Line).translated(0, offset));
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, colour);
        line->setPalette(palette);
    }
    disclaimer_ = TextLabel(this, at.Disclaimer);

    ok_ = new QPushButton(this);
    ok_->setGeometry(Pixels(at.Ok));
    ok_->setDefault(true);
    sysInfo_ = new QPushButton(this);
    sysInfo_->setGeometry(Pixels(at.SysInfo));
    // With auto-default on, this button would take over Enter from OK whenever it had the focus.
    sysInfo_->setAutoDefault(false);
    // OK is the default and the cancel button: Enter and Esc both close the window, which then
    // unloads as by its close box.
    connect(ok_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { CloseByUser(); });
    Connect(sysInfo_, &QPushButton::clicked, form_, &AboutForm::StartSysInfo);
}

void AboutWindowView::ShowForm() {
    FormChanged();
    ModalDialog::ShowForm();
}

void AboutWindowView::FormChanged() {
    // form_ is a reference, so nothing may be read through it once the form is gone.
    if (!FormAlive()) return;
    setWindowTitle(Q(form_.Caption()));
    title_->setText(Q(form_.Title));
    version_->setText(Q(form_.Version));
    description_->setText(Q(form_.Description));
    disclaimer_->setText(Q(form_.Disclaimer));
    ok_->setText(Q(form_.OkCaption));
    sysInfo_->setText(Q(form_.SysInfoCaption));
    // The two buttons as wide as the wider caption needs at the font in use (the designed width
    // leaves "System Info..." no margin), inside the window.
    const AboutLayout& at = form_.Placed;
    // The size hints depend on the captions, so this must follow the setText calls above.
    const int wide = std::max({Pixels(at.Ok).width(), ok_->sizeHint().width(), sysInfo_->sizeHint().width()});
    for (const auto& [button, place] : {std::pair{ok_, at.Ok}, std::pair{sysInfo_, at.SysInfo}}) {
        // Starting from the designed place each time keeps repeated calls from adding up shifts.
        QRect r = Pixels(place);
        r.setWidth(wide);
        // The left edge moves and the width stays: in a window 400 wide, a button 100 wide at 300
        // ends at 399, past 392, and moves to start at 293.
        if (r.right() > width() - 8) r.moveRight(width() - 8);
        button->setGeometry(r);
    }
}
