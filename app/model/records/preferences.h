// The user's preferences as the program's procedures read them. The shell keeps them in the
// per-user settings store; the model and the store only read them.
#pragma once

#include <cstdint>

class CPreferences {
public:
    // Units of a new session: 0 imperial, 1 metric with megacalories, 2 metric with megajoules.
    int16_t Units = 1;
    // Basis of a new session: 0 as fed, any other value dry matter.
    int16_t Basis = 0;
};
