/*
 * Keeps the labels and the current section code of a print job, and holds the section builders
 * that the program installs once for all jobs.
 */
#include "printing/print_job.h"

#include <utility>

#include "reports/report_state.h"
#include "store/dictionary_texts.h"

PrintJob::PrintJob() {
    for (Grid& grid : Grids) {
        grid.SetVisible(false);
        grid.SetTag("print");
    }
}

// The grids die with the job, so a global pointer to one of them would dangle.
PrintJob::~PrintJob() {
    // A report built for print leaves the build state on the grid it filled.
    for (Grid& grid : Grids)
        if (g::RptGrid == &grid) g::RptGrid = nullptr;
}

void PrintJob::LoadLabels() {
    TextList<LabelText> labels = DictionaryLabels(22);
    PreviewLabels.clear();
    for (int i = labels.LBound(); i <= labels.UBound(); ++i) PreviewLabels.push_back(labels(i).GrdLbl);
}

// Returns a reference, so the empty text is static; a reference to a real label lasts until
// LoadLabels runs again.
const std::string& PrintJob::Label(int index) const {
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int>(PreviewLabels.size())) return kNone;
    return PreviewLabels[static_cast<size_t>(index)];
}

void PrintJob::TakeWord(const std::string& word) {
    Command = word;
    const std::string head = word.substr(0, 3);
    // "StaRpt3" sets the code to "Rpt3"; the following "Rpt3\t0" leaves it alone, so later pages
    // still find it.
    if (head == "Sta" || head == "New") SectionCode = word.substr(3);
}

namespace {
SectionBuilders& Builders() {
    // Created on first use, so installing works at any point of the program's start.
    static SectionBuilders builders;
    return builders;
}
}  // namespace

void SetSectionBuilders(SectionBuilders builders) {
    Builders() = std::move(builders);
}

const SectionBuilders& InstalledSectionBuilders() {
    return Builders();
}
