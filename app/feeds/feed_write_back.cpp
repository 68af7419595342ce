/*
 * Turns one edited cell of the feed window into changes of the feed. Header cells go through
 * WriteFeedHeaderCell; tab cells go through WriteFeedTabCell, which hands the number to the writer
 * of the tab named by its key. A number typed in % of dry matter is divided by its whole before it
 * is stored; some wholes are fields of the feed, others are read back from the grid, so the grid
 * passed in has to show that same feed. The two StaysFinite functions run the same writes on
 * copies, so an edit can be tried without touching the feed.
 */
#include "feeds/feed_write_back.h"

#include <cmath>

#include "model/feed_value_checks.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "records/feed_derivations.h"
#include "records/keys.h"

namespace {

// The number a cell of the grid shows; an empty or unreadable cell counts as 0.
float Shown(const Grid& grid, int row, int col) {
    // A cell outside the grid also counts as 0, and ShareOf then stores 0 for a share of it.
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return 0;
    try {
        return ParseSingle(grid.TextMatrix(row, col));
    } catch (const RunTimeError&) {
        return 0;
    }
}

// v as a share of whole, in % of it: 0 when whole is 0.
float ShareOf(float v, float whole) {
    // The sum is done in double and rounded to a float once, at the end: 10 of a whole of 40 gives
    // 25.
    return whole == 0 ? 0.0f : static_cast<float>(static_cast<double>(v) / whole * 100.0);
}

float Times(float a, float b) {
    return static_cast<float>(static_cast<double>(a) * b);
}

// The inverse of ShareOf: b per cent of a, so 5 and 80 give 4.
float PartOf(float a, float b) {
    return static_cast<float>(static_cast<double>(a) * b * 0.01);
}

// The text reads as a number a single holds.
bool ReadsAsFiniteSingle(const std::string& text) {
    // Overflow can show up either as the reader's error or as an infinity it returns; both count
    // as not finite.
    try {
        return std::isfinite(ParseSingle(text));
    } catch (const RunTimeError&) {
        return false;
    }
}

float Vitamin(float v, bool imperial) {
    return imperial ? Times(v, 2.205f) : v;
}

// Column 2 holds % of dry matter. Rows 3 and 4 are stored as shares of NDF, so a later edit of NDF
// leaves the stored shares alone and moves their dry-matter figures instead.
void WriteCarb(FeedValues& f, const Grid& grid, int row, int col, float v) {
    // Taken from the grid before the row is looked at, because the fractions in rows 12 to 14 are
    // divided by it below.
    f.NFC = Shown(grid, 11, 2);
    switch (row) {
        case 1: f.ADF = v; return;
        case 2: f.NDF = v; return;
        case 3: f.peNDF = col == 2 ? ShareOf(v, f.NDF) : v; return;
        case 4: f.Lignin = col == 2 ? ShareOf(v, f.NDF) : v; return;
        case 5: (col == 4 ? f.ChoB3Rate : f.ChoB3Dig) = v; return;
        case 7: f.Ash = v; return;
        case 9:
            f.EE = v;
            // TFAdm is EE times TFAee in per cent, so it has to follow each new EE: EE 5 with
            // TFAee 80 gives 4.
            f.TFAdm = PartOf(v, f.TFAee);
            return;
        default: break;
    }
    // Three fractions but four rates and Dig values: row 15 (ChoB2) takes only columns 4 and 5, as
    // its fraction is derived. The i < 3 tests below keep that row from indexing past the end of
    // this array.
    float* fraction[3] = {&f.ChoA1, &f.ChoA2, &f.ChoB1};
    float* rate[4] = {&f.ChoA1Rate, &f.ChoA2Rate, &f.ChoB1Rate, &f.ChoB2Rate};
    float* dig[4] = {&f.ChoA1Dig, &f.ChoA2Dig, &f.ChoB1Dig, &f.ChoB2Dig};
    if (row < 12 || row > 15) return;
    const int i = row - 12;
    if (col == 2 && i < 3)
        *fraction[i] = ShareOf(v, f.NFC);
    else if (col == 3 && i < 3)
        *fraction[i] = v;
    else if (col == 4)
        *rate[i] = v;
    else if (col == 5)
        *dig[i] = v;
}

void WriteProtein(FeedValues& f, const Grid& grid, int row, int col, float v) {
    const bool dm = col == 1;
    switch (row) {
        case 1: f.CP = v; return;
        case 2: f.SP = dm ? ShareOf(v, f.CP) : v; return;
        // NPN is a share of the soluble protein, and f.SP is itself a share of CP, so the whole
        // has to be the dry-matter figure shown in row 2. With CP 20 and SP 30 that cell shows 6,
        // and an NPN typed as 3 is stored as 50.
        case 3: f.NPN = dm ? ShareOf(v, Shown(grid, 2, 1)) : v; return;
        case 4: f.ADIP = dm ? ShareOf(v, f.CP) : v; return;
        case 5: f.NDIP = dm ? ShareOf(v, f.CP) : v; return;
        default: break;
    }
    float* rate[4] = {&f.ProARate, &f.ProB1Rate, &f.ProB2Rate, &f.ProB3Rate};
    float* dig[4] = {&f.ProADig, &f.ProB1Dig, &f.ProB2Dig, &f.ProB3Dig};
    // Keeps the index below within 0 to 3. Column 4 goes to the rates, and any other column to the
    // Dig values.
    if (row < 7 || row > 10) return;
    *(col == 4 ? rate : dig)[row - 7] = v;
}

// EE, TFAee and TFAdm are tied together by TFAdm = EE x TFAee / 100, so an edit of one of them
// works out a second from the third.
FeedTabWrite WriteFat(const FeedHeader& h, FeedValues& f, int row, int col, float v) {
    if (row == 1) {
        f.LipolysisRate = v;
        // Returns before the rate is spread over Lip, leaving the mix's own values there for the
        // caller to remake.
        if (h.IsIngredientMix == kYes) return FeedTabWrite::RemakeIngredientMix;
        // For an ordinary feed the one typed rate applies to every entry of Lip.
        for (float& lip : f.Lip) lip = v;
    } else if (row == 2) {
        if (col == 1) {
            f.EE = v;
            f.TFAdm = PartOf(v, f.TFAee);
        } else {
            f.AdjFactor = v;
        }
    } else if (row == 3) {
        if (col == 1) {
            f.TFAdm = v;
            // Here EE follows: TFAdm 4 with TFAee 80 makes EE 5. With TFAee 0 no EE could give the
            // typed value, so EE keeps what it had.
            if (f.TFAee != 0) f.EE = ShareOf(v, f.TFAee);
        } else {
            f.TFAee = v;
            f.TFAdm = PartOf(v, f.EE);
        }
    } else if (row >= 6 && row <= 14) {
        // Rows 6 to 14 are entries 0 to 8 of FA, DigRF and DigRN; column 1 is % of dry matter and
        // is stored as a share of TFAdm.
        const int i = row - 6;
        if (col == 1)
            f.FA[i] = ShareOf(v, f.TFAdm);
        else if (col == 3)
            f.FA[i] = v;
        else if (col == 4)
            f.DigRF[i] = v;
        else if (col == 5)
            f.DigRN[i] = v;
    } else if (row == 15) {
        if (col == 4) f.DigRFOther = v;
        if (col == 5) f.DigRNOther = v;
    } else if (row == 16) {
        f.FatType = LimitFatType(v);
    }
    return FeedTabWrite::Done;
}

void WriteMinVit(FeedValues& f, int row, int col, float v, bool imperial) {
    if (col == 1 && row >= 1 && row <= 14) f.Min[row - 1] = v;
    if (col == 2 && row >= 1 && row <= 14) f.MinAvail[row - 1] = v;
    // Vitamins are stored per the metric unit, so an imperial entry of 1000 becomes 2205; the
    // minerals above are stored as typed.
    if (col == 5 && row >= 1 && row <= 3) (row == 1 ? f.VitaminA : row == 2 ? f.VitaminD : f.VitaminE) = Vitamin(v, imperial);
}

void WriteQuickEntry(FeedValues& f, const Grid& grid, int row, int col, float v, bool imperial) {
    // The right-hand columns hold minerals and vitamins, which need no whole, so they return
    // before NFC is read from the grid.
    if (col >= 5) {
        if (row >= 1 && row <= 14) f.Min[row - 1] = v;
        if (row >= 15 && row <= 17)
            (row == 15 ? f.VitaminA : row == 16 ? f.VitaminD : f.VitaminE) = Vitamin(v, imperial);
        return;
    }
    f.NFC = Shown(grid, 13, 2);
    // The dry-matter column is 2 on this tab, where the protein tab has it in column 1; the
    // soluble protein is therefore read from cell (2, 2) below.
    const bool dm = col == 2;
    switch (row) {
        case 1: f.CP = v; break;
        case 2: f.SP = dm ? ShareOf(v, f.CP) : v; break;
        case 3: f.NPN = dm ? ShareOf(v, Shown(grid, 2, 2)) : v; break;
        case 4: f.ADIP = dm ? ShareOf(v, f.CP) : v; break;
        case 5: f.NDIP = dm ? ShareOf(v, f.CP) : v; break;
        case 7: f.ADF = v; break;
        case 8: f.NDF = v; break;
        case 9: f.peNDF = dm ? ShareOf(v, f.NDF) : v; break;
        case 10: f.Lignin = dm ? ShareOf(v, f.NDF) : v; break;
        case 11: f.Ash = v; break;
        case 12:
            f.EE = v;
            f.TFAdm = PartOf(v, f.TFAee);
            break;
        case 14:
        case 15:
        case 16: {
            // Only the basis differs by column: with NFC 40, a 4 typed in column 2 is stored as
            // 10, while column 3 is stored as typed.
            float& fraction = row == 14 ? f.ChoA1 : row == 15 ? f.ChoA2 : f.ChoB1;
            if (col == 2) fraction = ShareOf(v, f.NFC);
            if (col == 3) fraction = v;
            break;
        }
        default: break;
    }
}

}  // namespace

void WriteFeedHeaderCell(FeedHeader& header, FeedValues& values, int col, const std::string& text, bool imperial,
                         const FeedTypeNames& typeNames) {
    switch (col) {
        case 0: header.Name = text; break;
        case 1: {
            // Parsed into a local first, so that text the reader rejects leaves the price as it
            // was.
            const float price = ParseSingle(text);
            values.UnitPrice = imperial ? Times(price, 1.1025f) : price;
            break;
        }
        case 2: values.DryMatter = ParseSingle(text); break;
        case 3: header.RefNumber = text; break;
        case 4:
            // The type is recognised by comparing with the names passed in, so they must be the
            // same ones the cell offers.
            if (text == typeNames[0]) {
                values.Concentrate = 100;
                values.Forage = 0;
            } else if (text == typeNames[1]) {
                values.Concentrate = 0;
                values.Forage = 100;
            } else if (text == typeNames[2]) {
                values.Concentrate = 0;
                values.Forage = 0;
            }
            break;
        default: break;
    }
}

FeedTabWrite WriteFeedTabCell(const FeedHeader& header, FeedValues& values, const std::string& tabKey,
                              const Grid& grid, int row, int col, float v, bool imperial) {
    if (tabKey == "carb")
        WriteCarb(values, grid, row, col, v);
    else if (tabKey == "protein")
        WriteProtein(values, grid, row, col, v);
    else if (tabKey == "fat")
        return WriteFat(header, values, row, col, v);
    else if (tabKey == "minvit")
        WriteMinVit(values, row, col, v, imperial);
    else if (tabKey == "aa") {
        // The row alone picks the entry; the column is not looked at.
        if (row >= 1 && row <= 10) values.AA[row - 1] = v;
    } else if (tabKey == "qe")
        WriteQuickEntry(values, grid, row, col, v, imperial);
    return FeedTabWrite::Done;
}

bool FeedHeaderEditStaysFinite(const FeedValues& values, int col, const std::string& text, bool imperial) {
    // Only the price and the dry matter are numbers. This also means the empty type names passed
    // below are never compared.
    if (col != 1 && col != 2) return true;
    FeedHeader header;
    FeedValues tried = values;
    WriteFeedHeaderCell(header, tried, col, text, imperial, FeedTypeNames{});
    return FeedValuesStayFinite(values, tried);
}

bool FeedTabEditStaysFinite(const FeedHeader& header, const FeedValues& values, const std::string& tabKey,
                            const Grid& grid, int row, int col, float v, bool imperial) {
    FeedHeader triedHeader = header;
    FeedValues tried = values;
    WriteFeedTabCell(triedHeader, tried, tabKey, grid, row, col, v, imperial);
    // The write-back derives the feed's values and draws the tab again: the same on a copy.
    Grid drawn;
    // Drawing starts from a copy of what the screen shows, so the comparison below sees just what
    // this edit changes.
    drawn.Restore(grid.Snapshot());
    FeedTypeNames typeNames;
    FeedOnGrid feed{triedHeader, tried, tabKey, typeNames, false};
    try {
        ShowFeedValues(drawn, feed);
    } catch (const RunTimeError&) {
        return false;
    }
    // Tested after the drawing, so that whatever ShowFeedValues changed in the copy is covered as
    // well.
    if (!FeedValuesStayFinite(values, tried)) return false;
    for (int r = 0; r < drawn.Rows() && r < grid.Rows(); ++r)
        for (int c = 0; c < drawn.Cols() && c < grid.Cols(); ++c) {
            const std::string& now = drawn.TextMatrix(r, c);
            const std::string& was = grid.TextMatrix(r, c);
            // A cell that showed no number before is not the edit's doing.
            if (now != was && !ReadsAsFiniteSingle(now) && ReadsAsFiniteSingle(was)) return false;
        }
    return true;
}
