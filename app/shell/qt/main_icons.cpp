/*
 * Turns the compiled-in SVG files into icons and pixmaps. A key or a number leads to a resource
 * path, which Render draws at the size asked for. Icons draw again on each request through
 * SvgIconEngine, while the grids' pictures are drawn once, at 16 pixels, and handed over.
 */
#include "shell/qt/main_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_text.h"
#include "shell/main_menus.h"

// The pictures live in a static library: their resource is initialised by hand.
static void InitIconResource() {
    // The initialiser of a local static runs once, at the first Render. Q_INIT_RESOURCE must not
    // be used inside a namespace, so this function stands outside the one below.
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace {

QString ResourceOf(const std::string& key) {
    return QStringLiteral(":/icons/") + Q(key) + QStringLiteral(".svg");
}

QPixmap Render(const QString& resource, QSize size, qreal opacity = 1) {
    InitIconResource();
    QSvgRenderer renderer(resource);
    // An unreadable picture or an empty size ends in a null pixmap, before a painter is opened on
    // it.
    if (!renderer.isValid() || size.isEmpty()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setOpacity(opacity);
    renderer.render(&painter);
    return pixmap;
}

// Draws the SVG sharp at whatever size a toolbar, menu or grid asks for; disabled pictures fade.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString resource) : resource_(std::move(resource)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->drawPixmap(rect, Render(resource_, rect.size(), mode == QIcon::Disabled ? 0.35 : 1));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return Render(resource_, size, mode == QIcon::Disabled ? 0.35 : 1);
    }
    QIconEngine* clone() const override { return new SvgIconEngine(resource_); }

private:
    QString resource_;
};

bool Known(const std::string& key) {
    for (const char* k : kImageKeys)
        if (key == k) return true;
    return false;
}

}  // namespace

QIcon MainIcon(const std::string& key) {
    // Checked before an engine is made: an icon holding this engine would not count as null, even
    // without a picture.
    if (!Known(key)) return {};
    return QIcon(new SvgIconEngine(ResourceOf(key)));
}

QPixmap MainPicture(int number, int size) {
    if (number < 1 || number > kImageCount) return {};
    // Numbers start at 1 and the array at 0, so picture 34 is kImageKeys[33].
    return Render(ResourceOf(kImageKeys[number - 1]), QSize(size, size));
}

void RegisterGridPictures() {
    for (int number = 1; number <= kImageCount; ++number) SetGridImage(number, MainPicture(number, 16));
}
