// Whether a feed of a feed list stands for one of the ingredient mixes that the list owns.
#pragma once

#include <cstdint>
#include <string>

// The ingredient mixes of IngMixBanks owned by the list whose ID ownerID holds (decimal text) and
// named feedName (blanks around it and letter case ignored). Mode 6 answers the index of the
// first such mix, or 0; any other mode answers 6 when there is one and 7 when there is none.
// An ownerID that is not a number is error 13 (once there are ingredient mixes to compare).
int16_t FindIngredientMix(const std::string& feedName, const std::string& ownerID, int16_t mode);
