/*
 * Builds, fills and shades the "carb", "protein", "fat" and "qe" tabs, with three functions for
 * each. The layout sets shape, labels and hints; the fill writes the values and ends by calling
 * the shading through ShadeFeedGrid. All three address cells by fixed row and column numbers, so
 * moving a row means changing them together. Within a fill the order of the writes matters,
 * because derived cells are computed from the texts of cells written before them.
 */
#include "feeds/feed_grid_tabs.h"

#include "feeds/feed_grid_cells.h"
#include "feeds/feed_grid_layout.h"
#include "platform/numbers.h"
#include "records/globals.h"

using namespace feedgrid;

namespace {

// A single, as a difference or a quotient is shown.
float Single(double value) {
    // The float result also selects the single overload of Put, so the value is rounded to a
    // single before it is formatted.
    return static_cast<float>(value);
}

// The protein bound to the fibre, % of DM, as the record gives it.
float Ndicp(const FeedValues& v) {
    // NDIP is a share of CP: 20 % of a CP of 15 gives 3 % of DM.
    return Single(static_cast<double>(v.NDIP) * v.CP * 0.01);
}

// a x b x 0.01, carried in double.
double PartOf(float a, float b) {
    // Turns a share into its part of the whole: SP 40 with CP 18 gives 7.2. The order of the two
    // arguments does not matter.
    return static_cast<double>(a) * b * 0.01;
}

// Two fixed cells side by side with the same label show as one.
void MergeFixedLabels(Grid& grid) {
    // Has to follow Shape, which switches row merging off for every row.
    grid.SetMergeCells(MergeFixedOnly);
    grid.SetMergeRow(-1, true);
}

// The grid is reused from tab to tab, so row merging left by the previous tab is cleared here. The
// fixed counts are set after the totals they have to fit into.
void Shape(Grid& grid, int rows, int cols, int fixedRows, int fixedCols) {
    grid.SetRows(rows);
    grid.SetCols(cols);
    grid.SetFixedRows(fixedRows);
    grid.SetFixedCols(fixedCols);
    grid.SetMergeRow(-1, false);
}

void Heading(Grid& grid, int row, int col, const std::string& text) {
    grid.SetTextMatrix(row, col, text);
}

}  // namespace

// ----- "carb": fibre in rows 1 to 6, ash and fat, the non-fibre carbohydrate in rows 11 to 15.

void LayoutCarbTab(Grid& grid) {
    const FeedLabels labels(2, 41);
    Shape(grid, 16, 6, 1, 2);
    MergeFixedLabels(grid);
    AlignAll(grid, AlignRightCenter);
    LineBelow(grid, {1, 4, 1, 5});
    LineLeft(grid, {1, 4, 1, 4});
    LineBelow(grid, {10, 3, 10, 3});

    // Columns 0 and 1 both take entry 1, so the merge shows them as one heading.
    const int row0[6] = {1, 1, 2, 3, 4, 5};
    for (int c = 0; c < 6; ++c) Heading(grid, 0, c, labels.L(row0[c]));
    // Row labels in columns 0 and 1: one label over both, or a name and its fraction's letter.
    const int names[16][2] = {{0, 0},   {8, 8},   {9, 9},   {10, 10}, {12, 12}, {14, 15}, {16, 17}, {18, 18},
                              {-1, -1}, {19, 19}, {-1, -1}, {21, 21}, {22, 23}, {24, 25}, {26, 27}, {28, 29}};
    // Rows 8 and 10 are marked -1 and stay without a label. Row 5 takes entries 14 and 15, which
    // differ and so remain two cells, while row 1 takes entry 8 twice and shows one.
    for (int r = 1; r < 16; ++r)
        for (int c = 0; c < 2; ++c)
            if (names[r][c] >= 0) grid.SetTextMatrix(r, c, labels.L(names[r][c]));
    // The headings of columns 4 and 5 stand in row 1, inside the value area, because those columns
    // have no values before row 5.
    Heading(grid, 1, 4, labels.L(6));
    Heading(grid, 1, 5, labels.L(7));
    Heading(grid, 10, 3, labels.L(20));
    grid.SetCellData(10, 3, labels.S(20));

    struct Hint {
        int row, col, entry;
    };
    // In columns 2 and 3 a hint mostly shares its entry with the row's label. Rates use entries 30
    // to 34 and digestibilities 35 to 39, with row 5 first and then rows 12 to 15.
    const Hint hints[] = {{1, 2, 8},   {2, 2, 9},   {3, 2, 10},  {3, 3, 11},  {4, 2, 12},  {4, 3, 13},
                          {5, 2, 14},  {5, 3, 15},  {5, 4, 30},  {5, 5, 35},  {6, 2, 16},  {6, 3, 17},
                          {7, 2, 18},  {9, 2, 19},  {11, 2, 21}, {12, 2, 22}, {12, 3, 23}, {12, 4, 31},
                          {12, 5, 36}, {13, 2, 24}, {13, 3, 25}, {13, 4, 32}, {13, 5, 37}, {14, 2, 26},
                          {14, 3, 27}, {14, 4, 33}, {14, 5, 38}, {15, 2, 28}, {15, 3, 29}, {15, 4, 34},
                          {15, 5, 39}};
    for (const Hint& h : hints) grid.SetCellData(h.row, h.col, labels.S(h.entry));
}

void ShowCarbValues(Grid& grid, FeedValues& v) {
    // Written as a negation so that a NaN becomes 0 too. This changes the caller's values, and the
    // exact comparison with 0 further down relies on it.
    if (!(v.NDF > 0)) v.NDF = 0;
    FeedCells cells(grid);
    // Column 2, % of DM; the unavailable fibre (row 6) before the available fibre that reads it.
    cells.Put(1, 2, v.ADF);
    cells.Put(2, 2, v.NDF);
    // peNDF and lignin are stored as shares of NDF, so a new NDF moves these two cells while their
    // shares in column 3 stay.
    cells.Put(3, 2, PartOf(v.peNDF, v.NDF));
    cells.Put(4, 2, PartOf(v.Lignin, v.NDF));
    // With NDF 40, lignin 5, NDIP 20 and CP 15, row 4 shows 2, row 6 becomes 2 x 2.4 = 4.8, and
    // row 5 becomes 40 - 4.8 - 3 = 32.2.
    cells.Put(6, 2, static_cast<double>(cells.Shown(4, 2)) * 2.4);
    cells.Put(5, 2, Single(static_cast<double>(v.NDF) - cells.Shown(6, 2) - Ndicp(v)));
    cells.Put(7, 2, v.Ash);
    cells.Put(9, 2, v.EE);
    cells.Put(11, 2, v.NFC);
    cells.Put(12, 2, PartOf(v.NFC, v.ChoA1));
    cells.Put(13, 2, PartOf(v.NFC, v.ChoA2));
    cells.Put(14, 2, PartOf(v.NFC, v.ChoB1));
    // The last fraction is what the shown ones leave, so the column adds up as the user reads it:
    // NFC 40 with shares of 5, 10 and 60 shows 2, 4 and 24, which leaves 10.
    cells.Put(15, 2,
              Single(static_cast<double>(cells.Shown(11, 2)) -
                     (static_cast<double>(cells.Shown(14, 2)) +
                      (static_cast<double>(cells.Shown(12, 2)) + cells.Shown(13, 2)))));
    // Column 3, % of NDF or of NFC.
    cells.Put(3, 3, v.peNDF);
    cells.Put(4, 3, v.Lignin);
    // Avoids dividing by zero. The cells then get a plain "0", whatever the preferred format is.
    if (v.NDF == 0) {
        cells.PutText(5, 3, "0");
        cells.PutText(6, 3, "0");
    } else {
        // Continues the example above: 32.2 of 40 is 80.5 % and 4.8 of 40 is 12 %.
        cells.Put(5, 3, Single(cells.Shown(5, 2) / static_cast<double>(v.NDF) * 100.0));
        cells.Put(6, 3, Single(cells.Shown(6, 2) / static_cast<double>(v.NDF) * 100.0));
    }
    cells.Put(12, 3, v.ChoA1);
    cells.Put(13, 3, v.ChoA2);
    cells.Put(14, 3, v.ChoB1);
    // This share comes from the derived values, not from the difference shown in column 2 of the
    // same row.
    cells.Put(15, 3, v.ChoB2);
    // Columns 4 and 5: rates and digestibilities, available fibre first.
    const float rates[5] = {v.ChoB3Rate, v.ChoA1Rate, v.ChoA2Rate, v.ChoB1Rate, v.ChoB2Rate};
    const float digs[5] = {v.ChoB3Dig, v.ChoA1Dig, v.ChoA2Dig, v.ChoB1Dig, v.ChoB2Dig};
    // The three arrays are matched by position, so ChoB3 at index 0 goes to row 5 and the other
    // four to rows 12 to 15. Reorder them only together.
    const int rows[5] = {5, 12, 13, 14, 15};
    for (int i = 0; i < 5; ++i) cells.Put(rows[i], 4, rates[i]);
    for (int i = 0; i < 5; ++i) cells.Put(rows[i], 5, digs[i]);

    // The style covers the whole value area, so the headings inside it are made bold afterwards.
    ApplyValueAreaStyle(grid);
    MakeBold(grid, {{1, 4, 1, 5}, {10, 3, 10, 3}});
    ShadeFeedGrid(grid, "carb");
}

void ShadeCarbTab(Grid& grid) {
    // What remains open for typing is column 2 in rows 1 to 4, 7, 9 and 12 to 14, column 3 in rows
    // 3, 4 and 12 to 14, and the rates and digestibilities in rows 5 and 12 to 15. NFC in row 11
    // and the remainder in row 15 are derived.
    PaintReadOnly(grid, {{1, 3, 2, 5},
                         {3, 4, 4, 5},
                         {5, 2, 5, 3},
                         {6, 2, 6, 5},
                         {8, 2, 8, 5},
                         {10, 2, 11, 5},
                         {7, 3, 7, 5},
                         {9, 3, 9, 5},
                         {15, 2, 15, 3}});
}

// ----- "protein": crude protein and its fractions in rows 1 to 5, the pools A to C in rows 7 to 11.

void LayoutProteinTab(Grid& grid) {
    const FeedLabels labels(1, 40);
    Shape(grid, 12, 6, 1, 1);
    grid.SetMergeCells(MergeNever);
    AlignAll(grid, AlignRightCenter);
    LineBelow(grid, {6, 4, 6, 5});
    for (int c = 0; c < 6; ++c) Heading(grid, 0, c, labels.L(c + 1));
    // Entries 9 to 13 label the rows above the gap and 14 to 18 those below it. Row 6 has no label
    // of its own and carries the headings for columns 4 and 5.
    for (int r = 1; r <= 5; ++r) grid.SetTextMatrix(r, 0, labels.L(r + 8));
    for (int r = 7; r <= 11; ++r) grid.SetTextMatrix(r, 0, labels.L(r + 7));
    Heading(grid, 6, 4, labels.L(7));
    Heading(grid, 6, 5, labels.L(8));

    for (int r = 1; r <= 5; ++r) grid.SetCellData(r, 1, labels.S(r + 8));
    // Column 2 holds shares of CP, but the share in row 3 is of the soluble protein and has column
    // 3 to itself.
    grid.SetCellData(2, 2, labels.S(19));
    grid.SetCellData(3, 3, labels.S(20));
    grid.SetCellData(4, 2, labels.S(21));
    grid.SetCellData(5, 2, labels.S(22));
    for (int r = 7; r <= 11; ++r) {
        grid.SetCellData(r, 1, labels.S(r + 7));
        grid.SetCellData(r, 2, labels.S(r + 16));
    }
    // Stops at row 10, because the last pool has neither a rate nor a digestibility.
    for (int r = 7; r <= 10; ++r) {
        grid.SetCellData(r, 4, labels.S(r + 21));
        grid.SetCellData(r, 5, labels.S(r + 25));
    }
}

void ShowProteinValues(Grid& grid, const FeedValues& v) {
    FeedCells cells(grid);
    cells.Put(1, 1, v.CP);
    cells.Put(2, 1, PartOf(v.SP, v.CP));
    cells.Put(2, 2, v.SP);
    // NPN is a share of a share: CP 18, SP 40 and NPN 50 give 7.2 x 0.5 = 3.6 % of DM.
    cells.Put(3, 1, PartOf(v.SP, v.CP) * v.NPN * 0.01);
    cells.Put(3, 3, v.NPN);
    cells.Put(4, 1, PartOf(v.ADIP, v.CP));
    cells.Put(4, 2, v.ADIP);
    cells.Put(5, 1, Ndicp(v));
    cells.Put(5, 2, v.NDIP);

    // The pools on a dry-matter basis, from what rows 2 to 5 show.
    cells.PutText(7, 1, grid.TextMatrix(3, 1));
    // With CP 18, SP 40, NPN 50, ADIP 5 and NDIP 20, rows 2 to 5 show 7.2, 3.6, 0.9 and 3.6. The
    // pools are then 3.6, 3.6, 7.2, 2.7 and 0.9, which add up to the CP of 18 again.
    cells.Put(8, 1, Single(static_cast<double>(cells.Shown(2, 1)) - cells.Shown(3, 1)));
    cells.Put(9, 1, Single((static_cast<double>(v.CP) - cells.Shown(2, 1)) - cells.Shown(5, 1)));
    cells.Put(10, 1, Single(static_cast<double>(cells.Shown(5, 1)) - cells.Shown(4, 1)));
    cells.Put(11, 1, cells.Shown(4, 1));
    for (int r = 7; r <= 11; ++r) {
        // Without crude protein there is nothing to take a share of, so every pool shows 0. In the
        // example above the shares are 20, 20, 40, 15 and 5.
        if (v.CP == 0)
            cells.Put(r, 2, 0.0f);
        else
            cells.Put(r, 2, Single(cells.Shown(r, 1) / static_cast<double>(v.CP) * 100.0));
    }
    const float rates[4] = {v.ProARate, v.ProB1Rate, v.ProB2Rate, v.ProB3Rate};
    const float digs[4] = {v.ProADig, v.ProB1Dig, v.ProB2Dig, v.ProB3Dig};
    for (int i = 0; i < 4; ++i) {
        cells.Put(7 + i, 4, rates[i]);
        cells.Put(7 + i, 5, digs[i]);
    }

    ApplyValueAreaStyle(grid);
    MakeBold(grid, {{6, 4, 6, 5}});
    ShadeFeedGrid(grid, "protein");
}

void ShadeProteinTab(Grid& grid) {
    // The second range also covers the NPN cell in row 3, so that cell can be set back to normal
    // only after this call.
    PaintReadOnly(grid, {{1, 2, 1, 5}, {2, 3, 6, 5}, {3, 2, 3, 2}, {6, 1, 11, 3}, {11, 4, 11, 5}});
    // NPN is typed in column 3, as a share of the soluble protein.
    grid.PaintCells(3, 3, 3, 3, CellRole::Normal);
}

// ----- "fat": the fat and its fractions in rows 2 to 5 (column 2 is hidden), the ten fatty acids in
// rows 6 to 15, the fat type in row 16; the rumen and intestine parameters in columns 4 to 7.

namespace {

constexpr int kFatRows = 17, kFatCols = 8;

}  // namespace

void LayoutFatTab(Grid& grid) {
    const FeedLabels labels(3, 59);
    Shape(grid, kFatRows, kFatCols, 1, 1);
    // The column stays in the grid, so texts meant to run over columns 1 to 3 are written into it
    // as well; otherwise the merged heading would be interrupted.
    grid.SetColHidden(2, true);
    grid.SetMergeCells(MergeFree);
    // Merging is limited to these three rows. Elsewhere equal neighbours have to stay separate
    // cells, such as the two headings in row 5 or two values that happen to match.
    for (int r : {0, 3, 4}) grid.SetMergeRow(r, true);
    AlignAll(grid, AlignRightCenter);
    grid.SetCellAlignment(0, 0, 0, kFatCols - 1, AlignCenterCenter);
    grid.SetCellAlignment(3, 4, 3, 7, AlignCenterCenter);
    LineBelow(grid, {1, 1, 1, 1});
    LineBelow(grid, {2, 3, 2, kFatCols - 1});
    LineBelow(grid, {5, 3, 5, kFatCols - 1});
    LineLeft(grid, {0, 4, kFatRows - 1, 4});

    // Headings: the fat over columns 1 to 3, the rumen and intestine over 4 to 7.
    grid.SetTextRange(0, 1, 0, 3, labels.L(1));
    grid.SetTextRange(0, 4, 0, 7, labels.L(2));
    Heading(grid, 1, 1, labels.L(3));
    Heading(grid, 1, 4, labels.L(4));
    Heading(grid, 1, 6, labels.L(5));
    // The same text, drawn in the fixed back colour by the shading, so that it does not show.
    Heading(grid, 1, 7, labels.L(5));
    grid.SetTextMatrix(2, 0, labels.L(6));
    Heading(grid, 2, 3, labels.L(7));
    Heading(grid, 2, 4, labels.L(8));
    grid.SetTextMatrix(3, 0, labels.L(9));
    grid.SetTextRange(3, 4, 3, 7, labels.L(11));
    grid.SetTextMatrix(4, 0, labels.L(12));
    Heading(grid, 4, 4, labels.L(13));
    grid.SetTextRange(4, 5, 4, 7, labels.L(14));
    grid.SetTextMatrix(5, 0, labels.L(15));
    Heading(grid, 5, 3, labels.L(16));
    Heading(grid, 5, 4, labels.L(17));
    Heading(grid, 5, 5, labels.L(17));
    grid.SetTextMatrix(16, 0, labels.L(38));

    // A hint sits on the value cell, not on its label: the label of this rate is in column 4 and
    // the value in column 5.
    grid.SetCellData(1, 5, labels.S(4));
    grid.SetCellData(2, 1, labels.S(6));
    grid.SetCellData(2, 5, labels.S(8));
    grid.SetCellData(3, 1, labels.S(9));
    grid.SetCellData(3, 3, labels.S(10));
    grid.SetCellData(4, 1, labels.S(12));
    grid.SetCellData(5, 1, labels.S(15));
    // Names and share hints alternate in the table, as do the hints of columns 4 and 5. The first
    // acid uses entries 18, 19, 39 and 40, the tenth 36, 37, 57 and 58; entry 38 between them is
    // the fat type.
    for (int i = 1; i <= 10; ++i) {
        const int r = 5 + i;
        grid.SetTextMatrix(r, 0, labels.L(2 * i + 16));
        grid.SetCellData(r, 1, labels.S(2 * i + 16));
        grid.SetCellData(r, 3, labels.S(2 * i + 17));
        grid.SetCellData(r, 4, labels.S(2 * i + 37));
        grid.SetCellData(r, 5, labels.S(2 * i + 38));
    }
    grid.SetCellData(16, 1, labels.S(38));
}

void ShowFatValues(Grid& grid, const FeedValues& v) {
    FeedCells cells(grid);
    cells.Put(1, 5, v.LipolysisRate);
    cells.Put(2, 1, v.EE);
    cells.Put(2, 5, v.AdjFactor);
    cells.Put(3, 1, v.TFAdm);
    cells.Put(3, 3, v.TFAee);
    cells.Put(4, 1, v.Glycerol);
    cells.Put(5, 1, v.Pigment);
    for (int i = 0; i < 10; ++i) {
        const int r = 6 + i;
        // The share is stored and the amount computed: TFAdm 3 with an FA of 50 shows 1.5.
        cells.Put(r, 1, PartOf(v.TFAdm, v.FA[i]));
        cells.Put(r, 3, v.FA[i]);
        cells.Put(r, 4, v.DigRF[i]);
        cells.Put(r, 5, v.DigRN[i]);
    }
    // The type is shown as a whole number, so the preferred feed format is bypassed.
    cells.PutText(16, 1, FormatNumber(v.FatType, "0"));

    ApplyValueAreaStyle(grid);
    MakeBold(grid, {{1, 3, 2, 4}, {1, 1, 1, 1}, {1, 6, 1, 6}, {3, 4, 4, 7}, {5, 3, 5, 7}});
    ShadeFeedGrid(grid, "fat");
}

void ShadeFatTab(Grid& grid) {
    // Rows 6 to 14 stay open in columns 1 and 3, but the tenth acid in row 15 only in columns 4
    // and 5. Also open are the two parameters in column 5 of rows 1 and 2, the fat in row 2, both
    // cells of row 3 and the fat type in row 16.
    PaintReadOnly(grid, {{1, 6, 16, 7},
                         {1, 3, 2, 4},
                         {1, 1, 1, 1},
                         {3, 4, 5, 7},
                         {4, 1, 5, 3},
                         {15, 1, 15, 3},
                         {16, 3, 16, 7}});
    // Takes the back colour as it is now, so after a colour change the repeated heading would
    // become visible until the shading runs again.
    grid.SetCellForeColor(1, 7, 1, 7, grid.BackColorFixed());
}

// ----- "qe": protein in rows 1 to 5, fibre and carbohydrate in rows 7 to 17, minerals and vitamins in
// columns 5 and 6.

void LayoutQuickEntryTab(Grid& grid) {
    const FeedLabels labels(11, 53);
    Shape(grid, 18, 7, 1, 2);
    MergeFixedLabels(grid);
    AlignAll(grid, AlignRightCenter);
    LineBelow(grid, {0, 0, 0, 6});
    LineLeft(grid, {0, 2, 17, 2});
    LineLeft(grid, {0, 5, 17, 5});
    LineBelow(grid, {5, 0, 5, 4});
    LineBelow(grid, {6, 0, 6, 4});
    LineBelow(grid, {13, 3, 13, 3});

    // Entry 0 goes into both label columns, which merge into one heading. Columns 5 and 6, the
    // minerals and vitamins, take entries 34 and 35.
    const int row0[7] = {0, 0, 1, 2, 3, 34, 35};
    for (int c = 0; c < 7; ++c) Heading(grid, 0, c, labels.L(row0[c]));
    const int names[18][2] = {{0, 0},   {4, 4},   {5, 5},   {7, 7},   {9, 9},   {11, 11},
                              {13, 13}, {16, 16}, {17, 17}, {18, 18}, {20, 20}, {22, 22},
                              {23, 23}, {24, 24}, {26, 27}, {28, 29}, {30, 31}, {32, 33}};
    // In rows 14 to 17 the two entries differ, a name and its fraction's letter, so those cells do
    // not merge. Every other row repeats one entry.
    for (int r = 1; r < 18; ++r)
        for (int c = 0; c < 2; ++c) grid.SetTextMatrix(r, c, labels.L(names[r][c]));
    Heading(grid, 6, 2, labels.L(14));
    Heading(grid, 6, 3, labels.L(15));
    Heading(grid, 13, 3, labels.L(25));
    grid.SetCellData(13, 3, labels.S(25));
    // Entries 36 to 52 serve both the name in column 5 and the hint in column 6, with the fourteen
    // minerals before the three vitamins.
    for (int j = 1; j <= 17; ++j) {
        grid.SetTextMatrix(j, 5, labels.L(j + 35));
        grid.SetCellData(j, 6, labels.S(j + 35));
    }

    struct Hint {
        int row, col, entry;
    };
    const Hint hints[] = {{1, 2, 4},   {2, 2, 5},   {2, 3, 6},   {3, 2, 7},   {3, 4, 8},   {4, 2, 9},
                          {4, 3, 10},  {5, 2, 11},  {5, 3, 12},  {7, 2, 16},  {8, 2, 17},  {9, 2, 18},
                          {9, 3, 19},  {10, 2, 20}, {10, 3, 21}, {11, 2, 22}, {12, 2, 23}, {13, 2, 24},
                          {14, 2, 26}, {14, 3, 27}, {15, 2, 28}, {15, 3, 29}, {16, 2, 30}, {16, 3, 31},
                          {17, 2, 32}, {17, 3, 33}};
    for (const Hint& h : hints) grid.SetCellData(h.row, h.col, labels.S(h.entry));
}

void ShowQuickEntryValues(Grid& grid, const FeedValues& v) {
    FeedCells cells(grid);
    cells.Put(1, 2, v.CP);
    cells.Put(2, 2, PartOf(v.SP, v.CP));
    cells.Put(2, 3, v.SP);
    cells.Put(3, 2, PartOf(v.SP, v.CP) * v.NPN * 0.01);
    cells.Put(3, 4, v.NPN);
    cells.Put(4, 2, PartOf(v.ADIP, v.CP));
    cells.Put(4, 3, v.ADIP);
    // Here the product stays in double, while the protein tab rounds the same quantity to a single
    // first.
    cells.Put(5, 2, PartOf(v.NDIP, v.CP));
    cells.Put(5, 3, v.NDIP);

    cells.Put(7, 2, v.ADF);
    // Unlike the carb fill, this one leaves NDF as it is, as nothing on this tab divides by it.
    cells.Put(8, 2, v.NDF);
    cells.Put(9, 2, PartOf(v.peNDF, v.NDF));
    cells.Put(10, 2, PartOf(v.Lignin, v.NDF));
    cells.Put(11, 2, v.Ash);
    cells.Put(12, 2, v.EE);
    cells.Put(13, 2, v.NFC);
    cells.Put(14, 2, PartOf(v.NFC, v.ChoA1));
    cells.Put(15, 2, PartOf(v.NFC, v.ChoA2));
    cells.Put(16, 2, PartOf(v.NFC, v.ChoB1));
    // The remainder is taken from the shown texts, as on the carb tab, so rows 14 to 17 add up to
    // the NFC in row 13.
    cells.Put(17, 2,
              Single(static_cast<double>(cells.Shown(13, 2)) -
                     (static_cast<double>(cells.Shown(16, 2)) +
                      (static_cast<double>(cells.Shown(14, 2)) + cells.Shown(15, 2)))));

    cells.Put(9, 3, v.peNDF);
    cells.Put(10, 3, v.Lignin);
    cells.Put(14, 3, v.ChoA1);
    cells.Put(15, 3, v.ChoA2);
    cells.Put(16, 3, v.ChoB1);
    cells.Put(17, 3, v.ChoB2);

    // Min counts from 0 and the rows from 1. The vitamins follow in rows 15 to 17, converted to
    // the session's units.
    for (int j = 1; j <= 14; ++j) cells.Put(j, 6, v.Min[j - 1]);
    cells.Put(15, 6, ShownVitamin(v.VitaminA));
    cells.Put(16, 6, ShownVitamin(v.VitaminD));
    cells.Put(17, 6, ShownVitamin(v.VitaminE));

    ApplyValueAreaStyle(grid);
    // The names in column 5 lie outside the fixed columns, so they need bold here just as the
    // headings in rows 6 and 13 do.
    MakeBold(grid, {{6, 2, 6, 5}, {1, 5, 17, 5}, {13, 3, 13, 3}});
    ShadeFeedGrid(grid, "qe");
}

void ShadeQuickEntryTab(Grid& grid) {
    // Open for typing stay column 6, column 2 except in rows 6, 13 and 17, and column 3 in rows 2,
    // 4, 5, 9, 10 and 14 to 16. The second range also takes in the NPN cell, which is therefore
    // set back to normal afterwards.
    PaintReadOnly(grid, {{1, 3, 1, 5},
                         {2, 4, 5, 5},
                         {3, 3, 3, 3},
                         {6, 2, 6, 5},
                         {7, 3, 8, 5},
                         {9, 4, 10, 5},
                         {11, 3, 12, 5},
                         {13, 2, 13, 5},
                         {14, 4, 16, 5},
                         {17, 2, 17, 5}});
    // NPN is typed in column 4, as a share of the soluble protein.
    grid.PaintCells(3, 4, 3, 4, CellRole::Normal);
}
