#include "inputs/qt/misc_window.h"

#include <QFont>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/event_guard.h"
#include "platform/twips.h"

MiscWindowView::MiscWindowView(MiscForm& form, QWidget* mainWindow)
    : PaneWindow(mainWindow, form.Life()),
      form_(form),
      main_(mainWindow),
      ok_(new QPushButton("OK", this)),
      cancel_(new QPushButton("Cancel", this)),
      grid_(AddGridView(form.vsgMisc)) {
    ok_->setToolTip("Save changes and Close");
    cancel_->setToolTip("Close without saving changes");
    connect(ok_, &QPushButton::clicked, this, [this] { Guarded([this] { form_.OkClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Guarded([this] { form_.CancelClick(); }); });
    FormChanged();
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
    if (!FormAlive()) return;
    // The grid's frame counts as the window's border: the stretched Notes row ends inside it.
    if (!grid_) return;
    const int border = twips::FromPixels(2 * grid_->frameWidth());
    Guarded([&] {
        form_.LayOut(twips::FromPixels(width()), twips::FromPixels(height()), border,
                     twips::FromPixels(StatusLine()->sizeHint().height()));
    });
    Place();
}

void MiscWindowView::FormChanged() {
    if (!FormAlive()) return;
    SetCaption(QString::fromStdString(form_.Texts.Caption), form_.IconNumber);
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
    StatusPanel()->setText(QString::fromStdString(form_.StatusText));
    Place();
}

void MiscWindowView::FormGone() {
    ReleaseGridViews();
    grid_ = nullptr;
}

void MiscWindowView::Place() {
    if (!FormAlive() || !grid_) return;
    const QRect ok = Pixels(form_.OkRect);
    ok_->setGeometry(ok);
    cancel_->setGeometry(Pixels(form_.CancelRect));
    const int left = Pixels(form_.GridRect).left() + 4;
    CaptionIcon()->setGeometry(left, ok.top() + (ok.height() - 16) / 2, 16, 16);
    CaptionLabel()->setGeometry(left + 22, ok.top(), std::max(0, ok.left() - left - 30), ok.height());
    const QRect grid = Pixels(form_.GridRect);
    if (!grid.isEmpty()) grid_->setGeometry(grid);
    const int statusHeight = StatusLine()->sizeHint().height();
    StatusLine()->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void MiscWindowView::GridOrigin(int& x, int& y) const {
    const QPoint at = main_ && grid_ ? grid_->viewport()->mapTo(main_, QPoint(0, 0)) : QPoint(0, 0);
    x = twips::FromPixels(at.x());
    y = twips::FromPixels(at.y());
}
