// The feedbank and mix window driven through its grid without a display: what it shows of a
// feedbank, renaming, Insert and Delete, sorting, drags within the window and to the ration, the
// record stored on closing, the window following its record, and its texts in the dictionary.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "copy_feed_test_support.h"
#include "documents/doc_stream.h"
#include "name_cases.h"
#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "shell/feed_list_operations.h"
#include "shell/ingredient_clipboard.h"

namespace feedstest {
namespace {

// Reads the texts the window takes from the dictionary, by form number 7, and checks that each is
// filled in. A text left out would otherwise show up as an empty caption or message box.
TEST_F(CopyFeedTest, EveryTextTheWindowReadsIsInTheDictionary) {
    const FormTexts texts = DictionaryForm(7);
    for (const std::string* text : {&texts.Cmd0, &texts.TT0, &texts.Fra0, &texts.Fra1})
        EXPECT_FALSE(text->empty());
    // The answer letters are compared with the reply's first letter upper-cased.
    for (const std::string* letter : {&texts.Fra2, &texts.Fra3}) {
        ASSERT_EQ(letter->size(), 1u);
        // The cast is needed because isupper is undefined for negative values, and a letter beyond
        // ASCII held in a signed char would be negative.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>((*letter)[0])));
    }
    // With equal letters a reply could not tell the two answers apart.
    EXPECT_NE(texts.Fra2, texts.Fra3);
    const TextList<LabelText> labels = DictionaryLabels(7);
    // UBound is the last index and not a count: the two headings sit at 0 and 1. The ASSERT stops
    // the test before the loop reads past a shorter list.
    ASSERT_EQ(labels.UBound(), 1) << "two headings";
    for (int i = 0; i <= 1; ++i) EXPECT_FALSE(labels(i).GrdLbl.empty());
    const TextList<MessageText> messages = DictionaryMessages({0, 7});
    // The messages are also numbered from 0, so the last index is one less than the count.
    ASSERT_EQ(messages.UBound(), kCopyFeedMessageCount - 1) << "the window keeps eight messages";
    for (int k = 0; k < kCopyFeedMessageCount; ++k) {
        EXPECT_FALSE(messages(k).Msg.empty()) << k;
        EXPECT_FALSE(messages(k).Title.empty()) << k;
    }
    EXPECT_EQ(g::MetricUnitLabels(9), "kg");
    EXPECT_EQ(g::ImperialUnitLabels(9), "lb");
}

TEST_F(CopyFeedTest, AFeedbankShowsItsFeedsNamesCutAndTakesTheLeftPane) {
    const int16_t k = AddRecord("FB", "Forages", {{"Corn silage, well processed", 0}, {"Limestone", 0}});
    // The name is written into the record before the window opens, so opening has to read and cut
    // it. The first 30 characters end just before the second comma, which gives "Corn silage,
    // kernels processed" in the grid while the record keeps the rest.
    g::Feedbanks(k).Feeds(1).Name = "Corn silage, kernels processed, 35% DM";
    CopyFeedForm& window = Open(k);
    const Grid& grid = window.vsgCopyFeed;
    EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
    EXPECT_EQ(window.Caption(), "Forages");
    // The grid's tag carries the index of the record shown, as text, and has to agree with
    // PassFBIndx.
    EXPECT_EQ(grid.Tag(), std::to_string(k));
    EXPECT_EQ(window.PassFBIndx(), k);
    // One heading row and 200 rows under it, though the record has two feeds. Rows below the feeds
    // therefore exist and read as empty, which the insert, delete and drop tests rely on.
    EXPECT_EQ(grid.Rows(), 201);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    // The hidden column 0 holds each feed's row number as text. It is empty below the feeds and is
    // renumbered whenever feeds are added, removed or reordered.
    EXPECT_TRUE(grid.ColHidden(0));
    EXPECT_EQ(grid.TextMatrix(0, 1), "Feed");
    EXPECT_EQ(Column(grid, 0, 1, 3), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(Column(grid, 1, 1, 3),
              (std::vector<std::string>{"Corn silage, kernels processed", "Limestone", ""}));
    EXPECT_FALSE(window.FrameVisible);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);

    ASSERT_TRUE(g::Forms.Unload(window));
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
    EXPECT_NE(g::Forms.Find("ration"), nullptr) << "the ration window stayed underneath";
}

TEST_F(CopyFeedTest, FileOpenFeedbankReadsTheFileAndShowsItBesideTheFeedTables) {
    InstallCommandDispatcher();
    // The file dialog picks a copy of a feedbank file, which is then open for reading.
    const std::string file = folder + "Grains.fdb";
    // Called without options, copy_file throws if the target exists, so the folder must not hold a
    // Grains.fdb yet.
    std::filesystem::copy_file(std::string(FEEDS_DOCUMENT_FIXTURES) + "Grains.fdb", file);
    // Takes the place of the file dialog. It leaves DocStream open on the file, as the command
    // reads from there, and returns the name. The path is captured by value because the stored
    // function can be called after this scope's locals are gone. Kinds other than "fdb" get a
    // fixed name and no open stream.
    Operations().OpenOrNewDocument = [file](const std::string& kind, int16_t, double&, int16_t) {
        if (kind != "fdb") return std::string("Herd B");
        g::DocStream.OpenForReading(file);
        return file;
    };
    g::frmMain.ChildOnRight = "tab";
    // The file's ingredient mix is not updated from the library: its feeds keep the file's values.
    ui.AnswerMsgBox(ui::AnswerNo);
    // Both answers are lined up before DoCommand, since the questions come up while the command is
    // running.
    ui.AnswerMsgBox(ui::AnswerYes);
    // UBound is the last index in use, so a feedbank added by the command lands at before + 1.
    const int before = g::Feedbanks.UBound();
    DoCommand(cmdkey::kOpenFeedbank, -1);
    ASSERT_EQ(g::Feedbanks.UBound(), before + 1);
    CopyFeedForm* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PassFBIndx(), before + 1);
    EXPECT_EQ(window->Caption(), g::Feedbanks(before + 1).Name);
    EXPECT_GT(g::Feedbanks(before + 1).NumberFeeds, 0);
    // The expected text is worked out from the record that was read, with the 30-character cut
    // repeated here. substr counts bytes, so this agrees with the window as long as the start of
    // the first name is plain ASCII.
    EXPECT_EQ(window->vsgCopyFeed.TextMatrix(1, 1),
              TrimBlanks(g::Feedbanks(before + 1).Feeds(1).Name.substr(0, 30)));
    EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
    // The right pane was set to the feed tables before the command; opening a feedbank must leave
    // them there, in the "dict" view.
    EXPECT_EQ(g::Forms.Find<TablesForm>("tab")->PassViewKey(), "dict");
}

TEST_F(CopyFeedTest, FileOpenFeedbankOfAFileWithADryMatterOutOfRangeSaysWhichFeedAndOpensNothing) {
    InstallCommandDispatcher();
    // Grains.fdb with its corn silage's dry matter, part 3 of the row's second line, at 1004.25.
    std::ifstream fixture(std::string(FEEDS_DOCUMENT_FIXTURES) + "Grains.fdb", std::ios::binary);
    // The file is read in binary mode and written back the same way, so its line ends and tabs
    // stay byte for byte and the dry matter is the one difference from the fixture.
    std::string bytes{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
    const std::string row = "R-001 .045\t0\t100\t35\t";
    // If the fixture's row ever changes, the test stops here with a clear failure; replace would
    // throw on a position of npos.
    ASSERT_NE(bytes.find(row), std::string::npos);
    // The tabs on both sides belong to the match, so the whole field 35 is exchanged for 1004.25
    // and the fields around it keep their places.
    bytes.replace(bytes.find(row), row.size(), "R-001 .045\t0\t100\t1004.25\t");
    const std::string file = folder + "Grains.fdb";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the command opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
    Operations().OpenOrNewDocument = [file](const std::string& kind, int16_t, double&, int16_t) {
        if (kind != "fdb") return std::string("Herd B");
        g::DocStream.OpenForReading(file);
        return file;
    };
    g::frmMain.ChildOnRight = "tab";
    const int before = g::Feedbanks.UBound();
    ui.AnswerMsgBox(ui::AnswerOK);
    DoCommand(cmdkey::kOpenFeedbank, -1);
    // Comparing the whole list of boxes also proves that no second message or question followed
    // the refusal.
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"The feedbank file could not be read.\r\n\r\nThe dry matter 1004.25 "
                                       "of the feed \"Corn silage\" in the file is not a percentage from 0 "
                                       "to 100."});
    // A refused file must not leave a partly read record at the end of the list.
    EXPECT_EQ(g::Feedbanks.UBound(), before);
}

// ---------------------------------------------------------------------------------------------------
// Names

TEST_F(CopyFeedTest, ANameIsStoredWholeAsTypedAndShownCut) {
    const int16_t k = NumberedFeedbank(3);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    // Blanks around it are trimmed, as every window trims a name.
    const std::string longName = "Barley grain, steam rolled, fine, from the north field";
    ASSERT_TRUE(Type(grid, 2, 1, "  " + longName + " "));
    EXPECT_EQ(g::Feedbanks(k).Feeds(2).Name, longName);
    // The cut falls inside a word: "Barley grain, steam rolled, " takes 28 characters, which
    // leaves two for "fi".
    EXPECT_EQ(grid.TextMatrix(2, 1), "Barley grain, steam rolled, fi");
    // A rename has to mark both the record and the session as changed.
    EXPECT_EQ(g::Feedbanks(k).Changed, kYes);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);

    // Enter on the cut name as shown keeps the whole name.
    ASSERT_TRUE(Type(grid, 2, 1, grid.TextMatrix(2, 1)));
    // The text entered here equals the 30 characters on display. Storing it as typed would lose
    // "ne, from the north field" from the record.
    EXPECT_EQ(g::Feedbanks(k).Feeds(2).Name, longName);
}

// A long name is cut to its first 30 characters in a feedbank and 25 in a mix, not bytes: a letter
// of two or three bytes is never split, and no fewer letters show than elsewhere.
TEST_F(CopyFeedTest, LongNamesAreCutByCharactersNotBytes) {
    // Each row gives the record type, the full name and the text expected in the grid. In the
    // first, "Distillers grains, wet " is 23 characters, so "über 30" ends at character 30, which
    // is byte 31 because ü takes two; a cut by bytes would lose the 0. The literals are split
    // after some escapes because a hex escape swallows every hex digit after it: written together,
    // \xBC and the b and e of "ber" would be read as one number.
    const struct {
        const char* type;
        std::string name;
        std::string shown;
    } cases[] = {
        {"FB", "Distillers grains, wet \xC3\xBC" "ber 30 Tage", "Distillers grains, wet \xC3\xBC" "ber 30"},
        {"FB", "\xC3\x84pfel, R\xC3\xBC" "ben, Gr\xC3\xBCnmais, \xE2\x82\xAC-Preis f\xC3\xBCr 30 Tage",
         "\xC3\x84pfel, R\xC3\xBC" "ben, Gr\xC3\xBCnmais, \xE2\x82\xAC-Prei"},
        {"MX", "Distillers grains, wet \xC3\xBC" "ber 25", "Distillers grains, wet \xC3\xBC" "b"},
        // Cut by bytes, the 25th byte would be the first half of a letter.
        {"MX", "Gr\xC3\xBCnmais, \xC3\xA9t\xC3\xA9, f\xC3\xBCr K\xC3\xBCh" "e \xC3\xBC" "ber 25",
         "Gr\xC3\xBCnmais, \xC3\xA9t\xC3\xA9, f\xC3\xBCr K\xC3\xBCh" "e \xC3\xBC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One feed, so a mix's share is 100 and it closes without a question.
        const int16_t k = AddRecord(c.type, std::string("Cut ") + c.type, {{"Limestone", 1}});
        // Set directly on the record and before Open, so the name skips the checks made on typing
        // and is cut when the window fills its grid.
        g::Feedbanks(k).Feeds(1).Name = c.name;
        EXPECT_EQ(Open(k).vsgCopyFeed.TextMatrix(1, 1), c.shown);
    }
}

// Names no saved file can carry are refused with the window's name message, the feed as it was.
TEST_F(CopyFeedTest, NamesNoFileCanCarryAreRefusedAndOthersTrimmed) {
    const int16_t k = NumberedFeedbank(2);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    // Every case needs its own answer, because each refused name raises a message box.
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        SCOPED_TRACE(c.what);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(grid, 1, 1, c.name));
        // Ends the refused edit, so that the next case starts a new one on the same cell.
        grid.CancelEdit();
        // Expecting exactly one title on every pass works because TakeTitles also empties what has
        // been gathered so far.
        EXPECT_EQ(TakeTitles(), std::vector<std::string>{Title(kCopyFeedMsgBadName)});
        EXPECT_EQ(g::Feedbanks(k).Feeds(1).Name, "Feed 1");
    }
    // Neither opening the window nor a refused name may mark the record as changed.
    EXPECT_EQ(g::Feedbanks(k).Changed, kNo);
    ASSERT_TRUE(Type(grid, 1, 1, fixtures::kNameWithSpacesAround));
    EXPECT_EQ(g::Feedbanks(k).Feeds(1).Name, fixtures::kNameTrimmed);
}

TEST_F(CopyFeedTest, EditsOutsideTheFeedsAndBadNamesAreRefused) {
    const int16_t k = NumberedFeedbank(2);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    const std::string typed = "X";
    EXPECT_FALSE(grid.EditCell(0, 1, &typed)) << "the heading";
    // The record has two feeds, so row 3 is the first empty one. These two refusals come without a
    // message, which is why no answer is lined up for them.
    EXPECT_FALSE(grid.EditCell(3, 1, &typed)) << "below the feeds";
    // Blanks alone are trimmed to an empty name. A tab or a line break would upset the feedbank
    // file, where tabs separate the parts of a row.
    for (const char* bad : {"   ", "Two\tparts", "Two\r\nlines"}) {
        SCOPED_TRACE(bad);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(grid, 1, 1, bad));
        grid.CancelEdit();
        EXPECT_EQ(TakeTitles(), std::vector<std::string>{Title(kCopyFeedMsgBadName)});
        EXPECT_EQ(g::Feedbanks(k).Feeds(1).Name, "Feed 1");
    }
}

// ---------------------------------------------------------------------------------------------------
// Insert and Delete

struct InsertCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold no
    // blanks or punctuation.
    const char* name;
    int feeds;  // in the feedbank
    int row;    // the current row when Insert is pressed
    // The current row when that row holds a feed, otherwise the first row after the feeds: with 5
    // feeds, row 3 gives 3 and row 150 gives 6.
    int newAt;  // where the template feed lands
};

class CopyFeedInsert : public CopyFeedTest, public ::testing::WithParamInterface<InsertCase> {};

// Insert copies the first feed of feedbank 1 into the record and moves the feeds from that place
// down by one. Record and grid are then checked against each other, since the grid's row i has to
// stand for Feeds(i).
TEST_P(CopyFeedInsert, InsertAddsTheTemplateFeedAndRenumbers) {
    const InsertCase& c = GetParam();
    const int16_t k = c.feeds == 0 ? AddRecord("FB", "Empty", {}) : NumberedFeedbank(c.feeds);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    grid.Select(c.row, 1);
    Key(grid, KeyCodeInsert);
    const FeedBank& record = g::Feedbanks(k);
    ASSERT_EQ(record.NumberFeeds, c.feeds + 1);
    // Name and nutrient values are stored apart, in Feeds and Values, so one check for each shows
    // that both were copied to the same place.
    EXPECT_EQ(record.Feeds(c.newAt).Name, g::Feedbanks(1).Feeds(1).Name);
    EXPECT_EQ(record.Values(c.newAt).CP, g::Feedbanks(1).Values(1).CP);
    std::vector<int> expected;
    for (int i = 1; i <= c.feeds + 1; ++i) expected.push_back(i);
    // The record's own row numbers and the hidden column must both run from 1 to the new count
    // without gaps or repeats.
    EXPECT_EQ(RowIDs(record), expected);
    for (int i = 1; i <= c.feeds + 1; ++i) EXPECT_EQ(grid.TextMatrix(i, 0), std::to_string(i));
    // The current row follows the new feed, so in the FarBelow case it moves up from 150 to 6.
    EXPECT_EQ(grid.Row(), c.newAt);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(record.Changed, kYes) << "so the exit asks to save the feedbank";
}

// The cases cover an empty record, a current row far below the last feed, and one among the feeds,
// where existing feeds have to make room.
INSTANTIATE_TEST_SUITE_P(Cases, CopyFeedInsert,
                         ::testing::Values(InsertCase{"Empty", 0, 1, 1}, InsertCase{"FarBelow", 5, 150, 6},
                                           InsertCase{"Middle", 5, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyFeedTest, InsertIntoAFullRecordIsRefusedWithAMessage) {
    const int16_t k = NumberedFeedbank(kMaxFeeds);
    CopyFeedForm& window = Open(k);
    window.vsgCopyFeed.Select(10, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    Key(window.vsgCopyFeed, KeyCodeInsert);
    EXPECT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(g::Feedbanks(k).NumberFeeds, kMaxFeeds);
    // Feed 10 was the current row. Its name shows that the refusal came before any feed was moved
    // or overwritten.
    EXPECT_EQ(g::Feedbanks(k).Feeds(10).Name, "Feed 10");
}

TEST_F(CopyFeedTest, DeleteRemovesTheSelectedFeedsAndDoesNothingBelowThem) {
    const int16_t k = NumberedFeedbank(4);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    // Row 7 is below the four feeds, so Delete must leave the record alone and open no message
    // box.
    grid.Select(7, 1);
    Key(grid, KeyCodeDelete);
    EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 4);
    EXPECT_TRUE(ui.Log.empty());

    grid.Select(2, 1);
    // Select sets the current row and SetIsSelected marks the row as selected; the two are
    // separate states of the grid, and the test sets both before pressing Delete.
    grid.SetIsSelected(2, true);
    Key(grid, KeyCodeDelete);
    EXPECT_EQ(Names(g::Feedbanks(k)), (std::vector<std::string>{"Feed 1", "Feed 3", "Feed 4"}));
    // Row 4 is read as well, to see that the last feed's old row was emptied after the others
    // moved up.
    EXPECT_EQ(Column(grid, 1, 1, 4), (std::vector<std::string>{"Feed 1", "Feed 3", "Feed 4", ""}));
    EXPECT_EQ(Column(grid, 0, 1, 3), (std::vector<std::string>{"1", "2", "3"}));
}

// ---------------------------------------------------------------------------------------------------
// Sorting and drags

TEST_F(CopyFeedTest, SortingByAHeadingPutsTheRecordInTheNewOrder) {
    const int16_t k = AddRecord("FB", "Mine", {{"Soybean meal, 48% CP", 0}, {"Limestone", 0}, {"Corn grain, ground", 0}});
    CopyFeedForm& window = Open(k);
    window.vsgCopyFeed.UserSortByColumn(1);
    // Sorting the grid has to reorder the record too, or a later rename or delete would hit
    // another feed than the one on the row.
    EXPECT_EQ(Names(g::Feedbanks(k)),
              (std::vector<std::string>{"Corn grain, ground", "Limestone", "Soybean meal, 48% CP"}));
    // The numbers are given out afresh. Had they travelled with their feeds, they would now read
    // 3, 2, 1.
    EXPECT_EQ(RowIDs(g::Feedbanks(k)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Column(window.vsgCopyFeed, 0, 1, 3), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CopyFeedTest, RowsDraggedWithinTheWindowMoveAndADropOnTheirOwnRowChangesNothing) {
    const int16_t k = NumberedFeedbank(4);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    grid.Select(1, 1);
    grid.SetIsSelected(1, true);
    // A nonzero result means the drag was allowed to start. It also fills the drag buffer, which
    // the drops below depend on.
    ASSERT_NE(grid.OLEDrag(), 0);
    EXPECT_EQ(g::DragBuffer.substr(0, 1), "c");
    // Dropped where it started.
    grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectMove);
    EXPECT_EQ(Names(g::Feedbanks(k)), (std::vector<std::string>{"Feed 1", "Feed 2", "Feed 3", "Feed 4"}));

    // Dropped on row 3: the feed takes that place.
    grid.UserDragDrop(MouseLeft, 0, 0, 0, 3, 1, DropEffectMove);
    // No new drag was started for this drop, so the drop on the feed's own row must leave the
    // buffer usable. Taking Feed 1 out moves Feeds 2 and 3 up to rows 1 and 2, and Feed 1 then
    // lands on row 3.
    EXPECT_EQ(Names(g::Feedbanks(k)), (std::vector<std::string>{"Feed 2", "Feed 3", "Feed 1", "Feed 4"}));
    EXPECT_EQ(RowIDs(g::Feedbanks(k)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Column(grid, 1, 1, 4), Names(g::Feedbanks(k)));
}

TEST_F(CopyFeedTest, RowsDraggedToTheRationAreCopiedThere) {
    const int16_t k = AddRecord("FB", "Mine", {{"Whole cottonseed", 0}, {"Salt", 0}});
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    const int before = g::RationBank.NumberFeeds;
    grid.Select(2, 1);
    grid.SetIsSelected(2, true);
    ASSERT_NE(grid.OLEDrag(), 0);
    // The target is the first row after the ration's feeds, so the copy is added at the end, at
    // before + 1.
    RationGrid().UserDragDrop(MouseLeft, 0, 0, 0, before + 1, 1, DropEffectCopy);
    ASSERT_EQ(g::RationBank.NumberFeeds, before + 1);
    EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(before + 1).Name), "Salt");
    EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 2) << "copied, not moved";
}

// A record opened with short names (or none) widens its Feed column for a long name brought in
// later, rather than keep the width of the heading or of the names it opened with.
TEST_F(CopyFeedTest, TheFeedColumnWidensForALongerNameDroppedInLater) {
    const int16_t k = AddRecord("MX", "Short Names", {{"Salt", 1}});
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    // The width with "Salt" as the one name in the record, kept for comparison after the drop.
    const int narrow = grid.ColWidth(1);
    // Row 0 is the heading and here means "not found". The check after the loop stops the test if
    // the ration lacks the feed, before the heading could be dragged.
    int row = 0;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        if (g::RationBank.Feeds(i).Name == "Distillers dried grains with solubles") row = i;
    ASSERT_GT(row, 0);
    Grid& ration = RationGrid();
    ration.Select(row, 1);
    ration.SetIsSelected(row, true);
    ASSERT_NE(ration.OLEDrag(), 0);
    grid.UserDragDrop(MouseLeft, 0, 0, 0, 2, 1, DropEffectCopy);
    ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 2);
    // The margin of 1000 makes sure the column grew for the long name and not just by a small
    // adjustment.
    EXPECT_GT(grid.ColWidth(1), narrow + 1000) << "the Feed column kept its width for \"Salt\"";
    // A wider column is of no use if the grid's own width stays behind, so the placement has to be
    // worked out again after the drop.
    EXPECT_GE(window.Placed.Grid.Width, grid.ColWidth(0) + grid.ColWidth(1)) << "the window shows the column whole";
}

TEST_F(CopyFeedTest, ShiftClickOnASelectedRowUnselectsItWithoutADrag) {
    const int16_t k = NumberedFeedbank(3);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    grid.SetIsSelected(2, true);
    // Selection and its colours are kept apart in the grid, so both are set up here and both must
    // be gone after the click.
    grid.PaintCells(2, 1, 2, 1, CellRole::Selected);
    grid.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 2, 1);
    EXPECT_FALSE(grid.IsSelected(2));
    EXPECT_FALSE(grid.IsCellPainted(2, 1));
    // No allowed effects means that the click did not prepare a drag, as a press on a selected row
    // otherwise could.
    EXPECT_EQ(grid.DragAllowedEffects(), 0);
    // On an empty cell nothing happens.
    grid.UserMouseDown(MouseLeft, ShiftMask, 0, 0, 9, 1);
    EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 3);
}

TEST_F(CopyFeedTest, IngredientMixRowsAreShadedOnlyWhileMixesAreShownAndNotWhenSelected) {
    const int16_t k = NumberedFeedbank(3);
    g::Feedbanks(k).Feeds(2).IsIngredientMix = kYes;
    g::Feedbanks(k).Feeds(3).IsIngredientMix = kYes;
    // Switched off before opening, so that row 2 first shows the same background as the ordinary
    // feed in row 1.
    g::Prefs.SetShowMixes(kNo);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    EXPECT_EQ(grid.CellBackColor(2, 1), grid.CellBackColor(1, 1));
    g::Prefs.SetShowMixes(kYes);
    // Row 3 is an ingredient mix too, but painted as selected before the command. Shading must
    // pass over it, or the user would no longer see what is selected.
    grid.PaintCells(3, 1, 3, 1, CellRole::Selected);
    window.PassCmd("showmixes");
    EXPECT_EQ(grid.CellBackColor(2, 1), SysInactiveTitleBar);
    EXPECT_EQ(grid.CellForeColor(2, 1), SysInactiveCaptionText);
    EXPECT_TRUE(grid.IsCellPainted(3, 1)) << "a selected row keeps its selection colours";
    EXPECT_NE(grid.CellBackColor(1, 1), SysInactiveTitleBar);
}

// Opened while another window is the active one (as from the File menu over the ration), the
// window shades its own ingredient-mix rows at once.
TEST_F(CopyFeedTest, IngredientMixRowsAreShadedAsSoonAsTheRecordOpens) {
    const int16_t k = NumberedFeedbank(3);
    g::Feedbanks(k).Feeds(2).IsIngredientMix = kYes;
    g::Prefs.SetShowMixes(kYes);
    // The test proves nothing unless the ration is the active window at this point, hence the
    // ASSERT.
    ASSERT_EQ(g::Forms.ActiveChildKey(), winkey::kRation);
    CopyFeedForm& window = Open(k);
    Grid& grid = window.vsgCopyFeed;
    EXPECT_EQ(grid.CellBackColor(2, 1), SysInactiveTitleBar);
    EXPECT_EQ(grid.CellForeColor(2, 1), SysInactiveCaptionText);
    EXPECT_NE(grid.CellBackColor(3, 1), SysInactiveTitleBar);
}

TEST_F(CopyFeedTest, TheRightButtonOnAFeedShowsTheGridMenuButNotOnTheHeading) {
    inputtest::RecordingMainView mainView;
    g::frmMain.View = &mainView;
    const int16_t k = NumberedFeedbank(3);
    CopyFeedForm& window = Open(k);
    // The grid's offset differs from zero in both directions, so a menu placed without adding it
    // would fail the position checks.
    window.Around.GridLeft = 100;
    window.Around.GridTop = 700;
    Grid& grid = window.vsgCopyFeed;
    grid.UserMouseDown(MouseRight, 0, 0, 0, 0, 1);
    EXPECT_TRUE(mainView.Shown.empty()) << "the heading has no menu";
    grid.UserMouseDown(MouseRight, 0, 300.4f, 250.6f, 2, 1);
    ASSERT_EQ(mainView.Shown.size(), 1u);
    EXPECT_EQ(mainView.Shown[0].Name, "mnuGridPopUp");
    // The grid's offset is added to the mouse position and the sum is rounded: 100 + 300.4 gives
    // 400, and 700 + 250.6 = 950.6 gives 951, where cutting off the fraction would give 950.
    EXPECT_EQ(mainView.Shown[0].X, 400);
    EXPECT_EQ(mainView.Shown[0].Y, 951);
    g::frmMain.View = nullptr;

    // While the window is active cut, copy and delete are on, undo and redo off.
    for (const char* key : {"undo", "redo"}) g::frmMain.Menus.Button(key)->Enabled = true;
    // Undo and redo were switched on by hand so that their being off afterwards is the window's
    // doing. Activating nothing first makes the next call a real change of the active window.
    g::Forms.Activate(nullptr);
    g::Forms.Activate(&window);
    window.Activated();
    for (const char* key : {"cut", "copy", "delete"}) EXPECT_TRUE(g::frmMain.Menus.Button(key)->Enabled) << key;
    for (const char* key : {"undo", "redo"}) EXPECT_FALSE(g::frmMain.Menus.Button(key)->Enabled) << key;
}

// ---------------------------------------------------------------------------------------------------
// The record shown, and closing

TEST_F(CopyFeedTest, OpeningAMixWhileAFeedbankIsShownRetargetsTheWindow) {
    const int16_t bank = NumberedFeedbank(2);
    const int16_t mix = AddRecord("MX", "Dry Cow Mix", {{"Grass hay, mid-maturity", 6}, {"Limestone", 2}});
    CopyFeedForm& window = Open(bank);
    // The same window takes over the other record: its columns, frame, tag and caption all have to
    // change from those of a feedbank to those of a mix.
    window.SetPassFBIndx(mix);
    EXPECT_EQ(&window, Shown());
    // A mix has a third column, headed by the second of the window's two labels, next to the row
    // number and the feed name.
    EXPECT_EQ(window.vsgCopyFeed.Cols(), 3);
    EXPECT_TRUE(window.FrameVisible);
    EXPECT_EQ(window.vsgCopyFeed.Tag(), std::to_string(mix));
    EXPECT_EQ(window.Caption(), "Dry Cow Mix");
    EXPECT_EQ(window.vsgCopyFeed.TextMatrix(0, 2), DictionaryLabels(7)(1).GrdLbl);
}

TEST_F(CopyFeedTest, ClosingAFeedbankAlwaysStoresIt) {
    // An empty feedbank is stored as well, with no names. The one with feeds is renamed first, so
    // that the stored copy is known to hold the latest edit.
    for (int feeds : {0, 2}) {
        SCOPED_TRACE(feeds);
        const int16_t k = feeds == 0 ? AddRecord("FB", "Empty", {}) : NumberedFeedbank(feeds);
        CopyFeedForm& window = Open(k);
        if (feeds > 0) {
            ASSERT_TRUE(Type(window.vsgCopyFeed, 1, 1, "Renamed"));
        }
        ASSERT_TRUE(g::Forms.Unload(window, CloseReason::CloseBox));
        EXPECT_EQ(Shown(), nullptr);
        // The stored copy is looked up by the record's ID, which can still be read because closing
        // the window leaves the record in the list.
        const std::vector<std::string> stored = StoredNames(g::Feedbanks(k).ID);
        EXPECT_EQ(stored.size(), size_t(feeds));
        if (feeds > 0) {
            EXPECT_EQ(stored.front(), "Renamed");
        }
    }
    EXPECT_TRUE(ui.Log.empty()) << "a feedbank closes without a question";
}

TEST_F(CopyFeedTest, TheWindowFollowsItsRecordWhenAnEarlierOneIsRemovedAndClosesWhenItsOwnIs) {
    const int16_t first = NumberedFeedbank(1);
    const int16_t shown = AddRecord("FB", "Shown", {{"Limestone", 0}});
    CopyFeedForm& window = Open(shown);
    RemoveFeedbank(first);
    ASSERT_EQ(Shown(), &window);
    // Removing the earlier record moves the later ones down by one. If the window kept its old
    // index, it would point past the end of the list.
    EXPECT_EQ(window.PassFBIndx(), shown - 1);
    window.PassCmd("refresh");
    EXPECT_EQ(window.Caption(), "Shown");
    // A refresh after its own record went closes it.
    g::Feedbanks.ReDimPreserve(shown - 2);
    // The window's record was the last one, at shown - 1, and shrinking the list to shown - 2
    // dropped it. The refresh must notice that its index is out of range before reading the
    // record.
    window.PassCmd("refresh");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
}

TEST_F(CopyFeedTest, TheFeedWindowFollowsTheCurrentRow) {
    const int16_t k = NumberedFeedbank(3);
    // Loaded under the real window's key, so calls meant for the feed window are recorded here as
    // texts.
    auto& feed = g::Forms.Load<rationtest::RecordingFeedWindow>("feed");
    g::frmMain.ChildOnRight = "feed";
    CopyFeedForm& window = Open(k);
    // Calls made while the window opened are dropped, which leaves those caused by the change of
    // row.
    feed.Calls.clear();
    window.vsgCopyFeed.Select(3, 1);
    // The feedbank is passed before the feed, since a feed's number has a meaning only within its
    // feedbank.
    EXPECT_EQ(feed.Calls, (std::vector<std::string>{"fb " + std::to_string(k), "feed 3"}));
    EXPECT_EQ(window.FeedRowShown, 3);
    // The column changes but the row does not, so the feed window must not be asked to show the
    // same feed again.
    window.vsgCopyFeed.Select(3, 0);
    EXPECT_EQ(feed.Calls.size(), 2u) << "the same row is not passed again";
}

// ---------------------------------------------------------------------------------------------------
// The tables window's third button

TEST_F(CopyFeedTest, TheFeedTablesThirdButtonOpensTheShownSetsFeeds) {
    const int16_t bank = NumberedFeedbank(2);
    const int16_t mix = AddRecord("MX", "Heifer Mix", {{"Limestone", 1}});
    auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
    tables.SetPassTabKey("protein");
    tables.SetPassViewKey("dict");
    g::Forms.Show(tables);
    EXPECT_FALSE(tables.cmdTab[2].Visible) << "on the ration";

    // Finds the position of a feed set in the combo box, as ComboClick takes a position and not
    // the set's index. A set that is not listed gives -1.
    auto itemOf = [&tables](int16_t set) {
        for (size_t i = 0; i < tables.ComboFeedSets.size(); ++i)
            if (tables.ComboFeedSets[i] == set) return static_cast<int>(i);
        return -1;
    };
    const FormTexts texts = DictionaryForm(9);
    // The third button's caption depends on the type of set shown: one text of form 9 for a mix
    // and another for a feedbank.
    tables.ComboClick(itemOf(mix));
    EXPECT_TRUE(tables.cmdTab[2].Visible);
    EXPECT_EQ(tables.cmdTab[2].Caption, texts.Fra2);
    tables.ComboClick(itemOf(bank));
    ASSERT_TRUE(tables.cmdTab[2].Visible);
    EXPECT_EQ(tables.cmdTab[2].Caption, texts.Fra0);
    // A library feedbank has no third button.
    tables.ComboClick(itemOf(2));
    EXPECT_FALSE(tables.cmdTab[2].Visible);
    // Goes back to the user's feedbank, because the library one just chosen has hidden the button
    // that is pressed next.
    tables.ComboClick(itemOf(bank));

    // The buttons are counted from 0, so 2 is the third. It has to open the set chosen in the
    // combo box, in the left pane, with the tables still on the right.
    tables.ButtonClick(2);
    CopyFeedForm* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PassFBIndx(), bank);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab") << "the feed tables stay";
    EXPECT_EQ(window->Caption(), "Numbered");
}

}  // namespace
}  // namespace feedstest
