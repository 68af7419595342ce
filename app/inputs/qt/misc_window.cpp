#include "inputs/qt/misc_window.h"

#include <QFont>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/event_guard.h"
#include "platform/twips.h"
#include "shell/qt/main_icons.h"

namespace {

QRect Pixels(const MiscRect& r) {
    return QRect(twips::ToPixels(r.Left), twips::ToPixels(r.Top), twips::ToPixels(r.Width),
                 twips::ToPixels(r.Height));
}

}  // namespace

MiscWindowView::MiscWindowView(MiscForm& form, QWidget* mainWindow)
    : QWidget(mainWindow),
      form_(form),
      formLife_(form.Life()),
      main_(mainWindow),
      icon_(new QLabel(this)),
      caption_(new QLabel(this)),
      ok_(new QPushButton("OK", this)),
      cancel_(new QPushButton("Cancel", this)),
      grid_(new GridView(form.vsgMisc, this)),
      status_(new QStatusBar(this)),
      panel_(new QLabel(status_)) {
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    ok_->setToolTip("Save changes and Close");
    cancel_->setToolTip("Close without saving changes");
    status_->setSizeGripEnabled(false);
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    status_->addWidget(panel_, 1);
    connect(ok_, &QPushButton::clicked, this, [this] { GuardedEvent("", [this] { form_.OkClick(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { GuardedEvent("", [this] { form_.CancelClick(); }); });
    form_.View = this;
    FormChanged();
}

MiscWindowView::~MiscWindowView() {
    if (!formLife_.expired() && form_.View == this) form_.View = nullptr;
}

void MiscWindowView::ShowForm() {
    show();
    raise();
    LayOutForm();
}

void MiscWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutForm();
}

void MiscWindowView::LayOutForm() {
    if (formLife_.expired()) return;
    // The grid's frame counts as the window's border: the stretched Notes row ends inside it.
    if (!grid_) return;
    const int border = twips::FromPixels(2 * grid_->frameWidth());
    GuardedEvent("", [&] {
        form_.LayOut(twips::FromPixels(width()), twips::FromPixels(height()), border,
                     twips::FromPixels(status_->sizeHint().height()));
    });
    Place();
}

void MiscWindowView::FormChanged() {
    if (formLife_.expired()) return;
    setWindowTitle(QString::fromStdString(form_.Texts.Caption));
    caption_->setText(windowTitle());
    if (form_.IconNumber > 0) {
        const QPixmap picture = MainPicture(form_.IconNumber, 16);
        setWindowIcon(QIcon(picture));
        icon_->setPixmap(picture);
    }
    const auto button = [&](QPushButton* b, const std::string& caption, const std::string& tip) {
        if (!caption.empty()) b->setText(QString::fromStdString(caption));
        if (!tip.empty()) b->setToolTip(QString::fromStdString(tip));
        QFont font = b->font();
        if (!form_.ButtonFontName.empty()) font.setFamily(QString::fromStdString(form_.ButtonFontName));
        font.setBold(form_.ButtonFontBold);
        b->setFont(font);
    };
    button(ok_, form_.Texts.Cmd0, form_.Texts.TT0);
    button(cancel_, form_.Texts.Cmd1, form_.Texts.TT1);
    panel_->setText(QString::fromStdString(form_.StatusText));
    Place();
}

void MiscWindowView::FormGone() {
    // The grid view reads its model until it is deleted: it goes with the form, not later.
    delete grid_;
    grid_ = nullptr;
}

void MiscWindowView::Place() {
    if (formLife_.expired() || !grid_) return;
    const QRect ok = Pixels(form_.OkRect);
    ok_->setGeometry(ok);
    cancel_->setGeometry(Pixels(form_.CancelRect));
    const int left = Pixels(form_.GridRect).left() + 4;
    icon_->setGeometry(left, ok.top() + (ok.height() - 16) / 2, 16, 16);
    caption_->setGeometry(left + 22, ok.top(), std::max(0, ok.left() - left - 30), ok.height());
    const QRect grid = Pixels(form_.GridRect);
    if (!grid.isEmpty()) grid_->setGeometry(grid);
    const int statusHeight = status_->sizeHint().height();
    status_->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void MiscWindowView::GridOrigin(int& x, int& y) const {
    const QPoint at = main_ && grid_ ? grid_->viewport()->mapTo(main_, QPoint(0, 0)) : QPoint(0, 0);
    x = twips::FromPixels(at.x());
    y = twips::FromPixels(at.y());
}
