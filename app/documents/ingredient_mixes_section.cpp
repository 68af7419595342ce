#include "documents/ingredient_mixes_section.h"

#include <limits>
#include <optional>
#include <string_view>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/document_files.h"
#include "documents/document_messages.h"
#include "documents/feed_rows.h"
#include "model/names.h"
#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"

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
