/*
 * Shows the ration form's grids and button in the left pane and tells the form how much room there
 * is. Showing the window or changing its height runs the form's Layout, which asks Surroundings,
 * may call GrowMainWindow, and reports its rectangles back for FormChanged to place. The height
 * noted at the end of placing keeps a resize from starting the same layout again.
 */
#include "inputs/qt/ration_window.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "records/globals.h"
#include "shell/main_module.h"

RationWindowView::RationWindowView(RationForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()), form_(form), main_(main) {
    hide();
    // The caption strip without a picture or a close box; the window's status texts go to the main
    // window's status bar.
    AddCaptionStrip(CloseBox::None);
    StatusLine()->hide();

    grid_ = AddGridView(form.vsgRation[0]);
    frame_ = new QGroupBox(this);
    intake_ = AddGridView(form.vsgRation[1], frame_);
    button_ = new QPushButton(frame_);
    Connect(button_, &QPushButton::clicked, form_, &RationForm::ApplyRelativeIntake);
}

void RationWindowView::FormGone() {
    ReleaseGridViews();
    grid_ = intake_ = nullptr;
}

void RationWindowView::ShowForm() {
    show();
    OnForm([this] { form_.Layout(); });
    if (grid_) grid_->setFocus();
}

RationSurroundings RationWindowView::Surroundings() const {
    RationSurroundings around;
    if (!FormAlive() || !grid_) return around;
    around.Border = 0;
    // The window fills the pane's height, which stands for the main window's inner height less the
    // scroll bar that the layout keeps free below a child window.
    around.MainInnerHeight =
        twips::FromPixels(main_.PaneArea()->height()) + static_cast<int>(g::HScrollHeight);
    QFont font(Q(form_.cmdRation.FontName));
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The wider of the two captions counts, so the button's column keeps its width when the
    // caption changes between applying and undoing.
    const int text = std::max(metrics.horizontalAdvance(Q(form_.Texts.Cmd0)),
                              metrics.horizontalAdvance(Q(form_.Texts.Cmd1)));
    around.ButtonWidth = twips::FromPixels(text + 20);
    around.FrameTop = std::max(200, twips::FromPixels(QFontMetrics(frame_->font()).height() + 4));
    // The form adds the mouse position to this origin to place the pop-up menu.
    const QPoint origin = grid_->mapTo(&main_.HostWindow(), QPoint(0, 0));
    around.GridLeft = twips::FromPixels(origin.x());
    around.GridTop = twips::FromPixels(origin.y());
    return around;
}

void RationWindowView::GrowMainWindow(int twipsMore) {
    // Growth is asked for through this widget's minimum height: the pane's present height plus
    // what the form found missing.
    setMinimumHeight(main_.PaneArea()->height() + twips::ToPixels(twipsMore));
}

void RationWindowView::FormChanged() {
    if (!FormAlive() || !grid_) return;
    const RationForm& form = form_;
    const RationLayout& placed = form.Placed;
    SetCaption(Q(form.Caption()), 0);
    const int top = CaptionPixels();
    PlaceCaptionStrip(twips::ToPixels(placed.Window.Width));
    frame_->setTitle(Q(form.FrameCaption));
    QFont font = button_->font();
    if (!form.cmdRation.FontName.empty()) font.setFamily(Q(form.cmdRation.FontName));
    font.setBold(form.cmdRation.Bold);
    button_->setFont(font);
    button_->setText(Q(form.cmdRation.Caption));
    button_->setEnabled(form.cmdRation.Enabled);

    // Before the first layout the width is still 0, and fixing that would leave the window without
    // any.
    if (placed.Window.Width > 0) setFixedWidth(twips::ToPixels(placed.Window.Width));
    // Only the ration grid and the frame move down by the caption strip; the intake grid and
    // button are children of the frame and use its coordinates.
    grid_->setGeometry(Pixels(placed.RationGrid).translated(0, top));
    frame_->setGeometry(Pixels(placed.Frame).translated(0, top));
    intake_->setGeometry(Pixels(placed.IntakeGrid));
    button_->setGeometry(Pixels(placed.Button));
    // The button lies over a column of the intake grid, its sibling, and would be hidden if that
    // were on top.
    button_->raise();
    laidOutHeight_ = height();
}

void RationWindowView::ShowStatus(const std::string& text) {
    main_.ShowStatusMessage(Q(text));
}

void RationWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (grid_ && isVisible() && event->size().height() != laidOutHeight_) OnForm([this] { form_.Layout(); });
}
