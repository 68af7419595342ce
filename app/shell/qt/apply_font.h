// ApplyFontToControls on a window's widgets: its grids take the preferred screen font (name, size
// and style) through ApplyFontToGrid, its combo boxes the name and size, its buttons and frames the
// name only; every other control keeps its font. Handles no errors.
#pragma once

#include <QWidget>

void ApplyFontToControls(QWidget& window);
