/*
 * Converts between twips and whole pixels through one process-wide DPI.
 */
#include "platform/twips.h"

#include <cmath>

namespace twips {

namespace {
double logicalDpi = 96.0;
}

void SetLogicalDpi(double dpi) {
    // Zero or less falls back to 96, which keeps TwipsPerPixel from dividing by zero.
    logicalDpi = dpi > 0 ? dpi : 96.0;
}
double LogicalDpi() {
    return logicalDpi;
}
double TwipsPerPixel() {
    return 1440.0 / logicalDpi;
}
int ToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}
int FromPixels(double pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixel()));
}

}  // namespace twips
