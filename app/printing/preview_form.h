// frmPreview, the print preview, as a Qt-free form: a window of its own that receives a print job's
// words (printing/print_words.h), builds the job's document and, at the job's end, shows it page by
// page, prints it, or writes it to an RTF, HTM or PDF file. The same window runs the page set-up and
// printer dialogs for the preferences. The zoom box, page box, page scroll bar and Close mirror the
// preview's state. The Qt widget is printing/qt/preview_window.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/print_job.h"
#include "printing/print_words.h"
#include "shell/window_form.h"
#include "shell/window_members.h"

// The number a zoom text begins with, blanks, tabs and line ends ignored wherever they stand; only
// the part before a "%" counts; 0 without a number ("150%" 150, " 75 %" 75, "Page Width" 0).
double ParseZoomText(const std::string& text);

// Zoom modes of the preview; 0 is a percentage.
enum PreviewZoomMode : int {
    kZoomPercent = 0,
    kZoomThumbnails = 1,
    kZoomTwoPages = 2,
    kZoomWholePage = 3,
    kZoomPageWidth = 4,
};

// The zoom box's list, in order.
const std::vector<std::string>& PreviewZoomList();

// What the window's controls show.
struct PreviewNavigation {
    int PageCount = 0;
    int FirstPage = 1;   // the page the preview shows first, from 1
    int PagesShown = 1;  // pages the preview shows at once
    int ScrollMin = 1, ScrollMax = 1, ScrollValue = 1, ScrollLargeChange = 1;
    std::string PageText = "Page";
    int ZoomMode = kZoomPageWidth;
    double ZoomPercent = 100;
    // The zoom box: an entry of the list (ZoomIndex from 0), or a text of its own (ZoomIndex -1).
    int ZoomIndex = -1;
    std::string ZoomText = "100%";
};

// What the form asks of its widget beyond FormChanged (caption, visibility, navigation) and
// FormGone.
class PreviewView : public FormWidget {
public:
    // The finished document on the printer the preferences name (without one, a PDF file the user
    // names), copies times. Reports its own failure.
    virtual void PrintDocumentOnPrinter(const PrintDocument& document, int copies) = 0;
    // The window to the front (a preview job that ended).
    virtual void BringToFront() = 0;
};

class PreviewForm : public WindowForm<PreviewWindow, PreviewView> {
public:
    using PrintersMaker = std::function<std::unique_ptr<SectionPrinters>(PrintJob&)>;
    // The program's section printers, or a stand-in's.
    explicit PreviewForm(PrintersMaker makePrinters = {});
    ~PreviewForm() override;

    std::string Caption() const override { return CaptionText; }
    // Broadcast words are accepted and ignored.
    void PassCmd(const std::string&) override {}
    void Load() override;
    // Refused while a job's word is being acted on.
    UnloadAnswer QueryUnload(CloseReason reason) override;

    void SetPassViewKey(const std::string& view) override;
    std::string PassViewKey() const override { return viewKey_; }
    void SetPassOptionCopies(int16_t copies) override { copies_ = copies; }
    void SetPassOptionTempFile(const std::string& path) override { tempFile_ = path; }
    void SetPassOptionPrintFile(const std::string& path) override;
    void SetPassOptionCommand(const std::string& word) override;

    // The window shows (a preview); hidden for printing, the set-up dialogs and file jobs.
    bool Visible = false;
    std::string CaptionText;
    PreviewNavigation Navigation;
    PrintJob& Job() { return job_; }
    const PrintJob& Job() const { return job_; }
    const PrintJobWords& Words() const { return *words_; }
    int16_t Copies() const { return copies_; }
    const std::string& PrintFile() const { return printFile_; }
    const std::string& TempFile() const { return tempFile_; }
    bool Busy() const { return busy_; }
    // Changes with every word that changed the document.
    int DocumentStamp() const { return documentStamp_; }

    // The zoom box's text was chosen, entered or left: a percentage, or a mode by its word.
    void ZoomChosen(const std::string& text);
    // The scroll bar moved: the preview shows that page first.
    void ScrollTo(int page);
    // The preview itself moved on to a page (its own scrolling).
    void PreviewShowsPage(int page);
    // Close: the document and the window go.
    void CloseClicked();
    // The controls follow the document and the zoom.
    void UpdatePageNavigation();

private:
    void FinishJob();

    PrintJob job_;
    std::unique_ptr<SectionPrinters> printers_;
    std::unique_ptr<PrintJobWords> words_;
    std::string viewKey_;
    std::string printFile_;
    std::string tempFile_;
    int16_t copies_ = 1;
    bool busy_ = false;
    bool navigationBusy_ = false;
    int documentStamp_ = 0;
};
