/*
 * Turns session, clipboard, selection and feedbank state into enabled flags, check marks and
 * captions, written straight into one shared menu model. UpdateUnitControls is the widest path: it
 * switches the session menus on, then lets RebuildSaveMenus and UpdateSessionSaveMenu narrow the
 * save items, and finally corrects single buttons. SetEditButtons keeps toolbar and Edit menu in
 * step, and SetGridMenus copies the result into the grid pop-up, so edit states must be set before
 * the pop-up is refreshed. ResetFileMenus is the counterpart for the time without a session.
 */
#include "shell/menu_state.h"

#include "documents/session_file.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"

namespace {

MainMenus& Menus() {
    return g::frmMain.Menus;
}

void Enable(const std::string& name, int index, bool enabled) {
    Menus().Item(name, index).Enabled = enabled;
}

// One edit state on a button and its Edit item.
void ApplyEditState(ToolbarButton& button, MenuItem& item, EditCommand state, bool isPaste) {
    // Only this state looks at the clipboard buffer, and it can only turn paste on: with an empty
    // buffer, both button and item keep what they had.
    if (state == EditCommand::AsItIs) {
        if (isPaste && !g::DragBuffer.empty()) button.Enabled = item.Enabled = true;
        return;
    }
    button.Enabled = item.Enabled = state == EditCommand::On;
}

// Rebuilds one list of the save menus: the Save As items under `saveAs`, mirrored under `button`.
void RebuildList(const std::string& fbType, const std::string& saveName, const std::string& buttonName,
                 int saveAsIndex) {
    MainMenus& menus = Menus();
    const int oldCount = static_cast<int>(menus.Array(saveName).size());
    // Blanked first because item 0 is never unloaded: if no record matches, the empty caption is
    // what marks the list as empty further down.
    menus.Item(saveName, 0).Caption = "";
    menus.Item(buttonName, 0).Caption = "";
    int k = 0;
    for (int i = 1; i <= g::Feedbanks.UBound(); ++i) {
        const FeedBank& entry = g::Feedbanks(i);
        if (entry.Custom != kYes || entry.FBType != fbType) continue;
        // Items left from the previous build are reused, and a missing one is loaded in both
        // arrays at once, so that index k exists in each when the mirror is filled.
        MenuItem* item = menus.FindItem(saveName, k);
        if (!item) {
            item = &menus.LoadArrayItem(saveName, k);
            menus.LoadArrayItem(buttonName, k);
        }
        item->Caption = entry.Name;
        // The tag holds the position in Feedbanks, not in the menu: if only records 2 and 5 match,
        // items 0 and 1 get the tags "2" and "5".
        item->Tag = std::to_string(i);
        item->Visible = true;
        MenuItem& mirror = menus.Item(buttonName, k);
        mirror.Caption = item->Caption;
        mirror.Tag = item->Tag;
        mirror.Visible = item->Visible;
        ++k;
    }
    // Surplus items go from the highest index down, so the remaining ones stay contiguous. With
    // four old items and two matches, 3 and 2 are unloaded; with no match, 3, 2 and 1 are, and
    // item 0 stays.
    for (int i = oldCount - 1; i >= k && i >= 1; --i) {
        menus.UnloadArrayItem(saveName, i);
        menus.UnloadArrayItem(buttonName, i);
    }
    const bool listed = !menus.Item(saveName, 0).Caption.empty();
    Enable("mnuSaveAs", saveAsIndex, listed);
    Enable("mnuRemove", saveAsIndex, listed);
    Enable("mnuSaveBtn", saveAsIndex, listed);
}

// Without a session the units and basis boxes show no choice and take none.
void ResetUnitBoxes(MainMenus& menus) {
    for (auto* box : {&menus.Units, &menus.Basis}) {
        // SetGridMenus tests for this negative index and then checks no units or basis item.
        box->ListIndex = -1;
        box->Enabled = false;
    }
}

// The grid pop-up's units items read as the units box does.
void NameGridUnits(MainMenus& menus) {
    const std::vector<MenuItem*> items = menus.Array("mnuGridUnits");
    // Stops at the shorter of the two lists; an empty box entry leaves the pop-up item's caption
    // alone.
    for (size_t i = 0; i < items.size() && i < menus.Units.Items.size(); ++i)
        if (!menus.Units.Items[i].empty()) items[i]->Caption = menus.Units.Items[i];
}

}  // namespace

void ResetFileMenus() {
    MainMenus& menus = Menus();
    for (int i : {1, 2}) {
        Enable("mnuNew", i, false);
        Enable("mnuNewBtn", i, false);
        Enable("mnuOpen", i, true);
    }
    for (const char* name : {"mnuFileRemove", "mnuFileSave", "mnuFileSaveAs", "mnuFileEdit", "mnuImport",
                             "mnuExport", "mnuPref", "mnuPrint", "mnuPrintPreview", "mnuView", "mnuAction"})
        Enable(name, -1, false);
    // Its shortcut too.
    Enable("mnuSave", 0, false);
    // Every button is assigned, so whatever an earlier session had enabled is switched off in the
    // same pass.
    for (ToolbarButton& button : menus.Buttons)
        button.Enabled = button.Key == "open" || button.Key == "new" || button.Key == "help";
    ResetUnitBoxes(menus);
    menus.Changed();
}

void UpdateSessionSaveMenu() {
    const bool ownFile = !g::SessionFile.empty();
    Enable("mnuFileSave", -1, ownFile);
    Enable("mnuSave", 0, ownFile);
    Menus().Changed();
}

void ClearActionMenuChecks() {
    MainMenus& menus = Menus();
    menus.Item("mnuActionOptimize", 0).Checked = false;
    for (MenuItem* item : menus.Array("mnuActionMix")) item->Checked = false;
    menus.Changed();
}

void ClearViewMenuChecks() {
    MainMenus& menus = Menus();
    for (MenuItem* item : menus.Array("mnuCurrView")) item->Checked = false;
    menus.Changed();
}

void RebuildSaveMenus(const std::string& kind) {
    // Either accepted kind rebuilds both lists, so a caller needs one call, not two.
    if (kind != "fdb" && kind != "mix") return;
    RebuildList(fbtype::kFeedbank, "mnuSaveFB", "mnuSaveBtnFB", 1);
    RebuildList(fbtype::kMix, "mnuSaveMix", "mnuSaveBtnMix", 2);
    Menus().Changed();
}

void SetEditButtons(const EditCommands& commands) {
    MainMenus& menus = Menus();
    struct Command {
        const char* Key;
        EditCommand State;
    };
    // The order matters: the position in this table is also the index of the item in mnuEdit, and
    // position 4 is paste. A command whose button is not found is skipped together with its Edit
    // item.
    const Command each[] = {{"undo", commands.Undo}, {"redo", commands.Redo},   {"cut", commands.Cut},
                            {"copy", commands.Copy}, {"paste", commands.Paste}, {"delete", commands.Delete}};
    for (int i = 0; i < 6; ++i)
        if (ToolbarButton* button = menus.Button(each[i].Key))
            ApplyEditState(*button, menus.Item("mnuEdit", i), each[i].State, i == 4);
    menus.Changed();
}

void SetPasteButton(bool enabled) {
    // The clipboard buffer is not consulted for a plain On or Off, so passing false turns paste
    // off even while rows are held.
    const EditCommand asItIs = EditCommand::AsItIs;
    SetEditButtons({asItIs, asItIs, asItIs, asItIs, enabled ? EditCommand::On : EditCommand::Off, asItIs});
}

void SetGridMenus(Grid& grid, const std::string& mode) {
    MainMenus& menus = Menus();
    NameGridUnits(menus);
    for (MenuItem* item : menus.Array("mnuGridUnits")) item->Checked = false;
    for (MenuItem* item : menus.Array("mnuGridBasis")) item->Checked = false;
    if (mode == "Disable") {
        for (int i = 0; i <= 9; ++i) Enable("mnuGrid", i, false);
    } else if (mode == "Enable") {
        // Pop-up items 0 to 5 share their indexes with the Edit menu and take its current state.
        for (int i = 0; i <= 5; ++i) Enable("mnuGrid", i, menus.Item("mnuEdit", i).Enabled);
        MenuItem& mix = menus.Item("mnuGrid", 8);
        MenuItem& unmix = menus.Item("mnuGrid", 9);
        const std::string& tag = grid.Tag();
        const int selected = grid.SelectedRows();
        // Without an editable grid whose tag is a number there is no record to look up, so neither
        // command is offered and the tag is not parsed below.
        if (grid.Editable() == EditableNone || !IsNumeric(tag)) {
            mix.Enabled = unmix.Enabled = false;
        } else if (selected >= 2) {
            mix.Enabled = true;
            unmix.Enabled = false;
        } else if (selected == 0) {
            mix.Enabled = unmix.Enabled = false;
        } else {
            mix.Enabled = false;
            const int row = grid.SelectedRow(0);
            const FeedBank& record =
                tag == "0" ? g::RationBank : g::Feedbanks(static_cast<int>(ParseNumber(tag)));
            // The range test comes first because the selected row may lie beyond the last feed;
            // Feeds(row) is then not read.
            unmix.Enabled = row <= record.NumberFeeds && record.Feeds(row).IsIngredientMix == kYes;
        }
    }
    // Runs after both mode branches, so it picks up the value item 5 has just been given.
    Enable("mnuGrid", 6, menus.Item("mnuGrid", 5).Enabled);
    // Before a session sets them, the boxes have no choice to check.
    if (menus.Units.ListIndex >= 0) menus.Item("mnuGridUnits", menus.Units.ListIndex).Checked = true;
    if (menus.Basis.ListIndex >= 0) menus.Item("mnuGridBasis", menus.Basis.ListIndex).Checked = true;
    menus.Changed();
}

void SetToolbarButtonEnabled(const std::string& key, bool enabled) {
    MainMenus& menus = Menus();
    // Changes the button alone; a matching Edit item keeps its state, unlike with SetEditButtons.
    if (ToolbarButton* button = menus.Button(key)) {
        button->Enabled = enabled;
        menus.Changed();
    }
}

void UpdateUnitControls(const std::string& key) {
    (void)key;
    MainMenus& menus = Menus();
    const SessionInfo& session = g::CurrentSession;
    // MJoule counts only for a metric session: not metric gives 0, metric without MJoule 1, metric
    // with MJoule 2.
    menus.Units.ListIndex = session.Metric != kYes ? 0 : session.MJoule == kYes ? 2 : 1;
    menus.Units.Enabled = true;
    menus.Basis.ListIndex = session.AsFed == kYes ? 0 : 1;
    menus.Basis.Enabled = true;
    for (const char* name : {"mnuNew", "mnuNewBtn", "mnuOpen", "mnuOpenBtn"})
        for (int i : {1, 2}) Enable(name, i, true);
    for (const char* name : {"mnuPref", "mnuFileEdit", "mnuFileRemove", "mnuFileSaveAs", "mnuExport",
                             "mnuPrint", "mnuPrintPreview", "mnuView", "mnuAction"})
        Enable(name, -1, true);
    for (MenuItem* item : menus.Array("mnuEdit")) item->Enabled = true;
    Enable("mnuRemove", 0, true);
    Enable("mnuSaveAs", 0, true);
    // Must precede the rebuild, which turns items 1 and 2 on again when their lists have entries;
    // done afterwards, it would switch filled lists off.
    for (MenuItem* item : menus.Array("mnuSaveAs"))
        if (item->Index >= 1) item->Enabled = false;
    RebuildSaveMenus("fdb");
    UpdateSessionSaveMenu();
    const bool ingredientMixes = !g::IngMixBanks.Empty();
    for (ToolbarButton& button : menus.Buttons) {
        if (button.IsSeparator()) continue;
        if (button.Key == "undo" || button.Key == "redo" || button.Key == "paste") {
            button.Enabled = false;
            // The whole Edit menu was enabled above, so undo, redo and paste are taken back here
            // at their mnuEdit indexes 0, 1 and 4.
            Enable("mnuEdit", button.Key == "undo" ? 0 : button.Key == "redo" ? 1 : 4, false);
        } else if (button.Key == "unmix") {
            button.Enabled = ingredientMixes;
            Enable("mnuActionMix", 1, ingredientMixes);
        } else if (button.Key == "feed") {
            button.Enabled = g::RationBank.NumberFeeds > 0;
        } else {
            button.Enabled = true;
        }
    }
    menus.Changed();
}
