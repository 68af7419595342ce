#include "inputs/qt/animal_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "records/globals.h"
#include "shell/qt/main_icons.h"

namespace {

// Room around the placed pieces inside the scrolled body (twips).
constexpr int kBodyMargin = 120;

}  // namespace

AnimalWindowView::AnimalWindowView(AnimalForm& form, PaneHost& main)
    : PaneWindow(form, &main.HostWindow()), form_(form) {
    hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SetCaptionPicture(MainIcon("animal"));
    layout->addWidget(AddCaptionStrip(CloseBox::Shown));

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // It only holds the window's pieces: Tab goes to its grids and buttons, not to it.
    scroll_->setFocusPolicy(Qt::NoFocus);
    body_ = new QWidget;
    for (int i = 0; i < 4; ++i) {
        frames_[std::size_t(i)] = new QGroupBox(body_);
        grids_[std::size_t(i)] = AddGridView(form_.vsgAnimal[std::size_t(i)], frames_[std::size_t(i)]);
    }
    // The targets are read only, not greyed: their view paints as an enabled one does.
    QPalette targets = grids_[kTargetGrid]->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        targets.setColor(QPalette::Disabled, r, targets.color(QPalette::Active, r));
    }
    grids_[kTargetGrid]->setPalette(targets);
    ok_ = new QPushButton(body_);
    ok_->setDefault(true);
    cancel_ = new QPushButton(body_);
    legend_ = new QLabel(body_);
    legend_->setWordWrap(true);
    legend_->setAutoFillBackground(true);
    legend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    legend_->setMargin(4);
    legend_->hide();
    scroll_->setWidget(body_);
    layout->addWidget(scroll_, 1);

    StatusPanel()->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(StatusLine());

    Connect(ok_, &QPushButton::clicked, form_, &AnimalForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &AnimalForm::CancelClick, OpenEdits::TakeOthers);
    SetCancelButton(cancel_);
}

void AnimalWindowView::FormGone() {
    ReleaseGridViews();
    grids_.fill(nullptr);
}

void AnimalWindowView::ShowForm() {
    if (!FormAlive() || !grids_[0]) return;
    Sync();
    show();
    raise();
    // Opened, it is the window in use: the keys go to its first grid, unless a dialog waits.
    if (!QApplication::activeModalWidget()) grids_[kTypeGrid]->setFocus(Qt::OtherFocusReason);
}

AnimalSurroundings AnimalWindowView::Surroundings() const {
    AnimalSurroundings around;
    if (!grids_[0]) return around;
    around.Border = twips::FromPixels(2 * grids_[0]->frameWidth());
    around.StatusBarHeight = twips::FromPixels(StatusLine()->sizeHint().height());
    QFont bold = font();
    if (!g::Prefs.FontName().empty()) bold.setFamily(Q(g::Prefs.FontName()));
    bold.setBold(true);
    around.CaptionHeight = twips::FromPixels(QFontMetrics(bold).height());
    // The window fills the right pane: the layout answers the room the pieces need.
    around.ClientWidth = 0;
    around.ClientHeight = 0;
    around.RationWidth = 0;
    return around;
}

void AnimalWindowView::FormChanged() {
    if (!syncing_ && FormAlive() && grids_[0]) Sync();
}

void AnimalWindowView::Sync() {
    syncing_ = true;
    const AnimalPlacement& p = form_.Placement;
    const FormTexts& texts = form_.Texts;
    SetCaption(Q(form_.Caption()), 0);

    // Frame captions and buttons in the preferred screen font, bold.
    QFont bold = font();
    if (!g::Prefs.FontName().empty()) bold.setFamily(Q(g::Prefs.FontName()));
    bold.setBold(true);
    const std::array<std::string, 4> frameTitles = {texts.Fra0, texts.Fra1, texts.Fra2, texts.Fra3};
    for (std::size_t i = 0; i < 4; ++i) {
        frames_[i]->setTitle(Q(frameTitles[i]));
        frames_[i]->setFont(bold);
        frames_[i]->setGeometry(Pixels(p.Frames[i]));
        grids_[i]->setGeometry(Pixels(p.Grids[i]));
    }
    frames_[kMilkGrid]->setEnabled(form_.MilkFrameEnabled);
    ok_->setText(Q(texts.Cmd0));
    ok_->setToolTip(Q(texts.TT0));
    ok_->setFont(bold);
    ok_->setGeometry(Pixels(p.Ok));
    cancel_->setText(Q(texts.Cmd1));
    cancel_->setToolTip(Q(texts.TT1));
    cancel_->setFont(bold);
    cancel_->setGeometry(Pixels(p.Cancel));

    // The legend in the selection colours of the description grid, as the marked cell.
    const Grid& description = form_.vsgAnimal[kDescriptionGrid];
    QPalette colours = legend_->palette();
    colours.setColor(QPalette::Window, ResolveColor(description.BackColorSel(), palette()));
    colours.setColor(QPalette::WindowText, ResolveColor(description.ForeColorSel(), palette()));
    legend_->setPalette(colours);
    legend_->setFont(bold);
    legend_->setText(Q(form_.LegendText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    legend_->setGeometry(Pixels(p.Legend));
    legend_->setVisible(form_.LegendVisible);

    StatusPanel()->setText(Q(form_.StatusText));

    const int width =
        std::max({p.Frames[kMilkGrid].Right(), p.Frames[kTargetGrid].Right(), p.Cancel.Right()});
    const int height = std::max({p.Frames[kTargetGrid].Bottom(), p.Legend.Bottom(), p.Cancel.Bottom()});
    body_->setFixedSize(twips::ToPixels(width + kBodyMargin), twips::ToPixels(height + kBodyMargin));
    syncing_ = false;
}
