#include "shell/qt/pane_window.h"

#include <QFont>

#include "platform/twips.h"
#include "shell/qt/main_icons.h"

PaneWindow::PaneWindow(QWidget* parent, std::weak_ptr<const int> formLife)
    : QWidget(parent),
      formLife_(std::move(formLife)),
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

GridView* PaneWindow::AddGridView(Grid& grid, QWidget* parent) {
    auto* view = new GridView(grid, parent ? parent : this);
    grids_.push_back(view);
    return view;
}

void PaneWindow::ReleaseGridViews() {
    for (GridView* view : grids_) delete view;
    grids_.clear();
}

void PaneWindow::SetCaption(const QString& caption, int iconNumber) {
    setWindowTitle(caption);
    caption_->setText(caption);
    if (iconNumber > 0) {
        const QPixmap picture = MainPicture(iconNumber, 16);
        setWindowIcon(QIcon(picture));
        icon_->setPixmap(picture);
    }
}
