/*
 * Walks the descendants of a window at every depth, not the window itself, and sets the preferred
 * font by kind of control; the first matching branch decides.
 */
#include "shell/qt/apply_font.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_text.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"

void ApplyFontToControls(QWidget& window) {
    const QString name = Q(g::Prefs.FontName());
    const int size = g::Prefs.FontSize();
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<GridView*>(control)) {
            // The font goes to the grid's model, not to the widget.
            ApplyFontToGrid(grid->Model());
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QFont font = combo->font();
            font.setFamily(name);
            font.setPointSize(size);
            combo->setFont(font);
        } else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QGroupBox*>(control)) {
            // Starting from the control's own font keeps its size and weight.
            QFont font = control->font();
            font.setFamily(name);
            control->setFont(font);
        }
    }
}
