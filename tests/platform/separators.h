// Sets the user's separators for one test and puts the previous ones back.
#pragma once

#include <string>

#include "platform/numbers.h"

class SeparatorScope {
public:
    SeparatorScope(const std::string& decimal, const std::string& thousands)
        : decimal_(g::DecimalSeparator), thousands_(g::ThousandsSeparator) {
        g::DecimalSeparator = decimal;
        g::ThousandsSeparator = thousands;
    }
    ~SeparatorScope() {
        g::DecimalSeparator = decimal_;
        g::ThousandsSeparator = thousands_;
    }

private:
    std::string decimal_, thousands_;
};
