/*
 * Takes a size in pixels from the application's current Qt style and scales it to twips; both
 * scroll bar keys read the same extent.
 */
#include "platform/qt/system_metrics.h"

#include <QApplication>
#include <QStyle>

#include "platform/twips.h"

float GetSystemMetricTwips(const std::string& key) {
    QStyle* style = QApplication::style();
    int pixels = 0;
    if (key == "HScrollBar" || key == "VScrollBar")
        pixels = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    else if (key == "CaptionHght")
        pixels = style->pixelMetric(QStyle::PM_TitleBarHeight);
    else
        return 0;
    return static_cast<float>(pixels * twips::TwipsPerPixel());
}
