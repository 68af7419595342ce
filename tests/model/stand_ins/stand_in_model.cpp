// A stand-in for the model library that misbehaves after writing: both entry points scribble over
// what they were given and then answer a value that does not fit the program's 16-bit result.
#include <cstring>

#include "vktcalc.h"

extern "C" VKT_EXPORT int32_t GenCalc(Animal*, Management*, Environment*, UserParameters*, int32_t n,
                                      FeedValues*, DietResult* diet, FeedResult* results) {
    std::memset(diet, 0x41, sizeof *diet);
    std::memset(results, 0x41, sizeof *results * n);
    return 70000;
}

extern "C" VKT_EXPORT int32_t MixCalc(int32_t, UserParameters*, FeedValues*, DietResult*, FeedResult*,
                                      FeedValues* mix) {
    std::memset(mix, 0x41, sizeof *mix);
    return 70000;
}
