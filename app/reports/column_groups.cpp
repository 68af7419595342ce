/*
 * Turns a view number into two visibility flags and sets six adjacent columns from them, hiding or
 * showing each one outright.
 */
#include "reports/column_groups.h"

#include "platform/bounded_array.h"

void ShowColumnGroups(Grid& grid, int16_t view, int16_t firstCol) {
    bool showOne = false, showTwo = false;
    switch (view) {
        case 0:
            showOne = true;
            break;
        case 1:
            showTwo = true;
            break;
        case 2:
            showOne = showTwo = true;
            break;
        case 3:
            break;
        default:
            return;
    }
    if (firstCol < 0) SubscriptOutOfRange();  // -1 would name every column
    // With firstCol 5, columns 5 to 7 follow showOne and 8 to 10 showTwo.
    for (int col = firstCol; col < firstCol + 6; ++col)
        grid.SetColHidden(col, !(col < firstCol + 3 ? showOne : showTwo));
}
