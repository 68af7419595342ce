// The user's preferences as every window, report and procedure reads them: the grid colours, the
// screen and report fonts, the number format of feed amounts, the recent-list length, the
// ingredient-mix marking, the farm texts, the units and basis of a new session, the default
// folders and the page set-up. Each property applies its own rule when read or set (an unset
// colour becomes its system colour, an empty font name the face the system resolves, …) and keeps
// the replacement. Reading and writing the per-user settings store is the shell's preferences
// store (shell/preferences_store.h); this class only holds the values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/colors.h"
#include "platform/grid_kit.h"

// A colour that holds no choice of its own: the property answers its system colour instead.
// Black (0) is a colour like any other.
inline constexpr PackedColor kColorUnset = kNoColor;

// The values as held, before any rule of the properties: what the store reads into and writes out.
struct PreferenceValues {
    PackedColor BackColor = kColorUnset;
    PackedColor ForeColor = kColorUnset;
    PackedColor BackColorFixed = kColorUnset;
    PackedColor ForeColorFixed = kColorUnset;
    PackedColor BackColorSelect = kColorUnset;
    PackedColor ForeColorSelect = kColorUnset;
    std::string FontName;
    int16_t FontSize = 0;
    std::string FontType;
    std::string RptFontName;
    int16_t RptFontSize = 0;
    std::string RptFontType;
    std::string FormatFeeds;
    int16_t MRUList = 0;
    int16_t ShowMixes = 0;
    std::string Contact;
    std::string OrgName;
    std::string FarmName;
    int16_t Units = 1;
    int16_t Basis = 0;
    std::string Sessions;
    std::string FeedBanks;
    std::string Mixes;
    std::string MarginLeft;
    std::string MarginTop;
    std::string MarginRight;
    std::string MarginBottom;
    int32_t Orientation = 0;
    int32_t PaperSize = 0;
    int32_t PaperBin = 0;
    int32_t PrintColorMode = 0;
    std::string PrintDevice;
    int16_t FitToPage = 1;
    int16_t IncludeHeader = 0;
    int16_t IncludeFooter = 0;
    std::string Header;
    std::string Footer;
};

class CPreferences {
public:
    // Grid colours: an unset colour reads, and is set, as its system colour.
    PackedColor BackColor() const { return Color(v_.BackColor, SysWindowBackground); }
    void SetBackColor(PackedColor c) { v_.BackColor = Chosen(c, SysWindowBackground); }
    int16_t Basis() const { return v_.Basis; }
    void SetBasis(int16_t basis) { v_.Basis = basis; }
    const std::string& Contact() const { return v_.Contact; }
    void SetContact(const std::string& text) { v_.Contact = text; }
    const std::string& Footer() const { return v_.Footer; }
    void SetFooter(const std::string& text) { v_.Footer = text; }
    PackedColor ForeColor() const { return Color(v_.ForeColor, SysWindowText); }
    void SetForeColor(PackedColor c) { v_.ForeColor = Chosen(c, SysWindowText); }
    PackedColor BackColorFixed() const { return Color(v_.BackColorFixed, SysButtonFace); }
    void SetBackColorFixed(PackedColor c) { v_.BackColorFixed = Chosen(c, SysButtonFace); }
    PackedColor ForeColorFixed() const { return Color(v_.ForeColorFixed, SysButtonText); }
    void SetForeColorFixed(PackedColor c) { v_.ForeColorFixed = Chosen(c, SysButtonText); }
    PackedColor BackColorSelect() const { return Color(v_.BackColorSelect, SysHighlight); }
    void SetBackColorSelect(PackedColor c) { v_.BackColorSelect = Chosen(c, SysHighlight); }
    const std::string& FarmName() const { return v_.FarmName; }
    void SetFarmName(const std::string& text) { v_.FarmName = text; }
    const std::string& FeedBanks() const { return v_.FeedBanks; }
    void SetFeedBanks(const std::string& folder) { v_.FeedBanks = folder; }
    PackedColor ForeColorSelect() const { return Color(v_.ForeColorSelect, SysHighlightText); }
    void SetForeColorSelect(PackedColor c) { v_.ForeColorSelect = Chosen(c, SysHighlightText); }
    // 1 fit print grids to the page, 7 do not; 0 reads and is set as 1.
    int16_t FitToPage() const { return OneFor0(v_.FitToPage); }
    void SetFitToPage(int16_t value) { v_.FitToPage = value == 0 ? 1 : value; }
    // Never empty: an empty name becomes "Tahoma" when that face is installed, else "Arial", as
    // the face the system reports for it.
    const std::string& FontName() const { return FaceOf(v_.FontName); }
    void SetFontName(const std::string& name) { v_.FontName = FaceFor(name); }
    // Points; 0 reads and is set as 10.
    int16_t FontSize() const { return TenFor0(v_.FontSize); }
    void SetFontSize(int16_t size) { v_.FontSize = size == 0 ? 10 : size; }
    // "Bold", "Italic", "BoldItalic", or "" (any other text counts as regular).
    const std::string& FontType() const { return v_.FontType; }
    void SetFontType(const std::string& style) { v_.FontType = style; }
    // The number format of feed amounts; empty reads as "0.000".
    const std::string& FormatFeeds() const;
    void SetFormatFeeds(const std::string& pattern) { v_.FormatFeeds = pattern.empty() ? "0.000" : pattern; }
    // 6 print the page footer, 7 do not.
    int16_t IncludeFooter() const { return v_.IncludeFooter; }
    void SetIncludeFooter(int16_t yesNo) { v_.IncludeFooter = yesNo; }
    int16_t IncludeHeader() const { return v_.IncludeHeader; }
    void SetIncludeHeader(int16_t yesNo) { v_.IncludeHeader = yesNo; }
    const std::string& Header() const { return v_.Header; }
    void SetHeader(const std::string& text) { v_.Header = text; }
    // Margins as measure texts ("1in", ".25in"); an empty margin is set as its default.
    const std::string& MarginBottom() const { return v_.MarginBottom; }
    void SetMarginBottom(const std::string& m) { v_.MarginBottom = m.empty() ? ".25in" : m; }
    const std::string& MarginLeft() const { return v_.MarginLeft; }
    void SetMarginLeft(const std::string& m) { v_.MarginLeft = m.empty() ? "1in" : m; }
    const std::string& MarginRight() const { return v_.MarginRight; }
    void SetMarginRight(const std::string& m) { v_.MarginRight = m.empty() ? ".25in" : m; }
    const std::string& MarginTop() const { return v_.MarginTop; }
    void SetMarginTop(const std::string& m) { v_.MarginTop = m.empty() ? "1in" : m; }
    const std::string& Mixes() const { return v_.Mixes; }
    void SetMixes(const std::string& folder) { v_.Mixes = folder; }
    // Number of recent sessions listed.
    int16_t MRUList() const { return v_.MRUList; }
    void SetMRUList(int16_t count) { v_.MRUList = count; }
    const std::string& OrgName() const { return v_.OrgName; }
    void SetOrgName(const std::string& text) { v_.OrgName = text; }
    // 0 portrait, 1 landscape.
    int32_t Orientation() const { return v_.Orientation; }
    void SetOrientation(int32_t value) { v_.Orientation = value; }
    // The printer's paper size and bin codes; 0 reads and is set as 1.
    int32_t PaperSize() const { return OneFor0(v_.PaperSize); }
    void SetPaperSize(int32_t code) { v_.PaperSize = code == 0 ? 1 : code; }
    int32_t PaperBin() const { return OneFor0(v_.PaperBin); }
    void SetPaperBin(int32_t code) { v_.PaperBin = code == 0 ? 1 : code; }
    // 2 colour, 1 monochrome.
    int32_t PrintColorMode() const { return v_.PrintColorMode; }
    void SetPrintColorMode(int32_t mode) { v_.PrintColorMode = mode; }
    const std::string& PrintDevice() const { return v_.PrintDevice; }
    void SetPrintDevice(const std::string& device) { v_.PrintDevice = device; }
    // The report and print font, with the rules of the screen font.
    const std::string& RptFontName() const { return FaceOf(v_.RptFontName); }
    void SetRptFontName(const std::string& name) { v_.RptFontName = FaceFor(name); }
    int16_t RptFontSize() const { return TenFor0(v_.RptFontSize); }
    void SetRptFontSize(int16_t size) { v_.RptFontSize = size == 0 ? 10 : size; }
    const std::string& RptFontType() const { return v_.RptFontType; }
    void SetRptFontType(const std::string& style) { v_.RptFontType = style; }
    const std::string& Sessions() const { return v_.Sessions; }
    void SetSessions(const std::string& folder) { v_.Sessions = folder; }
    // 6 marks the ingredient-mix feeds in the feed grids; any other value does not.
    int16_t ShowMixes() const { return v_.ShowMixes; }
    void SetShowMixes(int16_t yesNo) { v_.ShowMixes = yesNo; }
    // Units of a new session: 0 imperial, 1 metric with megacalories, 2 metric with megajoules.
    int16_t Units() const { return v_.Units; }
    void SetUnits(int16_t units) { v_.Units = units; }

    // The values as held, for the store that reads and writes them.
    const PreferenceValues& Held() const { return v_; }
    PreferenceValues& Held() { return v_; }

private:
    // A getter that replaces a value keeps the replacement, so a later save writes it.
    PackedColor Color(PackedColor& held, PackedColor system) const;
    static PackedColor Chosen(PackedColor c, PackedColor system) { return c == kColorUnset ? system : c; }
    template <class T>
    static T OneFor0(T& held) {
        if (held == 0) held = 1;
        return held;
    }
    static int16_t TenFor0(int16_t& held) {
        if (held == 0) held = 10;
        return held;
    }
    const std::string& FaceOf(std::string& held) const;
    static std::string FaceFor(const std::string& name);

    mutable PreferenceValues v_;
};

// Probes a face by name: true when the face the system resolves for it has that name (without
// regard to case). The name is replaced by the resolved face; a failing probe answers false and
// leaves the name.
bool IsFontAvailable(std::string& name, int charset);

// The number format of feed amounts for n decimals, as the preferences dialog offers them (0 to
// kMostFeedDecimals; outside, the nearest): "0", else "0." and n zeros.
inline constexpr int kMostFeedDecimals = 8;
std::string FormatOfDecimals(int decimals);

// The grid kit's colours and font as these preferences give them: the one place where a GridPrefs
// is filled (the windows through shell/grid_helpers.h, the reports directly).
GridPrefs GridLook(const CPreferences& prefs);
