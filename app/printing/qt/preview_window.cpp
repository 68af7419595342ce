#include "printing/qt/preview_window.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "documents/document_windows.h"
#include "platform/qt/print_painter.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "shell/page_setup.h"

namespace {

// Between the two pages of a pair, in twips.
constexpr int kPairGap = 360;

}  // namespace

PreviewWindowView::PreviewWindowView(PreviewForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()), form_(form), printer_(QPrinter::ScreenResolution) {
    setModal(false);
    // A window of its own that the user may maximise, restore and resize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName("tbrPreview");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    zoom_ = new QComboBox(bar);
    zoom_->setObjectName("cmbZoom");
    zoom_->setEditable(true);
    zoom_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& entry : PreviewZoomList()) zoom_->addItem(Q(entry));
    zoom_->setMinimumContentsLength(10);
    page_ = new QLineEdit(bar);
    page_->setObjectName("lblPage");
    page_->setReadOnly(true);
    page_->setFrame(false);
    page_->setFocusPolicy(Qt::NoFocus);
    page_->setMinimumWidth(140);
    scroll_ = new QScrollBar(Qt::Horizontal, bar);
    scroll_->setObjectName("scrlPage");
    scroll_->setMinimumWidth(160);
    close_ = new QPushButton(tr("Close"), bar);
    close_->setObjectName("cmdClose");
    close_->setAutoDefault(false);
    row->addWidget(zoom_);
    row->addWidget(page_);
    row->addWidget(scroll_);
    row->addWidget(close_);
    row->addStretch(1);
    layout->addWidget(bar);

    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setObjectName("vspPreview");
    layout->addWidget(preview_, 1);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        OnForm([&] { PaintPreview(printer); });
    });

    // A list entry, Enter in the box and the box losing the focus all choose the zoom.
    Connect(zoom_, &QComboBox::textActivated, [this](const QString& text) {
        if (!applying_) form_.ZoomChosen(text.toStdString());
    });
    connect(zoom_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (applying_) return;
        OnForm([this] { form_.ZoomChosen(zoom_->currentText().toStdString()); });
    });
    Connect(
        scroll_, &QScrollBar::valueChanged,
        [this](int value) {
            if (!applying_) form_.ScrollTo(value);
        },
        OpenEdits::Leave);
    // The preview fitted its page to a new size of the window, about the view's centre: a page
    // shown from its corner stays so until the user scrolls. Otherwise the preview scrolled on to
    // another page, which the form then shows first.
    Connect(
        preview_, &QPrintPreviewWidget::previewChanged,
        [this] {
            if (applying_ || preview_->pageCount() == 0) return;
            if (cornerKept_) {
                ShowFirstPageFromCorner();
                return;
            }
            shownFirstPage_ = preview_->currentPage();
            form_.PreviewShowsPage(shownFirstPage_);
        },
        OpenEdits::Leave);
    pagesView_ = preview_->findChild<QGraphicsView*>();
    if (pagesView_) {
        for (QScrollBar* bar : {pagesView_->horizontalScrollBar(), pagesView_->verticalScrollBar()})
            connect(bar, &QAbstractSlider::actionTriggered, this, [this] { cornerKept_ = false; });
        pagesView_->viewport()->installEventFilter(this);
    }
    Connect(close_, &QPushButton::clicked, form_, &PreviewForm::CloseClicked);
}

// The dialog hides itself on the way out and its zoom box then loses the focus: its "editing
// finished" must not reach this window, half destroyed by then.
PreviewWindowView::~PreviewWindowView() {
    zoom_->lineEdit()->disconnect(this);
}

void PreviewWindowView::ShowForm() {
    FormChanged();
    showMaximized();
    raise();
    activateWindow();
}

void PreviewWindowView::reject() {
    OnForm([this] { CloseByUser(); });
}

bool PreviewWindowView::eventFilter(QObject* watched, QEvent* event) {
    // A press on the page starts the user's own dragging of it.
    if (pagesView_ && watched == pagesView_->viewport() && event->type() == QEvent::MouseButtonPress)
        cornerKept_ = false;
    return ModalDialog::eventFilter(watched, event);
}

void PreviewWindowView::BringToFront() {
    if (!isVisible()) showMaximized();
    raise();
    activateWindow();
}

void PreviewWindowView::PaintPreview(QPrinter* printer) {
    const PrintDocument& document = form_.Job().Document;
    if (document.PageCount() == 0) return;
    // The preview's printer is laid out before it paints (it takes no layout while active).
    QPainter painter;
    if (!painter.begin(printer)) return;
    const double scale = printer->resolution() / 1440.0;
    const auto paintPage = [&](int index, int left) {
        painter.save();
        painter.scale(scale, scale);
        painter.translate(left, 0);
        PaintPrintPage(painter, document, index);
        painter.restore();
    };
    if (!paintedPairs_) {
        for (int i = 0; i < document.PageCount(); ++i) {
            if (i > 0) printer->newPage();
            paintPage(i, 0);
        }
    } else {
        // Sheet k holds pages k and k + 1, the gap between them in the preview's own background, so
        // that the pair the page box names is the pair shown, from the first page on.
        const PageSetup& first = document.Page(0).Setup;
        const QGraphicsView* view = preview_->findChild<QGraphicsView*>();
        const QBrush background = view && view->scene() ? view->scene()->backgroundBrush() : QBrush(Qt::gray);
        for (int i = 0; i + 1 < document.PageCount(); ++i) {
            if (i > 0) printer->newPage();
            paintPage(i, 0);
            painter.fillRect(QRectF(first.PageWidth() * scale, 0, kPairGap * scale, first.PageHeight() * scale),
                             background);
            paintPage(i + 1, first.PageWidth() + kPairGap);
        }
    }
    painter.end();
}

void PreviewWindowView::ApplyZoom() {
    const PreviewNavigation& n = form_.Navigation;
    switch (n.ZoomMode) {
        case kZoomThumbnails:
            preview_->setViewMode(QPrintPreviewWidget::AllPagesView);
            break;
        case kZoomTwoPages:  // a sheet of two pages, or the one page there is
        case kZoomWholePage:
            preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
            preview_->fitInView();
            break;
        case kZoomPageWidth:
            preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
            preview_->fitToWidth();
            break;
        default:
            preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
            preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
            preview_->setZoomFactor(n.ZoomPercent / 100.0);
            break;
    }
}

void PreviewWindowView::ShowFirstPageFromCorner() {
    QGraphicsView* view = pagesView_;
    if (!view || !view->scene()) return;
    // The preview's sheets, in the order it lays them out: down, then across.
    QList<QGraphicsItem*> sheets = view->scene()->items();
    if (sheets.isEmpty()) return;
    std::sort(sheets.begin(), sheets.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        const QRectF ra = a->sceneBoundingRect(), rb = b->sceneBoundingRect();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    const qsizetype index = std::clamp<qsizetype>(form_.Navigation.FirstPage, 1, sheets.size()) - 1;
    const QPoint corner = view->mapFromScene(sheets[index]->sceneBoundingRect().topLeft());
    const bool wasApplying = std::exchange(applying_, true);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + corner.x());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + corner.y());
    applying_ = wasApplying;
    cornerKept_ = true;
}

void PreviewWindowView::FormChanged() {
    if (!FormAlive()) return;
    applying_ = true;
    const QSignalBlocker blockZoom(zoom_);
    const QSignalBlocker blockScroll(scroll_);
    setWindowTitle(Q(form_.Caption()));
    const PreviewNavigation& n = form_.Navigation;
    // The widget's own facing view starts with page 1 alone on the right, as a book does: two
    // pages are painted in pairs instead, sheet k holding pages k and k + 1, so that the sheet the
    // preview shows is the first page the scroll bar and the page box name.
    const bool pairs = n.ZoomMode == kZoomTwoPages && n.PageCount >= 2;
    // The pages are painted again once a job's word is done, not page by page while it builds.
    const bool repainted =
        !form_.Busy() && (form_.DocumentStamp() != paintedStamp_ || pairs != paintedPairs_);
    if (repainted) {
        paintedStamp_ = form_.DocumentStamp();
        paintedPairs_ = pairs;
        const PrintDocument& document = form_.Job().Document;
        const PageSetup page = document.PageCount() > 0 ? document.Page(0).Setup : document.Setup;
        const int width = pairs ? 2 * page.PageWidth() + kPairGap : page.PageWidth();
        printer_.setFullPage(true);
        printer_.setPageLayout(QPageLayout(QPageSize(QSizeF(width / 1440.0, page.PageHeight() / 1440.0),
                                                     QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        preview_->updatePreview();
    }
    // The preview's own fit to the width scrolls as it likes (down the page, often to its foot),
    // and its page change to just above the page: a zoom or page the form changed, and every new
    // painting, show the first page from its top left corner instead. A zoom applied again would
    // scroll again, so it is applied only when it changed.
    const bool zoomChanged =
        n.ZoomMode != shownZoomMode_ || (n.ZoomMode == kZoomPercent && n.ZoomPercent != shownZoomPercent_);
    if (repainted || zoomChanged) ApplyZoom();
    if (n.PageCount > 0 && preview_->currentPage() != n.FirstPage) preview_->setCurrentPage(n.FirstPage);
    if (n.PageCount > 0 && (repainted || zoomChanged || n.FirstPage != shownFirstPage_))
        ShowFirstPageFromCorner();
    shownZoomMode_ = n.ZoomMode;
    shownZoomPercent_ = n.ZoomPercent;
    shownFirstPage_ = n.FirstPage;
    scroll_->setRange(n.ScrollMin, n.ScrollMax);
    scroll_->setPageStep(n.ScrollLargeChange);
    scroll_->setValue(n.ScrollValue);
    page_->setText(Q(n.PageText));
    if (n.ZoomIndex >= 0)
        zoom_->setCurrentIndex(n.ZoomIndex);
    else
        zoom_->setEditText(Q(n.ZoomText));
    applying_ = false;
    if (!form_.Visible && isVisible()) hide();
}

void PreviewWindowView::PrintDocumentOnPrinter(const PrintDocument& document, int copies) {
    QPrinter printer(QPrinter::HighResolution);
    ui::PreparePageSetupPrinter(printer, shell::PrintChoiceFromPrefs());
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // No printer of that name here: the pages go into a PDF file the user names.
        ui::FileDialogRequest request;
        request.Title = "Print to ";
        request.Filter = "PDF File (*.PDF)|*.pdf";
        request.DefaultExt = "pdf";
        request.OverwritePrompt = true;
        request.InitDir = DocWindows().LastFolderUsed("ssn");
        if (!ui::AskPdfFile(printer, request)) return;
    }
    printer.setCopyCount(copies);
    PrintOnPrinter(document, printer);
}
