/*
 * Hands out the font probe installed in a seam, and resolves names for the fake probe from its
 * table, ignoring case.
 */
#include "platform/fonts.h"

#include "platform/seam.h"
#include "platform/text.h"

namespace {
Seam<FontProbe> seam("the font probe (Fonts)");
}

FontProbe& Fonts() {
    return seam.Installed();
}

void SetFonts(FontProbe* probe) {
    seam.Install(probe);
}

std::string FakeFonts::ResolvedFamily(const std::string& name, int) {
    for (const auto& [face, family] : Installed)
        if (EqualNoCase(face, name)) return family;
    return Fallback;
}
