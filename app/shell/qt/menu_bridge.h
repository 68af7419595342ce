// Draws the main window's menu state (shell/main_menus.h) as Qt menus: the menu bar's menus and
// the four hidden pop-ups, one action per item, made, changed, moved and removed to match the
// state whenever it changes. Choosing an item hands the item back.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "shell/main_menus.h"

class MenuBridge : public QObject {
    Q_OBJECT
public:
    MenuBridge(MainMenus& menus, QMenuBar& bar, QWidget& owner);

    // Brings every action in line with the state.
    void Sync();
    // The Qt menu of a menu item with items (a pop-up root or a sub-menu); null for a leaf.
    QMenu* MenuOf(const MenuItem& item) const;
    // The action of an item; null for an item not drawn.
    QAction* ActionOf(const MenuItem& item) const;

    // An item chosen; it runs in the Qt event, so the owner guards it (the main window: OnForm).
    std::function<void(const MenuItem& item)> Clicked;

private:
    struct Drawn {
        std::string Id;
        QPointer<QAction> Action;
        QPointer<QMenu> Menu;  // for an item with items
    };
    Drawn& Draw(MenuItem& item);
    void SyncItems(MenuItem& parent, QWidget& widget);
    void Apply(const MenuItem& item, QAction& action);

    MainMenus& menus_;
    QMenuBar& bar_;
    QWidget& owner_;
    std::map<const MenuItem*, Drawn> drawn_;
    std::set<const MenuItem*> seen_;
};
