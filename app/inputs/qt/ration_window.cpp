#include "inputs/qt/ration_window.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

#include "model/records/globals.h"
#include "platform/qt/event_guard.h"
#include "platform/twips.h"
#include "shell/main_module.h"

namespace {

QRect Pixels(const RationRect& r, int dy = 0) {
    return QRect(twips::ToPixels(r.Left), twips::ToPixels(r.Top) + dy, twips::ToPixels(r.Width),
                 twips::ToPixels(r.Height));
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The caption strip stands where the window's caption bar would.
int CaptionPixels() {
    return twips::ToPixels(g::CaptionHeight);
}

}  // namespace

RationWidget::RationWidget(RationForm& form, PaneHost& main)
    : QWidget(&main.HostWindow()),
      form_(&form),
      main_(main),
      rationGrid_(form.vsgRation.Shared(0)),
      intakeGrid_(form.vsgRation.Shared(1)) {
    hide();
    caption_ = new QLabel(this);
    caption_->setAutoFillBackground(true);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Inactive, QPalette::HighlightedText));
    caption_->setPalette(palette);
    caption_->setContentsMargins(6, 0, 6, 0);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);

    grid_ = new GridView(*rationGrid_, this);
    frame_ = new QGroupBox(this);
    intake_ = new GridView(*intakeGrid_, frame_);
    button_ = new QPushButton(frame_);
    connect(button_, &QPushButton::clicked, this, [this] {
        GuardedEvent("", [this] {
            if (form_) form_->ApplyRelativeIntake();
        });
    });
    form_->View = this;
}

RationWidget::~RationWidget() {
    if (form_ && form_->View == this) form_->View = nullptr;
    // The grid views go while the grids they show are still held.
    delete intake_;
    delete grid_;
}

void RationWidget::FormGone() {
    form_ = nullptr;
}

void RationWidget::ShowForm() {
    show();
    GuardedEvent("", [this] {
        if (form_) form_->Layout();
    });
    grid_->setFocus();
}

RationSurroundings RationWidget::Surroundings() const {
    RationSurroundings around;
    if (!form_) return around;
    around.Border = 0;
    // The window fills the pane's height, which stands for the main window's inner height less the
    // scroll bar that the layout keeps free below a child window.
    around.MainInnerHeight =
        twips::FromPixels(main_.PaneArea()->height()) + static_cast<int>(g::HScrollHeight);
    QFont font(Text(form_->cmdRation.FontName));
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int text = std::max(metrics.horizontalAdvance(Text(form_->RationTexts.Cmd0)),
                              metrics.horizontalAdvance(Text(form_->RationTexts.Cmd1)));
    around.ButtonWidth = twips::FromPixels(text + 20);
    around.FrameTop = std::max(200, twips::FromPixels(QFontMetrics(frame_->font()).height() + 4));
    const QPoint origin = grid_->mapTo(&main_.HostWindow(), QPoint(0, 0));
    around.GridLeft = twips::FromPixels(origin.x());
    around.GridTop = twips::FromPixels(origin.y());
    return around;
}

void RationWidget::GrowMainWindow(int twipsMore) {
    setMinimumHeight(main_.PaneArea()->height() + twips::ToPixels(twipsMore));
}

void RationWidget::FormChanged() {
    if (!form_) return;
    const RationForm& form = *form_;
    const RationLayout& placed = form.Placed;
    const int top = CaptionPixels();
    caption_->setText(Text(form.Caption()));
    caption_->setVisible(top > 0);
    caption_->setGeometry(0, 0, twips::ToPixels(placed.Window.Width), top);
    setWindowTitle(Text(form.Caption()));
    frame_->setTitle(Text(form.FrameCaption));
    QFont font = button_->font();
    if (!form.cmdRation.FontName.empty()) font.setFamily(Text(form.cmdRation.FontName));
    font.setBold(form.cmdRation.Bold);
    button_->setFont(font);
    button_->setText(Text(form.cmdRation.Caption));
    button_->setEnabled(form.cmdRation.Enabled);

    if (placed.Window.Width > 0) setFixedWidth(twips::ToPixels(placed.Window.Width));
    grid_->setGeometry(Pixels(placed.RationGrid, top));
    frame_->setGeometry(Pixels(placed.Frame, top));
    intake_->setGeometry(Pixels(placed.IntakeGrid));
    button_->setGeometry(Pixels(placed.Button));
    button_->raise();
    laidOutHeight_ = height();
}

void RationWidget::ShowStatus(const std::string& text) {
    main_.ShowStatusMessage(Text(text));
}

void RationWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (form_ && isVisible() && event->size().height() != laidOutHeight_)
        GuardedEvent("", [this] { form_->Layout(); });
}
