/*
 * Gives the shared report state its storage; both grids stay null until an entry point sets them.
 */
#include "reports/report_state.h"

namespace g {
int16_t RptIndex = 0;
int16_t RptViewIndex = 0;
Grid* RptGrid = nullptr;
Grid* RptHeadGrid = nullptr;
std::string RptMode;
BoundedArray<std::string> AAShortNames(10);
BoundedArray<std::string> AALongNames(10);
BoundedArray<std::string> MVShortNames(17);
BoundedArray<std::string> MVLongNames(17);
}  // namespace g
