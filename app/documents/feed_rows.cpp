#include "documents/feed_rows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_update_window.h"
#include "model/feed_value_checks.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "model/names.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/text_codec.h"
#include "platform/ui_services.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/record_columns.h"

namespace {

constexpr int kValues = 134;
constexpr int kRelationType = records::FieldIndex(FeedValuesFields, "RelationType");
constexpr int kSelected = records::FieldIndex(FeedValuesFields, "Selected");
constexpr int kAdjFactor = records::FieldIndex(FeedValuesFields, "AdjFactor");
constexpr int kChoA1Dig = records::FieldIndex(FeedValuesFields, "ChoA1Dig");
constexpr int kDigFat = records::FieldIndex(FeedValuesFields, "DigFat");
constexpr int kMinAmt = records::FieldIndex(FeedValuesFields, "MinAmt");
constexpr int kMaxAmt = records::FieldIndex(FeedValuesFields, "MaxAmt");
static_assert(sizeof(FeedValues) == 4 * kValues && kRelationType == 122 && kSelected == 123);

bool IsInteger(int i) {
    return i == kRelationType || i == kSelected;
}

float GetFloat(const FeedValues& v, int i) {
    return VKTSlot<float>(v, i);
}
int32_t GetInt(const FeedValues& v, int i) {
    return VKTSlot<int32_t>(v, i);
}
void SetFloat(FeedValues& v, int i, float f) {
    SetVKTSlot(v, i, f);
}
void SetInt(FeedValues& v, int i, int32_t n) {
    SetVKTSlot(v, i, n);
}

int Field(std::string_view name) {
    return records::FieldIndex(FeedValuesFields, name);
}

bool AmountFirst(const std::string& type) {
    return type == fbtype::kRation || type == fbtype::kMix || type == fbtype::kIngMix;
}

// A row that cannot be read; with the words for a value it holds that no feed can, naming the feed.
struct RowFailure {
    std::string Refusal;
};

// The words of the last rows that failed on such a value.
std::string lastRefusal;

// A number that is the whole text.
bool IsWholeNumber(std::string_view text) {
    try {
        return ReadWholeDocNumber(text).has_value();
    } catch (const RunTimeError&) {
        return false;
    }
}

// The parts of line 2 and the values a layout takes from them. The parts are views into the line,
// split anew for each row into the same list.
class RowParts {
public:
    void Split(std::string_view line2) {
        const std::string_view line = TrimBlanksView(line2);
        parts_.clear();
        parts_.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            parts_.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
    }

    int Count() const { return static_cast<int>(parts_.size()); }
    bool Has(int k) const { return k >= 0 && k < Count(); }
    std::string_view Part(int k) const {
        if (!Has(k)) throw RowFailure{};
        return parts_[static_cast<std::size_t>(k)];
    }

    // The number the part starts with (0 when none); the part must be there.
    float Number(int k) const { return Single(ReadDocNumberOr(Part(k))); }
    int32_t Integer(int k) const { return Int(std::nearbyint(ReadDocNumberOr(Part(k)))); }
    // The whole part is a number with a period, whatever the locale.
    float StrictNumber(int k) const { return Single(Strict(k)); }
    int32_t StrictInteger(int k) const { return Int(std::nearbyint(Strict(k))); }

private:
    static double ReadDocNumberOr(std::string_view text) {
        try {
            return ReadDocNumber(text);
        } catch (const RunTimeError&) {
            throw RowFailure{};
        }
    }
    double Strict(int k) const {
        try {
            const std::optional<double> v = ReadWholeDocNumber(Part(k));
            if (!v) throw RowFailure{};
            return *v;
        } catch (const RunTimeError&) {
            throw RowFailure{};
        }
    }
    static float Single(double v) {
        if (std::fabs(v) > FLT_MAX) throw RowFailure{};
        return static_cast<float>(v);
    }
    static int32_t Int(double v) {
        if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()))
            throw RowFailure{};
        return static_cast<int32_t>(v);
    }

    std::vector<std::string_view> parts_;
};

// How the rows of one document version are laid out.
struct Layout {
    bool Current = false;     // above "3.0.0"
    bool AdjFactor = false;   // current, above "3.0.0K"
    int Tail = 0;             // current: 'A', 'B', 'C' (below "3.0.2"), or '?' (exactly "3.0.5")
    bool From2023 = false;    // old: "2.0.23" or later
    int Digestibilities = 0;  // old: the first part of the ten digestibilities, 0 when none
    int LastPart = 0;         // old: e, the last part used before the limits
};

Layout LayoutOf(const std::string& version) {
    Layout l;
    l.Current = CompareVersionText(version, "3.0.0") > 0;
    if (l.Current) {
        l.AdjFactor = CompareVersionTextUpper(version, "3.0.0K") > 0;
        const int c305 = CompareVersionTextUpper(version, "3.0.5");
        if (c305 > 0)
            l.Tail = 'A';
        else if (c305 == 0)
            l.Tail = '?';
        else if (CompareVersionTextUpper(version, "3.0.2") >= 0)
            l.Tail = 'B';
        else
            l.Tail = 'C';
        return l;
    }
    l.From2023 = CompareVersionTextUpper(version, "2.0.23") >= 0;
    if (CompareVersionText(version, "0.2") > 0) {
        l.Digestibilities = l.From2023 ? 50 : 53;
        l.LastPart = l.Digestibilities + 9;
    } else {
        l.LastPart = CompareVersionText(version, "0.16") > 0 ? 52 : 50;
    }
    return l;
}

// Parts from..to into values first on.
void Values(FeedValues& v, const RowParts& parts, int from, int to, int first) {
    for (int k = from; k <= to; ++k) SetFloat(v, first + (k - from), parts.Number(k));
}

void ReadCurrentLayout(FeedValues& v, const RowParts& parts, const Layout& layout, bool& orderB) {
    Values(v, parts, 4, 11, 5);     // ADF to NDIP; part 12 is NFC, derived below
    Values(v, parts, 13, 32, 14);   // ChoA1 to TFAee; parts 33 and 34 are derived below
    Values(v, parts, 35, 105, 36);  // fatty acids to LipolysisRate
    int b = 105;
    if (layout.AdjFactor) {
        SetFloat(v, kAdjFactor, parts.Number(106));
        b = 106;
    } else {
        SetFloat(v, kAdjFactor, 0);
    }
    Values(v, parts, b + 1, b + 11, kChoA1Dig);  // ChoA1Dig to ProCDig

    int order = layout.Tail;
    if (order == '?') {
        // Version 3.0.5 wrote either order; a row whose part b+16 is no selection flag is order B,
        // and so is every row after it.
        if (!parts.Has(b + 16))
            order = 0;
        else if (orderB)
            order = 'B';
        else if (parts.Part(b + 16) == "0" || parts.Part(b + 16) == "1")
            order = 'A';
        else {
            order = 'B';
            orderB = true;
        }
    }
    if (order == 0) return;
    const int limits = order == 'A' ? b + 13 : b + 12;
    const int digFat = order == 'A' ? b + 12 : (order == 'B' ? b + 16 : b + 17);
    SetFloat(v, kDigFat, parts.StrictNumber(digFat));
    SetFloat(v, kMinAmt, parts.StrictNumber(limits));
    SetFloat(v, kMaxAmt, parts.StrictNumber(limits + 1));
    SetInt(v, kRelationType, parts.StrictInteger(limits + 2));
    SetInt(v, kSelected, parts.StrictInteger(limits + 3));
}

void ReadOldLayout(FeedValues& v, const RowParts& parts, const Layout& layout) {
    const int shift = layout.From2023 ? 0 : 1;
    v.NDF = parts.Number(4);
    v.peNDF = parts.Number(5);
    v.CP = parts.Number(6);
    v.SP = parts.Number(7);
    const char* middle[] = {"ADIP", "EE", "Ash", "ChoB1", "Lignin", "NPN", "NDIP"};
    for (int k = 0; k < 7; ++k) SetFloat(v, Field(middle[k]), parts.Number(8 + shift + k));
    Values(v, parts, 15 + shift, 24 + shift, Field("Met"));
    v.FatType = parts.Number(25 + shift);
    Values(v, parts, 26 + shift, 39 + shift, Field("Ca"));
    Values(v, parts, 40 + shift, 42 + shift, Field("VitaminA"));
    v.ChoA2Rate = parts.Number(43 + shift);
    v.ChoB1Rate = parts.Number(44 + shift);
    v.ChoB3Rate = parts.Number(45 + shift);
    if (layout.From2023) v.ProARate = parts.Number(46);
    Values(v, parts, 47, 49, Field("ProB1Rate"));
    if (layout.Digestibilities > 0) {
        const char* digestibilities[] = {"ChoA2Dig", "ChoB1Dig", "ChoB3Dig", "ChoCDig", "ProADig",
                                         "ProB1Dig", "ProB2Dig", "ProB3Dig", "ProCDig", "DigFat"};
        for (int k = 0; k < 10; ++k)
            SetFloat(v, Field(digestibilities[k]), parts.Number(layout.Digestibilities + k));
    }
    const int e = layout.LastPart;
    if (!parts.Has(e + 1)) {
        // Rows of these versions had no limits: none, up to 20 kg of dry matter, selected.
        v.MinAmt = 0;
        const double most = v.DryMatter == 0 ? 0.0 : 20.0 / v.DryMatter * 100.0;
        if (std::fabs(most) > FLT_MAX) throw RowFailure{};
        v.MaxAmt = static_cast<float>(most);
        v.RelationType = 0;
        v.Selected = 1;
    } else {
        v.MinAmt = parts.Number(e + 1);
        v.MaxAmt = parts.Number(e + 2);
        v.RelationType = parts.Integer(e + 3);
        v.Selected = parts.Integer(e + 4);
    }
}

bool AllFinite(const FeedValues& v) {
    for (int k = 0; k < kValues; ++k)
        if (!IsInteger(k) && !std::isfinite(GetFloat(v, k))) return false;
    return true;
}

// At most the first characters of a file's text as a box shows it, not cut inside a character.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 24;
    if (text.size() <= kShown) return ControlCharactersAsBlanks(text);
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return ControlCharactersAsBlanks(text.substr(0, end)) + "...";
}

// The words that refuse a feed's dry matter as the file gives it (text, "" for none).
std::string DryMatterRefusal(const std::string& name, std::string_view text) {
    const std::string feed = "the feed \"" + name + "\"";
    if (text.empty())
        return "The file gives " + feed + " no dry matter; it must be a percentage from 0 to 100.";
    return "The dry matter " + Shown(text) + " of " + feed +
           " in the file is not a percentage from 0 to 100.";
}

// The dry matter of a row of the present layouts, part 3: a share of the feed, 0 to 100 %. Any
// other value, or none ("nan" or "inf" among them, which would read as 0), refuses the row with
// words that name the feed and the file's value; kept, it would turn every amount on the
// dry-matter basis into nonsense. Files of the old layouts go through the feed update, which holds
// the dry matter to the same range.
float DryMatterOf(const RowParts& parts, const std::string& name) {
    const std::string_view text = TrimBlanksView(parts.Part(3));
    std::optional<double> value;
    try {
        value = ReadLeadingDocNumber(text);
    } catch (const RunTimeError&) {
        // beyond a double's range: no dry matter either
    }
    if (value && std::fabs(*value) <= FLT_MAX && DryMatterInRange(static_cast<float>(*value)))
        return static_cast<float>(*value);
    throw RowFailure{DryMatterRefusal(name, text)};
}

// Feed i of the record from its two lines; parts is the list line 2 is split into.
void ReadRow(FeedBank& record, int i, std::string_view line1, std::string_view line2, RowParts& parts,
             const Layout& layout, bool& orderB) {
    FeedHeader& h = record.Feeds(i);
    FeedValues& v = record.Values(i);
    h.Changed = kNo;

    const std::string_view first = TrimBlanksView(line1);
    std::string_view name = first;
    if (AmountFirst(record.FBType)) {
        // A line without a blank is an amount whose feed has no name, as the writer leaves it; any
        // other text there (a TAB where the blank belongs) is no row.
        const std::size_t p = first.find(' ');
        if (p == std::string_view::npos && !IsWholeNumber(first)) throw RowFailure{};
        const std::string_view amount = first.substr(0, p);
        name = p == std::string_view::npos ? std::string_view() : first.substr(p + 1);
        float number = 0;
        try {
            number = ReadDocSingle(amount);
        } catch (const RunTimeError&) {
            throw RowFailure{};
        }
        v.WeightFed = record.FBType == fbtype::kIngMix ? 0.0f : number;
        h.Percent = record.FBType == fbtype::kIngMix ? number : 0.0f;
    } else {
        v.WeightFed = 0;
        h.Percent = 0;
    }
    h.rowID = i;
    h.Name = DocNameOf(name);
    h.IsIngredientMix = FindIngredientMix(h.Name, std::to_string(record.ID), kNo);

    parts.Split(line2);
    // The last blank of part 0 ends the reference number; a part 0 without one is the price of a feed
    // without a reference number, and must be a number.
    const std::string_view part0 = parts.Part(0);
    const std::size_t blank = part0.rfind(' ');
    if (blank == std::string_view::npos && !IsWholeNumber(part0)) throw RowFailure{};
    h.RefNumber = blank == std::string_view::npos ? std::string_view() : part0.substr(0, blank);
    try {
        v.UnitPrice = ReadDocSingle(blank == std::string_view::npos ? part0 : part0.substr(blank + 1));
    } catch (const RunTimeError&) {
        throw RowFailure{};
    }
    Values(v, parts, 1, 2, 2);  // Concentrate, Forage
    v.DryMatter = layout.Current ? DryMatterOf(parts, h.Name) : parts.Number(3);

    if (layout.Current) {
        ReadCurrentLayout(v, parts, layout, orderB);
        DeriveFeedComposition(v);
    } else {
        ReadOldLayout(v, parts, layout);
    }
    if (v.Selected != 1) v.Selected = 0;
    for (float& lip : v.Lip) lip = v.LipolysisRate;

    // A row whose values a feed cannot hold (a derived value out of range) is no row.
    if (!AllFinite(v)) throw RowFailure{};
    if (!layout.Current) {
        // Saved again, the row is read in the present layout, which derives NFC, ChoB2, the fat
        // fractions and Other from the values read here: a row whose derived values would not be
        // finite (a huge NDIP times CP) would be saved into a file that does not open again.
        FeedValues derived = v;
        DeriveFeedComposition(derived);
        if (!AllFinite(derived)) throw RowFailure{};
    }
}

// Lines of the rows left after a failed one, so that the stream stands after the last row.
void SkipLines(int count) {
    for (int k = 0; k < count && !g::DocStream.AtEndOfStream(); ++k) ReadDocLine();
}

// The feeds of an old document brought up to date for the fat model in the feed-update window.
int16_t UpdateForFatModel(FeedBank& record, const FeedBank& read, int16_t recordIndex) {
    const std::string owner = std::to_string(read.ID);
    FeedBank copy = read;
    FeedBank updating = read;
    for (int i = updating.NumberFeeds; i >= 1; --i)
        if (updating.Feeds(i).IsIngredientMix == kYes) updating.RemoveFeed(i, false);
    for (FeedHeader& h : updating.Feeds) h.rowID = 0;

    const FeedUpdateAnswer answer = frmUpdFeeds().UpdateFeeds({read.FBType, recordIndex, updating});
    const int plainFeeds = updating.NumberFeeds;
    if (answer == kUpdateRefused) return kRowsCancelled;
    // Every feed at its own position again (the window had them at 0).
    auto renumber = [](FeedBank& bank) {
        for (int i = 1; i <= bank.NumberFeeds; ++i) bank.Feeds(i).rowID = i;
    };
    if (answer != kFeedsUpdated) {
        renumber(updating);
        record = std::move(updating);
        return kRowsCancelled;
    }

    g::CurrentSession.SessionChanged = kYes;
    bool hasMixes = false;
    for (const FeedHeader& h : copy.Feeds) hasMixes = hasMixes || h.IsIngredientMix == kYes;
    if (!hasMixes) {
        renumber(updating);
        record = std::move(updating);
        return kRowsRead;
    }

    // The ingredients of each ingredient mix join the updated feeds, so that the model runs on all
    // of them together, as the ration would.
    for (int k = 1; k <= copy.NumberFeeds; ++k) {
        if (copy.Feeds(k).IsIngredientMix != kYes) continue;
        const int start = updating.NumberFeeds;
        copy.Feeds(k).rowID = start + 1;
        const FeedBank& mix = g::IngMixBanks(FindIngredientMix(copy.Feeds(k).Name, owner, kYes));
        updating.InsertFeeds(start + 1, mix.NumberFeeds);
        for (int e = 1; e <= mix.NumberFeeds; ++e) {
            updating.Feeds(start + e) = mix.Feeds(e);
            updating.Feeds(start + e).rowID = start + e;
            updating.Values(start + e) = mix.Values(e);
            updating.Values(start + e).WeightFed = mix.Feeds(e).Percent * copy.Values(k).WeightFed;
        }
    }
    DoCalc(updating);

    int next = 0;
    for (int m = 1; m <= copy.NumberFeeds; ++m) {
        if (copy.Feeds(m).IsIngredientMix != kYes) {
            if (++next > plainFeeds) SubscriptOutOfRange();
            copy.Values(m) = updating.Values(next);
            continue;
        }
        FeedBank mix = g::IngMixBanks(FindIngredientMix(copy.Feeds(m).Name, owner, kYes));
        for (int e = 1; e <= mix.NumberFeeds; ++e) {
            mix.Feeds(e).rowID = copy.Feeds(m).rowID + e - 1;
            mix.Values(e).WeightFed = mix.Feeds(e).Percent * copy.Values(m).WeightFed;
        }
        MixFeeds(mix, copy.Values(m));
        DoCalc(updating);
        copy.Feeds(m).rowID = m;
    }
    record = std::move(copy);
    return kRowsRead;
}

}  // namespace

void WriteFeedRows(const FeedBank& record) {
    for (int j = 1; j <= record.NumberFeeds; ++j) {
        const FeedHeader& h = record.Feeds(j);
        const FeedValues& v = record.Values(j);
        // A TAB or line break in a reference would shift the parts of the row.
        g::DocLine.assign(1, ' ');
        if (record.FBType == fbtype::kRation || record.FBType == fbtype::kMix) {
            g::DocLine += DocNumber(v.WeightFed);
            g::DocLine += ' ';
        } else if (record.FBType == fbtype::kIngMix) {
            g::DocLine += DocNumber(h.Percent);
            g::DocLine += ' ';
        }
        AppendDocName(g::DocLine, h.Name);
        WriteDocLine();

        g::DocLine.clear();
        AppendControlCharactersAsBlanks(g::DocLine, h.RefNumber);
        g::DocLine += ' ';
        g::DocLine += DocNumber(v.UnitPrice);
        for (int k = 2; k < kValues; ++k) {
            g::DocLine += '\t';
            g::DocLine += IsInteger(k) ? DocInteger(GetInt(v, k)) : DocNumber(GetFloat(v, k));
        }
        WriteDocLine();
    }
}

std::string DocNameOf(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (ch == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // A C1 control, which the bytes the code page leaves undefined read as.
            name += ' ';
            ++i;
        } else {
            name += ch < 0x20 || ch == 0x7F ? ' ' : text[i];
        }
    }
    return TrimBlanks(name);
}

void AppendDocName(std::string& line, const std::string& name) {
    if (CheckName(name) != NameFault::Unstorable) {
        line += name;
        return;
    }
    // The name as the file would have held it, one byte a character, so that the box shows which.
    constexpr std::size_t kShown = 60;
    std::string held = Utf8ToCp1252(ControlCharactersAsBlanks(name));
    if (held.size() > kShown) held = held.substr(0, kShown) + "...";
    throw RunTimeError(errInvalidProcedureCall,
                       "The name \"" + Cp1252ToUtf8(held) +
                           "\" holds a tab, a line break or a sign a saved file cannot keep. Rename it, "
                           "then save again.");
}

int16_t ReadFeedRows(FeedBank& record, int16_t recordIndex, const std::string& version) {
    const int n = record.NumberFeeds;
    if (n < 0 || n > kMaxFeeds)
        throw RunTimeError(errSubscriptOutOfRange, "The count " + std::to_string(n) + " is outside 0 to " +
                                                       std::to_string(kMaxFeeds));
    lastRefusal.clear();
    const Layout layout = LayoutOf(version);
    FeedBank read = record;
    bool orderB = false;
    // Kept from row to row.
    std::string line1;
    RowParts parts;
    for (int i = 1; i <= n; ++i) {
        int linesRead = 0;
        try {
            if (g::DocStream.AtEndOfStream()) throw RowFailure{};
            ReadDocLine();
            linesRead = 1;
            line1 = g::DocLine;
            if (g::DocStream.AtEndOfStream()) throw RowFailure{};
            ReadDocLine();
            linesRead = 2;
            ReadRow(read, i, line1, g::DocLine, parts, layout, orderB);
        } catch (const RowFailure& failure) {
            lastRefusal = failure.Refusal;
            SkipLines(2 - linesRead + 2 * (n - i));
            return kRowsFailed;
        }
    }
    if (layout.Current) {
        record = std::move(read);
        return kRowsRead;
    }
    // The update holds every dry matter it keeps to the range; a feed that stands for an ingredient
    // mix whose mixing failed keeps the file's own, which is refused as in the present layouts.
    FeedBank updated = record;
    const int16_t answer = UpdateForFatModel(updated, read, recordIndex);
    if (answer == kRowsRead) {
        for (int i = 1; i <= updated.NumberFeeds; ++i) {
            const float dryMatter = updated.Values(i).DryMatter;
            if (DryMatterInRange(dryMatter)) continue;
            lastRefusal = DryMatterRefusal(
                updated.Feeds(i).Name, std::isfinite(dryMatter) ? DocNumber(dryMatter) : std::string("nan"));
            return kRowsFailed;
        }
    }
    record = std::move(updated);
    return answer;
}

void SkipFeedRows(int count) {
    for (int i = 0; i < 2 * count; ++i) ReadDocLine();
}

std::optional<FeedBank> ReadMixFeedRows(const std::string& type, int32_t parentID, int16_t index,
                                        const std::string& name, int feeds, double fileDate,
                                        const std::string& version) {
    FeedBank mix;
    mix.ID = 0;
    mix.ParentID = parentID;
    mix.FBType = type;
    mix.FBIndex = index;
    mix.Custom = kYes;
    mix.Changed = kNo;
    mix.FeedChanged = kNo;
    mix.LastModified = fileDate;
    mix.Name = name;
    mix.ResizeFeeds(feeds);
    if (ReadFeedRows(mix, index, version) != kRowsRead) return std::nullopt;
    return mix;
}

std::string FeedRowsRefusal(const std::string& lead) {
    if (lastRefusal.empty()) return "";
    return lead + lastRefusal;
}

void ForgetFeedRowsRefusal() {
    lastRefusal.clear();
}

bool DropFailedMix(const std::string& message, const std::string& title) {
    if (ui::UI().MsgBox(message + FeedRowsRefusal(), ui::MsgCritical | ui::MsgOKCancel, title) !=
        ui::AnswerOK)
        return false;
    g::CurrentSession.SessionChanged = kYes;
    return true;
}
