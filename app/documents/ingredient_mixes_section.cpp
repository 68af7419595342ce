#include "documents/ingredient_mixes_section.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/document_files.h"
#include "documents/document_messages.h"
#include "documents/feed_rows.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/names.h"
#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/feed_library_records.h"

void WriteIngredientMixesSection(int32_t ownerID) {
    int count = 0;
    for (const FeedBank& mix : g::IngMixBanks)
        if (mix.ParentID == ownerID) ++count;
    WriteDocLine("[IngredientMixes]");
    WriteDocLine(DocInteger(count));
    for (const FeedBank& mix : g::IngMixBanks) {
        if (mix.ParentID != ownerID) continue;
        g::DocLine.clear();
        AppendDocName(g::DocLine, mix.Name);
        WriteDocLine();
        WriteDocLine(DocInteger(mix.NumberFeeds));
        WriteFeedRows(mix);
    }
    WriteDocLine("");
}

namespace {

void WriteMixes(const std::vector<const FeedBank*>& mixes) {
    WriteDocLine("[IngredientMixes]");
    WriteDocLine(DocInteger(static_cast<int>(mixes.size())));
    for (const FeedBank* mix : mixes) {
        g::DocLine.clear();
        AppendDocName(g::DocLine, mix->Name);
        WriteDocLine();
        WriteDocLine(DocInteger(mix->NumberFeeds));
        WriteFeedRows(*mix);
    }
    WriteDocLine("");
}

bool SameName(const std::string& a, const std::string& b) {
    return EqualNoCase(TrimBlanks(a), TrimBlanks(b));
}

// The ingredient mixes the session's section holds: the ration's, then those of the session's mixes
// that reading the file back gives to their own line.
std::vector<const FeedBank*> SessionIngredientMixes() {
    const int32_t rationID = g::RationBank.ID;
    std::vector<const FeedBank*> written;
    for (const FeedBank& mix : g::IngMixBanks)
        if (mix.ParentID == rationID) written.push_back(&mix);
    std::vector<const FeedBank*> earlierSets;
    for (const FeedBank& set : g::Feedbanks) {
        if (set.FBType != fbtype::kMix || set.ParentID != rationID) continue;
        const std::vector<int16_t> own = IngredientMixesOfFeeds(set);
        for (int i = 1; i <= set.NumberFeeds; ++i) {
            if (own[size_t(i)] == 0) continue;
            const FeedBank& mix = g::IngMixBanks(own[size_t(i)]);
            bool clear = FindFeedByName(g::RationBank, mix.Name) == 0 && FindFeedByName(set, mix.Name) == i;
            // Nor may a feed of one bear the other's name: the reader leaves such a one as read.
            for (const FeedBank* other : written) {
                clear = clear && !SameName(other->Name, mix.Name);
                for (int j = 1; j <= other->NumberFeeds; ++j) clear = clear && !SameName(other->Feeds(j).Name, mix.Name);
                for (int j = 1; j <= mix.NumberFeeds; ++j) clear = clear && !SameName(mix.Feeds(j).Name, other->Name);
            }
            for (const FeedBank* earlier : earlierSets)
                clear = clear && FindFeedByName(*earlier, mix.Name) == 0;
            if (clear) written.push_back(&mix);
        }
        earlierSets.push_back(&set);
    }
    return written;
}

}  // namespace

void WriteSessionIngredientMixesSection() {
    WriteMixes(SessionIngredientMixes());
}

bool SessionFileKeepsIngredientMixesOf(const FeedBank& set) {
    const std::vector<const FeedBank*> written = SessionIngredientMixes();
    for (const int16_t m : IngredientMixesOfFeeds(set))
        if (m != 0 && std::find(written.begin(), written.end(), &g::IngMixBanks(m)) == written.end()) return false;
    return true;
}

void GiveSessionMixesTheirIngredientMixes(int firstMix, int firstIngredientMix) {
    const int last = g::IngMixBanks.UBound();
    const std::vector<int16_t> rations = IngredientMixesOfFeeds(g::RationBank);
    for (int m = std::max(firstIngredientMix, g::IngMixBanks.LBound()); m <= last; ++m) {
        FeedBank& ingredientMix = g::IngMixBanks(m);
        if (ingredientMix.ParentID != g::RationBank.ID ||
            std::find(rations.begin(), rations.end(), m) != rations.end() ||
            FindFeedByName(g::RationBank, ingredientMix.Name) != 0)
            continue;
        // One that a feed of another of the file's mixes may stand for stays as it was read.
        bool nested = false;
        for (int o = firstIngredientMix; o <= last && !nested; ++o) {
            const FeedBank& other = g::IngMixBanks(o);
            for (int i = 1; i <= other.NumberFeeds && o != m; ++i)
                nested = nested || SameName(other.Feeds(i).Name, ingredientMix.Name);
        }
        if (nested) continue;
        for (int k = std::max(firstMix, g::Feedbanks.LBound()); k <= g::Feedbanks.UBound(); ++k) {
            FeedBank& set = g::Feedbanks(k);
            if (set.FBType != fbtype::kMix || set.ID == 0) continue;
            const int line = FindFeedByName(set, ingredientMix.Name);
            if (line == 0 || IngredientMixOfFeed(set, line) != 0) continue;
            ingredientMix.ParentID = set.ID;
            SaveFeedBankOwner(ingredientMix);
            MarkIngredientMixFeeds(set);
            break;
        }
    }
}

bool OpensSectionAfterIngredientMixes(std::string_view line) {
    static constexpr std::string_view kLater[] = {"[BatchMix]",      "[FeedingSheet]",  "[LPConstraints]",
                                                  "[NLConstraints]", "[QPConstraints]", "[MVConstraints]",
                                                  "[NLParameters]",  "[QPParameters]"};
    for (const std::string_view header : kLater)
        if (line == header) return true;
    return false;
}

int16_t ReadIngredientMixesSection(int32_t ownerID, double fileDate, const std::string& version) {
    EnsureFileMessages();
    const int before = g::IngMixBanks.UBound();
    const auto takeBack = [&] { g::IngMixBanks.ReDimPreserve(before); };
    try {
        // Counts that are no whole numbers, names the dialog would refuse and an empty line before
        // the counts end are a damaged mix: a count read as 0 would drop the mixes without a word,
        // and lines taken past the section's end would pass over the section after it.
        std::optional<CountedSectionLines> counted(std::in_place);
        ReadDocLine();
        const int32_t count = ReadWholeDocCount(g::DocLine, std::numeric_limits<int16_t>::max());
        for (int32_t m = 1; m <= count; ++m) {
            ReadDocLine();
            const std::string name = DocNameOf(g::DocLine);
            if (CheckName(name) != NameFault::None)
                throw RunTimeError(errInvalidProcedureCall, "The ingredient mix on line " +
                                                                std::to_string(g::DocStream.Line() - 1) +
                                                                " has no name that can be taken");
            ReadDocLine();
            const int feeds = ReadWholeDocCount(g::DocLine);
            if (feeds == 0) continue;
            if (IsIngredientMixNameFree(ownerID, name) != 1) {
                SkipFeedRows(feeds);
                g::CurrentSession.SessionChanged = kYes;
                continue;
            }
            const std::optional<FeedBank> mix =
                ReadMixFeedRows(fbtype::kIngMix, ownerID, static_cast<int16_t>(g::IngMixBanks.UBound() + 1),
                                name, feeds, fileDate, version);
            if (!mix) {
                if (DropFailedMix(g::FileMessages(1), name)) continue;
                takeBack();
                return 2;
            }
            g::IngMixBanks.Add(*mix);
        }
        // Lines after the mixes the counts announce mean a count too low, or a feed count of 0 where
        // the mix has rows: mixes would be left out without a word.
        counted.reset();
        if (!ReadSectionClosingLine(OpensSectionAfterIngredientMixes)) {
            throw RunTimeError(errSubscriptOutOfRange, "Line " + std::to_string(g::DocStream.Line() - 1) +
                                                           " follows the last ingredient mix that the counts "
                                                           "announce, where the section ends");
        }
    } catch (const RunTimeError&) {
        // As the box says: OK leaves this mix out, which was never appended, and reading goes on.
        if (ui::UI().MsgBox(g::FileMessages(0), ui::MsgCritical | ui::MsgOKCancel, g::FileTitles(0)) !=
            ui::AnswerOK) {
            takeBack();
            return 2;
        }
        g::CurrentSession.SessionChanged = kYes;
        // Reading goes on after the section, not where its counts left off: the rest of a mix that
        // could not be read, or lines beyond the mixes the counts announce, are no sections of their
        // own (a "[Ration]" among them would put another ration in place of the file's). Where a
        // damaged mix's lines end cannot be known, so the mixes after it in the section are left
        // out with it.
        ReadToSectionEnd(OpensSectionAfterIngredientMixes);
    }
    if (g::IngMixBanks.UBound() > before) Windows().SetUnmixEnabled(true);
    return 1;
}

int16_t ReadIngredientMixesAhead(double fileDate, const std::string& version, DocSectionSpan* span) {
    const DocPosition start = g::DocStream.Position();
    while (!g::DocStream.AtEndOfStream()) {
        const DocPosition header = g::DocStream.Position();
        ReadDocLine();
        if (g::DocLine == "[IngredientMixes]") {
            const int16_t result = ReadIngredientMixesSection(0, fileDate, version);
            if (result != 1) return result;
            if (span) *span = {true, header, g::DocStream.Position()};
            break;
        }
    }
    g::DocStream.GoTo(start);
    return 1;
}
