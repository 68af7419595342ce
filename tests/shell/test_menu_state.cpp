/*
 * Checks how the main window's menus, toolbar buttons and the units and basis boxes follow the
 * state of the session. The tests write to the globals (session switches, ration feeds, feedbanks,
 * drag buffer), call one of the free update functions, then read the enabled flags, captions and
 * check marks back from the menus on g::frmMain. Nothing updates by itself in between: a global
 * changed after the call shows up in the menus once the next update function runs. The globals are
 * shared by the tests, so the fixture resets them before and after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "documents/session_file.h"
#include "platform/grid_kit.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"

namespace {

class MenuState : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }

    static MainMenus& Menus() { return g::frmMain.Menus; }

    // Gives the keys in toolbar order, leaving out separators and buttons that merely hold a box.
    // Callers compare whole vectors, so a reordered toolbar fails them just as a wrongly enabled
    // button does.
    static std::vector<std::string> EnabledButtons() {
        std::vector<std::string> keys;
        for (const ToolbarButton& b : Menus().Buttons)
            if (!b.IsSeparator() && !b.HoldsBox() && b.Enabled) keys.push_back(b.Key);
        return keys;
    }

    // Joins caption and tag as "Forages@2", so one comparison covers the text, the order and the
    // feedbank that an item points to. An emptied list still has its item 0 and so does not come
    // back as an empty vector; such lists are checked by size and caption instead.
    static std::vector<std::string> Captions(const std::string& list) {
        std::vector<std::string> captions;
        for (const MenuItem* item : Menus().Array(list)) captions.push_back(item->Caption + "@" + item->Tag);
        return captions;
    }

    // Appends to g::Feedbanks, so the order of the calls fixes the 1-based position that later
    // appears as the tag of a save menu item. The custom argument takes kYes or kNo.
    static void AddBank(const char* type, const char* name, int16_t custom) {
        FeedBank bank;
        bank.FBType = type;
        bank.Name = name;
        bank.Custom = custom;
        g::Feedbanks.Add(bank);
    }
};

TEST_F(MenuState, WithoutASessionOnlyOpenNewAndHelpCanBeUsed) {
    // From the open-session state, as when a session closes.
    g::RationBank.ResizeFeeds(1);
    // Turns the menus on first, so that the expectations below prove ResetFileMenus switches them
    // off rather than that they started off.
    UpdateUnitControls("opensession");
    ResetFileMenus();
    EXPECT_EQ(EnabledButtons(), (std::vector<std::string>{"open", "new", "help"}));
    struct Item {
        const char* name;
        // -1 goes with a menu that is not part of an indexed array; 0 and up pick an element of
        // one.
        int index;
        bool enabled;
    };
    const Item items[] = {
        {"mnuNew", 0, true},          {"mnuNew", 1, false},       {"mnuNew", 2, false},
        {"mnuNewBtn", 0, true},       {"mnuNewBtn", 1, false},    {"mnuNewBtn", 2, false},
        {"mnuOpen", 0, true},         {"mnuOpen", 1, true},       {"mnuOpen", 2, true},
        {"mnuFileRemove", -1, false}, {"mnuFileSave", -1, false}, {"mnuFileSaveAs", -1, false},
        {"mnuFileEdit", -1, false},   {"mnuImport", -1, false},   {"mnuExport", -1, false},
        {"mnuPref", -1, false},       {"mnuPrint", -1, false},    {"mnuPrintPreview", -1, false},
        {"mnuView", -1, false},       {"mnuAction", -1, false},   {"mnuPageSetup", -1, true},
        {"mnuExit", -1, true},        {"mnuHelpHdr", -1, true},   {"mnuFileArray", 0, true},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(std::string(item.name) + "(" + std::to_string(item.index) + ")");
        EXPECT_EQ(Menus().Item(item.name, item.index).Enabled, item.enabled);
    }
}

TEST_F(MenuState, AnOpenSessionSetsTheBoxesFromItsSwitchesAndTheMenusOn) {
    struct Case {
        int16_t metric, mjoule, asFed;
        int units, basis;
    };
    // The units index is 0 when Metric is kNo, otherwise 1, or 2 with MJoule as well. The basis
    // index is 0 for AsFed and 1 without it. Metric and MJoule both kYes with AsFed kNo thus give
    // 2 and 1.
    const Case cases[] = {
        {kNo, kNo, kYes, 0, 0},
        {kNo, kYes, kNo, 0, 1},  // imperial whatever the energy unit
        {kYes, kNo, kYes, 1, 0},
        {kYes, kYes, kNo, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + std::to_string(c.basis));
        // Puts the menus back to the closed-session state, so a case does not start from what the
        // one before it left.
        ResetFileMenus();
        g::CurrentSession.Metric = c.metric;
        g::CurrentSession.MJoule = c.mjoule;
        g::CurrentSession.AsFed = c.asFed;
        UpdateUnitControls("newsession");
        EXPECT_EQ(Menus().Units.ListIndex, c.units);
        EXPECT_EQ(Menus().Basis.ListIndex, c.basis);
        EXPECT_TRUE(Menus().Units.Enabled);
        EXPECT_TRUE(Menus().Basis.Enabled);
    }
    // A new session: an empty ration and no ingredient mixes.
    for (const char* off : {"undo", "redo", "paste", "feed", "unmix"}) {
        SCOPED_TRACE(off);
        EXPECT_FALSE(Menus().Button(off)->Enabled);
    }
    for (const char* on : {"save", "preview", "cut", "copy", "delete", "reports", "znrptopt", "makemix"}) {
        SCOPED_TRACE(on);
        EXPECT_TRUE(Menus().Button(on)->Enabled);
    }
    // The mnuEdit indexes run undo, redo, cut, copy, paste, delete from 0 to 5, so 0, 4 and 5 here
    // must agree with the undo, paste and delete buttons checked above.
    EXPECT_FALSE(Menus().Item("mnuEdit", 0).Enabled);
    EXPECT_FALSE(Menus().Item("mnuEdit", 4).Enabled);
    EXPECT_TRUE(Menus().Item("mnuEdit", 5).Enabled);
    EXPECT_FALSE(Menus().Item("mnuActionMix", 1).Enabled);
    EXPECT_TRUE(Menus().Item("mnuSaveAs", 0).Enabled);
    EXPECT_FALSE(Menus().Item("mnuSaveAs", 1).Enabled);
    EXPECT_TRUE(Menus().Item("mnuView").Enabled);
    EXPECT_TRUE(Menus().Item("mnuNewBtn", 2).Enabled);

    // With feeds, ingredient mixes and a custom feedbank.
    g::RationBank.ResizeFeeds(3);
    g::IngMixBanks.Add(FeedBank());
    AddBank("FB", "Forages", kYes);
    // The banks were added without a call to RebuildSaveMenus, so this call has to bring the save
    // menus up to date as well. One custom "FB" bank turns on item 1, and with no custom "MX" bank
    // item 2 stays off.
    UpdateUnitControls("opensession");
    EXPECT_TRUE(Menus().Button("feed")->Enabled);
    EXPECT_TRUE(Menus().Button("unmix")->Enabled);
    EXPECT_TRUE(Menus().Item("mnuActionMix", 1).Enabled);
    EXPECT_TRUE(Menus().Item("mnuSaveAs", 1).Enabled);
    EXPECT_FALSE(Menus().Item("mnuSaveAs", 2).Enabled);
}

// File, Save and its Ctrl+S are on exactly while the open session has a file to be saved into.
TEST_F(MenuState, FileSaveIsOnExactlyWhileTheSessionHasAFile) {
    // The reference is taken once and read after several updates, so it relies on those updates
    // changing the item in place. Replacing the item object would leave the reference dangling.
    const MenuItem& save = Menus().Item("mnuSave", 0);
    EXPECT_EQ(save.Shortcut, "Ctrl+S");
    EXPECT_EQ(&save, Menus().Item("mnuFileSave").Items[0].get());
    struct Case {
        const char* what;
        const char* file;
        bool on;
    };
    const Case cases[] = {
        {"a new session", "", false},
        {"a session opened from a file", "/home/user/Herd.SSN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFileMenus();
        g::SessionFile = c.file;
        // The kind is "opensession" for both cases, the new session included: what decides File,
        // Save is whether g::SessionFile is empty.
        UpdateUnitControls("opensession");
        EXPECT_EQ(Menus().Item("mnuFileSave").Enabled, c.on);
        EXPECT_EQ(save.Enabled, c.on);
        EXPECT_TRUE(Menus().Item("mnuFileSaveAs").Enabled);
    }
    // Once saved as a file, and off again when the session closes.
    g::SessionFile.clear();
    UpdateUnitControls("newsession");
    g::SessionFile = "/home/user/Pen 2.ssn";
    // Picks up the new path without a full UpdateUnitControls call, as is needed when a session
    // already open gets its first file.
    UpdateSessionSaveMenu();
    EXPECT_TRUE(Menus().Item("mnuFileSave").Enabled);
    // g::SessionFile still holds a path at this point, so closing must turn the item off
    // regardless of it.
    ResetFileMenus();
    EXPECT_FALSE(Menus().Item("mnuFileSave").Enabled);
    EXPECT_FALSE(save.Enabled);
}

TEST_F(MenuState, TheSaveMenusListTheCustomFeedbanksAndMixesAndNeverLoseTheirFirstItem) {
    AddBank("FB", "Library", kNo);
    AddBank("FB", "Forages", kYes);
    AddBank("MX", "Heifer Mix", kYes);
    AddBank("FB", "Minerals", kYes);
    AddBank("MX", "Library Mix", kNo);
    // The kind "mix" refreshes the feedbank lists too, just as "fdb" below also empties the mix
    // lists. Tags are positions among all five banks, not among the listed ones: Forages is
    // second, Heifer Mix third and Minerals fourth, while the two non-custom banks are skipped but
    // still counted.
    RebuildSaveMenus("mix");
    EXPECT_EQ(Captions("mnuSaveFB"), (std::vector<std::string>{"Forages@2", "Minerals@4"}));
    EXPECT_EQ(Captions("mnuSaveBtnFB"), Captions("mnuSaveFB"));
    EXPECT_EQ(Captions("mnuSaveMix"), (std::vector<std::string>{"Heifer Mix@3"}));
    EXPECT_EQ(Captions("mnuSaveBtnMix"), Captions("mnuSaveMix"));
    for (const char* name : {"mnuSaveAs", "mnuRemove", "mnuSaveBtn"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Menus().Item(name, 1).Enabled);
        EXPECT_TRUE(Menus().Item(name, 2).Enabled);
    }

    // A session kind rebuilds nothing, whatever changed.
    g::Feedbanks.Clear();
    // The bank collection is empty now, yet the old captions must remain, which shows that "ssn"
    // leaves the lists alone.
    RebuildSaveMenus("ssn");
    EXPECT_EQ(Captions("mnuSaveFB"), (std::vector<std::string>{"Forages@2", "Minerals@4"}));

    // The mix gone, one feedbank left: the lists shrink, item 0 stays with an empty caption.
    AddBank("FB", "Minerals", kYes);
    // Minerals was the fourth bank and is now the first, so its tag must change from 4 to 1. A
    // stale tag would point past the end of the collection.
    RebuildSaveMenus("fdb");
    EXPECT_EQ(Captions("mnuSaveFB"), (std::vector<std::string>{"Minerals@1"}));
    EXPECT_EQ(Captions("mnuSaveBtnFB"), Captions("mnuSaveFB"));
    // ASSERT rather than EXPECT, because the lines below read item 0 and make no sense if the list
    // has lost it.
    ASSERT_EQ(Menus().Array("mnuSaveMix").size(), 1u);
    ASSERT_EQ(Menus().Array("mnuSaveBtnMix").size(), 1u);
    EXPECT_EQ(Menus().Item("mnuSaveMix", 0).Caption, "");
    EXPECT_EQ(Menus().Item("mnuSaveBtnMix", 0).Caption, "");
    for (const char* name : {"mnuSaveAs", "mnuRemove", "mnuSaveBtn"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Menus().Item(name, 1).Enabled);
        EXPECT_FALSE(Menus().Item(name, 2).Enabled);
    }
    // The list grows again after shrinking.
    AddBank("FB", "Protein", kYes);
    RebuildSaveMenus("fdb");
    EXPECT_EQ(Captions("mnuSaveBtnFB"), (std::vector<std::string>{"Minerals@1", "Protein@2"}));
}

TEST_F(MenuState, SetEditButtonsTurnsEachCommandOffOnOrLeavesItAsItIs) {
    // The order matters three times: it matches the fields of EditCommands, the mnuEdit indexes
    // and the columns of the expected results.
    const std::vector<std::string> keys = {"undo", "redo", "cut", "copy", "paste", "delete"};
    constexpr EditCommand Off = EditCommand::Off, On = EditCommand::On, AsItIs = EditCommand::AsItIs;
    // The lambdas below capture this by reference, so it must outlive the loop that runs them.
    const EditCommands asItIs{AsItIs, AsItIs, AsItIs, AsItIs, AsItIs, AsItIs};
    struct Case {
        const char* what;
        bool startEnabled;
        std::string dragBuffer;
        std::function<void()> set;
        std::vector<bool> enabled;
    };
    // Paste has a rule of its own under AsItIs: a filled drag buffer turns it on, while an empty
    // one leaves it as it was. Starting off with "Forages\t1" it ends on; starting on with an
    // empty buffer it stays on. The other commands simply keep their state.
    const std::vector<Case> cases = {
        {"the feedbank window",
         true,
         "",
         [] {
             // Starting with everything on, undo and redo go off, cut, copy and delete are set on,
             // and paste stays on because the buffer is empty and it began on.
             SetEditButtons({Off, Off, On, On, AsItIs, On});
         },
         {false, false, true, true, true, true}},
        {"as it is leaves the rest, paste with a buffer is on",
         false,
         "Forages\t1",
         [&] { SetEditButtons(asItIs); },
         {false, false, false, false, true, false}},
        {"as it is leaves paste off without a buffer",
         false,
         "",
         [&] { SetEditButtons(asItIs); },
         {false, false, false, false, false, false}},
        {"as it is never turns paste off",
         true,
         "",
         [&] { SetEditButtons(asItIs); },
         {true, true, true, true, true, true}},
        {"unnamed commands are off",
         true,
         "",
         [] { SetEditButtons({.Copy = On}); },
         {false, false, false, true, false, false}},
        {"paste alone on",
         false,
         "",
         [] { SetPasteButton(true); },
         {false, false, false, false, true, false}},
        {"paste alone off", true, "", [] { SetPasteButton(false); }, {true, true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Button and menu item get the same starting state, so a command that updates one of
            // the two and forgets the other is caught.
            Menus().Button(keys[i])->Enabled = c.startEnabled;
            Menus().Item("mnuEdit", static_cast<int>(i)).Enabled = c.startEnabled;
        }
        // Must be set before the call, since SetEditButtons looks at the buffer when paste is
        // AsItIs.
        g::DragBuffer = c.dragBuffer;
        c.set();
        for (size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i]);
            EXPECT_EQ(Menus().Button(keys[i])->Enabled, c.enabled[i]);
            EXPECT_EQ(Menus().Item("mnuEdit", static_cast<int>(i)).Enabled, c.enabled[i]);
        }
    }
}

TEST_F(MenuState, TheGridMenuOffersMixForSeveralRowsAndUnmixForOneIngredientMix) {
    // The ration: feed 2 an ingredient mix. Feedbank 1: feed 1 an ingredient mix.
    g::RationBank.ResizeFeeds(3);
    g::RationBank.Feeds(2).IsIngredientMix = kYes;
    FeedBank bank;
    bank.ResizeFeeds(1);
    bank.Feeds(1).IsIngredientMix = kYes;
    g::Feedbanks.Add(bank);
    struct Case {
        const char* what;
        std::string tag;
        int editable;
        std::vector<int> selected;
        bool mix, unmix;
    };
    // The tag picks the record: "0" is the ration, "1" the first feedbank, and "batchmix" matches
    // none. Row 1 therefore enables unmix under tag "1", where feed 1 is an ingredient mix, but
    // not under tag "0", where it is a plain feed.
    const std::vector<Case> cases = {
        {"two rows", "0", EditableKbdMouse, {1, 3}, true, false},
        {"no row", "0", EditableKbdMouse, {}, false, false},
        {"one ingredient mix", "0", EditableKbdMouse, {2}, false, true},
        {"one plain feed", "0", EditableKbdMouse, {1}, false, false},
        {"a row past the feeds", "0", EditableKbdMouse, {4}, false, false},
        {"a feedbank's ingredient mix", "1", EditableKbdMouse, {1}, false, true},
        {"a read-only grid", "0", EditableNone, {1, 2}, false, false},
        {"a grid showing no record", "batchmix", EditableKbdMouse, {1, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid;
        // One fixed row of six leaves rows 1 to 5 for data, so row n shows feed n. Row 4 can be
        // selected although the ration has three feeds, which tests the bounds check.
        grid.SetRows(6);
        grid.SetCols(3);
        grid.SetFixedRows(1);
        grid.SetSelectionMode(SelectionListBox);
        grid.SetEditable(c.editable);
        grid.SetTag(c.tag);
        for (int row : c.selected) grid.SetIsSelected(row, true);
        SetGridMenus(grid, "Enable");
        // Item 8 is the mix command and item 9 unmix. Two selected rows turn on the first, a
        // single ingredient mix the second, and no case turns on both.
        EXPECT_EQ(Menus().Item("mnuGrid", 8).Enabled, c.mix);
        EXPECT_EQ(Menus().Item("mnuGrid", 9).Enabled, c.unmix);
    }
}

TEST_F(MenuState, TheGridMenuFollowsTheEditMenuAndTheBoxes) {
    Grid grid;
    grid.SetRows(3);
    grid.SetTag("0");
    // Before a session the boxes have no choice: nothing is checked.
    SetGridMenus(grid, "Enable");
    for (const char* list : {"mnuGridUnits", "mnuGridBasis"})
        for (const MenuItem* item : Menus().Array(list)) EXPECT_FALSE(item->Checked) << item->Id();

    g::CurrentSession.Metric = kYes;
    g::CurrentSession.MJoule = kYes;
    g::CurrentSession.AsFed = kNo;
    UpdateUnitControls("opensession");
    // Undo, redo and paste are not named and so go off. Items 0 to 5 of the grid menu must then
    // repeat the edit menu: off, off, on, on, off, on.
    SetEditButtons({.Cut = EditCommand::On, .Copy = EditCommand::On, .Delete = EditCommand::On});
    SetGridMenus(grid, "Enable");
    const std::vector<bool> editItems = {false, false, true, true, false, true};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(Menus().Item("mnuGrid", i).Enabled, editItems[size_t(i)]) << i;
    EXPECT_TRUE(Menus().Item("mnuGrid", 6).Enabled);  // select all as delete
    EXPECT_TRUE(Menus().Item("mnuGridUnits", 2).Checked);
    EXPECT_FALSE(Menus().Item("mnuGridUnits", 0).Checked);
    EXPECT_TRUE(Menus().Item("mnuGridBasis", 1).Checked);

    // "Disable": the edit and mix items off, select all with delete, the rest as it was.
    Menus().Units.ListIndex = 0;
    SetGridMenus(grid, "Disable");
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(Menus().Item("mnuGrid", i).Enabled) << i;
    EXPECT_TRUE(Menus().Item("mnuGrid", 11).Enabled);
    EXPECT_TRUE(Menus().Item("mnuGridUnits", 0).Checked);
    EXPECT_FALSE(Menus().Item("mnuGridUnits", 2).Checked);
}

TEST_F(MenuState, AToolbarButtonIsFoundByItsExactKeyOnly) {
    // A copy, not a reference, so the comparison below can notice a changed button. The three keys
    // differ from "feed" by case, by an extra letter, or by being a menu name.
    const std::vector<ToolbarButton> before = Menus().Buttons;
    for (const char* key : {"Feed", "feeds", "mnuView"}) SetToolbarButtonEnabled(key, false);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Menus().Buttons[i].Enabled, before[i].Enabled) << i;
    SetToolbarButtonEnabled("unmix", false);
    EXPECT_FALSE(Menus().Button("unmix")->Enabled);
    // "mix" is part of "unmix" and "makemix" but no key itself. An unknown key gives a null
    // pointer, so the tests that dereference the result of Button depend on exact keys.
    EXPECT_TRUE(Menus().Button("mix") == nullptr);
}

TEST_F(MenuState, TheCheckMarksOfTheViewAndActionMenusClear) {
    Menus().Item("mnuActionOptimize", 0).Checked = true;
    Menus().Item("mnuActionMix", 2).Checked = true;
    Menus().Item("mnuCurrView", 3).Checked = true;
    // The action and view check marks are cleared by separate calls: this one must leave
    // mnuCurrView alone, both the item set above and the one checked from the start.
    ClearActionMenuChecks();
    EXPECT_FALSE(Menus().Item("mnuActionOptimize", 0).Checked);
    EXPECT_FALSE(Menus().Item("mnuActionMix", 2).Checked);
    EXPECT_TRUE(Menus().Item("mnuCurrView", 3).Checked);
    EXPECT_TRUE(Menus().Item("mnuCurrView", 7).Checked);  // "Reports", checked with the window
    ClearViewMenuChecks();
    for (const MenuItem* item : Menus().Array("mnuCurrView")) EXPECT_FALSE(item->Checked) << item->Id();
}

}  // namespace
