// The receiving end of a print job: the words the print selection sends one by one, parsed, and
// what each does to the job's document through the section printers. No window and no widget: the
// preview window (printing/preview_form.h) owns one and decides what a finished job becomes.
//
// A job is "Sta<code>", its first section's word, then "New<code>" and a section word for every
// further section, then "End". Section words: "Not<TAB>title", "Rat<TAB>title",
// "Rpt<report><TAB><view>", "Fed<screen key><TAB><feed>", "Opt<TAB>title<TAB>table key",
// "Fdb<feedbank><TAB><table>".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/grid_export.h"
#include "platform/grid.h"
#include "platform/print_document.h"

class PrintJob;
class SectionPrinters;

struct PrintWord {
    enum class Kind { Start, NewSection, Notes, Ration, Report, Feed, Optimiser, Feedbank, End, Unknown };
    Kind What = Kind::Unknown;
    // The section code of a start or new-section word; the title of notes, ration and optimiser
    // words; the screen key of a feed word.
    std::string Text;
    // The optimiser word's table key.
    std::string Key;
    // Report index and view, feed index, feedbank index and table index.
    int16_t First = 0;
    int16_t Second = 0;
    bool operator==(const PrintWord&) const = default;
};

// The word parsed by its first three characters (case-sensitive). A word of another kind, or one
// whose fields are missing or not whole numbers in the 16-bit range, is Unknown.
PrintWord ParsePrintWord(const std::string& word);

// The paper of a stored paper-size code in twips, portrait (1 letter, 5 legal, 9 A4 ...); letter
// for a code the program does not know.
void PaperTwips(int32_t paperSize, int& width, int& height);

// The page set-up of the print preferences: paper, orientation and the four margins (a margin that
// is not a measure keeps the document's).
void PageSetupFromPrefs(PageSetup& setup);

class PrintJobWords {
public:
    // The job whose document and grids the words build, and the printers that fill them.
    PrintJobWords(PrintJob& job, SectionPrinters& printers);
    ~PrintJobWords();
    PrintJobWords(const PrintJobWords&) = delete;
    PrintJobWords& operator=(const PrintJobWords&) = delete;

    // Stores the word as the job's last and acts on it. A section, new-section or end word without
    // an open job, an unknown or malformed word, is stored and otherwise ignored. True for "End"
    // of an open job: the document is finished and the owner writes, prints or shows it.
    bool Take(const std::string& word);

    // A job that stopped before its end word is given up: its margins go back as its start found
    // them, and words other than a start are ignored again. Its pages stay to be looked at.
    void Abandon();

    // A document is being built: from a start word to its end word.
    bool Open() const { return open_; }
    // The margins as the start word found them, in force again after the end word.
    int SavedMarginTop() const { return savedTop_; }
    int SavedMarginBottom() const { return savedBottom_; }
    // The optimiser tables of a web-page job, copied as they were printed, each with the page's
    // table that shows it, for the check pictures.
    std::vector<HtmCheckTable> SavedTables() const;

    // After every page's end (the window's page box follows the count).
    std::function<void()> PageEnded;

private:
    void Start();
    void End();
    void PageStarting();
    void PageEnding();
    void ApplyReportFonts();
    int HeadingTop() const;

    PrintJob& job_;
    SectionPrinters& printers_;
    bool open_ = false;
    int savedTop_ = 0;
    int savedBottom_ = 0;
    std::vector<std::unique_ptr<Grid>> savedGrids_;
    std::vector<int> savedTableIndexes_;
};
