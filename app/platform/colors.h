// Colour values as the program stores them: 0x00BBGGRR for a plain colour, or the top bit set and
// the index of a system colour, which the view resolves from the desktop palette when it paints.
#pragma once

#include <cstdint>

using OleColor = uint32_t;

// "No colour of its own": the cell or setting takes the colour of its role.
inline constexpr OleColor kNoColor = 0xFFFFFFFF;

constexpr OleColor RGB(int r, int g, int b) {
    return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool IsSystemColor(OleColor c) {
    return c != kNoColor && (c & 0x80000000u) != 0;
}
constexpr int SystemColorIndex(OleColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int RedOf(OleColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(OleColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(OleColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// System colours by their classic indexes.
inline constexpr OleColor vbScrollBars = 0x80000000;
inline constexpr OleColor vbDesktop = 0x80000001;
inline constexpr OleColor vbActiveTitleBar = 0x80000002;
inline constexpr OleColor vbInactiveTitleBar = 0x80000003;
inline constexpr OleColor vbMenuBar = 0x80000004;
inline constexpr OleColor vbWindowBackground = 0x80000005;
inline constexpr OleColor vbWindowFrame = 0x80000006;
inline constexpr OleColor vbMenuText = 0x80000007;
inline constexpr OleColor vbWindowText = 0x80000008;
inline constexpr OleColor vbTitleBarText = 0x80000009;
inline constexpr OleColor vbActiveBorder = 0x8000000A;
inline constexpr OleColor vbInactiveBorder = 0x8000000B;
inline constexpr OleColor vbApplicationWorkspace = 0x8000000C;
inline constexpr OleColor vbHighlight = 0x8000000D;
inline constexpr OleColor vbHighlightText = 0x8000000E;
inline constexpr OleColor vbButtonFace = 0x8000000F;
inline constexpr OleColor vbButtonShadow = 0x80000010;
inline constexpr OleColor vbGrayText = 0x80000011;
inline constexpr OleColor vbButtonText = 0x80000012;
inline constexpr OleColor vbInactiveCaptionText = 0x80000013;
inline constexpr OleColor vb3DHighlight = 0x80000014;
inline constexpr OleColor vb3DDKShadow = 0x80000015;
inline constexpr OleColor vb3DLight = 0x80000016;
inline constexpr OleColor vbInfoText = 0x80000017;
inline constexpr OleColor vbInfoBackground = 0x80000018;
// The menu-bar colour of newer desktops (index 30), as the grid colours use it.
inline constexpr OleColor vbMenuBarFlat = 0x8000001E;

inline constexpr OleColor vbBlack = 0x000000;
inline constexpr OleColor vbWhite = 0xFFFFFF;
