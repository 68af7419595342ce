// The user's preferences as the program's procedures read them. The shell keeps them in the
// per-user settings store; the other layers only read them. Each value is held as its getter
// answers it: colours already resolved to their system colours, a font name and size filled in.
#pragma once

#include <cstdint>
#include <string>

#include "platform/colors.h"

class CPreferences {
public:
    // The six grid colours.
    PackedColor BackColor = SysWindowBackground;
    PackedColor ForeColor = SysWindowText;
    PackedColor BackColorFixed = SysButtonFace;
    PackedColor ForeColorFixed = SysButtonText;
    PackedColor BackColorSelect = SysHighlight;
    PackedColor ForeColorSelect = SysHighlightText;
    // The screen font and the report (print) font; a style is "Bold", "Italic", "BoldItalic" or ""
    // for regular.
    std::string FontName = "Arial";
    int16_t FontSize = 10;
    std::string FontType;
    std::string RptFontName = "Arial";
    int16_t RptFontSize = 10;
    std::string RptFontType;
    // The number pattern of feed amounts.
    std::string FormatFeeds = "0.000";
    // Units of a new session: 0 imperial, 1 metric with megacalories, 2 metric with megajoules.
    int16_t Units = 1;
    // Basis of a new session: 0 as fed, any other value dry matter.
    int16_t Basis = 0;
    // Printing: 2 colour, 1 monochrome.
    int32_t PrintColorMode = 2;
};
