#include "tables/qt/tables_window.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

void TablesWindowView::GridOrigin(int index, int& x, int& y) const {
    const GridView* grid = index == 0 ? head_ : table_;
    const QWidget* main = window();
    const QPoint at = grid && main ? grid->viewport()->mapTo(main, QPoint(0, 0)) : QPoint(0, 0);
    x = twips::FromPixels(at.x());
    y = twips::FromPixels(at.y());
}

TablesWindowView::TablesWindowView(TablesForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()),
      form_(form),
      tabs_(new QTabBar(this)),
      page_(new QFrame(this)),
      combo_(new QComboBox(this)),
      buttons_{new QPushButton(this), new QPushButton(this), new QPushButton(this)},
      head_(AddGridView(form.vsgTab[0])),
      table_(AddGridView(form.vsgTab[1])) {
    // The caption strip stands where a window's caption bar would; the window has no close box.
    AddCaptionStrip(CloseBox::None);

    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setDrawBase(false);
    page_->setFrameShape(QFrame::StyledPanel);
    page_->lower();
    combo_->hide();
    for (QPushButton* b : buttons_) b->hide();
    head_->hide();

    // A tab the user chose takes the open editors first; one the view shows as it draws takes none.
    Connect(
        tabs_, &QTabBar::currentChanged,
        [this](int index) {
            if (!showingTabs_ && index >= 0 && EditsTaken()) form_.TabClick(index + 1);
        },
        OpenEdits::Leave);
    // The feed set box: a choice from the list, or a new name typed for a user's feed set.
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    Connect(combo_, &QComboBox::activated, [this](int index) { form_.ComboClick(index); });
    Connect(
        combo_->lineEdit(), &QLineEdit::textEdited,
        [this](const QString& text) { form_.ComboChange(text.toStdString()); }, OpenEdits::Leave);
    Connect(combo_->lineEdit(), &QLineEdit::returnPressed, [this] { form_.ComboKeyUp(KeyCodeReturn); });
    combo_->lineEdit()->installEventFilter(this);
    // The second button is Cancel where it is one: it gives up what the window's own cells hold.
    for (int i = 0; i < 3; ++i)
        Connect(
            buttons_[size_t(i)], &QPushButton::clicked, [this, i] { form_.ButtonClick(i); },
            i == 1 ? OpenEdits::TakeOthers : OpenEdits::TakeAll);
    FormChanged();
}

TablesWindowView::~TablesWindowView() = default;

bool TablesWindowView::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the feed set box takes or refuses the name typed; a refusal keeps the focus there.
    if (watched == combo_->lineEdit() && event->type() == QEvent::FocusOut && FormAlive()) {
        bool cancel = false;
        OnForm([&] { form_.ComboValidate(cancel); });
        if (cancel) combo_->setFocus();
    }
    return PaneWindow::eventFilter(watched, event);
}

void TablesWindowView::ShowForm() {
    show();
    raise();
    LayOutForm();
}

void TablesWindowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutForm();
}

TabMeasures TablesWindowView::Measure() const {
    TabMeasures m;
    m.InnerWidth = twips::FromPixels(width());
    m.InnerHeight = twips::FromPixels(std::max(0, height() - CaptionPixels()));
    m.StatusHeight = twips::FromPixels(StatusLine()->sizeHint().height());
    m.TabsHeight = twips::FromPixels(tabs_->sizeHint().height());
    m.ControlHeight = twips::FromPixels(std::max(buttons_[0]->sizeHint().height(), combo_->sizeHint().height()));
    for (size_t i = 0; i < buttons_.size(); ++i) m.ButtonWidths[i] = twips::FromPixels(buttons_[i]->sizeHint().width());
    // The feed set box shows its longest name whole.
    int longest = 0;
    const QFontMetrics metrics(combo_->font());
    for (const std::string& item : form_.ComboItems)
        longest = std::max(longest, metrics.horizontalAdvance(Q(item)));
    QStyleOptionComboBox option;
    option.initFrom(combo_);
    option.editable = true;
    const QSize needed = combo_->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                           QSize(longest + 6, metrics.height()), combo_);
    m.ComboWidth = twips::FromPixels(needed.width());
    return m;
}

void TablesWindowView::LayOutForm() {
    if (!FormAlive() || !table_ || layingOut_) return;
    layingOut_ = true;
    OnForm([&] { form_.LayOut(Measure()); });
    layingOut_ = false;
    Place();
}

void TablesWindowView::ShowTabs() {
    // A tab's caption is shown as it stands: "Energy & Protein" is no shortcut.
    const auto caption = [](const TabStripTab& tab) { return Q(tab.Caption).replace('&', "&&"); };
    bool same = tabs_->count() == static_cast<int>(form_.Tabs.size());
    for (int i = 0; same && i < tabs_->count(); ++i)
        same = tabs_->tabData(i).toString() == Q(form_.Tabs[size_t(i)].Key) &&
               tabs_->tabText(i) == caption(form_.Tabs[size_t(i)]);
    showingTabs_ = true;
    if (!same) {
        while (tabs_->count() > 0) tabs_->removeTab(0);
        for (const TabStripTab& tab : form_.Tabs) tabs_->setTabData(tabs_->addTab(caption(tab)), Q(tab.Key));
    }
    const int current = form_.PassTabIndx() - 1;
    if (current >= 0 && current < tabs_->count()) tabs_->setCurrentIndex(current);
    showingTabs_ = false;
}

void TablesWindowView::FormChanged() {
    if (!FormAlive()) return;
    SetCaption(Q(form_.Caption()), form_.IconNumber);
    ShowTabs();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const TabButton& from = form_.cmdTab[i];
        QPushButton* b = buttons_[i];
        // A button the view has not named yet keeps the last caption (it is hidden).
        if (!from.Caption.empty()) b->setText(Q(from.Caption));
        if (!from.ToolTip.empty()) b->setToolTip(Q(from.ToolTip));
        QFont font = b->font();
        if (!from.FontName.empty()) font.setFamily(Q(from.FontName));
        font.setBold(from.Bold);
        b->setFont(font);
    }
    // Escape puts back what was typed in the constants and the feed tables; in the results view
    // Cancel empties a sheet, which no stray key should do.
    SetCancelButton(form_.PassViewKey() == TablesForm::kReports ? nullptr : buttons_[1]);
    {
        // The feed-set box in the style of the feed tables' cells.
        QFont font = combo_->font();
        font.setBold(form_.ComboBold);
        font.setItalic(form_.ComboItalic);
        combo_->setFont(font);
        const QSignalBlocker blocker(combo_);
        bool same = combo_->count() == static_cast<int>(form_.ComboItems.size());
        for (int i = 0; same && i < combo_->count(); ++i) same = combo_->itemText(i) == Q(form_.ComboItems[size_t(i)]);
        if (!same) {
            combo_->clear();
            for (const std::string& item : form_.ComboItems) combo_->addItem(Q(item));
            // The list as wide as its longest set name: names are never cut short there.
            QAbstractItemView* list = combo_->view();
            list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        }
        if (form_.ComboListIndex >= 0 && form_.ComboListIndex < combo_->count() &&
            combo_->currentIndex() != form_.ComboListIndex)
            combo_->setCurrentIndex(form_.ComboListIndex);
        if (combo_->currentText() != Q(form_.ComboText)) combo_->setEditText(Q(form_.ComboText));
    }
    StatusPanel()->setText(Q(form_.StatusText));
    // Captions and fonts decide the buttons' widths: a change of them lays the window out again.
    if (!layingOut_ && form_.LaidOutWith() != Measure())
        LayOutForm();
    else
        Place();
}

void TablesWindowView::FormGone() {
    ReleaseGridViews();
    head_ = table_ = nullptr;
}

void TablesWindowView::Place() {
    if (!FormAlive() || !table_) return;
    const int top = CaptionPixels();
    const auto pixels = [top](const TwipsRect& r) {
        return QRect(twips::ToPixels(r.Left), twips::ToPixels(r.Top) + top, twips::ToPixels(r.Width),
                     twips::ToPixels(r.Height));
    };
    PlaceCaptionStrip(width());

    const QRect strip = pixels(form_.TabStripRect);
    tabs_->setGeometry(strip.left(), strip.top(), strip.width(), tabs_->sizeHint().height());
    page_->setGeometry(pixels(form_.ClientRect));
    page_->setVisible(form_.ClientRect.Width > 0 && form_.ClientRect.Height > 0);

    combo_->setGeometry(pixels(form_.ComboRect));
    combo_->setVisible(form_.ComboVisible);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setGeometry(pixels(form_.cmdTab[i].Rect));
        buttons_[i]->setVisible(form_.cmdTab[i].Visible);
        buttons_[i]->raise();
    }
    head_->setVisible(form_.HeadVisible);
    if (form_.HeadVisible) {
        // The form counts the grid's rows and a scroll bar; its frame comes on top.
        QRect head = pixels(form_.HeadGridRect);
        head.setHeight(head.height() + 2 * head_->frameWidth());
        head_->setGeometry(head);
    }
    table_->setGeometry(pixels(form_.TableGridRect));
    table_->show();

    StatusLine()->setVisible(form_.StatusVisible);
    const int statusHeight = StatusLine()->sizeHint().height();
    StatusLine()->setGeometry(0, height() - statusHeight, width(), statusHeight);
}
