// The print preview's Qt widget: a window of its own on the kit's dialog base, shown without
// waiting, with the zoom box, page box, page scroll bar and Close above a page preview that paints
// the job's document (platform/qt/print_painter.h). The form is printing/preview_form.h.
#pragma once

#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include "printing/preview_form.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class PreviewWindowView : public ModalDialog, public PreviewView {
    Q_OBJECT
public:
    PreviewWindowView(PreviewForm& form, PaneHost& main);
    ~PreviewWindowView() override;

    PreviewForm& Form() { return form_; }
    // Shown maximised, not modal.
    void ShowForm() override;
    // PreviewView.
    void FormChanged() override;
    void FormGone() override {}
    void PrintDocumentOnPrinter(const PrintDocument& document, int copies) override;
    void BringToFront() override;

    QComboBox* ZoomBox() const { return zoom_; }
    QLineEdit* PageBox() const { return page_; }
    QScrollBar* PageScroll() const { return scroll_; }
    QPushButton* CloseButton() const { return close_; }
    QPrintPreviewWidget* Preview() const { return preview_; }
    // Two pages side by side: each sheet of the preview then holds a page and the next one.
    bool ShowsPairs() const { return paintedPairs_; }

protected:
    // The close box and Esc ask the form, which refuses while a job's word runs.
    void reject() override;
    // Sees the user take hold of the page to drag it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyZoom();
    void PaintPreview(QPrinter* printer);
    // The sheet of the first page shown, its top left corner at the view's top left corner.
    void ShowFirstPageFromCorner();

    PreviewForm& form_;
    QPrinter printer_;
    QComboBox* zoom_;
    QLineEdit* page_;
    QScrollBar* scroll_;
    QPushButton* close_;
    QPrintPreviewWidget* preview_;
    // The preview's own view of its pages.
    QGraphicsView* pagesView_ = nullptr;
    // The form's document as the preview last painted it, in pairs or page by page.
    int paintedStamp_ = -1;
    bool paintedPairs_ = false;
    bool applying_ = false;
    // What the preview shows as the form last set it: a zoom or a first page other than these
    // is shown from its corner.
    int shownZoomMode_ = -1;
    double shownZoomPercent_ = 0;
    int shownFirstPage_ = 0;
    // A page was put in the view's corner and the user has not scrolled since.
    bool cornerKept_ = false;
    ViewLink<PreviewForm> link_{form_, this};
};
