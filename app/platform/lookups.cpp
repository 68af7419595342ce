/*
 * Finds the position of a name in a numbered list, comparing names with their outer blanks removed
 * and their ASCII letters in upper case.
 */
#include "platform/lookups.h"

namespace {

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Letters outside ASCII are left alone, so they must match exactly.
std::string Upper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

}  // namespace

int16_t FindFeedbankByName(std::string& name, int lowerBound, int upperBound,
                           const std::function<std::string(int index)>& nameAt) {
    name = Trim(name);
    const std::string wanted = Upper(name);
    if (wanted == "RATION") return 0;
    for (int i = lowerBound; i <= upperBound; ++i)
        if (Upper(Trim(nameAt(i))) == wanted) return static_cast<int16_t>(i);
    return 0;
}
