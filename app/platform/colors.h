// Colour values as the program stores them: 0x00BBGGRR for a plain colour, or the top bit set and
// the index of a system colour, which the view resolves from the desktop palette when it paints.
#pragma once

#include <cstdint>

using PackedColor = uint32_t;

// "No colour of its own": the cell or setting takes the colour of its role.
inline constexpr PackedColor kNoColor = 0xFFFFFFFF;

constexpr PackedColor RGB(int r, int g, int b) {
    return static_cast<PackedColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool IsSystemColor(PackedColor c) {
    return c != kNoColor && (c & 0x80000000u) != 0;
}
constexpr int SystemColorIndex(PackedColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int RedOf(PackedColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(PackedColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(PackedColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// System colours: the high bit set and the index of the colour in the system's list.
inline constexpr PackedColor SysScrollBars = 0x80000000;
inline constexpr PackedColor SysDesktop = 0x80000001;
inline constexpr PackedColor SysActiveTitleBar = 0x80000002;
inline constexpr PackedColor SysInactiveTitleBar = 0x80000003;
inline constexpr PackedColor SysMenuBar = 0x80000004;
inline constexpr PackedColor SysWindowBackground = 0x80000005;
inline constexpr PackedColor SysWindowFrame = 0x80000006;
inline constexpr PackedColor SysMenuText = 0x80000007;
inline constexpr PackedColor SysWindowText = 0x80000008;
inline constexpr PackedColor SysTitleBarText = 0x80000009;
inline constexpr PackedColor SysActiveBorder = 0x8000000A;
inline constexpr PackedColor SysInactiveBorder = 0x8000000B;
inline constexpr PackedColor SysApplicationWorkspace = 0x8000000C;
inline constexpr PackedColor SysHighlight = 0x8000000D;
inline constexpr PackedColor SysHighlightText = 0x8000000E;
inline constexpr PackedColor SysButtonFace = 0x8000000F;
inline constexpr PackedColor SysButtonShadow = 0x80000010;
inline constexpr PackedColor SysGrayText = 0x80000011;
inline constexpr PackedColor SysButtonText = 0x80000012;
inline constexpr PackedColor SysInactiveCaptionText = 0x80000013;
inline constexpr PackedColor Sys3DHighlight = 0x80000014;
inline constexpr PackedColor Sys3DDKShadow = 0x80000015;
inline constexpr PackedColor Sys3DLight = 0x80000016;
inline constexpr PackedColor SysInfoText = 0x80000017;
inline constexpr PackedColor SysInfoBackground = 0x80000018;
// The menu-bar colour of newer desktops (index 30), as the grid colours use it.
inline constexpr PackedColor SysMenuBarFlat = 0x8000001E;

inline constexpr PackedColor ColorBlack = 0x000000;
inline constexpr PackedColor ColorWhite = 0xFFFFFF;
