/*
 * Shows feed values as tables, one layout per tab key, and carries typed cells back into the
 * feeds. A layout ties grid columns to record fields and heading texts; SetUpFeedAnalysisGrid
 * draws the headings, FillFeedAnalysisRows the rows, and StoreFeedAnalysisEdit stores one cell and
 * redraws its row. In the tables window FeedTablesView checks an entry in ValidateEdit and stores
 * it in AfterEdit, noting it in edits_ until KeepEdits or PutEditsBack settles it. Feed sets can
 * move in the list meanwhile, so the shown one is found again through shownMark_.
 */
#include "tables/feed_tables_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "model/check_list_removal.h"
#include "model/feed_lists.h"
#include "model/feed_value_checks.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "model/names.h"
#include "model/ration_changes.h"
#include "platform/colors.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/feed_list_operations.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"
#include "shell/ingredient_window_steps.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"
#include "store/dictionary_texts.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"
#include "store/record_columns.h"
#include "tables/tables_form.h"
#include "vktcalc_fields.h"

namespace {

// The lipolysis rate's column of the "rates" tab.
constexpr int kLipolysisColumn = 13;

const char* const kFattyAcids[10] = {"C12_0",  "C14_0",  "C16_0", "C16_1", "C18_0",
                                     "C18_1T", "C18_1C", "C18_2", "C18_3", "Other"};

// Interned field names built from a prefix and a fatty acid or mineral, kept for the program's life.
const char* Named(const std::string& name) {
    // Layouts hold bare pointers to these texts. A std::map never moves its entries, so a pointer
    // stays good as more names are added, and a name asked for twice gives the same one.
    static std::map<std::string, std::string> names;
    return names.emplace(name, name).first->second.c_str();
}

// Columns from 4 on, one field each, under consecutive headings from first.
void Run(FeedTableLayout& layout, int col, int first, std::initializer_list<const char*> fields) {
    // For "protein" this puts CP in column 4 under heading 4 and NDIP in column 8 under heading 8.
    for (const char* field : fields) layout.Columns.push_back({col++, first++, field});
}

// Pairs from column 4: the even column the member, the odd one its partner; column c reads heading
// c + offset.
void Pairs(FeedTableLayout& layout, int offset,
           const std::vector<std::pair<std::string, std::string>>& pairs) {
    // With offset 47, Ca stands in column 4 under heading 51, CaAvail in column 5 under heading
    // 52, and P follows in column 6 under heading 53.
    int col = 4;
    for (const auto& [even, odd] : pairs) {
        layout.Columns.push_back({col, col + offset, Named(even)});
        layout.Columns.push_back({col + 1, col + 1 + offset, Named(odd)});
        col += 2;
    }
}

// Columns 0 to 3 (row number, name, price, dry matter) are the same on each tab and are filled
// apart, so layouts begin at column 4. Cols is one more than the last column used: a field added
// to a tab needs Cols raised too, and moves the columns after it, some of which are named by
// number further down.
std::map<std::string, FeedTableLayout> BuildLayouts() {
    std::map<std::string, FeedTableLayout> t;
    {
        auto& l = t["protein"];
        l.Cols = 9;
        Run(l, 4, 4, {"CP", "SP", "NPN", "ADIP", "NDIP"});
    }
    {
        auto& l = t["carb"];
        l.Cols = 14;
        Run(l, 4, 10, {"ADF", "NDF", "peNDF", "Lignin", "Ash", "NFC", "ChoA1", "ChoA2", "ChoB1", "ChoB2"});
    }
    {
        auto& l = t["fat"];
        l.Cols = 20;
        Run(l, 4, 21, {"FatType", "EE", "TFAdm", "TFAee", "Glycerol", "Pigment"});
        // C12_0 comes in column 10 and Other in column 19. PutFeedAnalysisValue writes FA by
        // column - 10, so these columns and the order of kFattyAcids must stay in step with it.
        for (int k = 0; k < 10; ++k) l.Columns.push_back({10 + k, 27 + k, kFattyAcids[k]});
    }
    {
        auto& l = t["aminoacids"];
        l.Cols = 14;
        Run(l, 4, 38, {"Met", "Lys", "Arg", "Thr", "Leu", "Ile", "Val", "His", "Phe", "Trp"});
    }
    const auto minerals = [&](const char* key, int offset, std::initializer_list<const char*> names) {
        auto& l = t[key];
        l.Cols = 18;
        l.FixedRows = 2;
        l.EvenSubHeading = 49;
        l.OddSubHeading = 50;
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const char* m : names) pairs.emplace_back(m, std::string(m) + "Avail");
        Pairs(l, offset, pairs);
    };
    minerals("macrominerals", 47, {"Ca", "P", "Mg", "K", "S", "Na", "Cl"});
    minerals("microminerals", 61, {"Fe", "Zn", "Cu", "Mn", "Se", "Co", "I"});
    {
        auto& l = t["vitamins"];
        l.Cols = 7;
        Run(l, 4, 80, {"VitaminA", "VitaminD", "VitaminE"});
    }
    {
        auto& l = t["rates"];
        l.Cols = 15;
        Run(l, 4, 84,
            {"ChoA1Rate", "ChoA2Rate", "ChoB1Rate", "ChoB2Rate", "ChoB3Rate", "ProARate", "ProB1Rate",
             "ProB2Rate", "ProB3Rate", "LipolysisRate", "AdjFactor"});
    }
    {
        auto& l = t["intdigcp"];
        l.Cols = 15;
        Run(l, 4, 96,
            {"ChoA1Dig", "ChoA2Dig", "ChoB1Dig", "ChoB2Dig", "ChoB3Dig", "ChoCDig", "ProADig", "ProB1Dig",
             "ProB2Dig", "ProB3Dig", "ProCDig"});
    }
    {
        auto& l = t["intdigfa"];
        l.Cols = 24;
        l.FixedRows = 2;
        l.EvenSubHeading = 108;
        l.OddSubHeading = 109;
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const char* acid : kFattyAcids)
            pairs.emplace_back(std::string("DigRF") + acid, std::string("DigRN") + acid);
        Pairs(l, 106, pairs);
    }
    {
        // A selection of the other tabs under their headings; the minerals under the headings of
        // their availability columns.
        auto& l = t["quick"];
        l.Cols = 26;
        // NPN, ADF, NFC and S. They are filled like the others and still count as columns, which
        // keeps EE at 14, where PutFeedAnalysisValue expects it.
        l.Hidden = {6, 9, 15, 23};
        Run(l, 4, 4, {"CP", "SP", "NPN", "ADIP", "NDIP"});
        Run(l, 9, 10, {"ADF", "NDF", "peNDF", "Lignin", "Ash"});
        l.Columns.push_back({14, 22, "EE"});
        Run(l, 15, 15, {"NFC", "ChoA1", "ChoA2", "ChoB1"});
        // Steps of two follow the odd columns of "macrominerals": heading 52 is that of CaAvail in
        // column 5, heading 64 that of ClAvail in column 17.
        int col = 19, heading = 52;
        for (const char* m : {"Ca", "P", "Mg", "K", "S", "Na", "Cl"}) {
            l.Columns.push_back({col++, heading, m});
            heading += 2;
        }
    }
    return t;
}

bool English() {
    return g::CurrentSession.Metric == kNo;
}

// The record's slot of a field the tables show: every one of them is a single.
int FloatSlot(const char* field) {
    // Fields are named by plain text that the compiler cannot check, so a misspelt name stops here
    // with an error instead of reading or writing some other slot.
    const int i = records::FieldIndex(FeedValuesFields, field);
    if (i < 0 || FeedValuesFields[i].Type != VKTFieldType::Float)
        throw RunTimeError(errSubscriptOutOfRange,
                           std::string("No number field ") + field + " in a feed's values");
    return i;
}

float FieldValue(const FeedValues& values, const char* field) {
    return VKTSlot<float>(values, FloatSlot(field));
}

void SetFieldValue(FeedValues& values, const char* field, float v) {
    SetVKTSlot(values, FloatSlot(field), v);
}

std::string CellText(const FeedValues& values, const char* field) {
    const float v = FieldValue(values, field);
    const std::string name = field;
    // A kind of fat, not an amount, so it is not forced to two decimals.
    if (name == "FatType") return FormatGeneral(v);
    // The record holds vitamins per kg: 2205 shows as 1000.00 in English units.
    // PutFeedAnalysisValue turns a typed value back with the inverse factor, so the two must
    // change together.
    if (English() && (name == "VitaminA" || name == "VitaminD" || name == "VitaminE"))
        return FormatNumber(static_cast<float>(v / 2.205), "0.00");
    return FormatNumber(v, "0.00");
}

}  // namespace

const FeedTableLayout* FeedTableLayoutFor(const std::string& tabKey) {
    // Built at the first call and kept, so the pointers handed out stay good for the program's
    // life. An unknown key gives null, which callers must test.
    static const std::map<std::string, FeedTableLayout> layouts = BuildLayouts();
    const auto it = layouts.find(tabKey);
    return it == layouts.end() ? nullptr : &it->second;
}

float FeedTablePriceShown(float unitPrice) {
    // A stored price of 100 shows as 90.70 in English units. The factor is 1 / 1.1025, the inverse
    // of the one PutFeedAnalysisValue applies to a typed price.
    return English() ? unitPrice * 0.90702945f : unitPrice;
}

// A printTabKey that is not empty makes this a print: the report font is used and passTabKey is
// left alone. Otherwise passTabKey names the tab, and an empty one is set to "protein" for the
// caller as well. indexText is the feed set's position as text, 0 for the ration.
void SetUpFeedAnalysisGrid(Grid& grid, std::string& passTabKey, const std::string& printTabKey,
                           const std::string& indexText) {
    const TextList<LabelText> labels = DictionaryFeedTableLabels();
    // The label's second text goes into the heading cell's data, where CellHint later finds it.
    const auto heading = [&](int row, int col, int p) {
        grid.SetTextMatrix(row, col, labels(p).GrdLbl);
        grid.SetCellData(row, col, labels(p).sbrmsg);
    };
    auto index = static_cast<int16_t>(std::lround(ParseNumber(indexText)));
    InitGrid(grid);
    const bool forPrint = !printTabKey.empty();
    std::string tabKey;
    if (forPrint) {
        tabKey = printTabKey;
        if (index == 1) index = 0;
        grid.SetFontName(g::Prefs.RptFontName());
        grid.SetFontSize(g::Prefs.RptFontSize());
    } else {
        if (passTabKey.empty()) passTabKey = "protein";
        tabKey = passTabKey;
    }
    const FeedTableLayout* layout = FeedTableLayoutFor(tabKey);

    grid.SetMergeCells(MergeNever);
    grid.SetCols(4);
    grid.SetFixedCols(0);
    grid.SetFrozenCols(4);
    grid.SetColHidden(0, true);
    const int fixedRows = layout ? layout->FixedRows : 1;
    grid.SetRows(fixedRows);
    grid.SetFixedRows(fixedRows);
    // Labels 0 to 2 head the name, price and dry matter in columns 1 to 3.
    for (int i = 0; i <= 2; ++i) heading(0, i + 1, i);
    grid.SetMergeCells(MergeFixedOnly);
    grid.SetMergeRow(0, true);
    // A tab without a layout keeps just these common headings and gets no feed rows.
    if (!layout) return;

    grid.SetCols(layout->Cols);
    for (int col : layout->Hidden) grid.SetColHidden(col, true);
    for (const FeedTableColumn& column : layout->Columns) heading(0, column.Col, column.Heading);
    if (layout->FixedRows == 2)
        for (int col = 4; col < layout->Cols; ++col)
            grid.SetTextMatrix(1, col,
                               labels(col % 2 == 0 ? layout->EvenSubHeading : layout->OddSubHeading).GrdLbl);
    // Zero for both first and last asks for the values of all the feeds.
    FillFeedAnalysisRows(grid, tabKey, index, 0, 0, forPrint);
}

void SetUpFeedAnalysisGrid(Grid& grid, const std::string& printTabKey, int16_t feedSet) {
    // The window's tab key plays no part in a print, so a throwaway takes its place. printTabKey
    // must not be empty, or the call would draw the "protein" tab as for the window.
    std::string noTabKey;
    SetUpFeedAnalysisGrid(grid, noTabKey, printTabKey, std::to_string(feedSet));
}

// Name, price and dry matter are written for every feed on each call; first and last limit only
// the tab's own columns, which lets a single edit refill one row of them. Both count feeds from 1,
// not grid rows, and 0 stands for the first or the last feed.
void FillFeedAnalysisRows(Grid& grid, const std::string& tabKey, int16_t index, int16_t first, int16_t last,
                          bool forPrint) {
    // The tag tells which set the rows belong to. MarkMixRows, ShownSetStillThere, AfterSort and
    // ShowFeedSetFeeds read it back, so it must be the plain index while the grid is in the
    // window.
    grid.SetTag(std::to_string(index));
    // A copy, because the derivation below changes the values and drawing a table must not change
    // the stored set.
    FeedBank copy = index == 0 ? g::RationBank : g::Feedbanks(index);
    const int feeds = copy.NumberFeeds;
    if (first == 0) first = 1;
    if (last == 0) last = static_cast<int16_t>(feeds);

    // Sorting by a heading and dropping rows both change the set, so only a custom set allows
    // them.
    if (!forPrint) {
        const bool custom = copy.Custom == kYes;
        grid.SetSortOnHeaderClick(custom);
        grid.SetOLEDropMode(custom ? DropManual : DropNone);
    }

    const int fixedRows = grid.FixedRows();
    grid.SetRows(fixedRows + feeds);
    for (int o = 1; o <= feeds; ++o) {
        const int r = fixedRows + o - 1;
        const FeedHeader& feed = copy.Feeds(o);
        FeedValues& values = copy.Values(o);
        // Hidden column 0 lets MarkMixRows find a row's feed without counting rows.
        grid.SetTextMatrix(r, 0, std::to_string(feed.rowID));
        grid.SetTextMatrix(r, 1, TrimBlanks(feed.Name));
        grid.SetTextMatrix(r, 2, FormatNumber(FeedTablePriceShown(values.UnitPrice), "0.00"));
        grid.SetTextMatrix(r, 3, FormatNumber(values.DryMatter, "0.00"));
        // Must run before the loop below, whose CellText reads the derived fields from this copy.
        DeriveFeedComposition(values);
    }

    if (const FeedTableLayout* layout = FeedTableLayoutFor(tabKey)) {
        for (int o = first; o <= last; ++o) {
            const int r = fixedRows + o - 1;
            for (const FeedTableColumn& column : layout->Columns)
                grid.SetTextMatrix(r, column.Col, CellText(copy.Values(o), column.Field));
        }
    }

    const int rows = grid.Rows();
    const int lastCol = grid.Cols() - 1;
    grid.SetCellFontBold(0, 0, fixedRows - 1, lastCol, true);
    if (rows > 0) grid.SetCellAlignment(0, 1, rows - 1, 1, AlignLeftCenter);
    // Without feeds rows - 1 is the last heading row, and the range would end above its start.
    if (feeds > 0)
        ApplyCellFontStyle(forPrint ? "print" : grid.Tag(), grid, fixedRows, grid.FixedCols(), rows - 1,
                           lastCol);
    grid.SetCellAlignment(0, 2, rows - 1, lastCol, AlignRightCenter);
    // After the right alignment, which covers row 0 as well: the other way round the headings over
    // the numbers would stand right.
    grid.SetCellAlignment(0, 0, 0, lastCol, AlignCenterCenter);
    const int headingEnd = grid.FrozenRows() + fixedRows - 1;
    grid.SetCellBorder(headingEnd, 0, headingEnd, lastCol, ColorBlack, -1, -1, -1, 1, 0, 0);
    // With no fixed and four frozen columns this is column 4, so the line falls between the dry
    // matter and the tab's own columns. The common headings alone have no such column, hence the
    // test.
    const int firstScrolling = grid.FixedCols() + grid.FrozenCols();
    if (firstScrolling <= lastCol)
        grid.SetCellBorder(0, firstScrolling, rows - 1, firstScrolling, ColorBlack, 1, -1, -1, -1, 0, 0);
    AutoSizeGrid(grid);
    for (int col = 0; col <= lastCol; ++col)
        grid.SetColDataType(col, col == 1 ? DataTypeText : DataTypeSingle);

    if (forPrint) {
        // Replaces the index put there at the start. MarkMixRows needs that index, which is why it
        // runs only in the other branch.
        grid.SetTag("print");
    } else {
        MarkMixRows(grid);
        // Only when nothing is selected and there is a feed row, so that a refill after an edit
        // leaves the user's selection alone.
        if (grid.SelectedRows() == 0 && grid.FrozenRows() + fixedRows < rows) {
            grid.ShowCell(fixedRows, grid.FrozenCols());
            grid.Select(1, 1);
            // The first feed is chosen as a click on it chooses it, so that the first press on it
            // drags it (no press on a feed that is not chosen drags).
            if (fixedRows == 1) grid.SetIsSelected(1, true);
        }
    }
}

void MarkMixRows(Grid& grid) {
    const bool showMixes = g::Prefs.ShowMixes() == kYes;
    // The grid's tag must hold a set's index here, as FillFeedAnalysisRows leaves it for the
    // window.
    const auto index = static_cast<int16_t>(std::lround(ParseNumber(grid.Tag())));
    const FeedBank& set = index == 0 ? g::RationBank : g::Feedbanks(index);
    for (int i = grid.FixedRows(); i < grid.Rows(); ++i) {
        // A cell in the selection colour is passed over, or the mark would wipe out the sign that
        // the row is selected.
        if (grid.CellBackColor(i, 1) == grid.BackColorSel()) continue;
        const int feed = static_cast<int>(std::lround(ParseNumber(grid.TextMatrix(i, 0))));
        const bool mix = showMixes && set.Feeds(feed).IsIngredientMix == kYes;
        // Feeds that are no mix get the grid's own colours back, which also clears old marks when
        // the preference is switched off.
        grid.SetCellBackColor(i, 1, i, 1, mix ? SysInactiveTitleBar : grid.BackColor());
        grid.SetCellForeColor(i, 1, i, 1, mix ? SysInactiveCaptionText : grid.ForeColor());
    }
}

namespace {

// A typed number put into a feed's values with the fields linked to it. The lipolysis rate's spread
// over the feed's rates is the caller's: a feed that stands for a mix takes the mix's.
void PutFeedAnalysisValue(FeedValues& values, const std::string& tabKey, int column, float v) {
    if (column == 2) {
        // The inverse of FeedTablePriceShown: 100 typed in English units is stored as 110.25.
        values.UnitPrice = English() ? v * 1.1025f : v;
    } else if (column == 3) {
        values.DryMatter = v;
    } else if (tabKey == "fat" && column == 4) {
        values.FatType = LimitFatType(v);
    } else if ((tabKey == "fat" && column == 5) || (tabKey == "quick" && column == 14)) {
        values.EE = v;
        // TFAdm is kept at EE times TFAee percent: EE 4 with TFAee 80 gives 3.2. Each of the three
        // fields, when typed, moves another so that this holds.
        values.TFAdm = static_cast<float>(static_cast<double>(v) * values.TFAee * 0.01);
    } else if (tabKey == "fat" && column == 6) {
        values.TFAdm = v;
        // The same rule solved for EE: 3.2 typed with TFAee 80 gives 4. With TFAee at 0 there is
        // nothing to divide by, and EE stays as it was.
        if (values.TFAee != 0) values.EE = static_cast<float>(static_cast<double>(v) / values.TFAee * 100.0);
    } else if (tabKey == "fat" && column == 7) {
        values.TFAee = v;
        // Here EE is held and TFAdm follows, so a new share does not change the fat itself.
        values.TFAdm = static_cast<float>(static_cast<double>(v) * values.EE * 0.01);
    } else if (tabKey == "fat" && (column == 8 || column == 9)) {
        // Glycerol and pigment follow from the fat: the derivation after the edit sets them.
    } else if (tabKey == "fat" && column >= 10 && column <= 19) {
        values.FA[column - 10] = v;
        // One acid has changed, so the remainder must be set again.
        SetOtherFattyAcid(values);
    } else if (tabKey == "rates" && column == 13) {
        values.LipolysisRate = v;
    } else if (const FeedTableLayout* layout = FeedTableLayoutFor(tabKey)) {
        // Vitamins are typed per lb in English units.
        const float stored = tabKey == "vitamins" && English() ? static_cast<float>(v / 0.45351472) : v;
        for (const FeedTableColumn& mapped : layout->Columns)
            if (mapped.Col == column) SetFieldValue(values, mapped.Field, stored);
    }
}

}  // namespace

// Tries the edit on a copy, so a refused value leaves the feed untouched. The rate's spread over
// Lip is repeated here because PutFeedAnalysisValue leaves it to its callers, and the derivation
// runs because a typed number that fits can still make a derived field overflow.
bool FeedAnalysisEditFinite(const FeedValues& values, const std::string& tabKey, int column, float v) {
    FeedValues tried = values;
    PutFeedAnalysisValue(tried, tabKey, column, v);
    if (tabKey == "rates" && column == 13)
        for (float& rate : tried.Lip) rate = v;
    DeriveFeedComposition(tried);
    return FeedValuesStayFinite(values, tried);
}

// Takes the text already standing in the cell, so ValidateEdit must have passed it. shownFeedBank
// has to be the index of feedSet, as the refill reads the set again by that index.
void StoreFeedAnalysisEdit(Grid& grid, FeedBank& feedSet, const std::string& tabKey, int16_t shownFeedBank,
                           int row, int column) {
    // With one heading row, grid row 1 is feed 1; with two, row 2 is feed 1 (2 - 2 + 1).
    const int o = grid.FixedRows() < 2 ? row : row - grid.FixedRows() + 1;
    const std::string& text = grid.TextMatrix(row, column);
    FeedHeader& feed = feedSet.Feeds(o);
    FeedValues& values = feedSet.Values(o);
    if (column == 1) {
        // An ingredient mix is looked up by its feed's name, as below for the rate, so the two
        // must be renamed together or the feed would lose its mix.
        RenameFeedAndItsMix(feedSet, o, TrimName(text));
    } else if (column >= 2) {
        const float v = ParseSingle(text);
        PutFeedAnalysisValue(values, tabKey, column, v);
        if (tabKey == "rates" && column == kLipolysisColumn) {
            // A feed whose ingredient mix cannot be found takes the rate itself, as a plain feed does.
            const int16_t mix = feed.IsIngredientMix == kYes
                                    ? FindIngredientMix(feed.Name, std::to_string(feedSet.ID), kYes)
                                    : int16_t{0};
            if (mix > 0) {
                RefreshIngredientMixFeed(mix);
            } else {
                for (float& rate : values.Lip) rate = v;
            }
        }
    }
    FeedTableValueEdited(shownFeedBank, o);

    // The refill sets rows and column widths anew, so the scroll position and the cell are put
    // back afterwards.
    const int top = grid.TopRow(), left = grid.LeftCol();
    FillFeedAnalysisRows(grid, tabKey, shownFeedBank, static_cast<int16_t>(o), static_cast<int16_t>(o),
                         false);
    grid.SetTopRow(top);
    grid.SetLeftCol(left);
    grid.Select(row, column);
}

// ----- The feed set shown, OK and Cancel -------------------------------------------------------------

FeedSetList ListFeedSets() {
    FeedSetList list;
    list.Names.push_back("Ration");
    list.Indexes.push_back(0);
    for (int i = 1; InFeedbanks(i); ++i) {
        // Left out of the list, so an item's place and its set's index can differ: with such a set
        // at 1, items 1 and 2 stand for sets 2 and 3. Indexes must therefore grow in step with
        // Names.
        if (g::Feedbanks(i).FBType == "RA") continue;
        list.Names.push_back(g::Feedbanks(i).Name);
        list.Indexes.push_back(static_cast<int16_t>(i));
    }
    return list;
}

// Answers -1 when the name may be used, else the number of the view's own message that says why
// not. Names are compared without regard to case or outer blanks, and "Ration" is refused because
// the list gives it to entry 0.
int FeedSetRenameRefusal(const std::string& typed, int16_t index) {
    if (const NameFault fault = CheckName(typed); fault != NameFault::None)
        return fault == NameFault::Blank ? kFeedSetNameEmpty : kFeedSetNameUnstorable;
    const std::string name = TrimName(typed);
    if (EqualNoCase(name, "Ration")) return kFeedSetNameRation;
    // The set itself is passed over, so a change of case alone, "hay" to "Hay", is allowed.
    for (int i = 1; InFeedbanks(i); ++i)
        if (i != index && EqualNoCase(TrimBlanks(g::Feedbanks(i).Name), name)) return kFeedSetNameTaken;
    return -1;
}

// ----- The view in the tables window ----------------------------------------------------------------

namespace {

constexpr int kFeedTablesIcon = 19;
// In the feed window's list, which the view shares: the save question, the question before a feed
// that stands for an ingredient mix is edited.
constexpr int kFeedTablesSaveQuestion = 16;
constexpr int kIngredientMixQuestion = 17;

// The feed of a table row: the grids of two heading rows start their feeds one row lower.
int FeedOfRow(const Grid& grid, int row) {
    // A heading row gives 0 or less, which callers must refuse before they use the result as a
    // feed.
    return grid.FixedRows() < 2 ? row : row - grid.FixedRows() + 1;
}

}  // namespace

int FeedTablesView::Icon() const {
    return kFeedTablesIcon;
}

void FeedTablesView::Open() {
    TakeFirstTexts(DictionaryMessages({0, TablesForm::FormIndex(TablesForm::kDict)}), own_);
    // The view always opens on the ration.
    edits_.Clear();
    host_.ShownFeedBank = 0;
    host_.ShownFeedSetItem = 0;
    // The index and its mark belong together: wherever the index is set the mark is taken anew, or
    // the next follow would go after the set shown before.
    shownMark_ = MarkOfFeedSet(0);
    host_.ComboListIndex = -1;
    edited_ = false;
}

const MessageText& FeedTablesView::OwnMessage(int k) const {
    // A number outside the list gives the nearest message instead of reading past the end.
    return own_(std::clamp(k, 0, kOwnMessages - 1));
}

// The box is filled last because that step ends in host_.Changed(), by which time the tables have
// set the box's font and the third button.
void FeedTablesView::Refresh() {
    host_.cmdTab[0].Visible = host_.cmdTab[1].Visible = true;
    FillFeedTables();
    FillFeedSetCombo();
}

void FeedTablesView::ButtonClick(int index) {
    if (index == 0 || index == 1)
        CloseWithEdits(index == 0);
    else if (index == 2)
        ShowFeedSetFeeds();
}

// The ration counts as the user's own set here. A custom set offers cut, copy and delete while it
// has feeds; a set with Custom at kNo asks for copy alone.
void FeedTablesView::SetEditCommands() const {
    const int16_t shown = host_.ShownFeedBank;
    const int16_t custom = shown == 0 ? kYes
                           : (!g::Feedbanks.Empty() && shown <= g::Feedbanks.UBound())
                               ? g::Feedbanks(shown).Custom
                               : 0;
    // A set without feeds has no row to cut, copy or delete; it can still take a paste.
    const bool listed = shown > 0 && !g::Feedbanks.Empty() && shown <= g::Feedbanks.UBound();
    const bool hasFeeds = (listed ? g::Feedbanks(shown) : g::RationBank).NumberFeeds > 0;
    const EditCommand onRows = hasFeeds ? EditCommand::On : EditCommand::Off;
    if (custom == kYes)
        SetEditButtons({.Cut = onRows, .Copy = onRows, .Paste = EditCommand::AsItIs, .Delete = onRows});
    else if (custom == kNo)
        SetEditButtons({.Copy = onRows});
}

const MessageText* FeedTablesView::CloseQuestion() const {
    return &host_.Messages(kFeedTablesSaveQuestion);
}

namespace {

std::vector<int16_t> WithoutRation(std::vector<int16_t> sets) {
    // 0 stands for the ration, which has no place in Feedbanks; what is passed on are positions in
    // that list.
    sets.erase(std::remove(sets.begin(), sets.end(), int16_t{0}), sets.end());
    return sets;
}

}  // namespace

void FeedTablesView::KeepEdits() {
    if (edited_) {
        // Read before Clear, which empties the notes that Sets answers from.
        const std::vector<int16_t> sets = WithoutRation(edits_.Sets());
        edits_.Clear();
        KeepFeedTableEdits(sets);
    }
    edited_ = false;
}

void FeedTablesView::PutEditsBack() {
    if (!edited_) return;
    // Lowered before the work starts, so a second call on the way does nothing.
    edited_ = false;
    // Only what the view itself changed goes back; the ration window's amounts and the list
    // window's names, shares and feeds stay.
    const std::vector<int16_t> sets = WithoutRation(edits_.PutBack());
    UndoFeedTableEdits(sets);
    // A set may have its old name back, and the menus list names.
    if (!sets.empty()) RebuildSaveMenus("fdb");
    // Once the lists are stored: what stayed, and why.
    TellPutBackNotes(edits_.TakeNotes());
}

void FeedTablesView::FeedRowsChanging(int16_t set) {
    edits_.RowsChanging(set);
}

void FeedTablesView::FeedRowsChanged(int16_t set) {
    // Only ever raised here: rows that end up unchanged say nothing about earlier edits, which
    // still wait for OK or Cancel.
    if (edits_.RowsChanged(set)) edited_ = true;
}

// Asks whether edits still open touch a record. For record 0 that means the ration and also every
// set of type kMix; for another record just the set at that position.
bool FeedTablesView::HoldsEditsFor(int16_t record, bool editing) const {
    return HoldsEditsOf(
        [record](int16_t set, const FeedBank& bank) {
            return record == 0 ? set == 0 || bank.FBType == fbtype::kMix : set == record;
        },
        editing);
}

bool FeedTablesView::HoldsEditsFor(const CheckListRequest& request, bool editing) const {
    return HoldsEditsOf(
        [&request](int16_t set, const FeedBank& bank) {
            // The ration is never a match for a check-list request.
            return set > 0 && CheckListMayRemove(request, bank);
        },
        editing);
}

// With editing set, the shown set counts too, as a cell still being typed in has nothing in edits_
// yet. The set's place is followed but not stored, since asking must not change what the view
// shows. A position outside the list is handed the ration's record, so reached always gets a valid
// reference and must judge by the number as well.
bool FeedTablesView::HoldsEditsOf(const std::function<bool(int16_t set, const FeedBank& record)>& reached,
                                  bool editing) const {
    std::vector<int16_t> sets = edits_.Sets();
    if (editing) sets.push_back(FollowFeedSet(host_.ShownFeedBank, shownMark_));
    return std::any_of(sets.begin(), sets.end(), [&](int16_t set) {
        return reached(set, set > 0 && InFeedbanks(set) ? g::Feedbanks(set) : g::RationBank);
    });
}

// An index past the end of the list falls back to the ration, so callers that must not touch the
// wrong set go through ShownSetStillThere first.
FeedBank& FeedTablesView::ShownFeedSet() {
    const int16_t shown = host_.ShownFeedBank;
    if (shown > 0 && !g::Feedbanks.Empty() && shown <= g::Feedbanks.UBound()) return g::Feedbanks(shown);
    return g::RationBank;
}

void FeedTablesView::FollowShownFeedSet() {
    host_.ShownFeedBank = FollowFeedSet(host_.ShownFeedBank, shownMark_);
    shownMark_ = MarkOfFeedSet(host_.ShownFeedBank);
}

// Compares the index the rows were drawn for with the one the set has now. If the table was drawn
// for set 4 and the set is now at 3, the tag still says 4: the table and the box are filled again
// and the answer is false, on which callers drop the action.
bool FeedTablesView::ShownSetStillThere() {
    FollowShownFeedSet();
    if (host_.vsgTab[1].Tag() == std::to_string(host_.ShownFeedBank)) return true;
    // The rows on screen belong to a set that moved or went: nothing goes to another set.
    FillFeedTables();
    FillFeedSetCombo();
    return false;
}

void FeedTablesView::FillFeedTables() {
    FollowShownFeedSet();
    std::string tabKey = host_.PassTabKey();
    SetUpFeedAnalysisGrid(host_.vsgTab[1], tabKey, "", std::to_string(host_.ShownFeedBank));
    // Fetched on each fill, so a changed preference shows in the box at the next one.
    const CellStyle style = PreferredCellStyle(TablesForm::kKey);
    host_.ComboBold = style.Bold;
    host_.ComboItalic = style.Italic;
    ShadeReadOnlyCells();
    ShowFeedSetButton();
}

// The third button opens the feed list window of a user's own feedbank or mix.
void FeedTablesView::ShowFeedSetButton() {
    TabButton& third = host_.cmdTab[2];
    // Hidden first, so that no button is left over from the set shown before when the new one is
    // the ration, not custom or of another type.
    third.Visible = false;
    const int16_t shown = host_.ShownFeedBank;
    if (shown < 1 || shown > g::Feedbanks.UBound()) return;
    const FeedBank& set = g::Feedbanks(shown);
    if (set.Custom != kYes) return;
    if (set.FBType == fbtype::kFeedbank) {
        third.Caption = host_.Texts.Fra0;
        third.ToolTip = host_.Texts.Fra1;
        third.Visible = true;
    } else if (set.FBType == fbtype::kMix) {
        third.Caption = host_.Texts.Fra2;
        third.ToolTip = host_.Texts.Fra3;
        third.Visible = true;
    }
}

void FeedTablesView::ShowFeedSetFeeds() {
    const int32_t index = TagPosition(host_.vsgTab[1].Tag());
    if (index < 1 || index > g::Feedbanks.UBound() || !g::Forms.CanMake(winkey::kCopyFeed)) return;
    auto& list = g::Forms.Load<CopyFeedWindow>(winkey::kCopyFeed);
    // The window may be gone when this returns, so list must not be used after it; the window is
    // looked up again instead.
    list.SetPassFBIndx(static_cast<int16_t>(index));
    // The window closes itself when it cannot show the set.
    if (ChildWindow* shown = g::Forms.Find(winkey::kCopyFeed)) g::Forms.Show(*shown);
}

void FeedTablesView::ChangeEdit(int) {
    // Typing is no edit yet: only a value the checks let through and the set took counts.
}

// Either sets cancel to refuse the entry or leaves in the editor the text that AfterEdit will
// store. The order matters: entries that change nothing leave first, then comes the question about
// a mix, and the number checks run only once the user has agreed to edit it.
void FeedTablesView::ValidateEdit(int index, int row, int col, bool& cancel) {
    if (index != 1) return;
    Grid& grid = host_.vsgTab[1];
    FeedBank& set = ShownFeedSet();
    const int feed = FeedOfRow(grid, row);
    // Catches the heading rows, which give 0 or less, and rows below the last feed.
    if (feed < 1 || feed > set.NumberFeeds) {
        cancel = true;
        return;
    }
    // A cell left as it was (a click on the current cell opens its editor) changes nothing: the set
    // is not marked, so OK asks nothing about it.
    unchangedEdit_ = grid.EditText() == grid.TextMatrix(row, col);
    // AfterEdit reads this flag and resets it, so it holds for one edit only.
    if (unchangedEdit_) return;
    if (host_.PassTabKey() == "rates" && col == kLipolysisColumn &&
        IngredientMixDecidesLipolysis(set.Feeds(feed), set.ID)) {
        // Nothing typed here could be kept: no offer to edit it all the same, and nothing written.
        host_.ShowMessage(IngredientMixDecidesLipolysisMessage());
        grid.SetEditText(grid.TextMatrix(row, col));
        unchangedEdit_ = true;
        return;
    }
    // Cancel is the default button, so a hasty Enter does not change a feed that stands for a mix.
    if (set.Feeds(feed).IsIngredientMix == kYes) {
        const MessageText& question = host_.Messages(kIngredientMixQuestion);
        if (ui::UI().MsgBox(question.Msg, ui::MsgOKCancel | ui::MsgQuestion | ui::MsgDefaultButton2,
                            question.Title) != ui::AnswerOK) {
            grid.SetEditText(grid.TextMatrix(row, col));
            return;
        }
    }
    // Names end here: the rest of the method is for numbers.
    if (col < 2) {
        // A feed without a name would be dropped by the next recalculation; one split over lines or
        // with signs a saved file cannot keep would spoil copy and paste and the saved files.
        if (const NameFault fault = col == 1 ? CheckName(grid.EditText()) : NameFault::None;
            fault != NameFault::None) {
            host_.ShowMessage(OwnMessage(fault == NameFault::Blank ? kFeedNameEmpty : kFeedNameUnstorable));
            cancel = true;
            return;
        }
        if (const auto refusal =
                col == 1 ? IngredientMixRenameRefusal(set, feed, grid.EditText()) : std::nullopt) {
            host_.ShowMessage(*refusal);
            cancel = true;
        }
        return;
    }
    float value = 0;
    // An answer of 0 or more is the number of the message to show; below 0 the text was read.
    if (const int message = ReadTypedNumber(grid.EditText(), value); message >= 0) {
        host_.ShowMessage(host_.Messages(message));
        cancel = true;
        return;
    }
    // Built from the text now in the cell, so the new number is written in the same form as the
    // old one.
    const std::string mask = MakeNumberMask(grid.TextMatrix(row, col));
    // Lets the check put its questions to the user without knowing the window; only OK accepts the
    // value.
    const AskFeedValue ask = [this](const FeedValueQuestion& q) {
        const MessageText& m = host_.Messages(std::clamp<int>(q.Message, 0, TablesForm::kMessages - 1));
        return ui::UI().MsgBox(q.Lead + m.Msg, ui::MsgOKCancel | ui::MsgExclamation, m.Title) == ui::AnswerOK;
    };
    const int16_t checked =
        TabCheckFeedEntry(grid, host_.PassTabKey(), set.Values(feed), col, row, value, ask);
    // Of the refusals only this one is given a message here; all of them keep the entry from being
    // stored.
    if (checked == FeedValueOutOfRange) host_.ShowMessage(DryMatterRangeMessage());
    if (checked != FeedValueAccepted) {
        cancel = true;
        return;
    }
    // The value as the cell will keep it, and the fields linked to it, must all be numbers.
    const std::string kept = FormatNumber(value, mask);
    float stored = 0;
    // The rounded text is read again because that is what gets stored: under a two-decimal form
    // 12.346 is kept as 12.35, and 12.35 is the number to test.
    if (ReadTypedNumber(kept, stored) >= 0 ||
        !FeedAnalysisEditFinite(set.Values(feed), host_.PassTabKey(), col, stored)) {
        host_.ShowMessage(host_.Messages(kConstantsMsgTooLarge));
        cancel = true;
        return;
    }
    grid.SetEditText(kept);
}

void FeedTablesView::AfterEdit(int index, int row, int col) {
    if (index != 1) return;
    const std::string& tabKey = host_.PassTabKey();
    if (!FeedTableLayoutFor(tabKey) || !ShownSetStillThere()) return;
    if (std::exchange(unchangedEdit_, false)) return;
    Grid& grid = host_.vsgTab[1];
    // Taken only after ShownSetStillThere, which may move ShownFeedBank.
    FeedBank& set = ShownFeedSet();
    const int feed = FeedOfRow(grid, row);
    if (feed < 1 || feed > set.NumberFeeds) return;
    const int16_t shown = host_.ShownFeedBank;
    // The store runs inside Write, so that edits_ can note what it changed in this feed.
    edits_.Write(shown, feed, [&] { StoreFeedAnalysisEdit(grid, set, tabKey, shown, row, col); });
    edited_ = true;
    if (col < grid.Cols()) grid.AutoSize(col);
    ShadeReadOnlyCells();
}

void FeedTablesView::KeyDown(int keyCode) {
    // Checked first, as the selected rows mean something only for the set they were drawn from.
    if (keyCode != KeyCodeDelete || !ShownSetStillThere()) return;
    // The deletion notes itself as the view's edit, as Edit > Delete and a cut do.
    Grid& table = host_.vsgTab[1];
    DeleteSelectedIngredients(table.Tag(), TablesForm::kKey, "");
    BroadcastRefresh(winkey::kMain);
    if (table.Col() < table.Cols()) table.AutoSize(table.Col());
    BroadcastResize(winkey::kMain);
    table.SetFocus();
}

void FeedTablesView::AfterSort() {
    Grid& table = host_.vsgTab[1];
    const int16_t shown = host_.ShownFeedBank;
    // Rows drawn for another place must not give their order to this set.
    if (table.Tag() != std::to_string(shown)) return;
    edits_.RowsChanging(shown);
    // The grid has already sorted its rows, and the feeds now take that order. The pair of calls
    // around it must enclose the change, or Cancel could not restore the old order.
    ReorderFeedsFromGrid(table, ShownFeedSet());
    if (edits_.RowsChanged(shown)) edited_ = true;
    // The ration window, shown or covered by the list on the left, and that list show the new order.
    BroadcastRefresh(TablesForm::kKey);
}

void FeedTablesView::DragDrop(int& effect) {
    if (!ShownSetStillThere()) {
        // Tells the source that nothing was taken, so a move does not remove the rows there.
        effect = DropEffectNone;
        return;
    }
    // The paste the drop makes notes itself as the view's edit.
    if (DropIngredients(host_.vsgTab[1], TablesForm::kKey, effect) == 1) {
        // The shown set took the rows: its table shows them.
        FillFeedTables();
    }
}

void FeedTablesView::ShadeReadOnlyCells() {
    Grid& table = host_.vsgTab[1];
    if (table.Rows() == 0 || table.Cols() == 0 || table.Rows() <= table.FixedRows() + table.FrozenRows())
        return;
    const std::string& tabKey = host_.PassTabKey();
    std::vector<int> cols;
    // NFC and ChoB2 here; on the fat tab glycerol, pigment and the other fatty acids. Both tabs
    // have a single heading row, so painting can start at row 1.
    if (tabKey == "carb") cols = {9, 13};
    if (tabKey == "fat") cols = {8, 9, 19};
    for (int c : cols)
        if (c < table.Cols()) table.PaintCells(1, c, table.Rows() - 1, c, CellRole::ReadOnly);
}

// The text is the one the headings left in row 0, completed with units of the session: the price
// gets label 11 and a closing bracket, a text ending in a slash gets label 9 after it.
std::string FeedTablesView::CellHint(const Grid& grid, int, int col) const {
    std::string s = grid.CellData(0, col);
    if (!s.empty()) {
        const UnitLabels& units =
            g::CurrentSession.Metric == kYes ? g::MetricUnitLabels : g::ImperialUnitLabels;
        if (col == 2)
            s += units(11) + ")";
        else if (s.back() == '/')
            s += " " + units(9);
    }
    return s;
}

void FeedTablesView::MarkMixes() {
    if (host_.vsgTab[1].Rows() > 0) MarkMixRows(host_.vsgTab[1]);
}

// ----- The feed-set box ------------------------------------------------------------------------------

void FeedTablesView::FillFeedSetCombo() {
    FollowShownFeedSet();
    const FeedSetList list = ListFeedSets();
    host_.ComboItems = list.Names;
    host_.ComboFeedSets = list.Indexes;
    // The set shown stays chosen, wherever the list now has it.
    int item = 0;
    // If the shown set is not in the list, item stays 0 and the ration's entry is chosen.
    for (size_t i = 0; i < host_.ComboFeedSets.size(); ++i)
        if (host_.ComboFeedSets[i] == host_.ShownFeedBank) item = static_cast<int>(i);
    host_.ShownFeedSetItem = static_cast<int16_t>(item);
    host_.ComboListIndex = item;
    // ComboTag keeps the name as it stands, for ComboChange and ComboValidate to return to when
    // typing is not accepted.
    host_.ComboTag = host_.ComboText = host_.ComboItems[size_t(item)];
    host_.ComboVisible = true;
    host_.Changed();
}

void FeedTablesView::ComboClick(int listIndex) {
    if (listIndex < 0 || listIndex >= static_cast<int>(host_.ComboItems.size()) ||
        listIndex == host_.ShownFeedSetItem)
        return;
    Grid& table = host_.vsgTab[1];
    const int top = table.TopRow(), left = table.LeftCol();
    host_.ShownFeedSetItem = static_cast<int16_t>(listIndex);
    host_.ComboListIndex = listIndex;
    host_.ComboTag = host_.ComboText = host_.ComboItems[size_t(listIndex)];
    // Chosen by its place in the list: sets of one name are each shown as themselves.
    host_.ShownFeedBank = host_.ComboFeedSets[size_t(listIndex)];
    // Before the fill, which starts by following the mark: with the old mark it would look for the
    // set just left.
    shownMark_ = MarkOfFeedSet(host_.ShownFeedBank);
    FillFeedTables();
    // The new set may have fewer rows or columns, so the old scroll position is used only as far
    // as it fits.
    if (top <= table.Rows() - 1) table.SetTopRow(top);
    if (table.Cols() > 0) table.SetLeftCol(std::min(left, table.Cols() - 1));
    host_.Changed();
}

// Typing shows only for a custom set: the ration keeps its fixed text and other sets return to
// ComboTag. The set itself is renamed in ComboValidate.
void FeedTablesView::ComboChange(const std::string& text) {
    const FeedBank& set = ShownFeedSet();
    if (host_.ShownFeedBank == 0)
        host_.ComboText = host_.Texts.Type1;
    else if (set.Custom != kYes)
        host_.ComboText = host_.ComboTag;
    else
        host_.ComboText = text;
    host_.Changed();
}

void FeedTablesView::ComboValidate() {
    FollowShownFeedSet();
    const int16_t shown = host_.ShownFeedBank;
    if (shown == 0) return;
    FeedBank& set = g::Feedbanks(shown);
    // A name that differs only in outer blanks is no rename. A text that fails CheckName still
    // goes on, so that the refusal below can tell the user why.
    if (set.Custom != kYes ||
        (CheckName(host_.ComboText) == NameFault::None && TrimName(host_.ComboText) == TrimName(set.Name)))
        return;
    const int refusal = FeedSetRenameRefusal(host_.ComboText, shown);
    if (refusal >= 0) {
        host_.ShowMessage(OwnMessage(refusal));
        host_.ComboText = host_.ComboTag;
        host_.Changed();
        return;
    }
    const std::string before = set.Name;
    set.Name = TrimName(host_.ComboText);
    set.Changed = kYes;
    // After the new name is in place, since Renamed reads it from the set and is handed only the
    // old one.
    edits_.Renamed(shown, before);
    // The set has changed under its mark, so a fresh one is taken for the next follow.
    shownMark_ = MarkOfFeedSet(shown);
    // The feed list window follows only when it shows this very set.
    if (auto* list = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed);
        list && g::MainPanes().ChildOnLeft == winkey::kCopyFeed && list->PassFBIndx() == shown)
        list->SetPassFBIndx(shown);
    FillFeedSetCombo();
    RebuildSaveMenus("fdb");
    edited_ = true;
}
