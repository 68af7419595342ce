/*
 * Shows the splash as a pane window without the kit's caption and status line, its labels laid
 * over a painted landscape. ShowForm fills in the texts and starts LayOut, which asks the form for
 * a place based on the panes and the ration window, then for the label and picture rectangles. The
 * form measures in twips and the widget in pixels, so values are converted on each crossing. A
 * click or a key closes it.
 */
#include "shell/qt/splash_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "records/keys.h"
#include "shell/window_registry.h"

SplashWindowView::SplashWindowView(SplashForm& form, PaneHost& main)
    : PaneWindow(form, main.PaneArea()), form_(form), main_(main) {
    hide();
    CaptionIcon()->hide();
    CaptionLabel()->hide();
    StatusLine()->hide();
    setFocusPolicy(Qt::StrongFocus);
    for (size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = new QLabel(this);
        const SplashLabelFont& f = kSplashLabelFonts[i];
        QFont font(kSplashFontName);
        font.setPointSizeF(f.Points);
        font.setBold(f.Bold);
        label->setFont(font);
        label->setAlignment((f.Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setWordWrap(true);
        // Clicks on a label pass through to the splash, whose mousePressEvent closes it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
        label->setPalette(palette);
        label->hide();
        labels_[i] = label;
    }
}

void SplashWindowView::ShowForm() {
    if (!FormAlive()) return;
    for (size_t i = 0; i < labels_.size(); ++i) labels_[i]->setText(Q(form_.Labels[i]));
    // Shown before it is laid out, because Qt holds back the resize events of a hidden widget and
    // LayOut relies on one to finish its work.
    show();
    LayOut();
    setFocus();
}

void SplashWindowView::LayOut() {
    if (!FormAlive()) return;
    // Placing the window changes its size, which lays it out again at the same spot.
    const QRect place = Pixels(SplashForm::Place(Surroundings()));
    // A new size makes setGeometry send a resize event, and resizeEvent calls LayOut again; that
    // pass finds place equal to geometry() and goes on to the labels. Place must therefore give
    // the same rectangle when asked again from the new left edge, or the passes would not settle.
    if (place != geometry()) {
        setGeometry(place);
        return;
    }
    form_.LayOut(twips::FromPixels(width()), twips::FromPixels(height()));
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setGeometry(Pixels(form_.LabelRects[i]));
        labels_[i]->setVisible(form_.LabelsVisible);
    }
    update();
}

SplashSurroundings SplashWindowView::Surroundings() const {
    SplashSurroundings around;
    const QWidget* panes = main_.PaneArea();
    around.Left = twips::FromPixels(x());
    around.ClientWidth = twips::FromPixels(panes->width());
    around.ClientHeight = twips::FromPixels(panes->height());
    // The pane area lies below the menus and the toolbar already.
    around.ToolbarHeight = 0;
    if (const ChildWindow* ration = g::Forms.Find(winkey::kRation)) {
        // A ration form that is loaded but has no widget yet counts as not loaded.
        if (const QWidget* view = main_.ViewOf(*ration)) {
            around.RationLoaded = true;
            around.RationWidth = twips::FromPixels(view->width());
            around.RationHeight = twips::FromPixels(view->height());
        }
    }
    return around;
}

void SplashWindowView::paintEvent(QPaintEvent*) {
    // imgSplash: evening sky over pasture, stretched to the picture's rectangle.
    const QRect picture = FormAlive() ? Pixels(form_.Picture) : QRect();
    // With the form gone, or before it has a picture rectangle, the painting fills the whole
    // widget.
    const QRect r = picture.isEmpty() ? rect() : picture;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(24, 56, 96));
    sky.setColorAt(0.55, QColor(64, 110, 140));
    sky.setColorAt(1, QColor(40, 92, 52));
    p.fillRect(r, sky);
    const qreal w = r.width(), h = r.height();
    QPainterPath far, near;
    // The hills are fractions of the rectangle, so they stretch with it: at a height of 400 the
    // far one starts 248 down and the near one 312. The near hill is filled last and covers the
    // far one.
    far.moveTo(r.left(), r.top() + h * 0.62);
    far.cubicTo(r.left() + w * 0.3, r.top() + h * 0.52, r.left() + w * 0.6, r.top() + h * 0.70, r.right(),
                r.top() + h * 0.58);
    far.lineTo(r.right(), r.bottom());
    far.lineTo(r.left(), r.bottom());
    near.moveTo(r.left(), r.top() + h * 0.78);
    near.cubicTo(r.left() + w * 0.4, r.top() + h * 0.68, r.left() + w * 0.7, r.top() + h * 0.86, r.right(),
                 r.top() + h * 0.74);
    near.lineTo(r.right(), r.bottom());
    near.lineTo(r.left(), r.bottom());
    p.fillPath(far, QColor(52, 104, 58));
    p.fillPath(near, QColor(34, 78, 40));
}

void SplashWindowView::resizeEvent(QResizeEvent*) {
    OnForm([this] { LayOut(); });
}

void SplashWindowView::mousePressEvent(QMouseEvent*) {
    CloseByUser();
}

// Replaces the base's Escape handling: a key that arrives here closes the splash, even Shift
// alone. Tab is first offered to focusNextPrevChild and comes here only if the focus did not move.
void SplashWindowView::keyPressEvent(QKeyEvent*) {
    CloseByUser();
}
