#include "shell/preferences_store.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/file_system.h"
#include "platform/numbers.h"
#include "platform/printers.h"
#include "platform/run_time_error.h"
#include "platform/settings_store.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/program_identity.h"

namespace {

const char* const kSettings = "settings";
const char* const kPrint = "print";

// A whole number from the stored text, rounded half to even: 13 when it is not a number, 6 when it
// does not fit.
template <class T>
T WholeNumber(const std::string& text) {
    const double value = std::nearbyint(ParseNumber(text));
    if (value < static_cast<double>(std::numeric_limits<T>::min()) ||
        value > static_cast<double>(std::numeric_limits<T>::max()))
        throw RunTimeError(errOverflow, "Overflow");
    return static_cast<T>(value);
}

// A stored font size that the font dialog could not have given (0 stands for not set) is none: a
// screen font of thousands of points leaves no room for any grid.
bool IsOfferedFontSize(int16_t size) {
    return size == 0 || (size >= ui::kSmallestFontSize && size <= ui::kLargestFontSize);
}

// The lengths of the recent-session list that the preferences dialog offers, and the one a new user
// starts with.
constexpr int16_t kLongestRecentList = 5;
constexpr int16_t kDefaultRecentList = 4;

// The amount format a new user starts with.
const char* const kDefaultFeedFormat = "0.000";

// An amount format the preferences dialog could have given: "0" or "0." and 1 to 8 zeros.
bool IsOfferedFeedFormat(const std::string& format) {
    for (int decimals = 0; decimals <= kMostFeedDecimals; ++decimals)
        if (format == FormatOfDecimals(decimals)) return true;
    return false;
}

std::string Text(int32_t value) {
    return std::to_string(value);
}

// One step of the creation: a failure is shown, without a title of its own, and the next step runs.
void Step(const std::function<void()>& step) {
    ShowingErrors("", ui::MsgOKOnly, step);
}

class Reader {
public:
    explicit Reader(const std::string& app) : app_(app) {}
    std::string Get(const char* section, const char* key, const std::string& def) const {
        return Settings().GetSetting(app_, section, key, def);
    }
    void ReadText(std::string& out, const char* section, const char* key, const std::string& def) const {
        Step([&] { out = Get(section, key, def); });
    }
    void ReadShort(int16_t& out, const char* section, const char* key, const std::string& def) const {
        Step([&] { out = WholeNumber<int16_t>(Get(section, key, def)); });
    }
    void ReadLong(int32_t& out, const char* section, const char* key, const std::string& def) const {
        Step([&] { out = WholeNumber<int32_t>(Get(section, key, def)); });
    }
    void ReadColor(PackedColor& out, const char* key) const {
        Step([&] { out = ColorFromSettingText(Get(kSettings, key, "0")); });
    }

private:
    std::string app_;
};

class Writer {
public:
    explicit Writer(const std::string& app) : app_(app) {}
    void Put(const char* section, const char* key, const std::string& value) const {
        Settings().SaveSetting(app_, section, key, value);
    }
    void Put(const char* section, const char* key, int32_t value) const { Put(section, key, Text(value)); }
    void PutColor(const char* key, PackedColor value) const { Put(kSettings, key, ColorSettingText(value)); }

private:
    std::string app_;
};

void ReadPageSetup(const Reader& from, PreferenceValues& v) {
    from.ReadText(v.MarginLeft, kPrint, "MarginLeft", "1in");
    from.ReadText(v.MarginTop, kPrint, "MarginTop", "1in");
    from.ReadText(v.MarginRight, kPrint, "MarginRight", ".25in");
    from.ReadText(v.MarginBottom, kPrint, "MarginBottom", ".25in");
    from.ReadLong(v.Orientation, kPrint, "Orientation", "0");
    from.ReadLong(v.PaperSize, kPrint, "PaperSize ", "1");
    from.ReadLong(v.PaperBin, kPrint, "PaperBin", "1");
    from.ReadLong(v.PrintColorMode, kPrint, "PrintColorMode", "2");
}

// The printer's own page set-up with the default margins.
void TakePrinterSetup(const PrinterSetup& printer, PreferenceValues& v) {
    v.PrintDevice = printer.DeviceName;
    v.MarginLeft = "1in";
    v.MarginTop = "1in";
    v.MarginRight = ".25in";
    v.MarginBottom = ".25in";
    v.Orientation = printer.Orientation - 1;
    v.PaperSize = printer.PaperSize;
    v.PaperBin = printer.PaperBin;
    v.PrintColorMode = 2;
}

void WriteColors(const Writer& w, const PreferenceValues& v) {
    w.PutColor("BackColor", v.BackColor);
    w.PutColor("ForeColor", v.ForeColor);
    w.PutColor("BackColorFixed", v.BackColorFixed);
    w.PutColor("ForeColorFixed", v.ForeColorFixed);
    w.PutColor("BackColorSelect", v.BackColorSelect);
    w.PutColor("ForeColorSelect", v.ForeColorSelect);
}

void WriteFonts(const Writer& w, const PreferenceValues& v) {
    w.Put(kSettings, "FontName", v.FontName);
    w.Put(kSettings, "FontSize", v.FontSize);
    w.Put(kSettings, "FontType", v.FontType);
    w.Put(kSettings, "RptFontName", v.RptFontName);
    w.Put(kSettings, "RptFontSize", v.RptFontSize);
    w.Put(kSettings, "RptFontType", v.RptFontType);
}

void WriteFarmInfo(const Writer& w, const PreferenceValues& v) {
    w.Put(kSettings, "Name", v.Contact);
    w.Put(kSettings, "OrgName", v.OrgName);
    w.Put(kSettings, "FarmName", v.FarmName);
}

void WriteSession(const Writer& w, const PreferenceValues& v) {
    w.Put(kSettings, "Units", v.Units);
    w.Put(kSettings, "Basis", v.Basis);
}

void WriteFileLocations(const Writer& w, const PreferenceValues& v) {
    w.Put(kSettings, "Sessions", v.Sessions);
    w.Put(kSettings, "Feedbanks", v.FeedBanks);
    w.Put(kSettings, "Mixes", v.Mixes);
}

void WriteHeaderFooter(const Writer& w, const PreferenceValues& v) {
    w.Put(kPrint, "IncludeHeader", v.IncludeHeader);
    w.Put(kPrint, "IncludeFooter", v.IncludeFooter);
    w.Put(kPrint, "Header", v.Header);
    w.Put(kPrint, "Footer", v.Footer);
}

}  // namespace

std::string ColorSettingText(PackedColor color) {
    if (color == kColorUnset) return "0";
    if (color == ColorBlack) return "#000000";
    return Text(static_cast<int32_t>(color));
}

PackedColor ColorFromSettingText(const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
        size_t used = 0;
        unsigned long rgb = 0;
        try {
            rgb = std::stoul(text.substr(1), &used, 16);
        } catch (const std::logic_error&) {
            // Not hexadecimal digits, or too many of them: the type mismatch below.
            used = 0;
        }
        if (used != 6) throw RunTimeError(errTypeMismatch, "Type mismatch");
        return RGB(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
    }
    const PackedColor color = static_cast<PackedColor>(WholeNumber<int32_t>(text));
    return color == 0 ? kColorUnset : color;
}

void CreatePreferences(CPreferences& prefs) {
    PreferenceValues& v = prefs.Held();
    const std::string current = SettingsAppName();
    Settings().CheckAccess(current);

    v.FitToPage = 1;
    const Reader here(current);
    here.ReadText(v.FontName, kSettings, "FontName", "");
    // Without a screen font here, the values of the older names are taken over.
    std::string sourceName = current;
    for (const int major : {ProgramMajorVersion() - 1, 0}) {
        if (!v.FontName.empty()) break;
        sourceName = SettingsAppName(major);
        Reader(sourceName).ReadText(v.FontName, kSettings, "FontName", "");
    }
    const Reader source(sourceName);

    source.ReadColor(v.BackColor, "BackColor");
    source.ReadColor(v.ForeColor, "ForeColor");
    source.ReadColor(v.BackColorFixed, "BackColorFixed");
    source.ReadColor(v.ForeColorFixed, "ForeColorFixed");
    source.ReadColor(v.BackColorSelect, "BackColorSelect");
    source.ReadColor(v.ForeColorSelect, "ForeColorSelect");
    source.ReadShort(v.FontSize, kSettings, "FontSize", "0");
    // A size the font dialog does not offer reads as the size an unset one stands for, and the
    // report size as the screen size, its own default.
    if (!IsOfferedFontSize(v.FontSize)) v.FontSize = 10;
    source.ReadText(v.FontType, kSettings, "FontType", "");
    source.ReadShort(v.RptFontSize, kSettings, "RptFontSize", Text(v.FontSize));
    if (!IsOfferedFontSize(v.RptFontSize)) v.RptFontSize = v.FontSize;
    source.ReadText(v.RptFontType, kSettings, "RptFontType", v.FontType);
    source.ReadText(v.RptFontName, kSettings, "RptFontName", v.FontName);
    source.ReadText(v.FormatFeeds, "format", "FormatFeeds", "");
    // Any other pattern reads as the default: hundreds of decimals widen every amount column past
    // the screen, and a pattern of another shape shows amounts the dialog cannot show back.
    if (!IsOfferedFeedFormat(v.FormatFeeds)) v.FormatFeeds = kDefaultFeedFormat;
    source.ReadShort(v.MRUList, "mrulist", "MRUList", Text(kDefaultRecentList));
    // A length the dialog does not offer reads as the default: a list of thousands of sessions
    // would never be cut.
    if (v.MRUList < 0 || v.MRUList > kLongestRecentList) v.MRUList = kDefaultRecentList;
    source.ReadShort(v.ShowMixes, "showmixes", "ShowMixes", "0");
    // Only 6 marks the mixes; any other number is kept as the no the dialog sets. The 0 of a user
    // who never chose stays, as the no it has always stood for.
    if (v.ShowMixes != kYes && v.ShowMixes != 0) v.ShowMixes = kNo;
    source.ReadText(v.Contact, kSettings, "Name", "");
    source.ReadText(v.OrgName, kSettings, "OrgName", "");
    source.ReadText(v.FarmName, kSettings, "FarmName", "");
    source.ReadShort(v.Units, kSettings, "Units", "1");
    source.ReadShort(v.Basis, kSettings, "Basis", "0");
    // A value that names no unit system or basis reads as the default.
    if (v.Units < 0 || v.Units > 2) v.Units = 1;
    if (v.Basis < 0 || v.Basis > 1) v.Basis = 0;

    // The folders belong to this version's name only. Until the user picks others they are the
    // user's documents folder: an installed program's own folder cannot be written.
    const std::string folder = UserDocumentsFolder();
    here.ReadText(v.Sessions, kSettings, "Sessions", folder);
    here.ReadText(v.FeedBanks, kSettings, "Feedbanks", folder);
    here.ReadText(v.Mixes, kSettings, "Mixes", folder);

    source.ReadShort(v.IncludeHeader, kPrint, "IncludeHeader", "7");
    source.ReadShort(v.IncludeFooter, kPrint, "IncludeFooter", "7");
    source.ReadText(v.Header, kPrint, "Header", "");
    source.ReadText(v.Footer, kPrint, "Footer", "");
    source.ReadText(v.PrintDevice, kPrint, "PrintDevice", "");

    // The stored page set-up holds only while it belongs to the default printer.
    PrinterSetup printer;
    bool printerRead = false;
    Step([&] {
        printer = Printers().DefaultPrinter();
        printerRead = true;
    });
    if (!printerRead || printer.DeviceName == v.PrintDevice)
        ReadPageSetup(source, v);
    else
        TakePrinterSetup(printer, v);

    Step([&] { SavePreferences(prefs, "all"); });
}

void CancelPreferences(CPreferences& prefs) {
    CreatePreferences(prefs);
}

void ResetPreferences(CPreferences& prefs) {
    prefs.SetBackColor(kColorUnset);
    prefs.SetForeColor(kColorUnset);
    prefs.SetBackColorFixed(kColorUnset);
    prefs.SetForeColorFixed(kColorUnset);
    prefs.SetBackColorSelect(kColorUnset);
    prefs.SetForeColorSelect(kColorUnset);
    prefs.SetFormatFeeds(kDefaultFeedFormat);
    prefs.SetShowMixes(kYes);
    prefs.SetMRUList(kDefaultRecentList);
    prefs.SetContact("");
    prefs.SetOrgName("");
    prefs.SetFarmName("");
    prefs.SetUnits(1);
    prefs.SetBasis(0);
    const std::string folder = UserDocumentsFolder();
    prefs.SetSessions(folder);
    prefs.SetFeedBanks(folder);
    prefs.SetMixes(folder);
    PreferenceValues& v = prefs.Held();
    Step([&] {
        const PrinterSetup printer = Printers().DefaultPrinter();
        TakePrinterSetup(printer, v);
    });
    v.FontName.clear();
    prefs.SetFontSize(10);
    prefs.SetFontType("");
    PickFont(prefs, kNo);
    prefs.SetRptFontName(prefs.FontName());
    prefs.SetRptFontSize(prefs.FontSize());
    prefs.SetRptFontType(prefs.FontType());
    prefs.SetIncludeHeader(kNo);
    prefs.SetIncludeFooter(kNo);
    prefs.SetHeader("");
    prefs.SetFooter("");
}

void SavePreferences(const CPreferences& prefs, const std::string& savekey) {
    const PreferenceValues& v = prefs.Held();
    const Writer w(SettingsAppName());
    if (savekey == "all") {
        WriteColors(w, v);
        WriteFonts(w, v);
        WriteFarmInfo(w, v);
        WriteSession(w, v);
        WriteFileLocations(w, v);
        w.Put("format", "FormatFeeds", v.FormatFeeds);
        w.Put("mrulist", "MRUList", v.MRUList);
        w.Put("showmixes", "ShowMixes", v.ShowMixes);
        w.Put(kPrint, "PrintDevice", v.PrintDevice);
        w.Put(kPrint, "MarginLeft", v.MarginLeft);
        w.Put(kPrint, "MarginTop", v.MarginTop);
        w.Put(kPrint, "MarginRight", v.MarginRight);
        w.Put(kPrint, "MarginBottom", v.MarginBottom);
        w.Put(kPrint, "Orientation", v.Orientation);
        w.Put(kPrint, "PaperSize ", v.PaperSize);
        w.Put(kPrint, "PaperBin", v.PaperBin);
        w.Put(kPrint, "PrintColorMode", v.PrintColorMode);
        WriteHeaderFooter(w, v);
    } else if (savekey == "Color") {
        WriteColors(w, v);
    } else if (savekey == "Font") {
        WriteFonts(w, v);
    } else if (savekey == "FormatFeeds") {
        w.Put("format", "FormatFeeds", v.FormatFeeds);
    } else if (savekey == "MRUList") {
        w.Put("mrulist", "MRUList", v.MRUList);
    } else if (savekey == "ShowMixes") {
        w.Put("showmixes", "ShowMixes", v.ShowMixes);
    } else if (savekey == "FarmInfo") {
        WriteFarmInfo(w, v);
    } else if (savekey == "Session") {
        WriteSession(w, v);
    } else if (savekey == "FileLocation") {
        WriteFileLocations(w, v);
    } else if (savekey == "PrintHF") {
        WriteHeaderFooter(w, v);
    }
}
