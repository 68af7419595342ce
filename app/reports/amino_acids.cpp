// The amino acid report: for each of the ten essential amino acids the absorbed supply against
// the requirement and as a share of metabolizable protein, the supply's parts, and the flow to the
// duodenum from bacteria and from feed. The model's figures as they stand, whatever the units.
#include "platform/grid_kit.h"
#include "records/globals.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/dictionary.h"

namespace {

// Rows 0 to 2 hold the headings, 3 to 12 the ten amino acids, 13 is not written and 14 takes the
// closing text.
constexpr int kRows = 15;
constexpr int kCols = 12;
constexpr int kLastAminoAcidRow = 12;

}  // namespace

void BuildAminoAcidReport() {
    Grid& grid = StartReport(kRows, 3, kCols, 1);
    // The names are global and filled on first use; a nonempty first short name is taken to mean
    // that both lists are loaded.
    if (g::AAShortNames(1).empty()) LoadAminoAcidNames(g::AAShortNames, g::AALongNames);
    MergeRows(grid, {0, 14});
    AlignColumns(grid, {0});
    grid.SetCellAlignment(0, 0, 0, kCols - 1, AlignCenterCenter);

    // Next() hands out the texts in sequence, so the heading writes and the closing one must keep
    // their order.
    ReportLabels labels("aa");
    WriteSpanned(grid, 0, 3, 8, labels.Next());
    WriteSpanned(grid, 0, 9, 11, labels.Next());
    for (int col = 1; col <= 11; ++col) grid.SetTextMatrix(1, col, labels.Next());
    WriteSpanned(grid, 2, 3, 11, labels.Next());
    BottomLine(grid, 2, 0, kCols - 1);

    const DietResult& d = RationDietResult();
    const UserParameters& params = g::UserParameters;
    for (int i = 1; i <= 10; ++i) {
        // Names count from 1 and the result arrays from 0: i = 1 reads element 0 and fills row 3,
        // i = 10 reads element 9 and fills row 12.
        const int k = i - 1;
        const float bacterialFlow =
            d.SumOfREBCW * params.BCWPComposition[k] + d.SumOfREBTP * params.TPComposition[k];
        const float totalFlow = bacterialFlow + d.SumOfREAA[k];
        // The bacterial part of the supply rests on SumOfDigBTP alone, while the flow above also
        // adds the SumOfREBCW term.
        const float digestibleBacterial = d.SumOfDigBTP * params.TPComposition[k];
        const float supply = digestibleBacterial + d.SumOfTissueAA[k] + d.SumofDigAA[k];
        const float requirement = d.RqdAA[k];
        const float balance = supply - requirement;
        // A zero requirement shows 0 instead of dividing by zero; a supply of 60 against 50 shows
        // 120.
        const float ofRequirement = requirement != 0 ? supply / requirement * 100 : 0.0f;
        const float ofMP = d.SumOfMP > 0 ? supply / d.SumOfMP * 100 : 0.0f;

        const int row = i + 2;
        // Listed in column order, values[0] going to column 1, so a reordering must be matched in
        // the headings and in the decimals chosen by column below.
        const float values[] = {ofMP,
                                ofRequirement,
                                balance,
                                requirement,
                                supply,
                                d.SumOfTissueAA[k],
                                digestibleBacterial,
                                d.SumofDigAA[k],
                                totalFlow,
                                bacterialFlow,
                                d.SumOfREAA[k]};
        grid.SetTextMatrix(row, 0, g::AAShortNames(i));
        for (int col = 1; col <= 11; ++col)
            grid.SetTextMatrix(row, col, FormatFixed(values[col - 1], col == 1 ? 2 : col == 2 ? 0 : 1));
    }
    BottomLine(grid, kLastAminoAcidRow, 0, kCols - 1);

    WriteSpanned(grid, 14, 1, kCols - 1, labels.Next());
    grid.SetCellAlignment(14, 1, 14, kCols - 1, AlignLeftCenter);
    for (int col : {1, 3, 9}) LeftLine(grid, col, 0, kLastAminoAcidRow);
    FinishReport(grid);
}
