// Result records read element by element, by the names the reports and tables use.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "vktcalc.h"
#include "vktcalc_fields.h"

namespace records {

// The float elements of DietResult; the last two elements are the integer amino-acid indices.
inline constexpr int kDietFloats = 329;
inline constexpr int kFeedResultFloats = 206;

inline int DietIndex(const char* name) {
    for (int i = 0; i < kDietFloats; ++i)
        if (std::strcmp(DietResultFields[i].Name, name) == 0) return i;
    throw std::invalid_argument(std::string("no float DietResult element ") + name);
}

inline float Diet(const DietResult& d, const char* name) {
    return reinterpret_cast<const float*>(&d)[DietIndex(name)];
}

// The names of every element that is not a finite number, or an amino-acid index outside 0 to 9,
// with the feed for a FeedResult element.
inline std::vector<std::string> NonFiniteElements(const DietResult& diet, const FeedResult* results, int n) {
    std::vector<std::string> found;
    const float* d = reinterpret_cast<const float*>(&diet);
    for (int i = 0; i < kDietFloats; ++i)
        if (!std::isfinite(d[i])) found.push_back(std::string("DietResult.") + DietResultFields[i].Name);
    if (diet.AAIndx < 0 || diet.AAIndx > 9) found.push_back("DietResult.AAIndx");
    if (diet.AAMilkIndx < 0 || diet.AAMilkIndx > 9) found.push_back("DietResult.AAMilkIndx");
    for (int j = 0; j < n; ++j) {
        const float* r = reinterpret_cast<const float*>(&results[j]);
        for (int i = 0; i < kFeedResultFloats; ++i)
            if (!std::isfinite(r[i]))
                found.push_back("FeedResult[" + std::to_string(j) + "]." + FeedResultFields[i].Name);
    }
    return found;
}

inline std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace records
