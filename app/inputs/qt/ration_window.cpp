#include "inputs/qt/ration_window.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

#include "model/records/globals.h"
#include "platform/twips.h"
#include "shell/main_module.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The caption strip stands where the window's caption bar would.
int CaptionPixels() {
    return twips::ToPixels(g::CaptionHeight);
}

}  // namespace

RationWindowView::RationWindowView(RationForm& form, PaneHost& main)
    : PaneWindow(&main.HostWindow(), form.Life()), form_(form), main_(main) {
    hide();
    // The caption strip in the inactive selection colours, without a picture; the window's status
    // texts go to the main window's status bar.
    CaptionIcon()->hide();
    StatusLine()->hide();
    QLabel* caption = CaptionLabel();
    caption->setAutoFillBackground(true);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Inactive, QPalette::HighlightedText));
    caption->setPalette(palette);
    caption->setContentsMargins(6, 0, 6, 0);

    grid_ = AddGridView(form.vsgRation[0]);
    frame_ = new QGroupBox(this);
    intake_ = AddGridView(form.vsgRation[1], frame_);
    button_ = new QPushButton(frame_);
    connect(button_, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (FormAlive()) form_.ApplyRelativeIntake();
        });
    });
}

void RationWindowView::FormGone() {
    ReleaseGridViews();
    grid_ = intake_ = nullptr;
}

void RationWindowView::ShowForm() {
    show();
    Guarded([this] {
        if (FormAlive()) form_.Layout();
    });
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
    QFont font(Text(form_.cmdRation.FontName));
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int text = std::max(metrics.horizontalAdvance(Text(form_.Texts.Cmd0)),
                              metrics.horizontalAdvance(Text(form_.Texts.Cmd1)));
    around.ButtonWidth = twips::FromPixels(text + 20);
    around.FrameTop = std::max(200, twips::FromPixels(QFontMetrics(frame_->font()).height() + 4));
    const QPoint origin = grid_->mapTo(&main_.HostWindow(), QPoint(0, 0));
    around.GridLeft = twips::FromPixels(origin.x());
    around.GridTop = twips::FromPixels(origin.y());
    return around;
}

void RationWindowView::GrowMainWindow(int twipsMore) {
    setMinimumHeight(main_.PaneArea()->height() + twips::ToPixels(twipsMore));
}

void RationWindowView::FormChanged() {
    if (!FormAlive() || !grid_) return;
    const RationForm& form = form_;
    const RationLayout& placed = form.Placed;
    const int top = CaptionPixels();
    SetCaption(Text(form.Caption()), 0);
    CaptionLabel()->setVisible(top > 0);
    CaptionLabel()->setGeometry(0, 0, twips::ToPixels(placed.Window.Width), top);
    frame_->setTitle(Text(form.FrameCaption));
    QFont font = button_->font();
    if (!form.cmdRation.FontName.empty()) font.setFamily(Text(form.cmdRation.FontName));
    font.setBold(form.cmdRation.Bold);
    button_->setFont(font);
    button_->setText(Text(form.cmdRation.Caption));
    button_->setEnabled(form.cmdRation.Enabled);

    if (placed.Window.Width > 0) setFixedWidth(twips::ToPixels(placed.Window.Width));
    grid_->setGeometry(Pixels(placed.RationGrid).translated(0, top));
    frame_->setGeometry(Pixels(placed.Frame).translated(0, top));
    intake_->setGeometry(Pixels(placed.IntakeGrid));
    button_->setGeometry(Pixels(placed.Button));
    button_->raise();
    laidOutHeight_ = height();
}

void RationWindowView::ShowStatus(const std::string& text) {
    main_.ShowStatusMessage(Text(text));
}

void RationWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FormAlive() && grid_ && isVisible() && event->size().height() != laidOutHeight_)
        Guarded([this] { form_.Layout(); });
}
