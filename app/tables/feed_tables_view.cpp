#include "tables/feed_tables_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "model/ingredient_mix.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/records/feed_derivations.h"
#include "model/records/globals.h"
#include "platform/colors.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "store/dictionary_texts.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"
#include "store/record_columns.h"

namespace {

const char* const kFattyAcids[10] = {"C12_0",  "C14_0",  "C16_0", "C16_1", "C18_0",
                                     "C18_1T", "C18_1C", "C18_2", "C18_3", "Other"};

// Interned field names built from a prefix and a fatty acid or mineral, kept for the program's life.
const char* Named(const std::string& name) {
    static std::map<std::string, std::string> names;
    return names.emplace(name, name).first->second.c_str();
}

// Columns from 4 on, one field each, under consecutive headings from first.
void Run(FeedTableLayout& layout, int col, int first, std::initializer_list<const char*> fields) {
    for (const char* field : fields) layout.Columns.push_back({col++, first++, field});
}

// Pairs from column 4: the even column the member, the odd one its partner; column c reads heading
// c + offset.
void Pairs(FeedTableLayout& layout, int offset, const std::vector<std::pair<std::string, std::string>>& pairs) {
    int col = 4;
    for (const auto& [even, odd] : pairs) {
        layout.Columns.push_back({col, col + offset, Named(even)});
        layout.Columns.push_back({col + 1, col + 1 + offset, Named(odd)});
        col += 2;
    }
}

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
        Run(l, 4, 84, {"ChoA1Rate", "ChoA2Rate", "ChoB1Rate", "ChoB2Rate", "ChoB3Rate", "ProARate", "ProB1Rate",
                       "ProB2Rate", "ProB3Rate", "LipolysisRate", "AdjFactor"});
    }
    {
        auto& l = t["intdigcp"];
        l.Cols = 15;
        Run(l, 4, 96, {"ChoA1Dig", "ChoA2Dig", "ChoB1Dig", "ChoB2Dig", "ChoB3Dig", "ChoCDig", "ProADig",
                       "ProB1Dig", "ProB2Dig", "ProB3Dig", "ProCDig"});
    }
    {
        auto& l = t["intdigfa"];
        l.Cols = 24;
        l.FixedRows = 2;
        l.EvenSubHeading = 108;
        l.OddSubHeading = 109;
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const char* acid : kFattyAcids) pairs.emplace_back(std::string("DigRF") + acid, std::string("DigRN") + acid);
        Pairs(l, 106, pairs);
    }
    {
        // A selection of the other tabs under their headings; the minerals under the headings of
        // their availability columns.
        auto& l = t["quick"];
        l.Cols = 26;
        l.Hidden = {6, 9, 15, 23};
        Run(l, 4, 4, {"CP", "SP", "NPN", "ADIP", "NDIP"});
        Run(l, 9, 10, {"ADF", "NDF", "peNDF", "Lignin", "Ash"});
        l.Columns.push_back({14, 22, "EE"});
        Run(l, 15, 15, {"NFC", "ChoA1", "ChoA2", "ChoB1"});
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

// The field's element in the record, every element four bytes.
int FieldOffset(const char* field) {
    const int i = records::FieldIndex(FeedValuesFields, field);
    if (i < 0) throw RunTimeError(errSubscriptOutOfRange);
    return 4 * i;
}

float FieldValue(const FeedValues& values, const char* field) {
    float v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&values) + FieldOffset(field), 4);
    return v;
}

void SetFieldValue(FeedValues& values, const char* field, float v) {
    std::memcpy(reinterpret_cast<unsigned char*>(&values) + FieldOffset(field), &v, 4);
}

std::string CellText(const FeedValues& values, const char* field) {
    const float v = FieldValue(values, field);
    const std::string name = field;
    if (name == "FatType") return FormatGeneral(v);
    if (English() && (name == "VitaminA" || name == "VitaminD" || name == "VitaminE"))
        return FormatNumber(static_cast<float>(v / 2.205), "0.00");
    return FormatNumber(v, "0.00");
}

}  // namespace

const FeedTableLayout* FeedTableLayoutFor(const std::string& tabKey) {
    static const std::map<std::string, FeedTableLayout> layouts = BuildLayouts();
    const auto it = layouts.find(tabKey);
    return it == layouts.end() ? nullptr : &it->second;
}

float FeedTablePriceShown(float unitPrice) {
    return English() ? unitPrice * 0.90702945f : unitPrice;
}

void SetUpFeedAnalysisGrid(Grid& grid, std::string& passTabKey, const std::string& printTabKey,
                           const std::string& indexText) {
    const TextList<LabelText> labels = DictionaryFeedTableLabels();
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
    for (int i = 0; i <= 2; ++i) heading(0, i + 1, i);
    grid.SetMergeCells(MergeFixedOnly);
    grid.SetMergeRow(0, true);
    if (!layout) return;

    grid.SetCols(layout->Cols);
    for (int col : layout->Hidden) grid.SetColHidden(col, true);
    for (const FeedTableColumn& column : layout->Columns) heading(0, column.Col, column.Heading);
    if (layout->FixedRows == 2)
        for (int col = 4; col < layout->Cols; ++col)
            grid.SetTextMatrix(1, col, labels(col % 2 == 0 ? layout->EvenSubHeading : layout->OddSubHeading).GrdLbl);
    FillFeedAnalysisRows(grid, tabKey, index, 0, 0, forPrint);
}

void SetUpFeedAnalysisGrid(Grid& grid, const std::string& printTabKey, int16_t feedSet) {
    std::string noTabKey;
    SetUpFeedAnalysisGrid(grid, noTabKey, printTabKey, std::to_string(feedSet));
}

void FillFeedAnalysisRows(Grid& grid, const std::string& tabKey, int16_t index, int16_t first, int16_t last,
                          bool forPrint) {
    grid.SetTag(std::to_string(index));
    FeedBank copy = index == 0 ? g::RationBank : g::Feedbanks(index);
    const int feeds = copy.NumberFeeds;
    if (first == 0) first = 1;
    if (last == 0) last = static_cast<int16_t>(feeds);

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
        grid.SetTextMatrix(r, 0, std::to_string(feed.rowID));
        grid.SetTextMatrix(r, 1, TrimBlanks(feed.Name));
        grid.SetTextMatrix(r, 2, FormatNumber(FeedTablePriceShown(values.UnitPrice), "0.00"));
        grid.SetTextMatrix(r, 3, FormatNumber(values.DryMatter, "0.00"));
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
    if (feeds > 0)
        ApplyCellFontStyle(forPrint ? "print" : grid.Tag(), grid, fixedRows, grid.FixedCols(), rows - 1, lastCol);
    grid.SetCellAlignment(0, 2, rows - 1, lastCol, AlignRightCenter);
    grid.SetCellAlignment(0, 0, 0, lastCol, AlignCenterCenter);
    const int headingEnd = grid.FrozenRows() + fixedRows - 1;
    grid.SetCellBorder(headingEnd, 0, headingEnd, lastCol, ColorBlack, -1, -1, -1, 1, 0, 0);
    const int firstScrolling = grid.FixedCols() + grid.FrozenCols();
    if (firstScrolling <= lastCol)
        grid.SetCellBorder(0, firstScrolling, rows - 1, firstScrolling, ColorBlack, 1, -1, -1, -1, 0, 0);
    AutoSizeGrid(grid);
    for (int col = 0; col <= lastCol; ++col) grid.SetColDataType(col, col == 1 ? DataTypeText : DataTypeSingle);

    if (forPrint) {
        grid.SetTag("print");
    } else {
        MarkMixRows(grid);
        if (grid.SelectedRows() == 0 && grid.FrozenRows() + fixedRows < rows) {
            grid.ShowCell(fixedRows, grid.FrozenCols());
            grid.Select(1, 1);
        }
    }
}

void MarkMixRows(Grid& grid) {
    const bool showMixes = g::Prefs.ShowMixes() == kYes;
    const auto index = static_cast<int16_t>(std::lround(ParseNumber(grid.Tag())));
    const FeedBank& set = index == 0 ? g::RationBank : g::Feedbanks(index);
    for (int i = grid.FixedRows(); i < grid.Rows(); ++i) {
        if (grid.CellBackColor(i, 1) == grid.BackColorSel()) continue;
        const int feed = static_cast<int>(std::lround(ParseNumber(grid.TextMatrix(i, 0))));
        const bool mix = showMixes && set.Feeds(feed).IsIngredientMix == kYes;
        grid.SetCellBackColor(i, 1, i, 1, mix ? SysInactiveTitleBar : grid.BackColor());
        grid.SetCellForeColor(i, 1, i, 1, mix ? SysInactiveCaptionText : grid.ForeColor());
    }
}

void StoreFeedAnalysisEdit(Grid& grid, FeedBank& feedSet, const std::string& tabKey, int16_t shownFeedBank,
                           int row, int column) {
    const int o = grid.FixedRows() < 2 ? row : row - grid.FixedRows() + 1;
    const std::string& text = grid.TextMatrix(row, column);
    FeedHeader& feed = feedSet.Feeds(o);
    FeedValues& values = feedSet.Values(o);
    if (column == 1) {
        feed.Name = text;
    } else if (column >= 2) {
        const float v = ParseSingle(text);
        if (column == 2) {
            values.UnitPrice = English() ? v * 1.1025f : v;
        } else if (column == 3) {
            values.DryMatter = v;
        } else if (tabKey == "fat" && column == 4) {
            values.FatType = std::nearbyint(std::clamp(v, 1.0f, 3.0f));
        } else if ((tabKey == "fat" && column == 5) || (tabKey == "quick" && column == 14)) {
            values.EE = v;
            values.TFAdm = static_cast<float>(static_cast<double>(v) * values.TFAee * 0.01);
        } else if (tabKey == "fat" && column == 6) {
            values.TFAdm = v;
            if (values.TFAee != 0) values.EE = static_cast<float>(static_cast<double>(v) / values.TFAee * 100.0);
        } else if (tabKey == "fat" && column == 7) {
            values.TFAee = v;
            values.TFAdm = static_cast<float>(static_cast<double>(v) * values.EE * 0.01);
        } else if (tabKey == "fat" && (column == 8 || column == 9)) {
            // Glycerol and pigment follow from the fat; the derivation below sets them.
        } else if (tabKey == "fat" && column >= 10 && column <= 19) {
            values.FA[column - 10] = v;
            SetOtherFattyAcid(values);
        } else if (tabKey == "rates" && column == 13) {
            values.LipolysisRate = v;
            // A feed whose ingredient mix cannot be found takes the rate itself, as a plain feed does.
            const int16_t mix = feed.IsIngredientMix == kYes
                                    ? FindIngredientMix(feed.Name, std::to_string(feedSet.ID), kYes)
                                    : int16_t{0};
            if (mix > 0) {
                RefreshIngredientMixFeed(mix);
            } else {
                for (float& rate : values.Lip) rate = v;
            }
        } else if (const FeedTableLayout* layout = FeedTableLayoutFor(tabKey)) {
            // Vitamins are typed per lb in English units.
            const float stored = tabKey == "vitamins" && English() ? static_cast<float>(v / 0.45351472) : v;
            for (const FeedTableColumn& mapped : layout->Columns)
                if (mapped.Col == column) SetFieldValue(values, mapped.Field, stored);
        }
    }
    DeriveFeedComposition(values);
    feedSet.Changed = kYes;
    feedSet.FeedChanged = kYes;
    feed.Changed = kYes;

    const int top = grid.TopRow(), left = grid.LeftCol();
    FillFeedAnalysisRows(grid, tabKey, shownFeedBank, static_cast<int16_t>(o), static_cast<int16_t>(o), false);
    grid.SetTopRow(top);
    grid.SetLeftCol(left);
    grid.Select(row, column);
}

// ----- The feed set shown, OK and Cancel -------------------------------------------------------------

namespace {

bool InFeedbanks(int index) {
    return !g::Feedbanks.Empty() && index >= g::Feedbanks.LBound() && index <= g::Feedbanks.UBound();
}

bool SameSet(const FeedBank& set, const FeedSetMark& mark) {
    return set.ID == mark.ID && set.FBType == mark.FBType && set.Name == mark.Name;
}

}  // namespace

FeedSetMark MarkOfFeedSet(int16_t index) {
    const FeedBank& set = index > 0 && InFeedbanks(index) ? g::Feedbanks(index) : g::RationBank;
    return {set.ID, set.FBType, set.Name};
}

int16_t FollowFeedSet(int16_t index, const FeedSetMark& mark) {
    if (index <= 0) return 0;
    if (mark.ID != 0) {
        for (int i = 1; InFeedbanks(i); ++i)
            if (g::Feedbanks(i).ID == mark.ID && g::Feedbanks(i).FBType == mark.FBType)
                return static_cast<int16_t>(i);
        return 0;
    }
    for (int i : {int(index), index - 1})
        if (i > 0 && InFeedbanks(i) && SameSet(g::Feedbanks(i), mark)) return static_cast<int16_t>(i);
    return 0;
}

FeedSetList ListFeedSets() {
    FeedSetList list;
    list.Names.push_back("Ration");
    list.Indexes.push_back(0);
    for (int i = 1; InFeedbanks(i); ++i) {
        if (g::Feedbanks(i).FBType == "RA") continue;
        list.Names.push_back(g::Feedbanks(i).Name);
        list.Indexes.push_back(static_cast<int16_t>(i));
    }
    return list;
}

int FeedSetRenameRefusal(const std::string& typed, int16_t index) {
    const std::string name = TrimBlanks(typed);
    if (name.empty()) return kFeedSetNameEmpty;
    if (EqualNoCase(name, "Ration")) return kFeedSetNameRation;
    for (int i = 1; InFeedbanks(i); ++i)
        if (i != index && EqualNoCase(TrimBlanks(g::Feedbanks(i).Name), name)) return kFeedSetNameTaken;
    return -1;
}

FeedTablesSnapshot FeedTablesSnapshot::Take() {
    FeedTablesSnapshot snapshot;
    snapshot.ration_ = g::RationBank;
    return snapshot;
}

void FeedTablesSnapshot::Note(int16_t index) {
    if (index <= 0 || !InFeedbanks(index)) return;
    const FeedSetMark mark = MarkOfFeedSet(index);
    for (const Noted& noted : sets_)
        if (FollowFeedSet(noted.Place, noted.Mark) == index) return;
    sets_.push_back({index, mark, g::Feedbanks(index)});
}

std::vector<int16_t> FeedTablesSnapshot::ChangedSets() const {
    std::vector<int16_t> places;
    for (const Noted& noted : sets_)
        if (const int16_t place = FollowFeedSet(noted.Place, noted.Mark); place > 0) places.push_back(place);
    return places;
}

void FeedTablesSnapshot::Keep() const {
    SpreadFeedEdit(g::RationBank, 0, kYes);
    ReCalcRation();
    SaveFeedBank(g::RationBank);
    g::CurrentSession.SessionChanged = kYes;
    for (int16_t place : ChangedSets()) {
        FeedBank& set = g::Feedbanks(place);
        SpreadFeedEdit(set, place, kYes);
        SaveFeedBank(set);
    }
}

void FeedTablesSnapshot::Restore() const {
    g::RationBank = ration_;
    for (const Noted& noted : sets_) {
        const int16_t place = FollowFeedSet(noted.Place, noted.Mark);
        if (place <= 0) continue;
        FeedBank& set = g::Feedbanks(place);
        set = noted.Copy;
        set.FBIndex = place;  // a removal may have moved it since
    }
    g::CurrentSession.SessionChanged = kYes;
    ReCalcRation();
}
