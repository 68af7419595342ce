#include "model/globals.h"

#include "store/databases.h"

UnitLabels MetricUnitLabels;
UnitLabels ImperialUnitLabels;
VBArray<ReportDef> ReportDefs;
VBArray<FBDataType> FBDataTypes;
ZeroBased<std::string, 36> FormMessages;
ZeroBased<std::string, 36> FormTitles;
VBArray<std::string> ConstraintNLNames(16);
VBArray<std::string> ConstraintMVShortNames(17);
VBArray<std::string> ConstraintMVLongNames(17);

void ResetGlobals() {
    ResetDatabaseState();
    MetricUnitLabels = UnitLabels();
    ImperialUnitLabels = UnitLabels();
    ReportDefs.Clear();
    FBDataTypes.Clear();
    FormMessages.Clear();
    FormTitles.Clear();
    ConstraintNLNames.ReDim(16);
    ConstraintMVShortNames.ReDim(17);
    ConstraintMVLongNames.ReDim(17);
}
