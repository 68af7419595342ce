// A value left in a cell editor belongs to the row it was typed in: whatever the user does on
// another grid (a press on its heading or a cell, a double click, a key, a drop, an editor opened
// there) takes it first, before that grid's handler can move the rows under the editor; a value
// the check refuses stops the action there, its editor open with the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "platform/numbers.h"

namespace {

// Two windows' grids. `ration` lists feeds with their amounts and keeps what is typed in `store`,
// under the name its row shows when the edit is taken, as a window stores into the feed its row
// shows; its check refuses what is no number. `tables` is another window's grid: whatever it does
// for the user notes "acted" and draws the ration again sorted by name, as a window that sorts the
// ration makes the ration window follow.
class OpenEditors : public ::testing::Test {
protected:
    void SetUp() override {
        ration.SetRows(4);
        ration.SetCols(3);
        ration.SetFixedRows(1);
        ration.SetEditable(EditableKbdMouse);
        Draw({"Corn silage", "Alfalfa haylage", "Calcium salts"});
        ration.ValidateEdit = [this](int, int, bool& cancel) {
            cancel = !IsNumeric(ration.EditText());
            if (cancel) log.push_back("refused " + ration.EditText());
        };
        ration.AfterEdit = [this](int row, int col) {
            const std::string& feed = ration.TextMatrix(row, 1);
            store[feed] = ration.TextMatrix(row, col);
            log.push_back("stored " + feed);
        };

        tables.SetRows(3);
        tables.SetCols(3);
        tables.SetFixedRows(1);
        tables.SetEditable(EditableKbdMouse);
        tables.SetSortOnHeaderClick(true);
        tables.SetOLEDropMode(DropManual);
        tables.SetTextMatrix(0, 1, "Feed");
        tables.SetTextMatrix(1, 1, "Corn silage");
        tables.SetTextMatrix(2, 1, "Alfalfa haylage");
        tables.SetCellChecked(1, 2, 1, 2, CheckUnchecked);
        tables.Select(1, 1);
        const auto acted = [this] {
            log.push_back("acted");
            Draw({"Alfalfa haylage", "Calcium salts", "Corn silage"});
        };
        tables.AfterSort = [acted](int, int) { acted(); };
        tables.MouseDown = [acted](int, int, float, float) { acted(); };
        tables.DblClick = acted;
        tables.KeyDown = [acted](int&, int) { acted(); };
        tables.OLEDragDrop = [acted](int&, int, int, float, float) { acted(); };
        tables.StartEdit = [acted](int, int, bool&) { acted(); };
        tables.CheckToggled = [acted](int, int, int) { acted(); };
    }

    // The ration's rows, and the amount each feed has in the store.
    void Draw(const std::vector<std::string>& feeds) {
        for (size_t i = 0; i < feeds.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            ration.SetTextMatrix(row, 1, feeds[i]);
            ration.SetTextMatrix(row, 2, store[feeds[i]]);
        }
    }
    // The user types over the alfalfa's amount (row 2) and presses no Enter.
    void TypeOverTheAlfalfa(const std::string& text) {
        ASSERT_TRUE(ration.EditCell(2, 2, &text));
        ASSERT_EQ(ration.EditText(), text);
        log.clear();
    }

    Grid ration, tables;
    std::map<std::string, std::string> store{
        {"Corn silage", "20"}, {"Alfalfa haylage", "10"}, {"Calcium salts", "0.3"}};
    std::vector<std::string> log;
};

struct Press {
    const char* name;
    std::function<void(Grid& other)> act;
};

void PrintTo(const Press& press, std::ostream* os) {
    *os << press.name;
}

const Press kPresses[] = {
    {"PressOnTheHeading", [](Grid& t) { t.UserMouseDown(MouseLeft, 0, 10, 10, 0, 1); }},
    {"SortByTheHeading", [](Grid& t) { t.UserSortByColumn(1); }},
    {"PressOnACell", [](Grid& t) { t.UserMouseDown(MouseLeft, 0, 10, 10, 2, 1); }},
    {"RightPressForTheMenu", [](Grid& t) { t.UserMouseDown(MouseRight, 0, 10, 10, 2, 1); }},
    {"DoubleClick", [](Grid& t) { t.UserDoubleClick(2, 1); }},
    {"KeyDown", [](Grid& t) { t.UserKeyDown(KeyCodeDelete, 0); }},
    {"Typing", [](Grid& t) { t.UserKeyPress("5"); }},
    {"Drop", [](Grid& t) { t.UserDragDrop(MouseLeft, 0, 10, 10, 2, 1, DropEffectCopy); }},
    {"EditorOpenedThere", [](Grid& t) { t.EditCell(2, 1); }},
    {"CheckBoxTicked", [](Grid& t) { t.ToggleCheck(1, 2); }},
};

class AnActionOnAnotherGrid : public OpenEditors, public ::testing::WithParamInterface<Press> {};

// The value goes to the alfalfa, before the other grid acts and draws the ration again; the
// calcium salts, which the alfalfa's row shows afterwards, keep theirs.
TEST_P(AnActionOnAnotherGrid, TakesTheOpenEditorIntoItsOwnRowFirst) {
    TypeOverTheAlfalfa("33.25");
    GetParam().act(tables);
    EXPECT_FALSE(ration.IsEditing());
    EXPECT_EQ(store["Alfalfa haylage"], "33.25");
    EXPECT_EQ(store["Calcium salts"], "0.3");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "stored Alfalfa haylage") << "the other grid acted first";
    EXPECT_NE(std::find(log.begin(), log.end(), "acted"), log.end()) << "the action did not go on";
}

// Refused, the value stops the action: said once, the editor open with its text, nothing done.
TEST_P(AnActionOnAnotherGrid, IsStoppedByAValueTheCheckRefuses) {
    TypeOverTheAlfalfa("33,2x");
    GetParam().act(tables);
    EXPECT_EQ(log, std::vector<std::string>{"refused 33,2x"});
    ASSERT_TRUE(ration.IsEditing());
    EXPECT_EQ(ration.EditRow(), 2);
    EXPECT_EQ(ration.EditText(), "33,2x");
    EXPECT_EQ(ration.TextMatrix(2, 1), "Alfalfa haylage");
    EXPECT_FALSE(tables.IsEditing()) << "a second editor opened";
    EXPECT_EQ(store["Alfalfa haylage"], "10");
}

INSTANTIATE_TEST_SUITE_P(Cases, AnActionOnAnotherGrid, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// A press on the editor's own grid elsewhere takes it before the grid's handlers see the press
// (one may start a drag that moves the rows, or open a menu).
TEST_F(OpenEditors, APressElsewhereInItsOwnGridTakesItBeforeThePressIsHandled) {
    ration.BeforeMouseDown = [this](int, int, float, float, bool& cancel) {
        log.push_back("press seen");
        cancel = true;  // held for a drag
    };
    TypeOverTheAlfalfa("33.25");
    ration.UserMouseDown(MouseLeft, 0, 10, 10, 3, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"stored Alfalfa haylage", "press seen"}));
    EXPECT_FALSE(ration.IsEditing());
}

// The program's own take of every editor: an editor that a store opens (a list that opens at its
// cell) is taken too, and a grid that goes while another's edit is stored (its window closed) is
// passed over.
TEST_F(OpenEditors, TheTakeOfEveryEditorGoesOnOverWhatItsStoresOpenAndClose) {
    auto first = std::make_unique<Grid>();
    auto second = std::make_unique<Grid>();
    for (Grid* grid : {first.get(), second.get()}) {
        grid->SetRows(2);
        grid->SetCols(2);
        grid->SetEditable(EditableKbdMouse);
    }
    std::vector<std::string> kept;
    first->AfterEdit = [&](int row, int col) {
        kept.push_back("first " + first->TextMatrix(row, col));
        const std::string typed = "7";
        EXPECT_TRUE(second->EditCell(1, 1, &typed));
    };
    second->AfterEdit = [&](int row, int col) {
        kept.push_back("second " + second->TextMatrix(row, col));
        first.reset();
    };
    const std::string typed = "12";
    ASSERT_TRUE(first->EditCell(1, 1, &typed));
    // Never two editors at once: the ration's opens once both are taken.
    TypeOverTheAlfalfa("33.25");
    EXPECT_EQ(kept, (std::vector<std::string>{"first 12", "second 7"}));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second->IsEditing());
    ASSERT_TRUE(ration.IsEditing());
    EXPECT_TRUE(Grid::TakeOpenEdits());
    EXPECT_FALSE(ration.IsEditing());
    EXPECT_EQ(store["Alfalfa haylage"], "33.25");
    EXPECT_TRUE(Grid::TakeOpenEdits()) << "nothing open";
}

// Drawn again under its editor, the ration's row of the alfalfa is elsewhere: the editor goes there
// with its text and is taken there; with the alfalfa gone, it closes and its text goes.
TEST_F(OpenEditors, AnEditorMovedWithItsRowIsTakenThereAndOneWhoseRowWentCloses) {
    TypeOverTheAlfalfa("33.25");
    Draw({"Alfalfa haylage", "Calcium salts", "Corn silage"});
    ration.MoveEdit(1);
    ASSERT_TRUE(ration.IsEditing());
    EXPECT_EQ(ration.EditRow(), 1);
    EXPECT_EQ(ration.EditCol(), 2);
    EXPECT_EQ(ration.EditText(), "33.25");
    ASSERT_TRUE(ration.CommitEdit());
    EXPECT_EQ(store["Alfalfa haylage"], "33.25");
    EXPECT_EQ(store["Calcium salts"], "0.3");

    TypeOverTheAlfalfa("44");
    ration.MoveEdit(-1);
    EXPECT_FALSE(ration.IsEditing());
    EXPECT_TRUE(log.empty()) << "the text of a row that went was stored";
    EXPECT_TRUE(Grid::TakeOpenEdits());
    EXPECT_EQ(store["Alfalfa haylage"], "33.25");
}

}  // namespace
