// The grid's saving and loading: a tab-separated text of its cells, or its whole state in a text
// format that the grid reads back.
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/file_system.h"
#include "platform/grid.h"
#include "platform/run_time_error.h"
#include "platform/text_codec.h"

namespace {

// Runs every scalar field of the grid's state through a visitor, in one fixed order, so that one
// list serves the writer and the reader of saved grids.
template <class V>
void VisitSettings(GridState& s, V& v) {
    // Fields are stored by position, without names, so this order is the file format. A field
    // added, dropped or moved here shifts all later ones, and files saved before are then misread
    // or refused. Which overload of the visitor runs follows from each field's type.
    v(s.Cols), v(s.FixedRows), v(s.FixedCols), v(s.FrozenRows), v(s.FrozenCols);
    v(s.Row), v(s.Col), v(s.RowSel), v(s.ColSel), v(s.TopRow), v(s.LeftCol);
    v(s.BackColor), v(s.ForeColor), v(s.BackColorFixed), v(s.ForeColorFixed), v(s.BackColorSel);
    v(s.ForeColorSel), v(s.BackColorFrozen), v(s.ForeColorFrozen), v(s.BackColorAlternate);
    v(s.BackColorBkg), v(s.GridColor), v(s.GridColorFixed), v(s.SheetBorder), v(s.OutlineBarColor);
    v(s.Appearance), v(s.BorderStyle), v(s.GridLines), v(s.GridLinesFixed), v(s.GridLineWidth);
    v(s.FocusRect), v(s.HighLight), v(s.ScrollBars), v(s.WordWrap), v(s.ExtendLastCol);
    v(s.Font.Name), v(s.Font.Size), v(s.Font.Bold), v(s.Font.Italic);
    v(s.MergeCells), v(s.SelectionMode), v(s.Editable), v(s.AutoSizeMode), v(s.SortOnHeaderClick);
    v(s.SortCol), v(s.SortOrder), v(s.DragMode), v(s.DropMode), v(s.MousePointer), v(s.MouseIcon);
    v(s.OutlineBar), v(s.OutlineCol), v(s.Tag), v(s.Enabled), v(s.Visible);
}
// No index or count is stored with a column: the reader knows from Cols how many such lines follow
// the settings.
template <class V>
void VisitCol(GridColState& c, V& v) {
    v(c.Width), v(c.Hidden), v(c.Merge), v(c.Align), v(c.DataType), v(c.Format), v(c.ComboList);
}
template <class V>
void VisitRow(GridRowState& r, V& v) {
    v(r.Height), v(r.Hidden), v(r.Merge), v(r.Selected), v(r.Subtotal), v(r.Collapsed), v(r.OutlineLevel);
}
template <class V>
void VisitCell(GridCell& c, V& v) {
    v(c.Text), v(c.Data), v(c.BackColor), v(c.ForeColor), v(c.FontName), v(c.FontSize), v(c.Bold);
    v(c.Italic), v(c.Align), v(c.Check), v(c.Picture), v(c.PictureAlign), v(c.Role), v(c.Borders);
    v(c.BorderColor);
}

// Compared with the whole first line. The writer ends lines with a bare "\n" and the reader opens
// the file in binary, so a copy whose line ends became "\r\n" no longer matches.
constexpr const char* kSavedGridHeader = "KestrovaGrid 1";
// The largest column width or row height (twips, about 18 m) and font size a saved grid may hold.
constexpr int kMaxSavedExtent = 1 << 20;
constexpr float kMaxSavedFontSize = 1638;

// One record per line, fields separated by TAB, texts escaped.
struct FieldWriter {
    // Empty means that no field was put yet. That works because no token is empty: a text begins
    // with a quote and a number has at least one digit.
    std::string line;
    void Put(const std::string& token) {
        if (!line.empty()) line += '\t';
        line += token;
    }
    // The token gets an opening quote and no closing one, since the TAB or the line's end closes
    // it. A quote inside the text needs no escape, because the reader looks for one only in the
    // first place. The text a, TAB, b is written as "a\tb without a second quote.
    void operator()(const std::string& s) {
        std::string e;
        for (char ch : s) {
            switch (ch) {
                // The backslash itself must be escaped, or a text that holds a backslash followed
                // by the letter t would come back as a TAB.
                case '\\':
                    e += "\\\\";
                    break;
                case '\t':
                    e += "\\t";
                    break;
                case '\n':
                    e += "\\n";
                    break;
                case '\r':
                    e += "\\r";
                    break;
                default:
                    e += ch;
            }
        }
        Put("\"" + e);
    }
    void operator()(bool b) { Put(b ? "1" : "0"); }
    void operator()(float f) {
        char buf[32];
        // Gives the shortest digits that read back as the same float, whatever the locale. 32
        // characters are enough for any float.
        const auto res = std::to_chars(buf, buf + sizeof buf, f);
        Put(std::string(buf, res.ptr));
    }
    void operator()(CellRole r) { Put(std::to_string(static_cast<int>(r))); }
    // Takes the number types without an overload of their own. For bool, float, CellRole and
    // std::string the plain overloads win over the template.
    template <class T>
    void operator()(T n) {
        Put(std::to_string(static_cast<long long>(n)));
    }
};

struct FieldReader {
    std::vector<std::string> fields;
    size_t next = 0;
    bool ok = true;
    // Splits at every TAB and keeps empty fields, so even an empty line gives one field. TABs
    // within a text were escaped on writing and cannot split it.
    explicit FieldReader(const std::string& line) {
        std::string f;
        for (char ch : line) {
            if (ch == '\t') {
                fields.push_back(f);
                f.clear();
            } else {
                f += ch;
            }
        }
        fields.push_back(f);
    }
    // Running out of fields clears ok, and nothing sets it again. A caller can thus read a whole
    // record and test ok once at its end.
    const std::string* Take() {
        if (next >= fields.size()) {
            ok = false;
            return nullptr;
        }
        return &fields[next++];
    }
    void operator()(std::string& s) {
        const std::string* f = Take();
        if (!f || f->empty() || (*f)[0] != '"') {
            ok = false;
            return;
        }
        s.clear();
        // Starts at 1 to pass over the opening quote.
        for (size_t i = 1; i < f->size(); ++i) {
            char ch = (*f)[i];
            if (ch == '\\' && i + 1 < f->size()) {
                const char n = (*f)[++i];
                // An escape other than t, n or r stands for the character itself, which is how a
                // doubled backslash becomes one. A lone backslash at the end of the field is kept
                // as it is.
                ch = n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            }
            s += ch;
        }
    }
    void operator()(bool& b) {
        long long n = 0;
        Number(n);
        if (n != 0 && n != 1) ok = false;
        b = n != 0;
    }
    void operator()(float& x) {
        const std::string* f = Take();
        if (!f) return;
        const auto res = std::from_chars(f->data(), f->data() + f->size(), x);
        // The number must fill the field: "1.5x" stops at the x and is refused. from_chars also
        // accepts "inf" and "nan", so finiteness is tested apart.
        if (res.ec != std::errc() || res.ptr != f->data() + f->size() || !std::isfinite(x)) ok = false;
    }
    void operator()(CellRole& r) {
        long long n = 0;
        Number(n);
        // A role added to CellRole with a number above 3 needs this limit raised, or grids that
        // use it are saved but cannot be loaded.
        if (n < 0 || n > 3) ok = false;
        r = ok ? static_cast<CellRole>(n) : CellRole::Normal;
    }
    // A number that does not fit its field is an error, never wrapped into it.
    template <class T>
    void operator()(T& x) {
        long long n = 0;
        Number(n);
        // The test comes before the cast. A row count of 3000000000 fits long long but not int, so
        // it clears ok and the field becomes 0.
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
            n > static_cast<long long>(std::numeric_limits<T>::max()))
            ok = false;
        x = ok ? static_cast<T>(n) : T{};
    }
    void Number(long long& n) {
        const std::string* f = Take();
        if (!f) return;
        try {
            size_t used = 0;
            n = std::stoll(*f, &used);
            // stoll stops at the first character that is no digit: "12ab" gives 12 with 2 of 4
            // characters used, and is refused here.
            if (used != f->size()) ok = false;
        } catch (const std::logic_error&) {
            // Not a number, or out of range: the field is not read.
            ok = false;
        }
    }
};

}  // namespace

// Hidden rows and columns are written too. Without includeFixed both the fixed rows and the fixed
// columns are left out. Each row ends with a line break, the last one included.
std::string Grid::TabText(bool includeFixed) const {
    std::string out;
    const int r0 = includeFixed ? 0 : s_.FixedRows;
    const int c0 = includeFixed ? 0 : s_.FixedCols;
    for (int r = r0; r < Rows(); ++r) {
        for (int c = c0; c < Cols(); ++c) {
            if (c > c0) out += '\t';
            // Each TAB, CR or LF becomes one space, so a cell cannot break the table's layout; a
            // CR LF pair gives two spaces.
            for (char ch : s_.RowList[r].Cells[c].Text)
                out += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
        }
        out += "\r\n";
    }
    return out;
}

// Any format other than SaveTabText writes the whole state, where includeFixed has no effect. The
// content is complete in memory before the file is touched.
void Grid::SaveGrid(const std::string& path, int format, bool includeFixed) const {
    std::string content;
    if (format == SaveTabText) {
        content = Utf8ToCp1252(TabText(includeFixed));
    } else {
        // A copy, because the visitors take their fields by plain reference to serve the reader as
        // well, and this method is const.
        GridState s = s_;
        std::string out = std::string(kSavedGridHeader) + "\n";
        FieldWriter settings;
        int rows = Rows();
        // The row count is not among the visited settings, so it goes ahead of them, and LoadGrid
        // takes it first in the same way.
        settings(rows);
        VisitSettings(s, settings);
        out += settings.line + "\n";
        for (auto& col : s.ColList) {
            FieldWriter w;
            VisitCol(col, w);
            out += w.line + "\n";
        }
        // A row's line is followed at once by the lines of its cells. A grid of 3 rows and 2
        // columns has 1 header line, 1 settings line, 2 column lines and 3 * (1 + 2) row and cell
        // lines, 13 in all.
        for (auto& row : s.RowList) {
            FieldWriter w;
            VisitRow(row.State, w);
            out += w.line + "\n";
            for (auto& cell : row.Cells) {
                FieldWriter cw;
                VisitCell(cell, cw);
                out += cw.line + "\n";
            }
        }
        content = out;
    }
    WriteWholeFile(path, content);
}

void Grid::LoadGrid(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw RunTimeError(errFileNotFound, "File not found");
    const auto bad = [] { return RunTimeError(errTypeMismatch, "The file is not a saved grid"); };
    std::string line;
    if (!std::getline(f, line) || line != kSavedGridHeader) throw bad();
    // Everything is read into this separate state and handed over by Restore only after the last
    // check, so a bad file leaves the grid as it was.
    GridState s;
    int rows = 0;
    if (!std::getline(f, line)) throw bad();
    {
        FieldReader r(line);
        r(rows);
        VisitSettings(s, r);
        // The counts are limited before anything is sized by them, so that a damaged number cannot
        // ask for a huge allocation.
        if (!r.ok || rows < 0 || s.Cols < 0 || rows > 100000 || s.Cols > 10000) throw bad();
    }
    s.ColList.resize(s.Cols);
    for (auto& col : s.ColList) {
        if (!std::getline(f, line)) throw bad();
        FieldReader r(line);
        VisitCol(col, r);
        if (!r.ok) throw bad();
    }
    s.RowList.resize(rows);
    for (auto& row : s.RowList) {
        if (!std::getline(f, line)) throw bad();
        FieldReader r(line);
        VisitRow(row.State, r);
        if (!r.ok) throw bad();
        // Gives every row exactly Cols cells, which code that indexes Cells by a column number
        // relies on.
        row.Cells.resize(s.Cols);
        for (auto& cell : row.Cells) {
            if (!std::getline(f, line)) throw bad();
            FieldReader cr(line);
            VisitCell(cell, cr);
            if (!cr.ok) throw bad();
        }
    }
    // Summed in 64 bits: two counts near the limit would wrap round in an int and pass.
    if (s.FixedRows < 0 || s.FrozenRows < 0 || int64_t{s.FixedRows} + s.FrozenRows > rows ||
        s.FixedCols < 0 || s.FrozenCols < 0 || int64_t{s.FixedCols} + s.FrozenCols > s.Cols)
        throw bad();
    // Sizes that draw: extents of a sane length (positions are summed without overflow anyway),
    // font sizes above 0 (0 in a cell: the grid's).
    const auto extent = [](int twips) { return twips >= -1 && twips <= kMaxSavedExtent; };
    const auto fontSize = [](float size) { return size > 0 && size <= kMaxSavedFontSize; };
    bool sane = fontSize(s.Font.Size);
    for (const auto& col : s.ColList) sane = sane && extent(col.Width);
    for (const auto& row : s.RowList) {
        sane = sane && extent(row.State.Height);
        for (const auto& cell : row.Cells) sane = sane && (cell.FontSize == 0 || fontSize(cell.FontSize));
    }
    if (!sane) throw bad();
    Restore(s);
}
