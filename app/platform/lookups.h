// Small shared lookups of the windows that need no window themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Finds a feedbank by name: trims the caller's name in place; "RATION" in any case answers 0 (the
// ration is never a feedbank); otherwise the first index from lowerBound to upperBound whose
// trimmed name equals the name without regard to case, 0 for none. nameAt gives the name of an
// entry of the feedbank list.
int16_t FindFeedbankByName(std::string& name, int lowerBound, int upperBound,
                           const std::function<std::string(int index)>& nameAt);
