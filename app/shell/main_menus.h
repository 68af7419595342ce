// The main window's menus, toolbar and units and basis boxes as plain state: the menu tree with
// its captions, shortcuts and numbered item lists (items created and removed while the program runs),
// the hidden pop-up menus, the toolbar's buttons by key, and the two boxes. The procedures of the
// menu state (shell/menu_state.h) and the main window's handlers change it; the Qt main window
// draws it and hands every click back to the form.
#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

struct MenuItem {
    std::string Name;  // the control's name, "mnuNew"
    int Index = -1;    // its number in its item list, -1 outside a list
    std::string Caption;
    std::string Shortcut;  // "Ctrl+P"
    std::string Tag;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    bool Checkable = false;  // shows a check mark when checked
    MenuItem* Parent = nullptr;
    std::vector<std::unique_ptr<MenuItem>> Items;

    bool IsSeparator() const { return Caption == "-"; }
    // "mnuNew(1)", or the bare name outside an array.
    std::string Id() const;
    MenuItem& Add(const std::string& name, int index, const std::string& caption);
};

struct ToolbarButton {
    std::string Key;  // "" for a separator
    std::string Tooltip;
    std::string Image;  // the image-list key of its picture
    bool Enabled = true;

    bool IsSeparator() const { return Key.empty(); }
    // The eighth and ninth buttons: the places of the units and basis boxes laid over them.
    bool HoldsBox() const { return Key == "Units" || Key == "Basis"; }
    // "open", "new" and "save" drop a menu under themselves.
    bool DropsMenu() const { return Key == "open" || Key == "new" || Key == "save"; }
};

// A drop-down list box: its items, the chosen one (-1 none) and whether it can be used.
struct ChoiceBox {
    std::vector<std::string> Items;
    int ListIndex = -1;
    bool Enabled = true;
};

// The 34 pictures of the main window's image list, by key, in their order (picture n is
// kImageKeys[n - 1]); the first 25 are the toolbar's, the others go into grid cells.
inline constexpr const char* kImageKeys[] = {
    "open", "new",     "save",     "preview",   "print",   "export",    "undo", "redo",     "cut",
    "copy", "paste",   "delete",   "constants", "farm",    "animal",    "env",  "mgmt",     "feed",
    "dict", "reports", "optimize", "mix",       "unmix",   "makemix",   "help", "ellipses", "right",
    "info", "down",    "hand",     "check",     "checked", "unchecked", "lt"};
inline constexpr int kImageCount = static_cast<int>(std::size(kImageKeys));

class MainMenus {
public:
    // The menu tree, pop-ups, toolbar and boxes as the window is designed.
    MainMenus();
    // Moved whole (the bar's menus are re-parented to the new bar).
    MainMenus(MainMenus&& other) noexcept;
    MainMenus& operator=(MainMenus&& other) noexcept;

    // The menu bar's menus (its items) and the four hidden pop-up menus, which only ever show as
    // pop-ups: mnuGridPopUp, mnuOpenBtnPopUp, mnuNewBtnPopUp, mnuSaveBtnPopUp.
    MenuItem Bar;
    std::vector<std::unique_ptr<MenuItem>> PopUps;
    // tbrMain's buttons, in their order.
    std::vector<ToolbarButton> Buttons;
    // cmbMain(0), the units box, and cmbMain(1), the basis box.
    ChoiceBox Units;
    ChoiceBox Basis;

    // The item of that name and index anywhere in the bar or the pop-ups; error 340 when there is
    // none.
    MenuItem& Item(const std::string& name, int index = -1);
    MenuItem* FindItem(const std::string& name, int index = -1);
    // The items of a numbered list, lowest index first.
    std::vector<MenuItem*> Array(const std::string& name);
    // Creates element `index` of a numbered list after its last element, with element 0's state and
    // an empty caption and tag; error 360 when it exists already.
    MenuItem& LoadArrayItem(const std::string& name, int index);
    // Removes element `index`; element 0, made with the window, cannot be removed (error 362).
    void UnloadArrayItem(const std::string& name, int index);
    // The box by its index: 0 units, 1 basis.
    ChoiceBox& Box(int index) { return index == 0 ? Units : Basis; }
    // The button with that key, null for none.
    ToolbarButton* Button(const std::string& key);

    // The view redraws the menus, toolbar and boxes from this state; the procedures that change
    // it call Changed() when they are done.
    std::function<void()> OnChanged;
    void Changed() const {
        if (OnChanged) OnChanged();
    }
};
