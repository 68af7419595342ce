#include "platform/qt/help_browser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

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
    QPointer<HelpWindow>& w = windows_[window];
    // Asked from a dialog that waits (F1 there), help is a window of that dialog: any other would
    // take neither the mouse nor the keys until the dialog closed. It closes with the dialog.
    QWidget* waiting = QApplication::activeModalWidget();
    if (w && waiting && w->parentWidget() != waiting) w->setParent(waiting, w->windowFlags());
    if (!w) w = new HelpWindow(waiting);
    w->Open(Q(page));
    w->show();
    w->raise();
    w->activateWindow();
    // The search page is where a search starts.
    if (QFileInfo(Q(page)).fileName() == "search.html") w->SearchField()->setFocus();
}

void QtHelpViewer::CloseWindow(const std::string& window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return;
    if (found->second) found->second->close();
    windows_.erase(found);
}
