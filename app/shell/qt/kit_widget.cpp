#include "shell/qt/kit_widget.h"

#include "platform/grid.h"
#include "shell/child_window.h"
#include "shell/window_registry.h"

KitWidget::KitWidget(QObject& self, ChildWindow* form, std::weak_ptr<const int> formLife)
    : self_(self), form_(form), formLife_(std::move(formLife)), tracksForm_(!formLife_.expired()) {}

void KitWidget::CloseByUser() {
    if (form_) OnForm([this] { g::Forms.Unload(*form_, CloseReason::CloseBox); });
}

bool KitWidget::EditsTaken(OpenEdits edits) {
    if (edits == OpenEdits::Leave) return true;
    std::vector<const Grid*> own;
    if (edits == OpenEdits::TakeOthers && form_ && !formLife_.expired())
        for (Grid* grid : form_->Grids()) {
            // Given up unchecked before anything else is taken: taking another window's value may
            // draw this window again, and what its Cancel runs must find nothing of its own to take.
            grid->CancelEdit();
            own.push_back(grid);
        }
    if (Grid::TakeOpenEdits(own)) return true;
    EditsRefused();
    return false;
}
