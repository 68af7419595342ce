/*
 * Turns the program's window rows into a table from window name to a function that makes its
 * widget.
 */
#include "qt/window_widgets.h"

#include "shell/qt/pane_host.h"
#include "window_rows.h"

namespace {

struct WidgetTable {
    template <class Form, class Widget>
    void Row(const char* name, int16_t) {
        makers[name] = [](ChildWindow& form, PaneHost& main) -> QWidget* {
            // A form of another type throws std::bad_cast here, before a widget is made.
            Form& typed = dynamic_cast<Form&>(form);
            return new Widget(typed, main);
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
