/*
 * Keeps one seam private to this source, shared by SetUpkeep, which installs into it, and Upkeep,
 * which reads from it.
 */
#include "store/ration_upkeep.h"

#include "platform/seam.h"

namespace {
Seam<RationUpkeep> seam("the ration's upkeep (Upkeep)");
}  // namespace

RationUpkeep& Upkeep() {
    return seam.Installed();
}

void SetUpkeep(RationUpkeep* upkeep) {
    seam.Install(upkeep);
}
