#include "shell/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>

#include "platform/qt/event_guard.h"
#include "platform/twips.h"
#include "shell/help.h"
#include "shell/qt/app_icon.h"

MainWindow::MainWindow(MainForm& form, QWidget* parent) : QMainWindow(parent), form_(form) {
    setWindowIcon(KestrovaIcon());
    panes_ = new QWidget;
    panes_->setAutoFillBackground(true);
    QPalette palette = panes_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    panes_->setPalette(palette);
    panes_->installEventFilter(this);
    setCentralWidget(panes_);
    BuildMenus();

    form_.View = this;
    form_.Parts.LoadedWindowCount = [this] { return 1 + (splash_ ? 1 : 0) + (about_ ? 1 : 0); };
    form_.Parts.ActiveChildKey = [this] { return ActiveChildKey(); };
    form_.Parts.UnloadChildForms = [this] { UnloadChildForms(); };
    form_.Parts.EndProgram = [] { QCoreApplication::exit(0); };
    // The end of the desktop session asks as File, Exit does; a refusal keeps the session going.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction()) {
            if (!close()) manager.cancel();
            manager.release();
        }
    });
}

MainWindow::~MainWindow() {
    if (form_.View == this) form_.View = nullptr;
    form_.Parts.LoadedWindowCount = nullptr;
    form_.Parts.ActiveChildKey = nullptr;
    form_.Parts.UnloadChildForms = nullptr;
    form_.Parts.EndProgram = nullptr;
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    for (const char* topic : {"contents", "index", "search"}) {
        QString caption = QString(topic);
        caption[0] = caption[0].toUpper();
        connect(help->addAction(caption), &QAction::triggered, this,
                [this, topic] { GuardedEvent("", [&] { ShowHelp(ActiveChildKey(), topic); }); });
    }
    help->addSeparator();
    connect(help->addAction(tr("About Kestrova")), &QAction::triggered, this,
            [this] { GuardedEvent("", [this] { ShowAbout(); }); });
}

void MainWindow::SizeToScreenAndMaximise() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        resize(available.width() * 9 / 10, available.height() * 9 / 10);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::ShowSplash() {
    splash_ = new SplashWindow(
        [this] {
            SplashSurroundings around;
            around.Left = splash_ ? twips::FromPixels(splash_->x()) : 0;
            around.ClientWidth = twips::FromPixels(panes_->width());
            around.ClientHeight = twips::FromPixels(panes_->height());
            // The pane area lies below the menus and the toolbar already.
            around.ToolbarHeight = 0;
            return around;
        },
        panes_);
    connect(splash_, &SplashWindow::Dismissed, this, [this] {
        // Unloaded; the right pane keeps its key until the next session command.
        if (splash_) splash_->deleteLater();
        splash_ = nullptr;
    });
    // The main window shows with its first child window; the pane area has its size from then on.
    show();
    splash_->LoadAndShow();
}

void MainWindow::ShowCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::ShowAbout() {
    if (!about_) about_ = new AboutWindow(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

bool MainWindow::RestoreAndRaise() {
    if (!isVisible()) return false;
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    return true;
}

std::string MainWindow::ActiveChildKey() const {
    // The splash is the one child window of the panes so far.
    return splash_ ? SplashForm::kKey : "";
}

void MainWindow::UnloadChildForms() {
    if (about_) delete about_.data();
    if (splash_) delete splash_.data();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) placeSplashOnResize_ = true;
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A maximised window changes size only as the desktop makes it (the maximise settling after
    // start-up, a screen change), never by the user's hand.
    const bool byTheDesktop = placeSplashOnResize_ || isMaximized() || isFullScreen();
    if (watched == panes_ && event->type() == QEvent::Resize && byTheDesktop && splash_) {
        placeSplashOnResize_ = false;
        GuardedEvent("", [this] { splash_->LayOut(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool closing = false;
    GuardedEvent("", [&] { closing = form_.QueryUnload(); });
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
    bool ended = false;
    GuardedEvent("", [&] {
        form_.Unload();
        ended = true;
    });
    // A clean-up that failed part-way has been shown; the program ends all the same.
    if (!ended) QCoreApplication::exit(0);
}
