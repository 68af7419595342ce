/*
 * Builds what stands above a section, either as the three-part page header or as a title block
 * table. The page header is plain text whose parts are lined up purely by counting line feeds, so
 * a line added to one part has to be added to the other two. The title block instead measures the
 * label and the date and gives the title the width that is left.
 */
#include "printing/page_header.h"

#include "platform/print_document.h"
#include "printing/page_headings.h"
#include "printing/print_job.h"
#include "records/globals.h"

namespace {

constexpr char LF = '\n';

bool HeaderIncluded() {
    return g::Prefs.IncludeHeader() == 6;
}

// The left and right parts end with as many line feeds as the header text has lines, so all
// three parts are as long.
std::string Filler(const PrintJob& job) {
    // A count of zero or less gives no filler; cast to size_t, a negative one would ask for a huge
    // string. A header text of 3 lines holds 2 line feeds and HeaderBlock adds one, which the 3
    // here match.
    if (!HeaderIncluded() || job.HeaderLineCount <= 0) return {};
    return std::string(static_cast<size_t>(job.HeaderLineCount), LF);
}

std::string HeaderBlock() {
    return HeaderIncluded() ? g::Prefs.Header() + LF : std::string();
}

}  // namespace

HeaderParts SectionPageHeaderText(const PrintJob& job, const std::string& date, const std::string& time,
                                  const std::string& title, int16_t style) {
    // Before the preferences' header is added, the three parts have 5 line feeds each in the
    // session style and 7 in the report style. In the report style that is 2 + 1 + 4 on the left
    // and 3 + 4 in the centre and on the right.
    const FarmInfo& farm = g::FarmInfo;
    std::string left = job.Label(0) + LF + LF;
    std::string centre = title;
    std::string right = date + LF + time + LF + LF;
    if (style == kSessionHeaderStyle) {
        left += job.Label(1) + " " + SessionPath() + LF + job.Label(2) + " " + farm.FarmName + LF +
                job.Label(4) + " " + farm.RationName + LF;
        centre += std::string(5, LF);
        right += job.Label(3) + " " + farm.OrgName + LF + job.Label(5) + " " + farm.Contact + LF;
    } else {
        const Grid& heading = job.Grids[0];
        const auto cell = [&heading](int r, int c) -> std::string {
            // A cell outside the heading grid reads as empty, so a smaller grid leaves blanks but
            // keeps the line count.
            return r < heading.Rows() && c < heading.Cols() ? heading.TextMatrix(r, c) : std::string();
        };
        left += cell(0, 0) + " " + SessionPath() + LF;
        centre += std::string(3, LF);
        for (int r = 1; r <= 4; ++r) {
            left += cell(r, 0) + " " + cell(r, 1) + LF;
            centre += cell(r, 5) + " " + cell(r, 6) + " " + cell(r, 7) + LF;
            right += cell(r, 8) + " " + cell(r, 9) + " " + cell(r, 10) + LF;
        }
    }
    left += Filler(job);
    centre += HeaderBlock();
    right += Filler(job);
    return {left, centre, right};
}

void SetSectionPageHeader(PrintJob& job, const std::string& date, const std::string& time,
                          const std::string& title, int16_t style) {
    job.Document.Header = SectionPageHeaderText(job, date, time, title, style);
}

void PrintTitleBlock(PrintJob& job, const std::string& date, const std::string& time, const std::string& title) {
    PrintDocument& doc = job.Document;
    const bool withHeader = HeaderIncluded();
    PrintTable table(withHeader ? 3 : 2, 3);
    table.Border = false;

    // Measured in the document's font as it stands, before the table's own font is set.
    const std::string& label = job.Label(0);
    const int rowHeight = doc.TextHeight(label) + 100;
    const int col1 = doc.TextWidth(label) + 200;
    const int col3 = doc.TextWidth(date) + 250;
    // With a body 9000 wide, a label of 1500 and a date of 1800, the outer columns take 1700 and
    // 2050 and the title gets 5250. On a very narrow page the rest would be negative and is set to
    // 0.
    const int col2 = doc.Setup.BodyWidth() - col1 - col3;
    table.ColWidths = {col1, col2 > 0 ? col2 : 0, col3};
    table.RowHeights.assign(static_cast<size_t>(table.Rows), rowHeight);

    // The block's codes 6, 7 and 8 place the texts left, centred and right.
    table.Cell(1, 1).Text = label;
    table.Cell(1, 1).Align = AlignLeftCenter;
    table.Cell(1, 2).Text = title;
    table.Cell(1, 2).Align = AlignCenterCenter;
    table.Cell(1, 3).Text = date;
    table.Cell(1, 3).Align = AlignRightCenter;
    table.Cell(2, 3).Text = time;
    table.Cell(2, 3).Align = AlignRightCenter;
    // Row 3 exists only when the header is included, so its cells may be touched only here.
    if (withHeader) {
        table.Cell(3, 2).Text = g::Prefs.Header();
        table.Cell(3, 2).Align = AlignCenterCenter;
    }
    const GridFont font{g::Prefs.RptFontName(), static_cast<float>(g::Prefs.RptFontSize()), true, false};
    for (PrintTableCell& cell : table.Cells) cell.Font = font;
    doc.AddTable(table);
}
