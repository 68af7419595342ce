#include "shell/qt/kit_widget.h"

#include "shell/window_registry.h"

KitWidget::KitWidget(QObject& self, ChildWindow* form, std::weak_ptr<const int> formLife)
    : self_(self), form_(form), formLife_(std::move(formLife)), tracksForm_(!formLife_.expired()) {}

void KitWidget::CloseByUser() {
    if (form_) OnForm([this] { g::Forms.Unload(*form_, CloseReason::CloseBox); });
}
