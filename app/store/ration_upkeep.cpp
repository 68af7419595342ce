#include "store/ration_upkeep.h"

#include "platform/run_time_error.h"

namespace {
RationUpkeep* current = nullptr;
}  // namespace

RationUpkeep& Upkeep() {
    if (!current) ObjectNotSet();
    return *current;
}

void SetRationUpkeep(RationUpkeep* upkeep) {
    current = upkeep;
}
