/*
 * Shows the copy-feed form as a pane inside the main window: a grid of feeds and, when the form
 * asks for it, a frame with the total, the percentage and the export button. The form decides
 * texts and places; FormChanged copies them into the widgets, and user actions go back to the form
 * through OnForm or Connect. While the pane shows, its visible siblings are hidden and remembered
 * in covered_, which also supplies the width that Surroundings reports.
 */
#include "feeds/qt/copy_feed_window.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace {

// The two boxes of the frame: right-aligned numbers in a fixed-pitch font.
QLineEdit* NumberBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    box->setFont(font);
    return box;
}

}  // namespace

CopyFeedWindowView::CopyFeedWindowView(CopyFeedForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()), form_(form), main_(main) {
    hide();
    StatusLine()->hide();
    // The caption strip with the close box: the pane shows no title bar of its own.
    AddCaptionStrip(CloseBox::Shown);

    grid_ = AddGridView(form.vsgCopyFeed);
    frame_ = new QGroupBox(this);
    total_ = NumberBox(frame_);
    unit_ = new QLabel(frame_);
    percent_ = NumberBox(frame_);
    percent_->setEnabled(false);
    percentLabel_ = new QLabel(frame_);
    export_ = new QPushButton(frame_);
    frame_->hide();

    Connect(export_, &QPushButton::clicked, form_, &CopyFeedForm::ExportMixToRation);
    // The box's own check runs through OnForm in TotalBoxLeft.
    connect(total_, &QLineEdit::editingFinished, this, [this] { TotalBoxLeft(); });
}

// Needed here because a hide during QWidget's own destructor no longer reaches this class's
// hideEvent.
CopyFeedWindowView::~CopyFeedWindowView() {
    UncoverSiblings();
}

void CopyFeedWindowView::FormGone() {
    ReleaseGridViews();
    // The other methods test this pointer before they touch the grid, so it must not outlive the
    // views released above.
    grid_ = nullptr;
}

void CopyFeedWindowView::ShowForm() {
    // Comes before the arranging, as Surroundings measures the ration's width from the covered
    // siblings.
    CoverSiblings();
    show();
    raise();
    OnForm([this] { form_.Arrange(); });
    FormChanged();
    if (grid_) grid_->setFocus();
}

// The ration window stays loaded underneath: hidden while this window shows, shown again after.
void CopyFeedWindowView::CoverSiblings() {
    QWidget* pane = parentWidget();
    if (!pane) return;
    for (QWidget* sibling : pane->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A sibling that was already hidden is not recorded, so uncovering does not bring it up by
        // mistake.
        if (sibling == this || sibling->isHidden() || sibling->isWindow()) continue;
        covered_.emplace_back(sibling);
        sibling->hide();
    }
}

void CopyFeedWindowView::UncoverSiblings() {
    std::vector<QPointer<QWidget>> covered;
    // Emptying the list first makes a second call harmless, such as the destructor's after a hide.
    // The QPointers turn null for siblings deleted in the meantime.
    covered.swap(covered_);
    for (const QPointer<QWidget>& sibling : covered)
        if (sibling) sibling->show();
}

void CopyFeedWindowView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only this window's own hiding gives the pane back, not the main window's minimising.
    if (isHidden()) UncoverSiblings();
}

CopyFeedSurroundings CopyFeedWindowView::Surroundings() const {
    CopyFeedSurroundings around;
    // Without a form or grid there is nothing to measure, and the defaults go back.
    if (!FormAlive() || !grid_) return around;
    around.Border = 0;
    const QWidget* pane = parentWidget() ? parentWidget() : main_.PaneArea();
    const int paneHeight = pane ? pane->height() : height();
    around.InnerHeight = std::max(0, twips::FromPixels(paneHeight - CaptionPixels()));
    int ration = 0;
    for (const QPointer<QWidget>& sibling : covered_)
        if (sibling) ration = std::max(ration, sibling->width());
    around.RationWidth = twips::FromPixels(ration);
    // The grid's corner is given in the main window's coordinates, not the pane's.
    const QPoint origin = grid_->mapTo(&main_.HostWindow(), QPoint(0, 0));
    around.GridLeft = twips::FromPixels(origin.x());
    around.GridTop = twips::FromPixels(origin.y());
    return around;
}

void CopyFeedWindowView::FormChanged() {
    if (!FormAlive() || !grid_) return;
    const CopyFeedForm& form = form_;
    const CopyFeedLayout& placed = form.Placed;
    const int top = CaptionPixels();
    SetCaption(Q(form.Caption()), 0);
    PlaceCaptionStrip(std::max(width(), twips::ToPixels(placed.Window.Width)));
    if (placed.Window.Width > 0) setFixedWidth(twips::ToPixels(placed.Window.Width));
    // The form's places do not count the caption strip, so the grid and frame move down by its
    // height. The boxes inside the frame are placed relative to the frame and need no shift.
    grid_->setGeometry(Pixels(placed.Grid).translated(0, top));

    frame_->setVisible(form.FrameVisible);
    if (form.FrameVisible) {
        frame_->setTitle(Q(form.Texts.Fra0));
        frame_->setGeometry(Pixels(placed.Frame).translated(0, top));
        // A total still being typed is not overwritten by a redraw.
        if (!total_->hasFocus()) total_->setText(Q(form.TotalText));
        total_->setGeometry(Pixels(placed.TotalBox));
        unit_->setText(Q(form.UnitLabel));
        unit_->setGeometry(Pixels(placed.TotalLabel));
        unit_->adjustSize();
        percent_->setText(Q(form.PercentText));
        percent_->setGeometry(Pixels(placed.PercentBox));
        percentLabel_->setText(Q(form.Texts.Fra1));
        percentLabel_->setGeometry(Pixels(placed.PercentLabel));
        percentLabel_->adjustSize();
        export_->setText(Q(form.Texts.Cmd0));
        export_->setToolTip(Q(form.Texts.TT0));
        QFont bold = export_->font();
        bold.setBold(true);
        export_->setFont(bold);
        export_->setGeometry(Pixels(placed.Button));
    }
    // Remembered so that resizeEvent can tell a new height from the width set above.
    laidOutHeight_ = height();
}

void CopyFeedWindowView::TotalBoxLeft() {
    // Moving the focus during the check can fire editingFinished again; the flag stops a second
    // check from starting inside the first.
    if (checkingTotal_ || !FormAlive()) return;
    checkingTotal_ = true;
    bool kept = true;
    OnForm([this, &kept] { kept = form_.LeaveTotalBox(total_->text().toStdString()); });
    checkingTotal_ = false;
    // Asked again because the form may have gone away during the check.
    if (!FormAlive()) return;
    if (kept) {
        total_->setText(Q(form_.TotalText));
    } else {
        // A refused total keeps the user in the box with the text selected, ready to be typed
        // over.
        total_->setFocus();
        total_->selectAll();
    }
}

void CopyFeedWindowView::ShowStatus(const std::string& text) {
    main_.ShowStatusMessage(Q(text));
}

void CopyFeedWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A change of width alone is passed over, since FormChanged sets the width itself.
    if (FormAlive() && grid_ && isVisible() && event->size().height() != laidOutHeight_)
        OnForm([this] { form_.Arrange(); });
}
