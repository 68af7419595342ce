/*
 * Turns the grids of a window into a file of the format the user picks. ExportGrid asks for the
 * target, settles the format and hands WriteGridExport to SaveExportFile, which lets it write a
 * partial file and then replaces the target. The writers work on trimmed copies or on a row count,
 * so the grids on screen are not altered. A web page takes two further steps in a fixed order: its
 * check cells are rewritten to refer to pictures while it is still the partial file, and the
 * pictures are placed beside it once the target stands.
 */
#include "documents/grid_export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>

#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "platform/file_system.h"
#include "platform/html_writer.h"
#include "platform/print_output.h"
#include "platform/print_pictures.h"
#include "platform/rtf_writer.h"
#include "platform/run_time_error.h"
#include "platform/safe_file.h"
#include "platform/ui_services.h"
#include "records/keys.h"

namespace {

constexpr const char* kCannotExport = "The grid you have selected cannot be exported.";
constexpr const char* kNbsp3 = "&nbsp;&nbsp;&nbsp;";

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The image a rewritten web page shows a check cell with.
std::string CheckPictureTag(const std::string& picture) {
    return "<IMG SRC = \"" + picture + "\">";
}

[[noreturn]] void UnknownFormat(const std::string& format) {
    throw RunTimeError(errInvalidProcedureCall,
                       "Invalid procedure call or argument: no export format \"" + format + "\"");
}

// The rows up to the last one that shows anything (a text, a check box or a picture), and at
// least the heading rows: the empty rows kept below a list for typing into are not exported.
int RowsInUse(const Grid& grid) {
    // Searches upward, so the first row that shows something is the last one in use. With 40 rows,
    // one heading row and the last text in row 12 the answer is 13. The maximum keeps heading rows
    // that are themselves blank below that row.
    for (int r = grid.Rows() - 1; r >= 0; --r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).empty() || grid.CellChecked(r, c) != CheckNone ||
                grid.CellPicture(r, c) != 0)
                return std::max(r + 1, std::min(grid.Rows(), grid.FixedRows() + grid.FrozenRows()));
    // Reached only when no cell shows anything: the heading rows alone remain, or the whole grid
    // if it has fewer rows than that.
    return std::min(grid.Rows(), grid.FixedRows() + grid.FrozenRows());
}

// A copy to export from, so the grid on screen stays as it is, ending at its last row in use.
std::unique_ptr<Grid> CopyOf(const Grid& grid) {
    auto copy = std::make_unique<Grid>();
    copy->SetMetrics(Grid::DefaultGridMetrics());
    copy->Restore(grid.Snapshot());
    // The rows are cut after Restore, which brings back the full grid; the count is taken from the
    // source, whose heading rows are still set.
    copy->SetRows(RowsInUse(grid));
    return copy;
}

// For these windows the exporters take the list of grids from the window itself and not the one
// grid passed in.
bool HasGridArray(const std::string& key) {
    return key == winkey::kAnimal || key == winkey::kFeed || key == winkey::kTables;
}

// An empty title is also the answer that a window or view cannot be exported: ExportGrid shows its
// message on it and stops. A new window key therefore needs a title here before any format can
// work for it. The preview is answered first, without a lookup among the export windows.
std::string ExportTitle(const std::string& key) {
    if (key == winkey::kPreview) return "Print to ";
    const ExportWindow window = DocWindows().FindExportWindow(key);
    if (!window.Loaded) return "";
    if (key == winkey::kTables) {
        if (window.ViewKey == "dict") return "Export " + window.ComboText + " - " + window.TabCaption;
        if (window.ViewKey == "constants" || window.ViewKey == "reports")
            return "Export " + window.TabCaption;
        return "";
    }
    if (key == winkey::kRation || key == winkey::kCopyFeed || key == winkey::kMisc || key == winkey::kFeed ||
        key == winkey::kDialog || key == winkey::kAnimal)
        return "Export " + window.Caption;
    return "";
}

void WriteTabText(const Grid& grid, const std::string& path) {
    const auto copy = CopyOf(grid);
    // A merged heading's repeated texts show once, the first running on over the emptied cells.
    for (int r = 0; r < copy->Rows(); ++r) {
        if (!copy->MergeRow(r)) continue;
        std::string last;
        for (int c = 0; c < copy->Cols(); ++c) {
            // The text is read before the cell may be emptied, and last keeps the heading's text.
            // Feed, Feed, Feed, Cost becomes Feed, two empty cells, Cost. A text that returns
            // after a different one is kept.
            const std::string text = copy->TextMatrix(r, c);
            if (text != last)
                last = text;
            else
                copy->SetTextMatrix(r, c, "");
        }
    }
    copy->SetMergeCells(MergeSpill);
    // UTF-8 with its mark, so that every letter of a feed name reads back as it was.
    WriteFileBytes(path, "\xEF\xBB\xBF" + copy->TabText(true));
}

void WriteBitmap(const Grid& grid, const std::string& path) {
    const auto copy = CopyOf(grid);
    // The headings become ordinary rows and columns for the picture. This has to follow CopyOf,
    // which counts the heading rows when it decides how many rows to keep.
    copy->SetFrozenRows(0);
    copy->SetFrozenCols(0);
    copy->SetFixedRows(0);
    copy->SetFixedCols(0);
    PrintOutputs().WriteGridBitmap(*copy, path);
}

// The grids an export takes: the window's grid array for the windows that have one, else the grid.
std::vector<const Grid*> ExportedGrids(const std::string& key, const Grid& grid) {
    // The pointers are borrowed from the window, so they are good only while it keeps its grids;
    // nothing here frees them.
    if (HasGridArray(key)) return DocWindows().FindExportWindow(key).Grids;
    return {&grid};
}

void WriteTables(const std::string& key, const Grid& grid, const std::string& path,
                 const std::string& format) {
    PrintDocument document;
    document.StartDoc();
    for (const Grid* each : ExportedGrids(key, grid)) {
        CopyGridToPrinterTable(document, *each, RowsInUse(*each));
        if (HasGridArray(key)) document.Paragraph("");
    }
    document.EndDoc();
    WritePrintDocument(document, path, format);
    // The page must be on disk by now, since this step reads it back, changes it and replaces it
    // at the same path.
    if (format == "htm") ReplaceHtmCheckBoxes(grid, path, "htm");
}

void RenderWithCheckPictures(PrintDocument& document, const Grid& grid) {
    // The pictures are set on a copy, because setting them on the grid itself would show on
    // screen.
    const auto copy = CopyOf(grid);
    ShowCheckBoxesAsPictures(*copy);
    document.RenderGrid(*copy);
}

void WritePdf(const std::string& key, const Grid& grid, const std::string& path) {
    PrintDocument document;
    document.StartDoc();
    if (key == winkey::kAnimal) {
        const std::vector<const Grid*> grids = ExportedGrids(key, grid);
        for (size_t i = 0; i < grids.size(); ++i) {
            // Of the animal window's grids the first and the third are drawn with check pictures,
            // by their position in the list, so a change in the order of that list has to be
            // followed here.
            if (i == 0 || i == 2)
                RenderWithCheckPictures(document, *grids[i]);
            else
                document.RenderGrid(*CopyOf(*grids[i]));
            document.Paragraph("");
        }
    } else if (key == winkey::kFeed || key == winkey::kTables) {
        for (const Grid* each : ExportedGrids(key, grid)) {
            // A table grid that is not visible is left out of the PDF, together with the blank
            // paragraph that would follow it.
            if (key == winkey::kTables && !each->Visible()) continue;
            document.RenderGrid(*CopyOf(*each));
            document.Paragraph("");
        }
    } else {
        RenderWithCheckPictures(document, grid);
    }
    document.EndDoc();
    PrintOutputs().WritePdf(document, path);
}

// The target and format of a chosen file: a name with one of the offered endings keeps it; any
// other takes the chosen filter's ending.
void ResolveTarget(const ui::FileDialogResult& chosen, const std::vector<std::string>& formats,
                   std::string& target, std::string& format) {
    // With filter 3 of the full list, Feeds.v2 has no offered ending and becomes Feeds.v2.pdf,
    // while Feeds.TXT stays as typed and is written as txt whatever the filter. The ending is
    // looked for in the name alone, so a dot in a folder's name does not count.
    target = chosen.FileName;
    const std::string name = NameOfPath(target);
    const size_t dot = name.rfind('.');
    const std::string ending = dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
    if (std::find(formats.begin(), formats.end(), ending) != formats.end()) {
        format = ending;
        return;
    }
    // The dialog counts filters from 1 and the list from 0. An index outside the range is moved to
    // the nearest filter, so 0 gives the first format. The list must not be empty.
    const int index = std::clamp(chosen.FilterIndex, 1, static_cast<int>(formats.size()));
    format = formats[static_cast<size_t>(index - 1)];
    target += "." + format;
}

}  // namespace

bool ExportGrid(const std::string& windowKey, const Grid& grid) {
    const bool preview = windowKey == winkey::kPreview;
    const std::string title = ExportTitle(windowKey);
    if (title.empty()) {
        ui::UI().MsgBox(kCannotExport, ui::MsgOKOnly, "");
        return false;
    }
    ui::FileDialogRequest request;
    request.Title = title;
    // The formats must stand in the same order as the filters in the dialog's text, because
    // ResolveTarget uses the filter's number as the position in this list.
    std::vector<std::string> formats;
    if (preview) {
        request.Filter = "Document File (*.RTF)|*.rtf|PDF File (*.PDF)|*.pdf|Web Page (*.HTM)|*.htm";
        formats = {"rtf", "pdf", "htm"};
    } else {
        request.Filter =
            "Document File (*.RTF)|*.rtf|Picture File (*.BMP)|*.bmp|PDF File (*.PDF)|*.pdf|Text File "
            "(*.TXT)|*.txt|Web "
            "Page (*.HTM)|*.htm";
        formats = {"rtf", "bmp", "pdf", "txt", "htm"};
    }
    request.FilterIndex = 1;
    request.OverwritePrompt = true;
    request.InitDir = DocWindows().LastFolderUsed("ssn");
    // No default ending: the ending comes from the chosen filter.
    request.DefaultExt.clear();
    const ui::FileDialogResult chosen = ui::UI().ShowSave(request);
    if (chosen.Cancelled) {
        // A preview that gets no target is unloaded, here and after a refused overwrite, so that
        // its print job stops.
        if (preview) DocWindows().UnloadPreview();
        return false;
    }
    std::string target, format;
    ResolveTarget(chosen, formats, target, format);
    // Asked about the resolved name, which may have gained an ending since the dialog closed.
    if (ConfirmOverwriteReadOnly(target) == 2) {
        if (preview) DocWindows().UnloadPreview();
        return false;
    }
    if (preview) {
        DocWindows().PreviewPrintToFile(target, format);
        return true;
    }
    // The format is passed beside the path, because the path handed to the writer is that of the
    // partial file and not the target.
    return SaveExportFile(target, format,
                          [&](const std::string& path) { WriteGridExport(windowKey, grid, path, format); });
}

void WriteGridExport(const std::string& windowKey, const Grid& grid, const std::string& path,
                     const std::string& format) {
    if (format == "txt")
        WriteTabText(grid, path);
    else if (format == "bmp")
        WriteBitmap(grid, path);
    else if (format == "rtf" || format == "htm")
        WriteTables(windowKey, grid, path, format);
    else if (format == "pdf")
        WritePdf(windowKey, grid, path);
    else
        UnknownFormat(format);
}

bool SaveExportFile(const std::string& target, const std::string& format,
                    const std::function<void(const std::string& path)>& write) {
    try {
        // A run-time error from the writer or from replacing the target ends in the message and
        // false; exceptions of other types go on to the caller.
        WriteFileSafely(target, write);
    } catch (const RunTimeError& error) {
        ShowFileNotWritten(error);
        return false;
    }
    // Done after the target is in place, since the page is read back from there and the pictures
    // belong in its folder. A picture that fails has its own message, and the export still counts
    // as written.
    if (format == "htm") WriteCheckPictures(target);
    return true;
}

void WritePrintDocument(const PrintDocument& document, const std::string& path, const std::string& format) {
    if (format == "rtf")
        WriteFileBytes(path, WriteRtf(document));
    else if (format == "htm")
        WriteFileBytes(path, WriteHtml(document));
    else if (format == "pdf")
        PrintOutputs().WritePdf(document, path);
    else
        UnknownFormat(format);
}

void CopyGridToPrinterTable(PrintDocument& document, const Grid& grid, int rows) {
    document.AddTable(TableFromGrid(grid, rows, kCheckedPicture, kUncheckedPicture));
}

void ShowCheckBoxesAsPictures(Grid& grid) {
    for (int c = 0; c < grid.Cols(); ++c) {
        for (int r = 0; r < grid.Rows(); ++r) {
            const int check = grid.CellChecked(r, c);
            // A cell in neither of these two states keeps whatever picture it had.
            if (check == CheckChecked) grid.SetCellPicture(r, c, r, c, kCheckedPicture);
            if (check == CheckUnchecked) grid.SetCellPicture(r, c, r, c, kUncheckedPicture);
        }
    }
}

namespace {

// The lines [First, End) of the page's n-th table, or the whole page.
struct LineRange {
    // End is one past the last line, so equal values mean that there is nothing to search.
    size_t First = 0, End = 0;
};

LineRange TableLines(const std::vector<std::string>& lines, int table) {
    if (table < 0) return {0, lines.size()};
    // Starts at -1 so that the first table found is number 0. For table 1 the first hit raises it
    // to 0 and is passed over, and the second raises it to 1 and is taken. A line counts once,
    // however many tables open on it.
    int seen = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Lower(lines[i]).find("<table") == std::string::npos) continue;
        if (++seen < table) continue;
        size_t end = i;
        while (end < lines.size() && Lower(lines[end]).find("</table>") == std::string::npos) ++end;
        // The line with the closing tag belongs to the range. If the page ends without one, the
        // minimum keeps the end within the page.
        return {i, std::min(end + 1, lines.size())};
    }
    // The page has no such table: the empty range makes the caller pass over the grid without
    // changing a line.
    return {lines.size(), lines.size()};
}

}  // namespace

std::string RewriteHtmCheckBoxes(const std::string& page, const std::vector<HtmCheckTable>& grids) {
    // The page's lines with their line ends.
    std::vector<std::string> lines;
    for (size_t start = 0; start < page.size();) {
        size_t end = page.find('\n', start);
        // The line end stays with its line, and a last line without one is kept too, so joining
        // the lines again gives the page back byte for byte where nothing was replaced.
        end = end == std::string::npos ? page.size() : end + 1;
        lines.push_back(page.substr(start, end - start));
        start = end;
    }
    // The next line to look at. It carries on from one cell to the next and, for grids without a
    // table of their own, from one grid to the next, so a line once matched is not matched again
    // for them.
    size_t next = 0;
    for (const HtmCheckTable& each : grids) {
        if (!each.Source) continue;
        const Grid* grid = each.Source;
        // A grid in a table of its own looks only there: a note or another table whose text
        // starts with blanks writes the same mark.
        const LineRange range = TableLines(lines, each.Table);
        // A grid with its own table starts at that table's first line, even if an earlier grid
        // stopped further down.
        if (each.Table >= 0) next = range.First;
        const size_t end = range.End;
        for (int r = 0; r < grid->Rows() && next < end; ++r) {
            // A hidden row or column is not on the page, nor are its check cells.
            if (!grid->RowDisplayed(r)) continue;
            for (int c = 0; c < grid->Cols() && next < end; ++c) {
                if (grid->ColHidden(c)) continue;
                const int check = grid->CellChecked(r, c);
                // Cells without a check box use up no line. Skipping too many or too few cells
                // here would give every later check cell the state of another one.
                if (check != CheckChecked && check != CheckUnchecked) continue;
                for (; next < end; ++next) {
                    // Lowering changes no lengths, so the position found also holds in the
                    // original line, whose own case is kept.
                    const size_t p = Lower(lines[next]).find(kNbsp3);
                    if (p == std::string::npos) continue;
                    std::string& line = lines[next];
                    // The mark is three blanks of 6 characters each, and the picture and a plain
                    // space take the place of the first two. With the mark at position 4, the
                    // first 4 characters stay, and the text goes on from position 16, which is the
                    // third blank.
                    line = line.substr(0, p) +
                           CheckPictureTag(check == CheckChecked ? "checked.bmp" : "unchecked.bmp") + " " +
                           line.substr(p + 12);
                    // Moves past the line before leaving the search, so that the next check cell
                    // takes a later line.
                    ++next;
                    break;
                }
            }
        }
    }
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

int HtmTableCount(const PrintDocument& document) {
    int tables = 0;
    for (const PrintBlock& block : document.Blocks())
        if (std::holds_alternative<PrintTable>(block) || std::holds_alternative<PrintGridBlock>(block)) ++tables;
    return tables;
}

void ReplaceHtmCheckBoxes(const Grid& grid, const std::string& pagePath, const std::string& format,
                          const std::vector<HtmCheckTable>& savedGrids) {
    if (format != "htm") return;
    // Without saved grids the one grid is matched over the whole page; with them it is not used at
    // all.
    const std::vector<HtmCheckTable> grids =
        savedGrids.empty() ? std::vector<HtmCheckTable>{{&grid, -1}} : savedGrids;
    const std::string page = ReadWholeFile(pagePath);
    const std::string rewritten = RewriteHtmCheckBoxes(page, grids);
    WriteFileSafely(pagePath, [&](const std::string& path) { WriteFileBytes(path, rewritten); });
}

void WriteCheckPictures(const std::string& pagePath) {
    const std::string folder = FolderOfPath(pagePath);
    // Read at most once when reading succeeds, and inside the try below, so that a page that
    // cannot be read is reported and not thrown to the caller.
    std::optional<std::string> page;
    const struct {
        const char* Name;
        int Picture;
    } pictures[] = {{"checked.bmp", kCheckedPicture}, {"unchecked.bmp", kUncheckedPicture}};
    for (const auto& picture : pictures) {
        const std::string path = folder + "/" + picture.Name;
        const std::string bytes = EncodeBmp(PictureRaster(picture.Picture));
        try {
            // A page without check cells of that state has no use for the picture, nor for a
            // question about a file of its name.
            if (!page) page = ReadWholeFile(pagePath);
            // Looks for the very tag that RewriteHtmCheckBoxes wrote, so both must go on using
            // CheckPictureTag. The quotation mark before the name keeps checked.bmp from being
            // found inside unchecked.bmp.
            if (page->find(CheckPictureTag(picture.Name)) == std::string::npos) continue;
            if (std::filesystem::exists(path)) {
                // The picture of an earlier export stays; anything else is the user's and is
                // replaced only when the user says so.
                if (std::filesystem::is_regular_file(path) && ReadWholeFile(path) == bytes) continue;
                const std::string prompt = "The web page " + NameOfPath(pagePath) +
                                           " shows its check boxes with the picture " + picture.Name +
                                           ", and its folder already holds a file of that name.\r\n" +
                                           "Replace that file with the picture?";
                // Without a Yes the file stays, and the loop goes on to the other picture.
                if (ui::UI().MsgBox(prompt, ui::MsgYesNo | ui::MsgQuestion, "Export") != ui::AnswerYes)
                    continue;
            }
            WriteFileSafely(path, [&](const std::string& partial) { WriteFileBytes(partial, bytes, path); });
        } catch (const RunTimeError& error) {
            // Caught within the loop, so one picture's failure does not keep the other from being
            // written.
            ui::UI().MsgBox("The web page " + NameOfPath(pagePath) + " was written, but its picture " +
                                picture.Name + " was not.\r\n" + error.Description,
                            ui::MsgExclamation, "");
        }
    }
}
