#include "shell/qt/about_window.h"

#include <QFrame>

#include "platform/twips.h"

namespace {

QRect Pixels(int left, int top, int width, int height) {
    return QRect(twips::ToPixels(left), twips::ToPixels(top), twips::ToPixels(width),
                 twips::ToPixels(height));
}

QLabel* TextLabel(QWidget* parent, const std::string& text, const QRect& place) {
    QLabel* label = new QLabel(QString::fromStdString(text), parent);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

AboutWindowView::AboutWindowView(AboutForm& form, QWidget* parent)
    : ModalDialog(parent, form.Life()), form_(form) {
    setModal(false);
    setFixedSize(twips::ToPixels(6030), twips::ToPixels(5100));

    QLabel* icon = new QLabel(this);
    icon->setPixmap(windowIcon().pixmap(twips::ToPixels(540), twips::ToPixels(540)));
    icon->setGeometry(Pixels(240, 240, 540, 540));
    title_ = TextLabel(this, "", Pixels(1050, 240, 3885, 480));
    QFont big = title_->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title_->setFont(big);
    version_ = TextLabel(this, "", Pixels(1050, 780, 3885, 225));
    description_ = TextLabel(this, "", Pixels(1050, 1125, 3885, 1410));
    // Line1(0) and Line1(1): white over grey, an etched separator.
    for (const auto& [colour, offset] :
         {std::pair{QColor(128, 128, 128), 0}, std::pair{QColor(255, 255, 255), 1}}) {
        QFrame* line = new QFrame(this);
        line->setGeometry(0, twips::ToPixels(2760) + offset, width(), 1);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, colour);
        line->setPalette(palette);
    }
    disclaimer_ = TextLabel(this, "", Pixels(135, 3000, 3990, 1920));

    ok_ = new QPushButton(tr("OK"), this);
    ok_->setGeometry(Pixels(4365, 3225, 1250, 345));
    ok_->setDefault(true);
    sysInfo_ = new QPushButton(tr("&System Info..."), this);
    sysInfo_->setGeometry(Pixels(4380, 3675, 1250, 345));
    sysInfo_->setAutoDefault(false);
    // OK is the default and the cancel button: Enter and Esc both close the window.
    connect(ok_, &QPushButton::clicked, this, &QDialog::reject);
    connect(sysInfo_, &QPushButton::clicked, this,
            [this] { Guarded([this] {
                if (FormAlive()) form_.StartSysInfo();
            }); });
}

void AboutWindowView::ShowForm() {
    FormChanged();
    ModalDialog::ShowForm();
}

void AboutWindowView::FormChanged() {
    if (!FormAlive()) return;
    setWindowTitle(QString::fromStdString(form_.Caption()));
    title_->setText(QString::fromStdString(form_.Title));
    version_->setText(QString::fromStdString(form_.Version));
    description_->setText(QString::fromStdString(form_.Description));
    disclaimer_->setText(QString::fromStdString(form_.Disclaimer));
}
