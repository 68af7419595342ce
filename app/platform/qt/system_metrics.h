// System sizes the window layouts use, in twips.
#pragma once

#include <string>

// "HScrollBar" (height of a horizontal scroll bar), "VScrollBar" (width of a vertical one) or
// "CaptionHght" (height of a window caption); any other key answers 0.
float GetSystemMetricTwips(const std::string& key);
