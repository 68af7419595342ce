/*
 * Gives a pane's window its frame: picture and caption labels, an optional strip to hold them, a
 * status line, hosted grid views and the Tab and Escape keys. The labels exist from the start as
 * children of the window, and AddCaptionStrip moves them into the strip. Later caption changes
 * therefore work with or without a strip, and each refits the strip's height when there is one. No
 * layout is set on the window itself, so the strip is placed through PlaceCaptionStrip.
 */
#include "shell/qt/pane_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <algorithm>

#include "platform/twips.h"
#include "shell/main_module.h"
#include "shell/qt/main_icons.h"

namespace {

constexpr int kPictureSize = 16;

}  // namespace

PaneWindow::PaneWindow(QWidget* parent, ChildWindow* form, std::weak_ptr<const int> formLife)
    : QWidget(parent),
      KitWidget(*this, form, std::move(formLife)),
      icon_(new QLabel(this)),
      caption_(new QLabel(this)),
      status_(new QStatusBar(this)),
      panel_(new QLabel(status_)) {
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    status_->setSizeGripEnabled(false);
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    status_->addWidget(panel_, 1);
}

QRect Pixels(const TwipsRect& r) {
    return QRect(twips::ToPixels(r.Left), twips::ToPixels(r.Top), twips::ToPixels(r.Width),
                 twips::ToPixels(r.Height));
}

QWidget* PaneWindow::AddCaptionStrip(CloseBox closeBox) {
    strip_ = new QWidget(this);
    strip_->setAutoFillBackground(true);
    QPalette colours = strip_->palette();
    // setColor without a group sets all of them, so the strip keeps the active selection colours
    // even when the main window is inactive.
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    strip_->setPalette(colours);
    auto* layout = new QHBoxLayout(strip_);
    layout->setContentsMargins(6, 0, 2, 0);
    icon_->setParent(strip_);
    icon_->setVisible(!icon_->pixmap().isNull());
    caption_->setParent(strip_);
    layout->addWidget(icon_);
    layout->addWidget(caption_, 1);
    if (closeBox == CloseBox::Shown) {
        close_ = new QToolButton(strip_);
        close_->setText(QStringLiteral("\u00D7"));
        close_->setAutoRaise(true);
        // Without this a click on the close box would take the focus from the control in use.
        close_->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(close_);
        connect(close_, &QToolButton::clicked, this, [this] { CloseByUser(); });
    }
    FitCaptionStrip();
    return strip_;
}

int PaneWindow::CaptionPixels() const {
    // A title bar of 23 pixels and a caption hint of 21 give max(23, 25) = 25.
    return std::max(twips::ToPixels(g::CaptionHeight), caption_->sizeHint().height() + 4);
}

void PaneWindow::PlaceCaptionStrip(int width) {
    if (!strip_) return;
    FitCaptionStrip();
    strip_->setGeometry(0, 0, width, strip_->height());
}

void PaneWindow::FitCaptionStrip() {
    if (strip_) strip_->setFixedHeight(CaptionPixels());
}

GridView* PaneWindow::AddGridView(Grid& grid, QWidget* parent) {
    auto* view = new GridView(grid, parent ? parent : this);
    // These are plain pointers beside Qt's own parentage, so a frame given as parent must last
    // until ReleaseGridViews has run.
    grids_.push_back(view);
    return view;
}

void PaneWindow::ReleaseGridViews() {
    // Deleted at once rather than with deleteLater, so no later paint can read a grid that has
    // gone; clearing the list makes a second call harmless.
    for (GridView* view : grids_) delete view;
    grids_.clear();
}

void PaneWindow::SetCaption(const QString& caption, int iconNumber) {
    setWindowTitle(caption);
    caption_->setText(caption);
    if (iconNumber > 0) {
        const QPixmap picture = MainPicture(iconNumber, kPictureSize);
        setWindowIcon(QIcon(picture));
        icon_->setPixmap(picture);
        // AddCaptionStrip hides an icon that has no picture yet, so the first picture must show it
        // again. Without a strip its visibility is left to the window.
        if (strip_) icon_->show();
    }
    FitCaptionStrip();
}

void PaneWindow::SetCaptionPicture(const QIcon& picture) {
    setWindowIcon(picture);
    icon_->setPixmap(picture.pixmap(kPictureSize, kPictureSize));
    if (strip_) icon_->show();
}

bool PaneWindow::focusNextPrevChild(bool next) {
    if (keys_.MoveFocus(next)) return true;
    // Nothing of this window can take it (the window is going): the focus goes to the window in
    // the other pane, not to the main window's toolbar.
    for (PaneWindow* other : window()->findChildren<PaneWindow*>())
        if (other != this && other->isVisible() && other->keys_.MoveFocus(true)) return true;
    return QWidget::focusNextPrevChild(next);
}

void PaneWindow::keyPressEvent(QKeyEvent* event) {
    // An Escape no control of the window used (a grid's open cell editor takes its own).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && keys_.PressCancel()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
