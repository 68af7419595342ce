/*
 * Carries a form's state onto Qt widgets and the user's clicks back to the form. Sizes travel in a
 * round: Measure reports the widget and its controls in twips, the form works out its rectangles
 * from them, and Place sets the controls there in pixels. FormChanged copies captions, tabs, fonts
 * and status text, and starts that round again only when a visible window's measures differ from
 * those last laid out with. The flags layingOut_ and showingTabs_ keep the widget's own updates
 * from coming back as new work.
 */
#include "dialogs/qt/dialog_window.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

DialogWindowView::DialogWindowView(DialogForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()),
      form_(form),
      main_(&main.HostWindow()),
      buttons_{new QPushButton(this), new QPushButton(this)},
      tabs_(new QTabBar(this)),
      page_(new QFrame(this)),
      grids_{AddGridView(form.vsgDialog[0]), AddGridView(form.vsgDialog[1]), AddGridView(form.vsgDialog[2])} {
    hide();
    AddCaptionStrip(CloseBox::Shown);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setDrawBase(false);
    page_->setFrameShape(QFrame::StyledPanel);
    page_->lower();
    Connect(buttons_[0], &QPushButton::clicked, [this] { form_.ButtonClick(DialogClick::OK); });
    Connect(
        buttons_[1], &QPushButton::clicked, [this] { form_.ButtonClick(DialogClick::Cancel); },
        OpenEdits::TakeOthers);
    SetCancelButton(buttons_[1]);
    // A tab the user chose takes the open editors first; one the view shows as it draws takes none.
    Connect(
        tabs_, &QTabBar::currentChanged,
        [this](int index) {
            // The strip counts tabs from 0 and the form from 1, so strip index 1 is the form's tab
            // 2. Index -1 means that the strip has no current tab.
            if (!showingTabs_ && index >= 0 && EditsTaken()) form_.TabClick(index + 1);
        },
        OpenEdits::Leave);
    // The widget is still hidden, so FormChanged fills and places the controls but asks for no
    // layout; that waits until the window is shown.
    FormChanged();
}

void DialogWindowView::ShowForm() {
    show();
    raise();
    LayOutForm();
    if (grids_[0]) grids_[0]->setFocus();
}

void DialogWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutForm();
}

void DialogWindowView::GridOrigin(int index, int& x, int& y) const {
    const GridView* grid = index >= 0 && index < 3 ? grids_[size_t(index)] : nullptr;
    // The viewport's corner leaves out the grid's frame. An index outside 0 to 2, or a form
    // already gone, gives 0, 0.
    const QPoint at = grid && main_ ? grid->viewport()->mapTo(main_, QPoint(0, 0)) : QPoint(0, 0);
    x = twips::FromPixels(at.x());
    y = twips::FromPixels(at.y());
}

DialogMeasures DialogWindowView::Measure() const {
    DialogMeasures m;
    m.InnerWidth = twips::FromPixels(width());
    // The form lays out the area below the caption strip, so the strip's height comes off here and
    // Place moves the form's rectangles down by it again.
    m.InnerHeight = twips::FromPixels(std::max(0, height() - CaptionPixels()));
    m.StatusHeight = twips::FromPixels(StatusLine()->sizeHint().height());
    m.ButtonHeight = twips::FromPixels(buttons_[0]->sizeHint().height());
    for (size_t i = 0; i < buttons_.size(); ++i) m.ButtonWidths[i] = twips::FromPixels(buttons_[i]->sizeHint().width());
    m.TabsHeight = form_.TabsVisible ? twips::FromPixels(tabs_->sizeHint().height()) : 0;
    return m;
}

void DialogWindowView::LayOutForm() {
    if (!FormAlive() || !grids_[0] || layingOut_) return;
    // Should the form report a change while it lays out, FormChanged sees the flag and only places
    // the controls, and a nested call returns at the test above.
    layingOut_ = true;
    const DialogMeasures measures = Measure();
    OnForm([&] { form_.LayOut(measures); });
    layingOut_ = false;
    Place();
}

void DialogWindowView::ShowTabs() {
    bool same = tabs_->count() == static_cast<int>(form_.Tabs.size());
    for (int i = 0; same && i < tabs_->count(); ++i)
        same = tabs_->tabData(i).toString() == Q(form_.Tabs[size_t(i)].Key);
    // Removing, adding and selecting tabs emit currentChanged as a click does; under this flag the
    // handler passes no TabClick to the form.
    showingTabs_ = true;
    if (!same) {
        while (tabs_->count() > 0) tabs_->removeTab(0);
        // A tab's caption as it stands: an ampersand is no shortcut.
        for (const DialogTab& tab : form_.Tabs)
            tabs_->setTabData(tabs_->addTab(Q(tab.Caption).replace('&', "&&")), Q(tab.Key));
    }
    // A SelectedTab of 0 becomes -1 and leaves the strip as it is. EditsRefused also comes through
    // here, which puts the strip back on the form's own tab.
    const int current = form_.SelectedTab - 1;
    if (current >= 0 && current < tabs_->count()) tabs_->setCurrentIndex(current);
    showingTabs_ = false;
}

void DialogWindowView::FormChanged() {
    if (!FormAlive()) return;
    SetCaption(Q(form_.Caption()), form_.IconNumber);
    ShowTabs();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const DialogButton& from = form_.cmdDialog[i];
        QPushButton* b = buttons_[i];
        b->setText(Q(from.Caption));
        b->setToolTip(Q(from.ToolTip));
        QFont font = b->font();
        // The font starts from the button's present one, so an empty FontName keeps its family.
        if (!from.FontName.empty()) font.setFamily(Q(from.FontName));
        font.setBold(from.Bold);
        b->setFont(font);
    }
    StatusPanel()->setText(Q(form_.StatusText));
    // The captions and fonts decide the buttons' widths: a change of them lays the window out again.
    if (!layingOut_ && isVisible() && form_.LaidOutWith() != Measure())
        LayOutForm();
    else
        Place();
}

void DialogWindowView::FormGone() {
    ReleaseGridViews();
    // LayOutForm, Place and GridOrigin test these pointers before they use a view.
    grids_ = {nullptr, nullptr, nullptr};
}

void DialogWindowView::Place() {
    if (!FormAlive() || !grids_[0]) return;
    const int top = CaptionPixels();
    PlaceCaptionStrip(width());
    const auto pixels = [top](const TwipsRect& r) { return Pixels(r).translated(0, top); };
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(pixels(form_.cmdDialog[i].Rect));
        buttons_[i]->raise();
    }
    tabs_->setVisible(form_.TabsVisible);
    page_->setVisible(form_.TabsVisible);
    if (form_.TabsVisible) {
        const QRect strip = pixels(form_.TabStripRect);
        // Position and width come from the form, the height from the strip's own size hint.
        tabs_->setGeometry(strip.left(), strip.top(), strip.width(), tabs_->sizeHint().height());
        page_->setGeometry(pixels(form_.ClientRect));
    }
    grids_[0]->setGeometry(pixels(form_.GridRects[0]));
    grids_[0]->setVisible(form_.vsgDialog[0].Visible());
    grids_[0]->raise();
    grids_[1]->hide();
    grids_[2]->setVisible(form_.ParameterGridVisible);
    if (form_.ParameterGridVisible) grids_[2]->setGeometry(pixels(form_.GridRects[2]));
    const int statusHeight = StatusLine()->sizeHint().height();
    StatusLine()->setGeometry(0, height() - statusHeight, width(), statusHeight);
}
