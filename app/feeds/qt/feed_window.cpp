/*
 * Puts FeedForm on screen as a pane and keeps the widgets in step with it. The form owns the
 * state: Sync copies its texts, tabs and placed rectangles into the widgets, and clicks and tab
 * changes go back to the form. Showing the pane or resizing its body runs the form's Arrange, for
 * which Surroundings gives the measurements in twips. While syncing_ is set, changes made by Sync
 * itself are not taken for the user's. Once the form has gone, the null grid pointers stop further
 * layout.
 */
#include "feeds/qt/feed_window.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "records/globals.h"
#include "shell/qt/main_icons.h"

FeedWindowView::FeedWindowView(FeedForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()), form_(form), main_(main) {
    // Hidden explicitly, so that showing the main window does not bring the pane up before
    // ShowForm does.
    hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SetCaptionPicture(MainIcon("feed"));
    layout->addWidget(AddCaptionStrip(CloseBox::Shown));
    // The body has no layout of its own: Sync places its children by hand, in coordinates that
    // start at the body's top left corner.
    body_ = new QWidget(this);
    layout->addWidget(body_, 1);
    StatusPanel()->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(StatusLine());

    grids_[0] = AddGridView(form_.vsgFeed[0], body_);
    // The tab strip lies around the page that holds the tab grid.
    page_ = new QFrame(body_);
    static_cast<QFrame*>(page_)->setFrameShape(QFrame::StyledPanel);
    tabs_ = new QTabBar(body_);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setDrawBase(false);
    grids_[1] = AddGridView(form_.vsgFeed[1], body_);
    ok_ = new QPushButton(body_);
    cancel_ = new QPushButton(body_);
    // Tab reaches Cancel, but a click on it leaves the focus in an open cell, so that what the
    // cell holds is given up with the rest rather than checked first.
    cancel_->setFocusPolicy(Qt::TabFocus);
    body_->installEventFilter(this);

    Connect(ok_, &QPushButton::clicked, form_, &FeedForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &FeedForm::CancelClick, OpenEdits::TakeOthers);
    SetCancelButton(cancel_);
    // The signal also comes when code changes the tabs, which syncing_ filters out, and with -1
    // when the last tab goes. The form counts tabs from 1, so the third tab, index 2, becomes
    // TabClick(3).
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (syncing_ || index < 0) return;
        OnForm([&] {
            // The bar has already moved by now. If the edits are not taken the form keeps its tab,
            // and the next Sync moves the bar back to it.
            if (EditsTaken()) form_.TabClick(index + 1);
        });
    });
}

void FeedWindowView::FormGone() {
    ReleaseGridViews();
    grids_[0] = grids_[1] = nullptr;
}

void FeedWindowView::ShowForm() {
    if (!FormAlive() || !grids_[0]) return;
    // Shown before Arrange, because the body gets its real size from the layout only then, and
    // Surroundings measures the body.
    show();
    raise();
    OnForm([this] { form_.Arrange(); });
    Sync();
}

bool FeedWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize && FormAlive() && grids_[0])
        OnForm([this] { form_.Arrange(); });
    return PaneWindow::eventFilter(watched, event);
}

FeedSurroundings FeedWindowView::Surroundings() const {
    FeedSurroundings around;
    if (!grids_[0]) return around;
    around.Top = 0;
    around.Width = twips::FromPixels(body_->width());
    around.Height = twips::FromPixels(body_->height());
    around.Border = twips::FromPixels(4);
    // The buttons are as wide as their longer caption needs.
    const int buttonPixels = std::max({ok_->sizeHint().width(), cancel_->sizeHint().width(), 75});
    // Never under 75 pixels: hints of 60 and 70 give 75, hints of 60 and 82 give 82.
    around.ButtonWidth = twips::FromPixels(buttonPixels);
    around.ButtonHeight = twips::FromPixels(std::max(ok_->sizeHint().height(), 25));
    around.TabBarHeight = twips::FromPixels(tabs_->sizeHint().height());
    around.StatusHeight = 0;
    for (int k = 0; k < 2; ++k) {
        // Measured from the viewport, so the grid's own border is left out. mapTo needs the host
        // window to be an ancestor of the grid.
        const QPoint at = grids_[k]->viewport()->mapTo(&main_.HostWindow(), QPoint(0, 0));
        around.GridLeft[k] = twips::FromPixels(at.x());
        around.GridTop[k] = twips::FromPixels(at.y());
    }
    return around;
}

void FeedWindowView::FormChanged() {
    if (!syncing_ && FormAlive() && grids_[0]) Sync();
}

void FeedWindowView::SyncTabs() {
    // A caption's "&" is shown, not taken as the mark of a shortcut letter.
    const auto caption = [](const FeedTab& tab) { return Q(tab.Caption).replace('&', "&&"); };
    // The strip is rebuilt only when the number, a key or a caption differs. Removing and adding
    // tabs fires currentChanged, so this must run with syncing_ set, as it does from Sync.
    bool same = tabs_->count() == static_cast<int>(form_.Tabs.size());
    for (int i = 0; same && i < tabs_->count(); ++i)
        same = tabs_->tabData(i).toString() == Q(form_.Tabs[size_t(i)].Key) &&
               tabs_->tabText(i) == caption(form_.Tabs[size_t(i)]);
    if (!same) {
        while (tabs_->count() > 0) tabs_->removeTab(0);
        for (const FeedTab& tab : form_.Tabs) tabs_->setTabData(tabs_->addTab(caption(tab)), Q(tab.Key));
    }
    // Back from the form's count to the bar's: 3 selects index 2, while 0 gives -1 and leaves the
    // bar alone.
    const int current = form_.CurrentTabIndex - 1;
    if (current >= 0 && current < tabs_->count()) tabs_->setCurrentIndex(current);
}

void FeedWindowView::Sync() {
    syncing_ = true;
    const FormTexts& texts = form_.Texts;
    SetCaption(Q(form_.Caption()), 0);
    QFont bold = font();
    if (!g::Prefs.FontName().empty()) bold.setFamily(Q(g::Prefs.FontName()));
    bold.setBold(true);
    ok_->setText(Q(texts.Cmd0));
    ok_->setToolTip(Q(texts.TT0));
    ok_->setFont(bold);
    cancel_->setText(Q(texts.Cmd1));
    cancel_->setToolTip(Q(texts.TT1));
    cancel_->setFont(bold);
    SyncTabs();

    const FeedLayout& p = form_.Placed;
    ok_->setGeometry(Pixels(p.Ok));
    cancel_->setGeometry(Pixels(p.Cancel));
    grids_[0]->setGeometry(Pixels(p.HeaderGrid));
    const QRect strip = Pixels(p.Tabs);
    // The form's rectangle covers bar and page together: with a height of 300 and a bar of 24, the
    // page gets the remaining 276.
    const int barHeight = tabs_->sizeHint().height();
    tabs_->setGeometry(strip.left(), strip.top(), strip.width(), barHeight);
    page_->setGeometry(strip.left(), strip.top() + barHeight, strip.width(), std::max(0, strip.height() - barHeight));
    page_->lower();
    grids_[1]->setGeometry(Pixels(p.TabGrid));
    StatusPanel()->setText(Q(form_.StatusText));
    syncing_ = false;
}
