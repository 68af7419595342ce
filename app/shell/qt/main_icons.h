// The main window's image list (imgMain): 34 pictures of our own, drawn as SVG files compiled into
// the program, by key (shell/main_menus.h, kImageKeys) or by number (1 to 34).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

// The picture of a key as an icon at every size; a key without a picture gives a null icon.
QIcon MainIcon(const std::string& key);
// Picture `number` (1 to 34) drawn at `size` pixels; null outside the list.
QPixmap MainPicture(int number, int size);
// Gives the grids the pictures they put into cells and the drag pointer (29 the drop-down arrow,
// 30 the hand, 32 and 33 the check boxes ...).
void RegisterGridPictures();
