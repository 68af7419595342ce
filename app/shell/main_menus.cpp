/*
 * Builds the menu tree, pop-ups and toolbar buttons of a window as plain data, and finds, adds and
 * removes menu items in them at run time. Each item owns its children through unique_ptr and
 * points back to its parent, so an item below the roots keeps its address while the lists around
 * it grow. The constructor lays out the designed state; later lookups walk the bar first and then
 * the pop-ups, by name and index. Loading and unloading list elements rest on those lookups and on
 * correct parent pointers. Nothing here announces a change, so callers do that through Changed().
 */
#include "shell/main_menus.h"

#include <algorithm>

#include "platform/run_time_error.h"

std::string MenuItem::Id() const {
    // A negative index means the item is in no list: index -1 gives "mnuExit", index 1 gives
    // "mnuNew(1)".
    return Index < 0 ? Name : Name + "(" + std::to_string(Index) + ")";
}

// Appends a child and returns it, so callers can set further state or nest items in one
// expression. The child stores this item's address, so an item that has children must not change
// its address without its direct children being re-parented, as MainMenus' move assignment does
// for the bar.
MenuItem& MenuItem::Add(const std::string& name, int index, const std::string& caption) {
    auto item = std::make_unique<MenuItem>();
    item->Name = name;
    item->Index = index;
    item->Caption = caption;
    item->Parent = this;
    Items.push_back(std::move(item));
    return *Items.back();
}

namespace {

// Adds the elements 0, 1 ... of a numbered item list with these captions.
void AddArray(MenuItem& menu, const std::string& name, std::initializer_list<const char*> captions,
              bool checkable = false) {
    // Numbering restarts at 0 on each call, so a list name should be used for one call only; a
    // second would repeat the same name and index, and FindItem would reach just the first match.
    int index = 0;
    for (const char* caption : captions) menu.Add(name, index++, caption).Checkable = checkable;
}

MenuItem& Sub(MenuItem& menu, const std::string& name, const std::string& caption, int index = -1) {
    return menu.Add(name, index, caption);
}

void Separator(MenuItem& menu, const std::string& name, int index = -1) {
    menu.Add(name, index, "-");
}

void BuildFileMenu(MenuItem& bar) {
    MenuItem& file = Sub(bar, "mnuFile", "&File");
    AddArray(Sub(file, "mnuFileNew", "&New"), "mnuNew", {"Session", "Feedbank", "Mix"});
    AddArray(Sub(file, "mnuFileOpen", "&Open"), "mnuOpen", {"Session", "Feedbank", "Mix"});
    Separator(file, "mnuSepRemove");
    AddArray(Sub(file, "mnuFileRemove", "&Remove"), "mnuRemove", {"Session", "Feedbank...", "Mix..."});
    Separator(file, "mnuSepSave");
    MenuItem& save = Sub(file, "mnuFileSave", "&Save");
    AddArray(save, "mnuSave", {"Session"});
    save.Items[0]->Shortcut = "Ctrl+S";
    MenuItem& saveAs = Sub(file, "mnuFileSaveAs", "Save &As");
    AddArray(saveAs, "mnuSaveAs", {"Session", "Feedbank", "Mix"});
    saveAs.Items[1]->Enabled = false;
    saveAs.Items[2]->Enabled = false;
    // Gives the disabled entry a first list element with an empty caption. LoadArrayItem needs
    // such an element: it takes the new item's parent and starting state from the ones already
    // there.
    saveAs.Items[1]->Add("mnuSaveFB", 0, "");
    saveAs.Items[2]->Add("mnuSaveMix", 0, "");
    Separator(file, "mnuSepPage");
    Sub(file, "mnuPageSetup", "Page Set&up");
    Sub(file, "mnuPrintPreview", "Print Pre&view");
    Sub(file, "mnuPrint", "&Print").Shortcut = "Ctrl+P";
    Separator(file, "mnuSepExport");
    Sub(file, "mnuImport", "&Import");
    Sub(file, "mnuExport", "&Export");
    // This hidden separator and the hidden element 0 hold the place of a list that can grow.
    // LoadArrayItem inserts behind the list's last element, so added entries land before
    // mnuSepEndFileArray, and they start hidden for as long as element 0 is.
    file.Add("mnuSepBeginFileArray", -1, "-").Visible = false;
    file.Add("mnuFileArray", 0, "Dummy").Visible = false;
    Separator(file, "mnuSepEndFileArray");
    Sub(file, "mnuExit", "E&xit").Shortcut = "Ctrl+Q";
}

void BuildEditViewActionHelp(MenuItem& bar) {
    MenuItem& edit = Sub(bar, "mnuFileEdit", "&Edit");
    AddArray(edit, "mnuEdit",
             {"Undo", "Redo", "Cut Ingredient(s)", "Copy Ingredient(s)", "Paste Ingredient(s)",
              "Delete Ingredient(s)"});
    edit.Items[0]->Enabled = false;
    edit.Items[1]->Enabled = false;
    // The keys every desktop program gives these; a text editor open in a cell keeps them for its
    // text.
    edit.Items[2]->Shortcut = "Ctrl+X";
    edit.Items[3]->Shortcut = "Ctrl+C";
    edit.Items[4]->Shortcut = "Ctrl+V";
    edit.Items[5]->Shortcut = "Del";

    Sub(bar, "mnuPref", "&Preferences");

    MenuItem& view = Sub(bar, "mnuView", "&View");
    MenuItem& current = Sub(view, "mnuCurrentView", "Current View");
    AddArray(current, "mnuCurrView",
             {"Constants", "Farm/Organization", "Animal", "Environment", "Management", "Feed",
              "Feed Dictionaries", "Reports"},
             true);
    current.Items[7]->Checked = true;
    // The separator carries index 1, so a lookup must ask for mnuSepText with 1; the default index
    // -1 does not match it.
    Separator(view, "mnuSepText", 1);
    Sub(view, "mnuViewFont", "Font");
    AddArray(Sub(view, "mnuViewFontSize", "Font Size"), "mnuFontSize",
             {"Largest", "Large", "Medium", "Small", "Smallest"}, true);

    MenuItem& action = Sub(bar, "mnuAction", "&Action");
    // Three separate lists share this one menu, so a list index is not a position in Items:
    // mnuActionMix(0) is action.Items[1], and mnuActionParm(0) is action.Items[4].
    AddArray(action, "mnuActionOptimize", {"Optimize"}, true);
    AddArray(action, "mnuActionMix", {"Mix Ingredients", "UnMix Ingredients", "Make Mixes"}, true);
    AddArray(action, "mnuActionParm", {"Change Calculation Parameter"});

    MenuItem& help = Sub(bar, "mnuHelpHdr", "&Help");
    // What the toolbar's Help does, with the key every desktop program opens help with.
    Sub(help, "mnuHelpWindow", "Help on This &Window").Shortcut = "F1";
    AddArray(help, "mnuHelp", {"Contents", "Index", "Search"});
    Separator(help, "mnuSepHelp1");
    Sub(help, "mnuWeb", "Kestrova on the Internet");
    Separator(help, "mnuSepHelp2");
    Sub(help, "mnuHelpAbout", "About Kestrova");
}

// A pop-up is the root of its own tree: its Parent stays null and its Index stays -1. The returned
// reference remains good when more pop-ups are added, because the vector moves only the owning
// pointers.
MenuItem& PopUp(std::vector<std::unique_ptr<MenuItem>>& popUps, const std::string& name,
                const std::string& caption) {
    auto menu = std::make_unique<MenuItem>();
    menu->Name = name;
    menu->Caption = caption;
    // Hidden, and enabled only while it shows.
    menu->Visible = false;
    menu->Enabled = false;
    popUps.push_back(std::move(menu));
    return *popUps.back();
}

void BuildPopUps(std::vector<std::unique_ptr<MenuItem>>& popUps) {
    MenuItem& grid = PopUp(popUps, "mnuGridPopUp", "GridMenu");
    // The "-" captions take numbers too, so here index and position agree: Units is 14, Basis 15
    // and Font Size 18, which the submenus below rely on. Inserting a caption shifts every later
    // number.
    AddArray(
        grid, "mnuGrid",
        {"Undo", "Redo", "Cut Ingredient(s)", "Copy Ingredient(s)", "Paste Ingredient(s)",
         "Delete Ingredient(s)", "Select All Ingredient(s)", "-", "Mix Ingredients", "Un Mix Ingredients",
         "-", "Export", "Print Form", "-", "Units", "Basis", "-", "Font", "Font Size"});
    grid.Items[0]->Visible = false;
    grid.Items[1]->Visible = false;
    AddArray(*grid.Items[14], "mnuGridUnits", {"Imperial", "Metric (mCal)", "Metric (mJoule)"}, true);
    AddArray(*grid.Items[15], "mnuGridBasis", {"As Fed", "Dry Matter"}, true);
    AddArray(*grid.Items[18], "mnuGridFontSize", {"Largest", "Large", "Medium", "Small", "Smallest"}, true);

    AddArray(PopUp(popUps, "mnuOpenBtnPopUp", "OpenMenu"), "mnuOpenBtn", {"Session", "Feedbank", "Mix"});
    AddArray(PopUp(popUps, "mnuNewBtnPopUp", "NewMenu"), "mnuNewBtn", {"Session", "Feedbank", "Mix"});
    MenuItem& save = PopUp(popUps, "mnuSaveBtnPopUp", "SaveMenu");
    AddArray(save, "mnuSaveBtn", {"Session", "Feedbank", "Mix"});
    save.Items[1]->Enabled = false;
    save.Items[2]->Enabled = false;
    save.Items[1]->Add("mnuSaveBtnFB", 0, "");
    save.Items[2]->Add("mnuSaveBtnMix", 0, "");
}

// The order is the order on the toolbar, and an empty entry is a separator because its key is
// empty. Units and Basis must stay eighth and ninth, where the boxes lie over them. Key and image
// can differ: "znrptopt" shows the picture "optimize".
std::vector<ToolbarButton> DesignedButtons() {
    return {
        {"open", "Open", "open"},
        {"new", "New", "new"},
        {"save", "Save", "save"},
        {"preview", "Print Preview", "preview"},
        {"print", "Print", "print"},
        {"exportfile", "Export selected grid to a file", "export"},
        {},
        {"Units", "", ""},
        {"Basis", "", ""},
        {},
        {"undo", "Undo", "undo"},
        {"redo", "Redo", "redo"},
        {"cut", "Cut ingredient(s)", "cut"},
        {"copy", "Copy  ingredient(s)", "copy"},
        {"paste", "Paste  ingredient(s)", "paste"},
        {"delete", "Delete  ingredient(s)", "delete"},
        {},
        {"constants", "Constants", "constants"},
        {"farm", "Farm", "farm"},
        {"animal", "Animal", "animal"},
        {"env", "Environment", "env"},
        {"mgmt", "Management", "mgmt"},
        {"feed", "Feed", "feed"},
        {"dict", "Feed Dictionaries", "dict"},
        {"reports", "Reports", "reports"},
        {},
        {"znrptopt", "Optimize", "optimize"},
        {"ingmix", "Mix Ingredients", "mix"},
        {"unmix", "UnMix Ingredients", "unmix"},
        {"makemix", "Make Mixes", "makemix"},
        {},
        {"help", "Help", "help"},
    };
}

// Depth first, the item itself before its children, so a root such as mnuGridPopUp can be found
// too. Both name and index must match, and the first match ends the search.
MenuItem* Search(MenuItem& menu, const std::string& name, int index) {
    if (menu.Name == name && menu.Index == index) return &menu;
    for (const std::unique_ptr<MenuItem>& item : menu.Items)
        if (MenuItem* found = Search(*item, name, index)) return found;
    return nullptr;
}

// Unlike Search, this leaves out the root and goes on after a match. Every item it returns
// therefore has a parent, which LoadArrayItem depends on.
void Collect(MenuItem& menu, const std::string& name, std::vector<MenuItem*>& found) {
    for (const std::unique_ptr<MenuItem>& item : menu.Items) {
        if (item->Name == name && item->Index >= 0) found.push_back(item.get());
        Collect(*item, name, found);
    }
}

}  // namespace

MainMenus::MainMenus() {
    // The builders store &Bar as the parent of the top menus. Units and Basis are left without
    // items and with nothing chosen.
    Bar.Name = "frmMain";
    BuildFileMenu(Bar);
    BuildEditViewActionHelp(Bar);
    BuildPopUps(PopUps);
    Buttons = DesignedButtons();
}

MainMenus::MainMenus(MainMenus&& other) noexcept {
    *this = std::move(other);
}

MainMenus& MainMenus::operator=(MainMenus&& other) noexcept {
    Bar = std::move(other.Bar);
    // The top menus still point to the other object's Bar after the move. Deeper items need no
    // repair, since their parents are heap items that kept their addresses, and neither do the
    // pop-ups.
    for (const std::unique_ptr<MenuItem>& menu : Bar.Items) menu->Parent = &Bar;
    PopUps = std::move(other.PopUps);
    Buttons = std::move(other.Buttons);
    Units = std::move(other.Units);
    Basis = std::move(other.Basis);
    OnChanged = std::move(other.OnChanged);
    return *this;
}

MenuItem* MainMenus::FindItem(const std::string& name, int index) {
    if (MenuItem* found = Search(Bar, name, index)) return found;
    for (const std::unique_ptr<MenuItem>& popUp : PopUps)
        if (MenuItem* found = Search(*popUp, name, index)) return found;
    return nullptr;
}

MenuItem& MainMenus::Item(const std::string& name, int index) {
    MenuItem* item = FindItem(name, index);
    if (!item)
        throw RunTimeError(errNoSuchArrayElement, "There is no menu item " + name +
                                                      (index < 0 ? "" : "(" + std::to_string(index) + ")"));
    return *item;
}

std::vector<MenuItem*> MainMenus::Array(const std::string& name) {
    std::vector<MenuItem*> found;
    Collect(Bar, name, found);
    for (const std::unique_ptr<MenuItem>& popUp : PopUps) Collect(*popUp, name, found);
    // Tree order need not be index order, because LoadArrayItem puts a new element behind the one
    // with the highest index. Callers count on front() being the lowest and back() the highest.
    std::sort(found.begin(), found.end(),
              [](const MenuItem* a, const MenuItem* b) { return a->Index < b->Index; });
    return found;
}

MenuItem& MainMenus::LoadArrayItem(const std::string& name, int index) {
    if (FindItem(name, index))
        throw RunTimeError(errElementExists,
                           "The menu item " + name + "(" + std::to_string(index) + ") exists already");
    const std::vector<MenuItem*> elements = Array(name);
    // With no elements there is no element 0 either, so this call always throws the
    // no-such-element error, before front() and back() would read an empty vector.
    if (elements.empty()) Item(name, 0);
    MenuItem& first = *elements.front();
    MenuItem& last = *elements.back();
    MenuItem& parent = *last.Parent;
    auto item = std::make_unique<MenuItem>();
    item->Name = name;
    item->Index = index;
    // State comes from the element with the lowest index. Shortcut stays empty as well as caption
    // and tag, and children are not copied.
    item->Enabled = first.Enabled;
    item->Visible = first.Visible;
    item->Checked = first.Checked;
    item->Checkable = first.Checkable;
    item->Parent = &parent;
    const auto after = std::find_if(parent.Items.begin(), parent.Items.end(),
                                    [&](const std::unique_ptr<MenuItem>& i) { return i.get() == &last; });
    // The place follows the highest index, not the numeric order: loading 2 into a list of 0, 1, 3
    // gives 0, 1, 3, 2. The insertion shifts only owning pointers, so references to the siblings
    // stay valid.
    return **parent.Items.insert(after + 1, std::move(item));
}

void MainMenus::UnloadArrayItem(const std::string& name, int index) {
    // The lookup comes first, so a missing element reports that it does not exist, even for index
    // 0.
    MenuItem& item = Item(name, index);
    if (index == 0)
        throw RunTimeError(errCannotUnloadElement, "The menu item " + item.Id() + " belongs to the window");
    std::vector<std::unique_ptr<MenuItem>>& siblings = item.Parent->Items;
    // Found by address among its parent's children. Erasing destroys the item with its whole
    // submenu, so pointers to them obtained earlier from Item, FindItem or Array must not be used
    // afterwards.
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [&](const std::unique_ptr<MenuItem>& i) { return i.get() == &item; }));
}

ToolbarButton* MainMenus::Button(const std::string& key) {
    // Separators share the empty key, so asking for "" returns the first of them rather than null.
    // The pointer leads into the Buttons vector and lasts only until that vector is resized or
    // replaced.
    for (ToolbarButton& button : Buttons)
        if (button.Key == key) return &button;
    return nullptr;
}
