// What the stand-in optimiser saw at its last call, as tests read it back.
#pragma once

#include <cstdint>
#include <string>

struct StandInCall {
    int Calls = 0;
    std::string TraceFile;
    int32_t n = 0;
    int NonZeroRelationTypes = 0;
    double Cost = -1;
    double ElapsedTime = -1;
    int32_t Iterations = -1;
    int ViolatedFlagsSet = 0;
};

using StandInLastCallFn = StandInCall* (*)();
