#include "qt/window_widgets.h"

#include <type_traits>

#include "shell/qt/pane_host.h"
#include "window_rows.h"

namespace {

struct WidgetTable {
    template <class Form, class Widget>
    void Row(const char* name, int16_t) {
        makers[name] = [](ChildWindow& form, PaneHost& main) -> QWidget* {
            Form& typed = dynamic_cast<Form&>(form);
            // A widget not yet made in the one shape takes the main window as its parent.
            if constexpr (std::is_constructible_v<Widget, Form&, PaneHost&>)
                return new Widget(typed, main);
            else
                return new Widget(typed, &main.HostWindow());
        };
    }
    ViewMakers makers;
};

}  // namespace

ViewMakers KestrovaWindowWidgets() {
    WidgetTable table;
    ProgramWindows(table);
    return table.makers;
}
