/*
 * Runs the colour and font dialogs and puts the preferred fonts on grids. The preferences keep a
 * style as one word, which is split into bold and italic flags for the dialog and the cells and
 * joined again when a font is chosen. A RunTimeError from a dialog counts as a cancel, so the
 * stored values change only after an OK.
 */
#include "shell/fonts_colours.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/grid_kit.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"

namespace {

bool IsBold(const std::string& style) {
    return style == "BoldItalic" || style == "Bold";
}
bool IsItalic(const std::string& style) {
    return style == "BoldItalic" || style == "Italic";
}

void Skipping(const std::function<void()>& step) {
    try {
        step();
    } catch (const RunTimeError&) {
    }
}

}  // namespace

PackedColor PickColor(PackedColor colour) {
    // The dialog works on a copy, so whatever it leaves there after a cancel or an error never
    // reaches the caller.
    uint32_t chosen = colour;
    try {
        if (ui::UI().ShowColor(chosen)) return chosen;
    } catch (const RunTimeError&) {
    }
    return colour;
}

void PickFont(int16_t kind) {
    PickFont(g::Prefs, kind);
}

void PickFont(CPreferences& prefs, int16_t kind) {
    const bool report = kind == 6;
    const std::string style = report ? prefs.RptFontType() : prefs.FontType();
    ui::FontChoice font;
    font.Name = report ? prefs.RptFontName() : prefs.FontName();
    font.Size = report ? prefs.RptFontSize() : prefs.FontSize();
    font.Bold = IsBold(style);
    font.Italic = IsItalic(style);
    try {
        if (!ui::UI().ShowFont(font)) return;
    } catch (const RunTimeError&) {
        return;
    }
    // In the default rounding mode 10.5 becomes 10 and 11.5 becomes 12.
    const auto size = static_cast<int16_t>(std::nearbyint(font.Size));
    const std::string chosenStyle = font.Bold && font.Italic ? "BoldItalic"
                                    : font.Bold              ? "Bold"
                                    : font.Italic            ? "Italic"
                                                             : "";
    if (report) {
        prefs.SetRptFontName(font.Name);
        prefs.SetRptFontSize(size);
        prefs.SetRptFontType(chosenStyle);
    } else {
        prefs.SetFontName(font.Name);
        prefs.SetFontSize(size);
        prefs.SetFontType(chosenStyle);
    }
}

CellStyle PreferredCellStyle(const std::string& mode) {
    const std::string& style = mode == "print" ? g::Prefs.RptFontType() : g::Prefs.FontType();
    return {IsBold(style), IsItalic(style)};
}

void ApplyCellFontStyle(const std::string& mode, Grid& grid, int firstRow, int firstCol, int lastRow,
                        int lastCol) {
    const CellStyle style = PreferredCellStyle(mode);
    // Bold and italic are skipped separately, so a failure of the first still lets the second be
    // tried.
    Skipping([&] { grid.SetCellFontBold(firstRow, firstCol, lastRow, lastCol, style.Bold); });
    Skipping([&] { grid.SetCellFontItalic(firstRow, firstCol, lastRow, lastCol, style.Italic); });
}

void ApplyFontToGrid(Grid& grid) {
    // A grid with no rows or columns has no last cell: the range would end at -1.
    if (grid.Rows() > 0 && grid.Cols() > 0) {
        const int lastRow = grid.Rows() - 1, lastCol = grid.Cols() - 1;
        grid.SetCellFontName(0, 0, lastRow, lastCol, g::Prefs.FontName());
        grid.SetCellFontSize(0, 0, lastRow, lastCol, g::Prefs.FontSize());
        // The Tag serves as the mode, so a grid takes the report font's style only when its Tag is
        // "print".
        ApplyCellFontStyle(grid.Tag(), grid, grid.FixedRows(), grid.FixedCols(), lastRow, lastCol);
    }
    AutoSizeGrid(grid);
}

int16_t StepFontSize(int16_t size, int checkedItem, int chosenItem) {
    // At size 10 with item 2 checked, choosing item 0 gives 12 and choosing item 3 gives 9. The
    // sum is clamped as an int before it is narrowed to int16_t.
    const int stepped = size + checkedItem - chosenItem;
    return static_cast<int16_t>(std::clamp(stepped, ui::kSmallestFontSize, ui::kLargestFontSize));
}
