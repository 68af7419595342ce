// Grid export: any grid a window shows saved as an RTF document, a web page, a PDF document, a
// bitmap picture or tab-separated text; and the pieces the print preview's print-to-file shares.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/print_document.h"

// The export command: asks for the target (the save dialog titled by the window, offering the
// formats of the key) and writes the export of the window's grids there. True when the export was
// written, or for "preview" when the preview was handed its target; false when the user cancelled,
// kept a protected target, or nothing could be exported (a print job then stops: the preview is
// unloaded). Window keys: "preview"
// (the print-to-file of the print preview, which then writes its job to the target itself),
// "tab", "ration", "copyfeed", "misc", "feed", "dialog", "animal". A window or view that cannot
// be exported says so and nothing happens. The format is the ending of the chosen name when it is
// one of the formats offered; otherwise the chosen filter's, whose ending is added to the name.
// The target is written only once the whole export is written (see SaveExportFile).
bool ExportGrid(const std::string& windowKey, const Grid& grid);

// The export of the window's grids in the format ("txt", "bmp", "rtf", "htm" or "pdf") into the
// file at path, each grid down to its last row that shows anything (its heading rows at least).
// The grids themselves are not changed. Another format is error 5.
void WriteGridExport(const std::string& windowKey, const Grid& grid, const std::string& path,
                     const std::string& format);

// Writes an export to the target: `write` writes it at the path it is given (a partial file
// beside the target), which then replaces the target; a web page also gets the check pictures
// it refers to beside it (WriteCheckPictures). True when written; false after the message of
// FileNotWrittenText (the target as it was). Ask ConfirmOverwriteReadOnly first.
bool SaveExportFile(const std::string& target, const std::string& format,
                    const std::function<void(const std::string& path)>& write);

// The document in a print-to-file format ("rtf", "htm", "pdf") at path; another format is error 5.
void WritePrintDocument(const PrintDocument& document, const std::string& path, const std::string& format);

// Adds a table of the grid's first `rows` rows to the document being built (TableFromGrid with
// the check pictures).
void CopyGridToPrinterTable(PrintDocument& document, const Grid& grid, int rows);

// Gives every checked cell the picture "checked" and every unchecked one "unchecked"; the check
// boxes stay.
void ShowCheckBoxesAsPictures(Grid& grid);

// A grid whose check cells a web page shows, and which of the page's tables shows them: 0 the
// first table, -1 any line of the page from where the grid before stopped.
struct HtmCheckTable {
    const Grid* Source = nullptr;
    int Table = -1;
};

// Rewrites an exported web page so that its check cells show pictures: for "htm", the check
// cells of the grid (or, when the preview kept grids while it printed, of those grids in turn, in
// place of it), rows then columns, hidden ones left out as the page leaves them out, each take the
// next line of their table that holds "&nbsp;&nbsp;&nbsp;" (any case): its first occurrence
// becomes the image of "checked.bmp" or "unchecked.bmp" before the third blank. A grid given no
// table is matched over the whole page. Every other line is kept as it was. Any other format
// leaves the page as it was. The page is replaced safely.
void ReplaceHtmCheckBoxes(const Grid& grid, const std::string& pagePath, const std::string& format,
                          const std::vector<HtmCheckTable>& savedGrids = {});
// The same on the page's text.
std::string RewriteHtmCheckBoxes(const std::string& page, const std::vector<HtmCheckTable>& grids);
// The tables a document's web page has (one per table and rendered grid).
int HtmTableCount(const PrintDocument& document);

// "checked.bmp" and "unchecked.bmp" beside the web page, each only when the page shows it (a
// rewritten page's check cells refer to them); a page without check cells gets neither. A file of
// that name that is not already the same picture is the user's: it is replaced only after the
// user answers Yes to the question. A picture that cannot be written is reported as such, the page
// itself being written.
void WriteCheckPictures(const std::string& pagePath);
