#include "shell/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/run_time_error.h"
#include "platform/twips.h"
#include "platform/ui_services.h"
#include "records/keys.h"
#include "shell/qt/app_icon.h"
#include "shell/qt/apply_font.h"
#include "shell/qt/main_icons.h"
#include "shell/qt/modal_dialog.h"
#include "shell/window_members.h"

namespace {

QWidget* EmptyPane() {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    pane->hide();
    return pane;
}

bool HoldsShownWidget(const QWidget* pane) {
    for (const QWidget* child : pane->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) return true;
    return false;
}

// The width a pane's window keeps for itself (the ration window sizes itself to its grid), or 0.
int FixedWidthIn(const QWidget* pane) {
    for (const QWidget* child : pane->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && child->minimumWidth() == child->maximumWidth()) return child->maximumWidth();
    return 0;
}

// Without a system printer a window is printed into a PDF file the user names.
std::unique_ptr<QPrinter> DefaultFormPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    ui::FileDialogRequest request;
    request.Title = g::frmMain.MainMessages(5);
    request.Filter = g::frmMain.MainTitles(5) + " (*.PDF)|*.pdf";
    request.DefaultExt = "pdf";
    request.OverwritePrompt = true;
    request.InitDir = g::frmMain.LastFolderUsed("ssn");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!ui::AskPdfFile(*printer, request)) return nullptr;
    return printer;
}

// The one modal protocol (shell/qt/modal_dialog.h): only a dialog on the kit is waited for.
void RunModalWindow(QWidget& window) {
    auto* dialog = qobject_cast<ModalDialog*>(&window);
    if (!dialog)
        throw RunTimeError(errTypeMismatch, "The window \"" + window.windowTitle().toStdString() +
                                                "\" is shown modal but is not a dialog");
    dialog->RunModal();
}

}  // namespace

MainWindow::MainWindow(MainForm& form, QWidget* parent)
    : QMainWindow(parent), KitWidget(*this, nullptr, form.Life()), form_(form) {
    setWindowIcon(KestrovaIcon());
    RegisterGridPictures();
    panes_ = new QWidget;
    panes_->setAutoFillBackground(true);
    QPalette palette = panes_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
    panes_->setPalette(palette);
    panes_->installEventFilter(this);
    auto* layout = new QHBoxLayout(panes_);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, panes_);
    splitter_->setChildrenCollapsible(false);
    leftPane_ = EmptyPane();
    rightPane_ = EmptyPane();
    splitter_->addWidget(leftPane_);
    splitter_->addWidget(rightPane_);
    // A window in the left pane that sets its own width sets the pane's.
    leftPane_->installEventFilter(this);
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 3);
    layout->addWidget(splitter_);
    setCentralWidget(panes_);

    bridge_ = new MenuBridge(form_.Menus, *menuBar(), *this);
    bridge_->Clicked = [this](const MenuItem& item) { OnForm([&] { form_.MenuClick(item); }); };
    BuildToolbar();
    statusBar()->setSizeGripEnabled(true);

    viewMakers_ = InstalledWindowViews();
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    RunModal = RunModalWindow;
    FormPrinter = DefaultFormPrinter;

    form_.Menus.OnChanged = [this] { SyncState(); };
    g::Forms.Host = this;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
    // The end of the desktop session asks as File, Exit does; a refusal keeps the session going.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction()) {
            if (!close()) manager.cancel();
            manager.release();
        }
    });
}

MainWindow::~MainWindow() {
    // Hiding the children on the way out moves the focus: no longer this window's concern.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (g::Forms.Host == this) {
        g::Forms.Host = nullptr;
        // The forms go with their widgets.
        g::Forms.Clear();
    }
    form_.Menus.OnChanged = nullptr;
}

void MainWindow::BuildToolbar() {
    toolbar_ = addToolBar(tr("Toolbar"));
    toolbar_->setObjectName("tbrMain");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    for (const ToolbarButton& button : form_.Menus.Buttons) {
        if (button.IsSeparator()) {
            toolbar_->addSeparator();
        } else if (button.HoldsBox()) {
            // The boxes stand in the places of the eighth and ninth buttons.
            const int box = button.Key == "Units" ? 0 : 1;
            auto* combo = new QComboBox(toolbar_);
            combo->setObjectName(box == 0 ? "cmbMain0" : "cmbMain1");
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->setMinimumContentsLength(box == 0 ? 18 : 10);
            // Tab stops on the box with a mark that it has the focus; its choice changes only as
            // the user sees it, in its open list (F4, Alt+Down or a click), never by an arrow key
            // or the wheel while it is closed.
            combo->setFocusPolicy(Qt::StrongFocus);
            combo->setStyleSheet("QComboBox:focus { border: 2px solid palette(highlight); border-radius: 2px; }");
            combo->installEventFilter(this);
            toolbar_->addWidget(combo);
            (box == 0 ? units_ : basis_) = combo;
            Connect(combo, &QComboBox::activated, [this, box](int index) { form_.SetBoxChoice(box, index); });
        } else {
            const std::string key = button.Key;
            QAction* action = toolbar_->addAction(MainIcon(button.Image), Q(button.Tooltip));
            action->setObjectName(Q(key));
            action->setStatusTip(action->text());
            buttons_[key] = action;
            Connect(action, &QAction::triggered, [this, key, action] {
                // Under the button: its left edge and its bottom.
                QPoint corner(0, 0);
                if (QWidget* shown = toolbar_->widgetForAction(action)) {
                    const QRect place = shown->geometry();
                    corner = toolbar_->mapTo(this, QPoint(place.left(), place.bottom() + 1));
                }
                form_.ToolbarClick(key, twips::FromPixels(corner.x()), twips::FromPixels(corner.y()));
            });
        }
    }
    SyncToolbar();
}

void MainWindow::SyncToolbar() {
    for (const ToolbarButton& button : form_.Menus.Buttons)
        if (const auto found = buttons_.find(button.Key); found != buttons_.end())
            found->second->setEnabled(button.Enabled);
    for (const auto& [combo, box] :
         {std::pair{units_, &form_.Menus.Units}, std::pair{basis_, &form_.Menus.Basis}}) {
        if (!combo) continue;
        const QSignalBlocker quiet(combo);
        QStringList items;
        for (const std::string& item : box->Items) items.push_back(Q(item));
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown.push_back(combo->itemText(i));
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        combo->setCurrentIndex(box->ListIndex < combo->count() ? box->ListIndex : -1);
        combo->setEnabled(box->Enabled);
    }
}

void MainWindow::SyncState() {
    bridge_->Sync();
    SyncToolbar();
}

QAction* MainWindow::ToolbarAction(const std::string& key) const {
    const auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second;
}

void MainWindow::SizeToScreenAndMaximise() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        resize(available.width() * 9 / 10, available.height() * 9 / 10);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::FormChanged() {
    setWindowTitle(Q(form_.Caption));
}

void MainWindow::PopUpMenu(MenuItem& menu, int x, int y) {
    bridge_->Sync();
    QMenu* shown = bridge_->MenuOf(menu);
    if (!shown) return;
    const QPoint at = mapToGlobal(QPoint(twips::ToPixels(x), twips::ToPixels(y)));
    if (RunPopUp)
        RunPopUp(*shown, at);
    else
        shown->exec(at);
}

void MainWindow::PrintWindowImage(ChildWindow& window) {
    QWidget* view = ViewOf(window);
    if (!view) throw RunTimeError(errObjectNotSet, "The window has no picture to print");
    const std::unique_ptr<QPrinter> printer = FormPrinter ? FormPrinter() : DefaultFormPrinter();
    if (!printer) return;
    const QPixmap picture = view->grab();
    QPainter painter;
    if (!painter.begin(printer.get())) throw RunTimeError(errPrinter, "The printer could not start printing");
    // The window at its size on the screen, made smaller only when the page is narrower.
    const QRect page = painter.viewport();
    const double screenToPrinter = printer->resolution() / std::max(1.0, double(view->logicalDpiX()));
    const double fit = std::min({screenToPrinter, double(page.width()) / std::max(1, picture.width()),
                                 double(page.height()) / std::max(1, picture.height())});
    painter.drawPixmap(QRect(0, 0, int(picture.width() * fit), int(picture.height() * fit)), picture);
    painter.end();
}

bool MainWindow::OpenWebPage(const std::string& address) {
    return OpenUrl && OpenUrl(QUrl(Q(address)));
}

void MainWindow::RequestClose() {
    close();
}

void MainWindow::EndProgram() {
    QCoreApplication::exit(0);
}

QWidget* MainWindow::PaneOf(WindowPane pane) const {
    return pane == WindowPane::Left ? leftPane_ : pane == WindowPane::Right ? rightPane_ : nullptr;
}

void MainWindow::WindowMade(const std::string& name, ChildWindow& window) {
    const auto maker = viewMakers_.find(name);
    QWidget* view =
        maker != viewMakers_.end() ? maker->second(window, *this) : new PlainFormView(window, this);
    if (window.Pane() == WindowPane::Floating && view->parentWidget() == this && !view->isWindow())
        view->setWindowFlags(Qt::Dialog);
    view->hide();
    views_[&window] = view;
}

void MainWindow::ShowWindow(ChildWindow& window, bool modal) {
    QWidget* view = ViewOf(window);
    if (!view) return;
    // The main window, hidden until then, shows with its first child window.
    if (!isVisible()) show();
    // A pane window made with the main window as parent goes into its pane; a view that chose
    // its place itself (the splash, over the panes) stays there.
    if (QWidget* pane = PaneOf(window.Pane()); pane && view->parentWidget() == this)
        pane->layout()->addWidget(view);
    if (auto* own = dynamic_cast<FormView*>(view)) {
        own->ShowForm();
    } else {
        view->show();
        view->raise();
        if (view->isWindow()) view->activateWindow();
    }
    UpdatePanes();
    // Showing a window makes it the active one, but a view that takes no focus (the results view
    // beside the ration grid) leaves the focus where it was: once the showing has settled, the
    // window with the focus is the active one again, with its edit commands.
    QTimer::singleShot(0, this, [this] { FocusMoved(QApplication::focusWidget()); });
    if (modal && RunModal) RunModal(*view);
}

void MainWindow::WindowUnloaded(ChildWindow& window) {
    const auto found = views_.find(&window);
    if (found == views_.end()) return;
    QPointer<QWidget> view = found->second;
    views_.erase(found);
    if (view) {
        // A widget on the kit let go of its form's grids as the form went; the plain widget is told.
        if (auto* plain = dynamic_cast<PlainFormView*>(view.data())) plain->FormGone();
        view->hide();
        view->deleteLater();
    }
    UpdatePanes();
}

void MainWindow::ApplyFontToControls(ChildWindow& window) {
    if (QWidget* view = ViewOf(window)) ::ApplyFontToControls(*view);
}

void MainWindow::UpdatePanes() {
    leftPane_->setVisible(HoldsShownWidget(leftPane_));
    rightPane_->setVisible(HoldsShownWidget(rightPane_));
    SizePanes();
}

// The left pane is exactly as wide as a window there that sizes itself; the right pane takes the
// rest, from the first right-hand window of a run on (a pane shown for the first time would get no
// width of its own from the divider).
void MainWindow::SizePanes() {
    const int fixed = FixedWidthIn(leftPane_);
    if (fixed > 0) {
        leftPane_->setFixedWidth(fixed);
    } else {
        leftPane_->setMinimumWidth(0);
        leftPane_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (fixed > 0 && !leftPane_->isHidden() && !rightPane_->isHidden())
        splitter_->setSizes({fixed, std::max(0, splitter_->width() - splitter_->handleWidth() - fixed)});
}

QWidget* MainWindow::ViewOf(const ChildWindow& window) const {
    const auto found = views_.find(const_cast<ChildWindow*>(&window));
    return found == views_.end() ? nullptr : found->second.data();
}

SplashWindowView* MainWindow::Splash() const {
    const ChildWindow* form = g::Forms.FindByName(winkey::kSplash);
    return form ? qobject_cast<SplashWindowView*>(ViewOf(*form)) : nullptr;
}

AboutWindowView* MainWindow::About() const {
    const ChildWindow* form = g::Forms.FindByName(winkey::kAbout);
    return form ? qobject_cast<AboutWindowView*>(ViewOf(*form)) : nullptr;
}

void MainWindow::ShowSplash() {
    OnForm([] { g::Forms.Show(winkey::kSplash); });
}

void MainWindow::ShowAbout() {
    OnForm([] { g::Forms.Show(winkey::kAbout); });
}

bool MainWindow::RestoreAndRaise() {
    if (!isVisible()) return false;
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    return true;
}

void MainWindow::FocusWindowInUse() {
    QWidget* focus = QApplication::focusWidget();
    if (focus != units_ && focus != basis_) return;
    // The active child's main grid, else the left pane's; the results view, which only shows,
    // leaves the keys to the feeds on the left.
    ChildWindow* active = g::Forms.ActiveChild();
    if (const auto* tables = dynamic_cast<const TablesWindow*>(active); tables && tables->ShowsResults())
        active = nullptr;
    ChildWindow* const candidates[] = {active, g::Forms.Find(g::frmMain.ChildOnLeft)};
    for (ChildWindow* form : candidates) {
        if (!form) continue;
        QWidget* view = ViewOf(*form);
        Grid* model = form->MainGrid();
        if (!view || !view->isVisible() || !model) continue;
        for (GridView* grid : view->findChildren<GridView*>()) {
            if (&grid->Model() != model || !grid->isVisible() || grid->focusPolicy() == Qt::NoFocus) continue;
            grid->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MainWindow::FocusMoved(QWidget* now) {
    // A control other than the boxes has the focus: the boxes no longer hold it for the user.
    if (now && now != units_ && now != basis_ && isAncestorOf(now)) boxHeld_ = nullptr;
    OnForm([&] {
        for (QWidget* w = now; w; w = w->parentWidget()) {
            for (const auto& [form, view] : views_) {
                if (view != w) continue;
                // The active control: the grid the focus is in (its editor included), or none.
                GridView* grid = nullptr;
                for (QWidget* v = now; v && v != w && !grid; v = v->parentWidget())
                    grid = qobject_cast<GridView*>(v);
                if (!grid) grid = qobject_cast<GridView*>(now);
                form->SetActiveControlGrid(grid ? &grid->Model() : nullptr);
                // The focus back in a window that stayed the active one while another window came
                // and went: its menu and toolbar state is set again, as when it became active.
                const bool returned = g::Forms.ActiveChild() == form && focusView_ != view;
                focusView_ = view;
                if (returned)
                    form->Activated();
                else
                    g::Forms.Activate(form);
                return;
            }
        }
    });
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) placeSplashOnResize_ = true;
    QMainWindow::changeEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    OnForm([this] { form_.Resized(isMinimized()); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched && (watched == units_ || watched == basis_)) {
        if (event->type() == QEvent::FocusIn) {
            // Coming back to the window after a box or a window closed, the platform gives the
            // focus to the first control when the one that had it has gone: the keys go to the
            // window in use instead, unless the user had put them in this box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason)
                boxHeld_ = static_cast<QWidget*>(watched);
            else if (boxHeld_ != watched)
                QTimer::singleShot(0, this, [this] { FocusWindowInUse(); });
        }
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool opens = key->key() == Qt::Key_F4 || (key->modifiers() & Qt::AltModifier);
            switch (key->key()) {
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                case Qt::Key_Home:
                case Qt::Key_End:
                    if (!opens) return true;
                    break;
                default:
                    // A letter would choose the item it begins, as unseen.
                    if (key->text().size() == 1 && key->text()[0].isLetterOrNumber()) return true;
                    break;
            }
        }
    }
    if (watched == leftPane_ && event->type() == QEvent::LayoutRequest) SizePanes();
    // A maximised window changes size only as the desktop makes it (the maximise settling after
    // start-up, a screen change), never by the user's hand.
    const bool byTheDesktop = placeSplashOnResize_ || isMaximized() || isFullScreen();
    if (watched == panes_ && event->type() == QEvent::Resize && byTheDesktop) {
        if (SplashWindowView* splash = Splash()) {
            placeSplashOnResize_ = false;
            OnForm([splash] { splash->LayOut(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool closing = false;
    OnForm([&] { closing = form_.QueryUnload() == UnloadAnswer::Close; });
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
    // A clean-up that failed part-way has been shown; the program ends all the same.
    if (!OnForm([this] { form_.Unload(); })) QCoreApplication::exit(0);
}

void MainWindow::ShowStatusMessage(const QString& text) {
    statusBar()->showMessage(text);
}
