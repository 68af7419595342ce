#include "platform/fonts.h"

#include "platform/run_time_error.h"
#include "platform/text.h"

namespace {
FontProbe* current = nullptr;
}

FontProbe& Fonts() {
    if (!current) ObjectNotSet();
    return *current;
}

void SetFonts(FontProbe* probe) {
    current = probe;
}

std::string FakeFonts::ResolvedFamily(const std::string& name, int) {
    for (const auto& [face, family] : Installed)
        if (EqualNoCase(face, name)) return family;
    return Fallback;
}
