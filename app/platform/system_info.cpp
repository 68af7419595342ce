/*
 * Takes the kernel's major version from the release text that uname reports.
 */
#include "platform/system_info.h"

#include <sys/utsname.h>

int32_t LeadingNumber(const std::string& release) {
    int64_t value = 0;
    for (const char ch : release) {
        if (ch < '0' || ch > '9') break;
        value = value * 10 + (ch - '0');
        // Checked after every digit, so the 64-bit value never comes near overflowing.
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

int32_t KernelMajorVersion() {
    utsname name{};
    if (::uname(&name) != 0) return 0;
    return LeadingNumber(name.release);
}
