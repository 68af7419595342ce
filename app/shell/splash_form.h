// frmSplash, as a Qt-free form: the program's title, the dictionary's splash texts (form index 23)
// and the version label over a picture, in the right pane from start-up until the first session
// command or until it is clicked away. It takes no command words. The Qt window is
// shell/qt/splash_window.h.
#pragma once

#include <array>
#include <string>

#include "records/keys.h"
#include "shell/child_window.h"
#include "shell/window_form.h"

// What the splash's placing looks at: its own left edge, the main window's client area and
// toolbar, and the ration window when one is loaded (twips).
struct SplashSurroundings {
    int Left = 0;
    int ClientWidth = 0, ClientHeight = 0, ToolbarHeight = 0;
    bool RationLoaded = false;
    int RationWidth = 0, RationHeight = 0;
};

class SplashForm : public WindowForm<ChildWindow, FormWidget> {
public:
    // The window's key.
    static constexpr const char* kKey = winkey::kSplash;
    std::string Key() const override { return kKey; }
    // No command words: every broadcast passes it by.
    bool HasPassCmd() const override { return false; }

    // lblSplash(0) to lblSplash(4): the title, then the dictionary's texts; label 4 carries the
    // version label.
    std::array<std::string, 5> Labels;
    // The labels' places (twips), as designed until the layout changes them, and their visibility.
    std::array<TwipsRect, 5> LabelRects = {{{240, 360, 7215, 855},
                                           {120, 5760, 7335, 495},
                                           {480, 3240, 975, 1215},
                                           {120, 6480, 5535, 375},
                                           {5280, 1560, 1935, 2175}}};
    bool LabelsVisible = false;
    // imgSplash, stretched over the client area.
    TwipsRect Picture;

    // When it loads: the texts from the dictionary, then the right pane's key.
    void Load() override;
    // Where the window goes: beside the ration window when its left edge is right of 0 and a
    // ration window is loaded; otherwise over the main window's client area, less a scroll bar's
    // width and, with the toolbar, a scroll bar's height.
    static TwipsRect Place(const SplashSurroundings& around);
    // Whenever its size changes: the picture over the client area, then the labels.
    void LayOut(int clientWidth, int clientHeight);
};

// The fonts of the labels (Lucida Sans Unicode): points, bold, and alignment (true centred).
struct SplashLabelFont {
    float Points;
    bool Bold;
    bool Centred;
};
inline constexpr std::array<SplashLabelFont, 5> kSplashLabelFonts = {
    {{24, true, true}, {13.5f, true, true}, {9, false, true}, {7.5f, false, false}, {12, true, true}}};
inline constexpr const char* kSplashFontName = "Lucida Sans Unicode";
