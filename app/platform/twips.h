// Twips, the unit of window and grid geometry: 1440 to the inch, so 15 to the pixel at the usual
// 96 logical dots per inch. The Qt start-up sets the screen's logical DPI; headless code keeps 96.
#pragma once

namespace twips {

void SetLogicalDpi(double dpi);
double LogicalDpi();
double TwipsPerPixel();
int ToPixels(double twips);
int FromPixels(double pixels);

}  // namespace twips
