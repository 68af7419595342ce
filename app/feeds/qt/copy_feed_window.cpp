#include "feeds/qt/copy_feed_window.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QResizeEvent>
#include <algorithm>

#include "model/records/globals.h"
#include "platform/twips.h"
#include "shell/main_module.h"
#include "shell/window_registry.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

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
    : PaneWindow(&main.HostWindow(), form.Life()), form_(form), main_(main) {
    hide();
    StatusLine()->hide();
    // The caption strip with the close box: the pane shows no title bar of its own.
    strip_ = new QWidget(this);
    strip_->setAutoFillBackground(true);
    QPalette colours = strip_->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    strip_->setPalette(colours);
    auto* stripLayout = new QHBoxLayout(strip_);
    stripLayout->setContentsMargins(6, 0, 2, 0);
    CaptionIcon()->hide();
    CaptionLabel()->setParent(strip_);
    close_ = new QToolButton(strip_);
    close_->setText(QStringLiteral("\u00D7"));
    close_->setAutoRaise(true);
    close_->setFocusPolicy(Qt::NoFocus);
    stripLayout->addWidget(CaptionLabel(), 1);
    stripLayout->addWidget(close_);

    grid_ = AddGridView(form.vsgCopyFeed);
    frame_ = new QGroupBox(this);
    total_ = NumberBox(frame_);
    unit_ = new QLabel(frame_);
    percent_ = NumberBox(frame_);
    percent_->setEnabled(false);
    percentLabel_ = new QLabel(frame_);
    export_ = new QPushButton(frame_);
    frame_->hide();

    connect(close_, &QToolButton::clicked, this, [this] {
        if (FormAlive()) Guarded([this] { g::Forms.Unload(form_, CloseReason::CloseBox); });
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        if (FormAlive()) Guarded([this] { form_.ExportMixToRation(); });
    });
    connect(total_, &QLineEdit::editingFinished, this, [this] { TotalBoxLeft(); });
}

CopyFeedWindowView::~CopyFeedWindowView() {
    UncoverSiblings();
}

int CopyFeedWindowView::CaptionPixels() const {
    return std::max(twips::ToPixels(g::CaptionHeight), CaptionLabel()->sizeHint().height() + 4);
}

void CopyFeedWindowView::FormGone() {
    ReleaseGridViews();
    grid_ = nullptr;
}

void CopyFeedWindowView::ShowForm() {
    CoverSiblings();
    show();
    raise();
    Guarded([this] {
        if (FormAlive()) form_.Arrange();
    });
    FormChanged();
    if (grid_) grid_->setFocus();
}

// The ration window stays loaded underneath: hidden while this window shows, shown again after.
void CopyFeedWindowView::CoverSiblings() {
    QWidget* pane = parentWidget();
    if (!pane) return;
    for (QWidget* sibling : pane->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (sibling == this || sibling->isHidden() || sibling->isWindow()) continue;
        covered_.emplace_back(sibling);
        sibling->hide();
    }
}

void CopyFeedWindowView::UncoverSiblings() {
    std::vector<QPointer<QWidget>> covered;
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
    if (!FormAlive() || !grid_) return around;
    around.Border = 0;
    const QWidget* pane = parentWidget() ? parentWidget() : main_.PaneArea();
    const int paneHeight = pane ? pane->height() : height();
    around.InnerHeight = std::max(0, twips::FromPixels(paneHeight - CaptionPixels()));
    int ration = 0;
    for (const QPointer<QWidget>& sibling : covered_)
        if (sibling) ration = std::max(ration, sibling->width());
    around.RationWidth = twips::FromPixels(ration);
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
    SetCaption(Text(form.Caption()), 0);
    strip_->setGeometry(0, 0, std::max(width(), twips::ToPixels(placed.Window.Width)), top);
    if (placed.Window.Width > 0) setFixedWidth(twips::ToPixels(placed.Window.Width));
    grid_->setGeometry(Pixels(placed.Grid).translated(0, top));

    frame_->setVisible(form.FrameVisible);
    if (form.FrameVisible) {
        frame_->setTitle(Text(form.Texts.Fra0));
        frame_->setGeometry(Pixels(placed.Frame).translated(0, top));
        if (!total_->hasFocus()) total_->setText(Text(form.TotalText));
        total_->setGeometry(Pixels(placed.TotalBox));
        unit_->setText(Text(form.UnitLabel));
        unit_->setGeometry(Pixels(placed.TotalLabel));
        unit_->adjustSize();
        percent_->setText(Text(form.PercentText));
        percent_->setGeometry(Pixels(placed.PercentBox));
        percentLabel_->setText(Text(form.Texts.Fra1));
        percentLabel_->setGeometry(Pixels(placed.PercentLabel));
        percentLabel_->adjustSize();
        export_->setText(Text(form.Texts.Cmd0));
        export_->setToolTip(Text(form.Texts.TT0));
        QFont bold = export_->font();
        bold.setBold(true);
        export_->setFont(bold);
        export_->setGeometry(Pixels(placed.Button));
    }
    laidOutHeight_ = height();
}

void CopyFeedWindowView::TotalBoxLeft() {
    if (checkingTotal_ || !FormAlive()) return;
    checkingTotal_ = true;
    bool kept = true;
    Guarded([this, &kept] { kept = form_.LeaveTotalBox(total_->text().toStdString()); });
    checkingTotal_ = false;
    if (!FormAlive()) return;
    if (kept) {
        total_->setText(Text(form_.TotalText));
    } else {
        total_->setFocus();
        total_->selectAll();
    }
}

void CopyFeedWindowView::ShowStatus(const std::string& text) {
    main_.ShowStatusMessage(Text(text));
}

void CopyFeedWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FormAlive() && grid_ && isVisible() && event->size().height() != laidOutHeight_)
        Guarded([this] { form_.Arrange(); });
}
