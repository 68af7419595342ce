#include "shell/qt/window_keys.h"

#include <QApplication>
#include <QPainter>

namespace {

// A ring in the selection colour around the control with the focus. The style's own focus look is
// faint on a button beside the default one, and a grid shows only its current cell.
class FocusMark : public QFocusFrame {
public:
    explicit FocusMark(QWidget* parent) : QFocusFrame(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The frame is masked to a ring around the control: filling it draws the ring.
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    }
};

bool TakesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

}  // namespace

WindowKeys::WindowKeys(QWidget& window) : window_(window) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

bool WindowKeys::PressCancel() {
    if (!cancel_ || !cancel_->isVisible() || !cancel_->isEnabled()) return false;
    cancel_->click();
    return true;
}

QWidget* WindowKeys::StopOf(QWidget* widget) const {
    if (!widget || widget == &window_ || !window_.isAncestorOf(widget)) return nullptr;
    // The outermost part below the window that takes the focus by Tab: a grid's cell editor
    // belongs to the grid, a box's text line to the box.
    QWidget* stop = nullptr;
    for (QWidget* w = widget; w && w != &window_; w = w->parentWidget())
        if (TakesTab(w)) stop = w;
    return stop;
}

QList<QWidget*> WindowKeys::TabStops() const {
    QList<QWidget*> stops;
    int guard = 0;
    for (QWidget* w = window_.nextInFocusChain(); w && w != &window_ && guard < 100000;
         w = w->nextInFocusChain(), ++guard)
        if (window_.isAncestorOf(w) && w->isVisible() && w->isEnabled() && StopOf(w) == w) stops.push_back(w);
    return stops;
}

bool WindowKeys::MoveFocus(bool next) {
    const QList<QWidget*> stops = TabStops();
    if (stops.isEmpty()) return false;
    const qsizetype at = stops.indexOf(StopOf(QApplication::focusWidget()));
    const qsizetype n = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget* WindowKeys::MarkedControl() const {
    return mark_ && mark_->isVisible() ? mark_->widget() : nullptr;
}

void WindowKeys::FocusMoved(QWidget* now) {
    QWidget* stop = StopOf(now);
    if (!stop) {
        if (mark_) mark_->setWidget(nullptr);
        return;
    }
    if (!mark_) mark_ = new FocusMark(&window_);
    if (mark_->widget() == stop) return;
    disconnect(markedGone_);
    mark_->setWidget(stop);
    // A control that goes takes its mark off first.
    markedGone_ = connect(stop, &QObject::destroyed, mark_, [this, stop] {
        if (mark_ && mark_->widget() == stop) mark_->setWidget(nullptr);
    });
}
