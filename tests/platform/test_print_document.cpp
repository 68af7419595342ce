// The print document: content flows onto pages within the margins in force, headers and footers
// in their three parts on every page, tables with spans, rules and pictures, grids split between
// rows, and the table a grid becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/print_document.h"
#include "platform/print_pictures.h"
#include "platform/run_time_error.h"

namespace {

// Estimated measures: 10 points gives lines of 250 twips.
constexpr int kLine = 250;

std::vector<const PlacedItem*> Texts(const PrintPage& page) {
    std::vector<const PlacedItem*> out;
    for (const PlacedItem& item : page.Items)
        if (item.Type == PlacedItem::Kind::Text) out.push_back(&item);
    return out;
}

const PlacedItem* FindText(const PrintPage& page, const std::string& text) {
    for (const PlacedItem& item : page.Items)
        if (item.Type == PlacedItem::Kind::Text && item.Text == text) return &item;
    return nullptr;
}

std::vector<const PlacedItem*> OfKind(const PrintPage& page, PlacedItem::Kind kind) {
    std::vector<const PlacedItem*> out;
    for (const PlacedItem& item : page.Items)
        if (item.Type == kind) out.push_back(&item);
    return out;
}

// A small page: 10 lines of body between margins of 1000 twips.
PageSetup SmallPage() {
    PageSetup s;
    s.PaperWidth = 6000;
    s.PaperHeight = 2000 + 10 * kLine;
    s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = 1000;
    s.MarginHeader = 200;
    s.MarginFooter = 200;
    return s;
}

TEST(PrintDocument, ParagraphsFlowOntoNewPagesWithinTheMarginsOfEachPage) {
    PrintDocument doc;
    doc.Setup = SmallPage();
    int pageEnds = 0;
    // The second page gets a top margin two lines larger, as the preview's page end sets it.
    doc.PageEnding = [&] {
        if (++pageEnds == 1) doc.Setup.MarginTop = 1000 + 2 * kLine;
    };
    doc.StartDoc();
    std::string text;
    for (int i = 1; i <= 14; ++i) text += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    doc.Paragraph(text);
    doc.Paragraph("");
    doc.Paragraph("last");
    doc.EndDoc();

    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(Texts(doc.Page(0)).size(), 10u);
    EXPECT_EQ(FindText(doc.Page(0), "line 1")->Y, 1000);
    EXPECT_EQ(FindText(doc.Page(0), "line 10")->Y, 1000 + 9 * kLine);
    // Page 2 starts below its own, larger top margin; the empty paragraph takes a line.
    EXPECT_EQ(FindText(doc.Page(1), "line 11")->Y, 1000 + 2 * kLine);
    EXPECT_EQ(FindText(doc.Page(1), "last")->Y, 1000 + 2 * kLine + 5 * kLine);
    EXPECT_EQ(doc.Page(1).Setup.MarginTop, 1000 + 2 * kLine);
    EXPECT_EQ(pageEnds, 2);
    EXPECT_THROW(doc.Paragraph("after the end"), RunTimeError);
    // The flow keeps the three paragraphs, whatever pages they fell on.
    EXPECT_EQ(doc.Blocks().size(), 3u);
}

TEST(PrintDocument, LongLinesWrapAtBlanksWithinTheBodyWidth) {
    PrintDocument doc;
    doc.Setup = SmallPage();  // body 4000 twips: 36 characters at 110 twips
    doc.StartDoc();
    doc.Paragraph("Corn silage and haylage with a little soybean meal and minerals");
    doc.EndDoc();
    const auto texts = Texts(doc.Page(0));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, "Corn silage and haylage with a");
    EXPECT_EQ(texts[1]->Text, "little soybean meal and minerals");
    EXPECT_LE(doc.Metrics().TextWidth(texts[0]->Text, doc.Font), 4000);
}

TEST(PrintDocument, HeaderAndFooterStandInTheirThreePartsOnEveryPage) {
    PrintDocument doc;
    doc.Setup = SmallPage();
    doc.Footer = {"", "Page footer", ""};
    doc.StartDoc();
    doc.Header = {"Ration\nHerd 1", "Evaluation", "12 May"};
    doc.Paragraph("body");
    doc.NewPage();
    doc.Header = {"Left | and | bars", "", ""};
    doc.Paragraph("body 2");
    doc.EndDoc();

    ASSERT_EQ(doc.PageCount(), 2);
    const PrintPage& first = doc.Page(0);
    const PlacedItem* left1 = FindText(first, "Ration");
    const PlacedItem* left2 = FindText(first, "Herd 1");
    const PlacedItem* centre = FindText(first, "Evaluation");
    const PlacedItem* right = FindText(first, "12 May");
    ASSERT_TRUE(left1 && left2 && centre && right);
    EXPECT_EQ(left1->Align / 3, 0);
    EXPECT_EQ(centre->Align / 3, 1);
    EXPECT_EQ(right->Align / 3, 2);
    EXPECT_EQ(left1->Y, 200);
    EXPECT_EQ(left2->Y, 200 + kLine);
    EXPECT_EQ(centre->Y, 200);
    // The footer's last line ends at the footer margin, centred.
    const PlacedItem* footer = FindText(first, "Page footer");
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->Align / 3, 1);
    EXPECT_EQ(footer->Y + footer->Height, first.Setup.PageHeight() - 200);
    // Each part prints as it stands, "|" and all; the header in force when the page ends is the page's.
    ASSERT_NE(FindText(doc.Page(1), "Left | and | bars"), nullptr);
    EXPECT_EQ(FindText(doc.Page(1), "Left | and | bars")->Align / 3, 0);
    EXPECT_EQ(FindText(doc.Page(1), "Evaluation"), nullptr);
    EXPECT_NE(FindText(doc.Page(1), "Page footer"), nullptr);
}

// A table of 3 columns of 1000 twips: a heading row whose first cell spans two columns, a rule
// under the heading and right of column 1, and a checked picture.
PrintTable SmallTable(int bodyRows) {
    PrintTable t(1 + bodyRows, 3);
    t.ColWidths = {1000, 1000, 1000};
    t.Cell(1, 1).Text = "Feed";
    t.SpanColumns(1, 1, 2);
    t.Cell(1, 3).Text = "Kg";
    for (int r = 2; r <= t.Rows; ++r) {
        t.Cell(r, 1).Text = "Feed " + std::to_string(r - 1);
        t.Cell(r, 3).Text = std::to_string(r);
        t.Cell(r, 3).Align = AlignRightCenter;
    }
    t.Cell(2, 2).Picture = kCheckedPicture;
    t.RuleBelowRows = {1};
    t.RuleAfterCols = {1};
    return t;
}

TEST(PrintDocument, TableCellsSpanTheirColumnsWithRulesBetweenHeadingAndBody) {
    PrintDocument doc;
    doc.Setup = SmallPage();
    doc.StartDoc();
    doc.AddTable(SmallTable(2));
    doc.EndDoc();
    ASSERT_EQ(doc.PageCount(), 1);
    const PrintPage& page = doc.Page(0);
    const PlacedItem* heading = FindText(page, "Feed");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->X, 1000 + 60);
    EXPECT_EQ(heading->Width, 2000 - 120);  // two columns less the padding
    EXPECT_EQ(FindText(page, "Kg")->X, 3000 + 60);
    EXPECT_EQ(FindText(page, "3")->Align / 3, 2);
    const auto pictures = OfKind(page, PlacedItem::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->Picture, kCheckedPicture);
    EXPECT_GE(pictures[0]->X, 2000);
    EXPECT_LT(pictures[0]->X + pictures[0]->Width, 3000);

    // Every row is one line high with its padding; the rule under row 1 runs across the table,
    // the rule right of column 1 down the whole table.
    const int rowHeight = kLine + 60;
    const auto lines = OfKind(page, PlacedItem::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Y, 1000 + rowHeight);
    EXPECT_EQ(lines[0]->Height, 0);
    EXPECT_EQ(lines[0]->X, 1000);
    EXPECT_EQ(lines[0]->Width, 3000);
    EXPECT_EQ(lines[1]->X, 2000);
    EXPECT_EQ(lines[1]->Width, 0);
    EXPECT_EQ(lines[1]->Y, 1000);
    EXPECT_EQ(lines[1]->Height, 3 * rowHeight);
    EXPECT_EQ(doc.CurrentY(), 1000 + 3 * rowHeight);
}

TEST(PrintDocument, ATableLongerThanThePageGoesOnBetweenRowsWithItsRulesOnEachPart) {
    PrintDocument doc;
    doc.Setup = SmallPage();
    doc.StartDoc();
    doc.AddTable(SmallTable(11));  // 12 rows of 310 twips; 8 fit on a page of 2500
    doc.EndDoc();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_NE(FindText(doc.Page(0), "Feed 7"), nullptr);
    EXPECT_EQ(FindText(doc.Page(0), "Feed 8"), nullptr);
    EXPECT_EQ(FindText(doc.Page(1), "Feed 8")->Y, 1000 + 30);
    EXPECT_NE(FindText(doc.Page(1), "Feed 11"), nullptr);
    const auto verticals = [](const PrintPage& page) {
        int n = 0;
        for (const PlacedItem* line : OfKind(page, PlacedItem::Kind::Line))
            if (line->Width == 0) ++n;
        return n;
    };
    EXPECT_EQ(verticals(doc.Page(0)), 1);
    EXPECT_EQ(verticals(doc.Page(1)), 1);
}

// A report-like grid: a fixed heading row merged across equal texts, a fixed first column, check
// cells aligned left and centred, a hidden column.
void FillReportGrid(Grid& g) {
    g.SetRows(4);
    g.SetCols(6);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetMergeRow(0, true);
    const char* heading[] = {"Feed", "Amount", "Amount", "Limits", "Limits", "Amount"};
    for (int c = 0; c < 6; ++c) g.SetTextMatrix(0, c, heading[c]);
    g.SetTextMatrix(1, 0, "Corn & <silage>");
    g.SetTextMatrix(2, 0, "Soy {48} \\ meal");
    g.SetTextMatrix(3, 0, "Grünfutter");
    g.SetCellChecked(1, 3, 1, 3, CheckChecked);
    g.SetCellPictureAlignment(1, 3, 1, 3, AlignLeftCenter);
    g.SetCellChecked(2, 3, 2, 3, CheckUnchecked);
    g.SetCellPictureAlignment(2, 3, 2, 3, AlignCenterCenter);
    g.SetColAlignment(1, AlignRightCenter);
    g.SetTextMatrix(1, 1, "12.5");
    g.SetCellAlignment(1, 2, 1, 2, AlignLeftTop);
    g.SetColWidth(4, 0);
    g.SetColHidden(4, true);
}

TEST(PrintDocument, AGridBecomesATableOfItsCellsWithMergedRunsAsSpans) {
    Grid g;
    FillReportGrid(g);
    g.SetColWidth(2, 1500);
    g.SetRowHeight(1, 400);
    const PrintTable t = TableFromGrid(g, g.Rows(), kCheckedPicture, kUncheckedPicture);
    ASSERT_EQ(t.Rows, 4);
    ASSERT_EQ(t.Cols, 6);
    // Amount, Amount spans 2-3; Limits, Limits spans 4-5; the last Amount stands alone.
    EXPECT_EQ(t.Cell(1, 1).ColSpan, 1);
    EXPECT_EQ(t.Cell(1, 2).ColSpan, 2);
    EXPECT_EQ(t.Cell(1, 3).ColSpan, 0);
    EXPECT_EQ(t.Cell(1, 4).ColSpan, 2);
    EXPECT_EQ(t.Cell(1, 5).ColSpan, 0);
    EXPECT_EQ(t.Cell(1, 6).ColSpan, 1);
    // A row without its merge flag merges nothing.
    EXPECT_EQ(t.Cell(2, 5).ColSpan, 1);
    EXPECT_EQ(t.ColWidths[2], 1500);
    EXPECT_EQ(t.ColWidths[4], 0);
    EXPECT_EQ(t.RowHeights[1], 400);
    // A left-centred check picture puts three blanks before the text; a centred one does not.
    EXPECT_EQ(t.Cell(2, 4).Picture, kCheckedPicture);
    EXPECT_EQ(t.Cell(2, 4).PictureAlign, AlignLeftCenter);
    EXPECT_EQ(t.Cell(2, 4).Text, "   ");
    EXPECT_EQ(t.Cell(3, 4).Picture, kUncheckedPicture);
    EXPECT_EQ(t.Cell(3, 4).PictureAlign, AlignCenterCenter);
    EXPECT_EQ(t.Cell(3, 4).Text, "");
    EXPECT_EQ(t.Cell(2, 5).Picture, 0);
    // General alignment takes the column's; left-top is not carried.
    EXPECT_EQ(t.Cell(2, 2).Align, AlignRightCenter);
    EXPECT_EQ(t.Cell(2, 3).Align, AlignGeneral);
    EXPECT_EQ(t.Cell(2, 1).Text, "Corn & <silage>");
    EXPECT_EQ(t.RuleBelowRows, std::vector<int>{1});
    EXPECT_EQ(t.RuleAfterCols, std::vector<int>{1});
    // Only the first rows asked for; no rule under a heading that is the whole table.
    const PrintTable heading = TableFromGrid(g, 1, kCheckedPicture, kUncheckedPicture);
    EXPECT_EQ(heading.Rows, 1);
    Grid onlyHeading;
    onlyHeading.SetRows(1);
    onlyHeading.SetCols(2);
    onlyHeading.SetFixedRows(1);
    EXPECT_TRUE(TableFromGrid(onlyHeading, 1, 32, 33).RuleBelowRows.empty());
    EXPECT_TRUE(TableFromGrid(onlyHeading, 1, 32, 33).RuleAfterCols.empty());
}

// A report's title row, hidden in print at the top of its heading rows, is not in its table, as a
// rendered grid leaves it out; the rule still runs under the heading.
TEST(PrintDocument, AHiddenRowIsLeftOutOfTheTableWithTheRuleUnderTheShownHeading) {
    Grid g;
    g.SetRows(5);
    g.SetCols(2);
    g.SetFixedRows(2);
    for (int r = 0; r < 5; ++r) {
        g.SetTextMatrix(r, 0, "row " + std::to_string(r));
        g.SetRowHeight(r, 300 + r);
    }
    g.SetRowHidden(0, true);
    g.SetRowHidden(3, true);
    const PrintTable t = TableFromGrid(g, g.Rows(), kCheckedPicture, kUncheckedPicture);
    ASSERT_EQ(t.Rows, 3);
    EXPECT_EQ(t.Cell(1, 1).Text, "row 1");
    EXPECT_EQ(t.Cell(2, 1).Text, "row 2");
    EXPECT_EQ(t.Cell(3, 1).Text, "row 4");
    EXPECT_EQ(t.RowHeights, (std::vector<int>{301, 302, 304}));
    EXPECT_EQ(t.RuleBelowRows, std::vector<int>{1});
    // Only the first rows asked for, of which the shown ones.
    EXPECT_EQ(TableFromGrid(g, 4, 32, 33).Rows, 2);
    // Every heading row hidden: no rule over the body.
    g.SetRowHidden(1, true);
    EXPECT_TRUE(TableFromGrid(g, g.Rows(), 32, 33).RuleBelowRows.empty());
}

TEST(PrintDocument, ARenderedGridIsSplitBetweenRowsAndScaledToThePageWidth) {
    Grid g;
    g.SetRows(30);
    g.SetCols(4);
    g.SetColWidth(-1, 2000);  // 8000 twips on a body of 4000: drawn at half size
    for (int r = 0; r < 30; ++r) g.SetRowHeight(r, 300);
    g.SetRowHidden(5, true);
    PrintDocument doc;
    doc.Setup = SmallPage();
    doc.StartDoc();
    doc.RenderGrid(g);
    doc.EndDoc();
    std::set<int> rows;
    int slices = 0;
    for (const PrintPage& page : doc.Pages()) {
        for (const PlacedItem* slice : OfKind(page, PlacedItem::Kind::GridSlice)) {
            ++slices;
            EXPECT_DOUBLE_EQ(slice->Scale, 0.5);
            EXPECT_EQ(slice->Width, 4000);
            EXPECT_LE(slice->Y + slice->Height, page.Setup.BodyBottom());
            for (int r = slice->FirstRow; r <= slice->LastRow; ++r) {
                if (r == 5) continue;
                EXPECT_TRUE(rows.insert(r).second) << "row " << r << " twice";
            }
        }
    }
    // 29 shown rows of 150 twips, 16 to a page.
    EXPECT_EQ(slices, 2);
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(rows.size(), 29u);
    EXPECT_EQ(*rows.rbegin(), 29);
    // The copy is the grid as it was when rendered.
    g.SetTextMatrix(0, 0, "changed later");
    const auto first = OfKind(doc.Page(0), PlacedItem::Kind::GridSlice);
    EXPECT_EQ(first[0]->Source->TextMatrix(0, 0), "");
}

TEST(PrintPictures, CheckPicturesAreBuiltInAndEncodeAsBitmapAndPng) {
    const Raster checked = PictureRaster(kCheckedPicture);
    const Raster unchecked = PictureRaster(kUncheckedPicture);
    ASSERT_EQ(checked.Width, 16);
    ASSERT_EQ(checked.Height, 16);
    EXPECT_NE(checked, unchecked);
    EXPECT_TRUE(PictureRaster(7).Empty());
    RegisterPicture(7, checked);
    EXPECT_EQ(PictureRaster(7), checked);
    ClearRegisteredPictures();
    EXPECT_TRUE(PictureRaster(7).Empty());

    const std::string bmp = EncodeBmp(checked);
    ASSERT_EQ(bmp.size(), 54u + 16 * 16 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 |
               uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 3])) << 24;
    };
    EXPECT_EQ(u32(2), bmp.size());
    EXPECT_EQ(u32(18), 16u);
    EXPECT_EQ(u32(22), 16u);
    // An odd width pads its rows to four bytes.
    EXPECT_EQ(EncodeBmp(Raster{3, 2, std::vector<uint32_t>(6, 0xFF000000u)}).size(), 54u + 2 * 12);

    const std::string png = EncodePng(checked);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
