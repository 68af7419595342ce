// Which face a font name resolves to on this system: the program asks for a face by name and
// keeps the one that a font object actually reports. Qt-free: the Qt probe lives in platform/qt.
#pragma once

#include <map>
#include <string>

class FontProbe {
public:
    virtual ~FontProbe() = default;
    // The family that a font made with that name and character set reports.
    virtual std::string ResolvedFamily(const std::string& name, int charset) = 0;
};

// The installed probe; until one is installed every call is error 91.
FontProbe& Fonts();
void SetFonts(FontProbe* probe);

// A fixed table, for tests: an installed face resolves to itself, any other name to Fallback.
class FakeFonts : public FontProbe {
public:
    std::string ResolvedFamily(const std::string& name, int charset) override;
    std::map<std::string, std::string> Installed;  // name (any case) → family as it reports
    std::string Fallback = "DejaVu Sans";
};
