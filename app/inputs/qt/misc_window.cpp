/*
 * Turns the form's rectangles, given in twips, into pixel places for the buttons, the grid, the
 * caption and the status line. Showing or resizing the window sends its size to form_.LayOut, and
 * Place then reads the result; a change in the form comes in through FormChanged, which copies the
 * texts and fonts and places again. Once FormGone has cleared grid_, layout and placing do
 * nothing.
 */
#include "inputs/qt/misc_window.h"

#include <QFont>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

MiscWindowView::MiscWindowView(MiscForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()),
      form_(form),
      main_(&main.HostWindow()),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      grid_(AddGridView(form.vsgMisc)) {
    Connect(ok_, &QPushButton::clicked, form_, &MiscForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &MiscForm::CancelClick, OpenEdits::TakeOthers);
    SetCancelButton(cancel_);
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
    if (!FormAlive() || !grid_) return;
    // The grid's frame counts as the window's border: the stretched Notes row ends inside it.
    const int border = twips::FromPixels(2 * grid_->frameWidth());
    OnForm([&] {
        form_.LayOut(twips::FromPixels(width()), twips::FromPixels(height()), border,
                     twips::FromPixels(StatusLine()->sizeHint().height()));
    });
    // Place reads the form's rectangles, so it has to come after LayOut, or the pieces would keep
    // the places of the former size.
    Place();
}

void MiscWindowView::FormChanged() {
    if (!FormAlive()) return;
    SetCaption(Q(form_.Texts.Caption), form_.IconNumber);
    const auto button = [&](QPushButton* b, const std::string& caption, const std::string& tip) {
        b->setText(Q(caption));
        b->setToolTip(Q(tip));
        QFont font = b->font();
        if (!form_.ButtonFontName.empty()) font.setFamily(Q(form_.ButtonFontName));
        font.setBold(form_.ButtonFontBold);
        b->setFont(font);
    };
    button(ok_, form_.Texts.Cmd0, form_.Texts.TT0);
    button(cancel_, form_.Texts.Cmd1, form_.Texts.TT1);
    StatusPanel()->setText(Q(form_.StatusText));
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
    // The 16-pixel picture is centred on the OK button's height: a button 24 pixels high leaves 4
    // above it. The caption starts 22 pixels in and ends 8 before OK, and its width stops at 0 in
    // a narrow pane.
    CaptionIcon()->setGeometry(left, ok.top() + (ok.height() - 16) / 2, 16, 16);
    CaptionLabel()->setGeometry(left + 22, ok.top(), std::max(0, ok.left() - left - 30), ok.height());
    const QRect grid = Pixels(form_.GridRect);
    // A rectangle without width or height leaves the grid where it was.
    if (!grid.isEmpty()) grid_->setGeometry(grid);
    const int statusHeight = StatusLine()->sizeHint().height();
    StatusLine()->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void MiscWindowView::GridOrigin(int& x, int& y) const {
    // Measured from the viewport, so the grid's frame is not counted as part of the cells.
    const QPoint at = main_ && grid_ ? grid_->viewport()->mapTo(main_, QPoint(0, 0)) : QPoint(0, 0);
    x = twips::FromPixels(at.x());
    y = twips::FromPixels(at.y());
}
