#include "platform/qt/help_browser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace {

// Where a help window's frame stands so that it hides no part of the box that waits: where it is when
// it hides nothing, else beside the box on the side of the screen with more room, no wider than that
// room allows (nor narrower than the window can be).
QRect BesideBox(const QRect& frame, int narrowest, const QRect& box, const QRect& screen) {
    if (!frame.intersects(box)) return frame;
    constexpr int kGap = 8;
    const int leftRoom = box.left() - screen.left() - kGap;
    const int rightRoom = screen.right() - box.right() - kGap;
    const int width = std::max(std::min(frame.width(), std::max(leftRoom, rightRoom)), narrowest);
    const int left = leftRoom >= rightRoom ? std::max(screen.left(), box.left() - kGap - width)
                                           : std::min(box.right() + 1 + kGap, screen.right() + 1 - width);
    return {left, frame.top(), width, frame.height()};
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 560);
    auto* contents = new QPushButton(tr("Contents"));
    auto* index = new QPushButton(tr("Index"));
    auto* back = new QPushButton(tr("Back"));
    auto* forward = new QPushButton(tr("Forward"));
    search_ = new QLineEdit;
    search_->setPlaceholderText(tr("Search"));
    search_->setClearButtonEnabled(true);
    browser_ = new QTextBrowser;
    browser_->setOpenExternalLinks(true);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {contents, index, back, forward}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(contents, &QPushButton::clicked, this, [this] { Open(QDir(folder_).filePath("contents.html")); });
    connect(index, &QPushButton::clicked, this, [this] { Open(QDir(folder_).filePath("index.html")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
    back->setEnabled(false);
    forward->setEnabled(false);
}

void HelpWindow::Open(const QString& page) {
    const QFileInfo info(page);
    folder_ = info.absolutePath();
    if (info.isFile()) {
        browser_->setSearchPaths({folder_});
        browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    } else {
        browser_->setHtml("<h2>Page not found</h2><p>The help page " + info.fileName().toHtmlEscaped() +
                          " is missing from " + folder_.toHtmlEscaped() + ".</p>");
        setWindowTitle(tr("Help"));
    }
}

void HelpWindow::Search(const QString& text) {
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return;
    QString list;
    const QDir dir(folder_);
    for (const QString& name : dir.entryList({"*.html"}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(file.readAll()));
        const QString plain = doc.toPlainText();
        bool all = true;
        for (const QString& w : words) all = all && plain.contains(w, Qt::CaseInsensitive);
        if (!all) continue;
        const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        list += "<li><a href=\"" + QUrl::fromLocalFile(dir.filePath(name)).toString().toHtmlEscaped() +
                "\">" + (title.isEmpty() ? name : title).toHtmlEscaped() + "</a></li>";
    }
    const QString heading = "Pages with &ldquo;" + text.simplified().toHtmlEscaped() + "&rdquo;";
    browser_->setHtml(
        "<h2>" + heading + "</h2>" +
        (list.isEmpty() ? QString("<p>No page holds every word you typed.</p>") : "<ul>" + list + "</ul>"));
    setWindowTitle(tr("Search"));
}

QtHelpViewer::~QtHelpViewer() {
    for (auto& [name, window] : windows_) delete window.data();
}

HelpWindow* QtHelpViewer::Window(const std::string& window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.data();
}

void QtHelpViewer::ShowPage(const std::string& window, const std::string& page) {
    // Installed again with every page, which only moves it to the front: there is an application
    // once there is a page.
    qApp->installEventFilter(&watch_);
    QPointer<HelpWindow>& w = windows_[window];
    if (!w) w = new HelpWindow;
    w->Open(Q(page));
    // Asked while a box or dialog waits (F1 in a dialog), help is a window of it.
    StandOver(QApplication::activeModalWidget());
    w->show();
    w->raise();
    w->activateWindow();
    // The search page is where a search starts.
    if (QFileInfo(Q(page)).fileName() == "search.html") w->SearchField()->setFocus();
}

void QtHelpViewer::StandOver(QWidget* waiting) {
    QWindow* over = waiting ? waiting->windowHandle() : nullptr;
    for (auto& [name, w] : windows_) {
        if (!w) continue;
        w->winId();  // its window made, to belong to another
        QWindow* own = w->windowHandle();
        // Never of a box asked from the help window itself, which stands over the help.
        if (over && own->isAncestorOf(over, QWindow::IncludeTransients)) continue;
        // A window of the one that waits is not kept from the mouse and keys by it.
        own->setTransientParent(over);
    }
}

void QtHelpViewer::ComeOver(QWindow& box) {
    if (shownOver_ == &box) return;
    shownOver_ = &box;
    for (auto& [name, w] : windows_) {
        if (!w || !w->isVisible() || w->windowHandle()->transientParent() != &box) continue;
        const QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        const int border = frame.width() - inner.width();
        const QRect place = BesideBox(frame, w->minimumSizeHint().width() + border, box.frameGeometry(),
                                      box.screen()->availableGeometry());
        if (place != frame)
            w->setGeometry(inner.left() + place.left() - frame.left(), inner.top(), place.width() - border,
                           inner.height());
        w->raise();
    }
}

bool QtHelpViewer::WaitingWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || !box->isWindow() || !box->isModal() || qobject_cast<HelpWindow*>(box)) return false;
        if (type == QEvent::Show) {
            // Before the box waits, so that the help never waits behind it.
            viewer_.StandOver(box);
        } else {
            // The box has left the waiting ones already: the next that waits, if any, has the help.
            if (viewer_.shownOver_ == box->windowHandle()) viewer_.shownOver_ = nullptr;
            QWidget* next = QApplication::activeModalWidget();
            viewer_.StandOver(next == box ? nullptr : next);
        }
    } else if (type == QEvent::Expose) {
        // The box on the screen, where the window manager has put it (bringing its program's windows
        // over the help as it did).
        auto* box = qobject_cast<QWindow*>(watched);
        if (box && box->isExposed() && box->modality() != Qt::NonModal) viewer_.ComeOver(*box);
    }
    return false;
}

void QtHelpViewer::CloseWindow(const std::string& window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return;
    if (found->second) found->second->close();
    windows_.erase(found);
}
