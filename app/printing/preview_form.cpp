/*
 * Collects a print job word by word into a document and sends the finished document to the preview
 * window, the printer or a file. The view key and the print file's ending, set before the words
 * arrive, decide whether a job is built and where it goes. Each word handled by the job builder is
 * followed by a refresh of the navigation state, unless it ends a file job, which unloads the
 * window. Two flags guard against re-entry: one while a word is acted on, one while the navigation
 * is recomputed.
 */
#include "printing/preview_form.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "documents/grid_export.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/page_setup.h"
#include "shell/window_registry.h"
#include "store/dictionary_texts.h"

namespace {

constexpr int16_t kPreviewTexts = 22;
// The zoom a typed percentage may take.
constexpr double kLeastZoom = 5;
constexpr double kMostZoom = 1000;

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the cast for characters above 127.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string PercentText(double percent) {
    char text[32];
    // %g drops trailing zeros, so 75.0 gives "75" and 62.5 stays "62.5".
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}

bool IsFileFormat(const std::string& format) {
    return format == "rtf" || format == "htm" || format == "pdf";
}

}  // namespace

// Collects digits and at most one period, then stops at the first other character that is not a
// blank: "1 50.5.2%" gives 150.5, and "-20" gives 0 because the minus sign comes before a digit.
double ParseZoomText(const std::string& text) {
    const std::string part = text.substr(0, text.find('%'));
    std::string number;
    bool point = false;
    for (char ch : part) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') continue;
        if (ch >= '0' && ch <= '9') {
            number += ch;
        } else if (ch == '.' && !point) {
            point = true;
            number += ch;
        } else {
            break;
        }
    }
    // A lone "." collects no digit and counts as no number.
    if (number.find_first_of("0123456789") == std::string::npos) return 0;
    return std::strtod(number.c_str(), nullptr);
}

const std::vector<std::string>& PreviewZoomList() {
    // The first four entries must stay in descending order of their zoom modes, 4 to 1, because
    // UpdatePageNavigation computes the list index from the mode.
    static const std::vector<std::string> list = {"Page Width", "Whole Page", "Two Pages", "Thumbnail",
                                                  "25%",        "50%",        "75%",       "100%",
                                                  "150%",       "200%",       "400%"};
    return list;
}

PreviewForm::PreviewForm(PrintersMaker makePrinters) {
    // The printers and the word handler both work on job_, which is declared before them and so
    // outlives them at destruction.
    printers_ = makePrinters ? makePrinters(job_) : std::make_unique<JobSectionPrinters>(job_);
    words_ = std::make_unique<PrintJobWords>(job_, *printers_);
    words_->PageEnded = [this] { UpdatePageNavigation(); };
}

PreviewForm::~PreviewForm() = default;

void PreviewForm::Load() {
    const int16_t texts = DictionaryFormIndex() != 0 ? DictionaryFormIndex() : kPreviewTexts;
    CaptionText = DictionaryForm(texts).Caption;
    // The labels must be loaded before UpdatePageNavigation below, which builds the page text from
    // them.
    job_.LoadLabels();
    PageSetupFromPrefs(job_.Document.Setup);
    Navigation.ZoomMode = kZoomPageWidth;
    UpdatePageNavigation();
}

UnloadAnswer PreviewForm::QueryUnload(CloseReason) {
    // A word of a job is being acted on: the document is half built.
    return busy_ ? UnloadAnswer::Stay : UnloadAnswer::Close;
}

void PreviewForm::SetPassViewKey(const std::string& view) {
    viewKey_ = view;
    // A new job's members: one that stopped without its end word is over.
    words_->Abandon();
    PageSetupFromPrefs(job_.Document.Setup);
    if (view == "preview") {
        Visible = true;
        ViewChanged();
        if (g::Forms.IsLoaded(this)) g::Forms.Show(*this);
        return;
    }
    Visible = false;
    ViewChanged();
    if (view == "pagesetup" || view == "printersetup") {
        const bool confirmed = view == "pagesetup" ? shell::PageSetupOnPrefs() : shell::PrinterSetupOnPrefs();
        // An empty key makes SetPassOptionCommand build nothing from the words that follow, unless
        // a file format is set.
        if (!confirmed) viewKey_.clear();
        PageSetupFromPrefs(job_.Document.Setup);
    }
}

void PreviewForm::SetPassOptionPrintFile(const std::string& path) {
    printFile_ = path;
    // The format is the last three characters in lower case, so "Report.PDF" gives "pdf". An
    // ending other than rtf, htm or pdf makes no file job; the view key then decides.
    job_.PrintFileFormat = Lower(path.size() >= 3 ? path.substr(path.size() - 3) : path);
    Visible = false;
    ViewChanged();
}

void PreviewForm::SetPassOptionCommand(const std::string& word) {
    // A job needs a preview, a print or a file to go to: a window whose key was never set (or whose
    // set-up dialog was cancelled) builds nothing hidden.
    if (busy_) {
        // A word arriving while another is being handled goes straight to the job, so words_->Take
        // is not entered a second time.
        job_.TakeWord(word);
        return;
    }
    if (viewKey_.empty() && !IsFileFormat(job_.PrintFileFormat) && !words_->Open()) {
        job_.TakeWord(word);
        // Loaded by the words alone, it goes with their end: nothing stays behind hidden.
        if (word.rfind("End", 0) == 0) g::Forms.UnloadKey(winkey::kPreview);
        return;
    }
    busy_ = true;
    bool ended = false;
    try {
        ended = words_->Take(word);
    } catch (...) {
        // Without this reset a failed word would leave QueryUnload refusing to close and later
        // words bypassing the word handler.
        busy_ = false;
        ++documentStamp_;
        UpdatePageNavigation();
        throw;
    }
    // Cleared before FinishJob, which may unload this window: QueryUnload answers Stay while the
    // flag is set.
    busy_ = false;
    ++documentStamp_;
    if (ended)
        FinishJob();
    else
        UpdatePageNavigation();
}

void PreviewForm::FinishJob() {
    const std::string format = job_.PrintFileFormat;
    if (IsFileFormat(format)) {
        const std::vector<HtmCheckTable> tables = words_->SavedTables();
        SaveExportFile(printFile_, format, [&](const std::string& path) {
            // The document is written first because the check box replacement for HTM works on the
            // file at the same path.
            WritePrintDocument(job_.Document, path, format);
            if (format == "htm" && !tables.empty()) ReplaceHtmCheckBoxes(job_.SectionGrid(), path, format, tables);
        });
        // Written or not (the failure was shown), the file job is over and its window goes.
        g::Forms.UnloadKey(winkey::kPreview);
        return;
    }
    UpdatePageNavigation();
    if (!View) return;
    if (viewKey_ == "preview")
        View->BringToFront();
    else
        View->PrintDocumentOnPrinter(job_.Document, std::max<int>(1, copies_));
}

// A positive number wins over a word and is held between 5 and 1000, so "2000%" becomes 1000. Text
// with neither a number nor a known word leaves the mode alone, and the refresh puts the former
// zoom text back.
void PreviewForm::ZoomChosen(const std::string& text) {
    const double percent = ParseZoomText(text);
    if (percent > 0) {
        Navigation.ZoomMode = kZoomPercent;
        Navigation.ZoomPercent = std::clamp(percent, kLeastZoom, kMostZoom);
    } else {
        const std::string lower = Lower(text);
        if (lower.find("width") != std::string::npos)
            Navigation.ZoomMode = kZoomPageWidth;
        else if (lower.find("whole") != std::string::npos)
            Navigation.ZoomMode = kZoomWholePage;
        else if (lower.find("two") != std::string::npos)
            Navigation.ZoomMode = kZoomTwoPages;
        else if (lower.find("thumb") != std::string::npos)
            Navigation.ZoomMode = kZoomThumbnails;
    }
    UpdatePageNavigation();
}

void PreviewForm::ScrollTo(int page) {
    // Ignores page changes reported back while UpdatePageNavigation is informing the view.
    // Otherwise the page is stored unchecked and clamped by the refresh.
    if (navigationBusy_) return;
    Navigation.FirstPage = page;
    UpdatePageNavigation();
}

void PreviewForm::PreviewShowsPage(int page) {
    ScrollTo(page);
}

void PreviewForm::CloseClicked() {
    g::Forms.UnloadKey(winkey::kPreview, CloseReason::CloseBox);
}

// The order matters: pages shown give the scroll maximum, which in turn limits the first page.
// With 10 pages, two at a time and first page 10, the maximum is 10 - 2 + 1 = 9, so the first page
// becomes 9 and the text covers 9 - 10.
void PreviewForm::UpdatePageNavigation() {
    if (navigationBusy_) return;
    navigationBusy_ = true;
    PreviewNavigation& n = Navigation;
    n.PageCount = job_.Document.PageCount();
    // An empty document counts as one page here, which keeps the scroll range at 1 to 1.
    const int pages = std::max(1, n.PageCount);
    n.PagesShown = n.ZoomMode == kZoomTwoPages ? 2 : n.ZoomMode == kZoomThumbnails ? pages : 1;
    n.PagesShown = std::min(n.PagesShown, pages);
    n.ScrollMin = 1;
    n.ScrollMax = std::max(1, n.PageCount - n.PagesShown + 1);
    n.FirstPage = std::clamp(n.FirstPage, n.ScrollMin, n.ScrollMax);
    n.ScrollValue = n.FirstPage;
    n.ScrollLargeChange = n.PagesShown;
    const std::string count = std::to_string(n.PageCount);
    if (n.PageCount == 0)
        n.PageText = job_.Label(11);
    else if (n.PagesShown == 1)
        n.PageText = job_.Label(11) + " " + std::to_string(n.FirstPage) + " " + job_.Label(13) + " " + count;
    else
        n.PageText = job_.Label(12) + " " + std::to_string(n.FirstPage) + " - " +
                     std::to_string(n.FirstPage + n.PagesShown - 1) + " " + job_.Label(13) + " " + count;
    if (n.ZoomMode >= kZoomThumbnails && n.ZoomMode <= kZoomPageWidth) {
        // Whole page is mode 3, so the index is 4 - 3 = 1, the list's second entry.
        n.ZoomIndex = kZoomPageWidth - n.ZoomMode;
        n.ZoomText = PreviewZoomList()[static_cast<size_t>(n.ZoomIndex)];
    } else {
        // A percentage keeps index -1 even when the list holds the same figure, such as 100%.
        n.ZoomIndex = -1;
        n.ZoomText = PercentText(n.ZoomPercent) + g::MetricUnitLabels(24);
    }
    // Called with the flag still set, so a scroll event it triggers cannot start another refresh.
    ViewChanged();
    navigationBusy_ = false;
}
