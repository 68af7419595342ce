/*
 * Keeps Qt actions and menus in step with the menu state by comparing the two rather than
 * rebuilding. Sync walks the bar's items and then the pop-ups: Draw finds or makes an item's
 * action, Apply copies the item's properties onto it, and SyncItems puts the actions in order in
 * their Qt menu. The walk notes the items it meets in seen_, and entries of drawn_ missing from it
 * are dropped at the end.
 */
#include "shell/qt/menu_bridge.h"

#include <QKeySequence>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace {

// Captions that hold a path or a name the user chose: an "&" in them is a letter, not a mnemonic.
bool HoldsUserText(const std::string& name) {
    return name == "mnuFileArray" || name == "mnuSaveFB" || name == "mnuSaveMix" || name == "mnuSaveBtnFB" ||
           name == "mnuSaveBtnMix";
}

}  // namespace

MenuBridge::MenuBridge(MainMenus& menus, QMenuBar& bar, QWidget& owner)
    : QObject(&owner), menus_(menus), bar_(bar), owner_(owner) {
    Sync();
}

MenuBridge::Drawn& MenuBridge::Draw(MenuItem& item) {
    // An entry is also redrawn when its kind changes: for a leaf without a QMenu the last test is
    // true != true and it stays, but once the item gains a child it is true != false, and a menu
    // replaces the plain action.
    auto found = drawn_.find(&item);
    // An item removed and another made at the same address: drawn afresh.
    if (found != drawn_.end() && (found->second.Id != item.Id() || !found->second.Action ||
                                  (found->second.Menu.isNull() != item.Items.empty()))) {
        if (found->second.Menu) found->second.Menu->deleteLater();
        if (found->second.Action) found->second.Action->deleteLater();
        drawn_.erase(found);
        found = drawn_.end();
    }
    if (found == drawn_.end()) {
        Drawn drawn;
        drawn.Id = item.Id();
        if (!item.Items.empty()) {
            // The parent is the owner, not the menu above, so redrawing an outer menu does not
            // destroy the sub-menus inside it.
            drawn.Menu = new QMenu(&owner_);
            drawn.Action = drawn.Menu->menuAction();
        } else {
            drawn.Action = new QAction(&owner_);
            if (item.IsSeparator()) {
                drawn.Action->setSeparator(true);
            } else {
                MenuItem* chosen = &item;
                // The owner reaches its form through its kit (OnForm), which guards the event.
                connect(drawn.Action, &QAction::triggered, this, [this, chosen] {
                    if (Clicked) Clicked(*chosen);
                });
            }
        }
        found = drawn_.emplace(&item, drawn).first;
    }
    return found->second;
}

void MenuBridge::Apply(const MenuItem& item, QAction& action) {
    QString caption = Q(item.Caption);
    if (HoldsUserText(item.Name)) caption.replace("&", "&&");
    if (!item.IsSeparator()) action.setText(caption);
    action.setEnabled(item.Enabled);
    action.setVisible(item.Visible);
    action.setCheckable(item.Checkable);
    action.setChecked(item.Checked);
    action.setShortcut(QKeySequence(Q(item.Shortcut)));
}

void MenuBridge::SyncItems(MenuItem& parent, QWidget& widget) {
    QList<QAction*> wanted;
    for (const std::unique_ptr<MenuItem>& child : parent.Items) {
        // The reference stays valid while the recursion below adds entries, because std::map does
        // not move its elements.
        Drawn& drawn = Draw(*child);
        seen_.insert(child.get());
        Apply(*child, *drawn.Action);
        if (drawn.Menu) {
            drawn.Menu->setTitle(Q(child->Caption));
            SyncItems(*child, *drawn.Menu);
        }
        wanted.push_back(drawn.Action);
    }
    for (QAction* action : widget.actions())
        if (!wanted.contains(action)) widget.removeAction(action);
    // In the state's order; an action already there is moved.
    for (int i = 0; i < wanted.size(); ++i) {
        const QList<QAction*> now = widget.actions();
        // The list is read again each round because an insertion shifts it. With A, B, C shown and
        // A, C, B wanted, round 1 puts C before B and round 2 finds B in place; a null "before"
        // appends.
        if (i < now.size() && now[i] == wanted[i]) continue;
        widget.insertAction(i < now.size() ? now[i] : nullptr, wanted[i]);
    }
}

void MenuBridge::Sync() {
    seen_.clear();
    SyncItems(menus_.Bar, bar_);
    for (const std::unique_ptr<MenuItem>& popUp : menus_.PopUps) {
        // A pop-up root needs at least one item, since Draw gives a QMenu only to an item with
        // items.
        Drawn& drawn = Draw(*popUp);
        seen_.insert(popUp.get());
        drawn.Menu->setTitle(Q(popUp->Caption));
        drawn.Menu->setEnabled(popUp->Enabled);
        SyncItems(*popUp, *drawn.Menu);
    }
    // Items gone from the state: their actions go too.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        // The key may point to an item already destroyed, so it is compared and not followed.
        if (seen_.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.Menu) it->second.Menu->deleteLater();
        if (it->second.Action && !it->second.Menu) it->second.Action->deleteLater();
        it = drawn_.erase(it);
    }
}

QMenu* MenuBridge::MenuOf(const MenuItem& item) const {
    const auto found = drawn_.find(&item);
    return found == drawn_.end() ? nullptr : found->second.Menu.data();
}

QAction* MenuBridge::ActionOf(const MenuItem& item) const {
    const auto found = drawn_.find(&item);
    return found == drawn_.end() ? nullptr : found->second.Action.data();
}
