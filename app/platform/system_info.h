// Facts about the running system.
#pragma once

#include <cstdint>
#include <string>

// The major number of the kernel's release ("6.1.0-18-amd64" gives 6); 0 when it cannot be read.
int32_t KernelMajorVersion();
// The leading number of a release text, 0 when it starts with none.
int32_t LeadingNumber(const std::string& release);
