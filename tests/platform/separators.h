// Sets the user's separators for one test and puts the previous ones back.
#pragma once

#include <string>

#include "platform/numbers.h"

class SeparatorScope {
public:
    SeparatorScope(const std::string& decimal, const std::string& thousands)
        : decimal_(DecimalSeparator), thousands_(ThousandsSeparator) {
        DecimalSeparator = decimal;
        ThousandsSeparator = thousands;
    }
    ~SeparatorScope() {
        DecimalSeparator = decimal_;
        ThousandsSeparator = thousands_;
    }

private:
    std::string decimal_, thousands_;
};
