// The state of one print job of the preview and the section printers it drives. The preview window
// owns a PrintJob: the document being built, its two hidden grids (the page heading and the
// section's table), the preview's labels and the measures the start of a job takes. The job's
// words are parsed by the preview; each section word is handed to a SectionPrinters, whose program
// implementation (JobSectionPrinters) has the section's owner fill the grids and puts them into the
// document. No widget: everything here builds and lays out without a display.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/print_document.h"

class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The print document (the preview's print control).
    PrintDocument Document;
    // Grids[0]: the page heading grid, or a feed's header table while a feed screen prints;
    // Grids[1]: the section's table, and the scratch grid that measures the header and footer
    // texts at a job's start. Both hidden, Tag "print".
    Grid Grids[2];
    Grid& HeadingGrid() { return Grids[0]; }
    Grid& SectionGrid() { return Grids[1]; }

    // The preview's label texts (form 22 of the dictionary, in order, from 0); LoadLabels reads
    // them. An entry beyond the list reads as "".
    std::vector<std::string> PreviewLabels;
    void LoadLabels();
    const std::string& Label(int index) const;

    // Lines reserved for the page header text while the header is included, else 0.
    int16_t HeaderLineCount = 0;
    // Whole points for the page header and footer texts, set by PrintHeaderFooterText.
    int HeaderFontSize = 0;
    int FooterFontSize = 0;
    // "rtf", "htm", "pdf" for a print-to-file job (the target's last three letters, lower case);
    // "" for a preview or a print.
    std::string PrintFileFormat;
    // The last word the job received.
    std::string Command;
    // The section code of the last start or new-section word ("Not", "Rat", "Rpt3", "Fed", "Opt",
    // "Fdb"): every page of the section takes its heading from it, also the pages that end while
    // the section's own word is the last word.
    std::string SectionCode;

    // Records a word before it is acted on: the last word, and for "Sta..." and "New..." the
    // section code after the first three characters.
    void TakeWord(const std::string& word);

    // True when the job writes an RTF or HTM file (title blocks and tables in place of page
    // headers and rendered grids).
    bool ExportPath() const { return PrintFileFormat == "rtf" || PrintFileFormat == "htm"; }
};

// What other windows' owners draw into a section's grids without a window: a feed window tab (the
// header and tab grids, the tab's key, the feed's 1-based index in the ration's feeds, and the feed
// type names read once per job) and an optimiser table ("nutrients", "minvit" or "ingredients").
// The program installs them (InstallSectionBuilders, window_makers.h); a section whose builder is
// not installed fails with error 91.
struct SectionBuilders {
    using FeedTypeNames = std::array<std::string, 3>;
    std::function<void(Grid& header, Grid& tab, const std::string& tabKey, int16_t feed,
                       FeedTypeNames& typeNames)>
        FeedScreen;
    std::function<void(Grid& grid, const std::string& tableKey)> OptimiserTable;
};
void SetSectionBuilders(SectionBuilders builders);
const SectionBuilders& InstalledSectionBuilders();

// What the preview calls while it runs a job's words.
class SectionPrinters {
public:
    virtual ~SectionPrinters() = default;

    // Builds the heading grid for the job's current section code: the report heading for notes and
    // reports, the session heading for every other section.
    virtual void PrintPageHeading() = 0;
    // The lines to reserve for the preferences' header or footer text (which: "header" or
    // "footer"): the count of its lines, doubled when a line does not fit the page width even at
    // the smallest font; records the font size for that text.
    virtual int PrintHeaderFooterText(const std::string& text, const std::string& which) = 0;

    // The six sections, each into the job's open document.
    virtual void PrintNotesSection(const std::string& title) = 0;
    virtual void PrintRationSection(const std::string& title) = 0;
    // report: 1-based index in ReportDefs; view: the report's view number.
    virtual void PrintReportSection(int16_t report, int16_t view) = 0;
    // screenKey: a feed window tab key; feed: 1-based index in RationBank's feeds.
    virtual void PrintFeedSection(const std::string& screenKey, int16_t feed) = 0;
    // tableKey: "nutrients", "minvit" or "ingredients".
    virtual void PrintOptimizationSection(const std::string& title, const std::string& tableKey) = 0;
    // feedbank: index into Feedbanks (its lower bound stands for the ration); tableIndex: the data
    // table's index into FBDataTypes.
    virtual void PrintFeedbankSection(int16_t feedbank, int16_t tableIndex) = 0;
};

// The program's section printers on a job.
class JobSectionPrinters : public SectionPrinters {
public:
    explicit JobSectionPrinters(PrintJob& job);
    ~JobSectionPrinters() override;

    void PrintPageHeading() override;
    int PrintHeaderFooterText(const std::string& text, const std::string& which) override;
    void PrintNotesSection(const std::string& title) override;
    void PrintRationSection(const std::string& title) override;
    void PrintReportSection(int16_t report, int16_t view) override;
    void PrintFeedSection(const std::string& screenKey, int16_t feed) override;
    void PrintOptimizationSection(const std::string& title, const std::string& tableKey) override;
    void PrintFeedbankSection(int16_t feedbank, int16_t tableIndex) override;

private:
    struct Cache;
    PrintJob& job_;
    std::unique_ptr<Cache> cache_;
};
