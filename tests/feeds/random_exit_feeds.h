// What the random exit sequences read of the feeds in memory: every feed of the ration, of the
// feedbanks and mixes and of the ingredient mixes, told apart by the identity each feed carries
// while the program runs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"

namespace feedstest {

// The record as the steps shown name it.
inline std::string RxSetName(const FeedBank& record) {
    if (&record == &g::RationBank) return "the ration";
    if (record.FBType == fbtype::kIngMix) return "ingredient mix " + TrimBlanks(record.Name);
    return (record.FBType == fbtype::kMix ? "mix " : "feedbank ") + record.Name;
}

// Every feed of every record in memory, the ration's first.
inline void ForEveryFeed(const std::function<void(const FeedBank& record, int feed)>& visit) {
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) visit(g::RationBank, i);
    for (const FeedBank& bank : g::Feedbanks)
        for (int i = 1; i <= bank.NumberFeeds; ++i) visit(bank, i);
    for (const FeedBank& mix : g::IngMixBanks)
        for (int i = 1; i <= mix.NumberFeeds; ++i) visit(mix, i);
}

// A feed in memory without an identity, or two that carry one, said; "" while every feed holds an
// identity of its own.
inline std::string IdentityFault() {
    const auto said = [](const FeedBank& record, int feed) {
        return TrimBlanks(record.Feeds(feed).Name) + " (feed " + std::to_string(feed) + " of " +
               RxSetName(record) + ", record " + std::to_string(record.ID) + ")";
    };
    std::map<int32_t, std::pair<const FeedBank*, int>> seen;
    std::string fault;
    ForEveryFeed([&](const FeedBank& record, int feed) {
        if (!fault.empty()) return;
        const int32_t identity = record.Feeds(feed).Identity;
        if (identity == 0) {
            fault = said(record, feed) + " holds no identity";
            return;
        }
        const auto [at, fresh] = seen.emplace(identity, std::make_pair(&record, feed));
        if (!fresh)
            fault = said(*at->second.first, at->second.second) + " and " + said(record, feed) +
                    " share the identity " + std::to_string(identity);
    });
    return fault;
}

// ---- The lines of a list and the ingredient mixes behind them

// The record's feed names, a line each.
inline std::string NamesOf(const FeedBank& record) {
    std::string names;
    for (int i = 1; i <= record.NumberFeeds; ++i) names += TrimBlanks(record.Feeds(i).Name) + "\n";
    return names;
}
// Names as the program tells lines apart: without the blanks around them, in any case.
inline bool SameName(const std::string& a, const std::string& b) {
    return EqualNoCase(TrimBlanks(a), TrimBlanks(b));
}
// The owner's ingredient mix of that name, null when none.
inline const FeedBank* MixOfLine(const FeedBank& owner, const std::string& name) {
    if (owner.ID == 0) return nullptr;
    for (const FeedBank& mix : g::IngMixBanks)
        if (mix.ParentID == owner.ID && SameName(mix.Name, name)) return &mix;
    return nullptr;
}
// The record's lines that stand for an ingredient mix of their own.
inline std::vector<int> MixLines(const FeedBank& record) {
    std::vector<int> lines;
    for (int i = 1; i <= record.NumberFeeds; ++i)
        if (record.Feeds(i).IsIngredientMix == kYes && MixOfLine(record, record.Feeds(i).Name))
            lines.push_back(i);
    return lines;
}
// The position of the record's feed of that identity, 0 for none.
inline int RowOfIdentity(const FeedBank& record, int32_t identity) {
    for (int i = 1; i <= record.NumberFeeds; ++i)
        if (record.Feeds(i).Identity == identity) return i;
    return 0;
}
// A line of a list as a file keeps it: its name, and the feeds of the ingredient mix it stands
// for, a line each (none for a plain line).
struct RxLine {
    std::string name;
    bool mix = false;
    std::string feeds;
    bool operator==(const RxLine&) const = default;
};
// The record's lines as a file keeps them.
inline std::vector<RxLine> LinesOfRecord(const FeedBank& record) {
    std::vector<RxLine> lines;
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        RxLine line{TrimBlanks(record.Feeds(i).Name), false, ""};
        if (const FeedBank* mix =
                record.Feeds(i).IsIngredientMix == kYes ? MixOfLine(record, line.name) : nullptr) {
            line.mix = true;
            line.feeds = NamesOf(*mix);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
// The lines as a report shows them, a line each.
inline std::string SaidLines(const std::vector<RxLine>& lines) {
    std::string said;
    for (const RxLine& line : lines) {
        std::string feeds = line.feeds;
        std::replace(feeds.begin(), feeds.end(), '\n', ';');
        said += line.name + (line.mix ? " (a mix of " + feeds + ")" : "") + "\n";
    }
    return said;
}
// The lines without the ingredient mixes behind them: a session's file keeps no ingredient mix of
// the session's mixes.
inline std::vector<RxLine> NamesOnly(std::vector<RxLine> lines) {
    for (RxLine& line : lines) line = {line.name, false, ""};
    return lines;
}

// In one list (the ration, a feedbank or mix of the user's) the name of an ingredient mix is borne
// by its own line alone, and no two of its ingredient mixes share a name (names trimmed, any case):
// the first list where either fails, said; "" while none does.
inline std::string MixNameFault() {
    const auto faultOf = [&](const FeedBank& owner) -> std::string {
        if (owner.ID == 0) return "";
        std::vector<const FeedBank*> mixes;
        for (const FeedBank& mix : g::IngMixBanks)
            if (mix.ParentID == owner.ID) mixes.push_back(&mix);
        for (size_t a = 0; a < mixes.size(); ++a) {
            for (size_t b = a + 1; b < mixes.size(); ++b)
                if (SameName(mixes[a]->Name, mixes[b]->Name))
                    return RxSetName(owner) + " holds two ingredient mixes named " +
                           TrimBlanks(mixes[a]->Name);
            std::string lines;
            int bearers = 0;
            for (int i = 1; i <= owner.NumberFeeds; ++i)
                if (SameName(owner.Feeds(i).Name, mixes[a]->Name)) {
                    ++bearers;
                    lines += " " + std::to_string(i) +
                             (owner.Feeds(i).IsIngredientMix == kYes ? " (a mix's line)" : " (a plain feed)");
                }
            if (bearers > 1)
                return "in " + RxSetName(owner) + " the ingredient mix " + TrimBlanks(mixes[a]->Name) +
                       "'s name is borne by the feeds" + lines;
        }
        return "";
    };
    if (std::string fault = faultOf(g::RationBank); !fault.empty()) return fault;
    for (const FeedBank& bank : g::Feedbanks)
        if (bank.Custom == kYes)
            if (std::string fault = faultOf(bank); !fault.empty()) return fault;
    return "";
}

// The ration's feeds and those of the user's feedbanks and mixes: the cells the user types into.
inline void ForEveryFeedOfTheUser(const std::function<void(FeedBank& record, int feed)>& visit) {
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) visit(g::RationBank, i);
    for (FeedBank& bank : g::Feedbanks)
        if (bank.Custom == kYes)
            for (int i = 1; i <= bank.NumberFeeds; ++i) visit(bank, i);
}

// What a feed holds of the fields the sequences type into.
struct RxFeedState {
    std::string set, name;
    float amount = 0, cp = 0, price = 0, most = 0;
    int32_t identity = 0;
    // Its record, while the lists stay as they are; whether it stands for an ingredient mix.
    const FeedBank* record = nullptr;
    bool mixLine = false;
};
inline RxFeedState StateOf(const FeedBank& record, int feed) {
    const FeedValues& v = record.Values(feed);
    return {RxSetName(record),
            TrimBlanks(record.Feeds(feed).Name),
            v.WeightFed,
            v.CP,
            v.UnitPrice,
            v.MaxAmt,
            record.Feeds(feed).Identity,
            &record,
            record.Feeds(feed).IsIngredientMix == kYes};
}

// Every feed of the user's that has an identity, by it (a feed whose identity another shares is left
// out: that is a fault of its own).
inline std::map<int32_t, RxFeedState> FeedStatesByIdentity() {
    std::map<int32_t, RxFeedState> states;
    std::map<int32_t, int> count;
    ForEveryFeedOfTheUser([&](FeedBank& record, int feed) {
        const int32_t identity = record.Feeds(feed).Identity;
        if (identity == 0) return;
        states[identity] = StateOf(record, feed);
        ++count[identity];
    });
    for (const auto& [identity, n] : count)
        if (n > 1) states.erase(identity);
    return states;
}

// Two values of a field differ beyond what working a value out again leaves.
inline bool RxDiffers(float a, float b) {
    return std::fabs(a - b) > 1e-5f * std::max(1.0f, std::fabs(a));
}

// The fields of the two states that differ, said; "" when none does.
inline std::string RxChanges(const RxFeedState& before, const RxFeedState& after) {
    std::string changes;
    const auto add = [&](const char* field, const std::string& from, const std::string& to) {
        changes += (changes.empty() ? "" : ", ") + std::string(field) + " " + from + " -> " + to;
    };
    if (before.name != after.name) add("name", before.name, after.name);
    const std::pair<const char*, float RxFeedState::*> fields[] = {{"amount", &RxFeedState::amount},
                                                                   {"CP", &RxFeedState::cp},
                                                                   {"price", &RxFeedState::price},
                                                                   {"most", &RxFeedState::most}};
    for (const auto& [field, member] : fields)
        if (RxDiffers(before.*member, after.*member))
            add(field, std::to_string(before.*member), std::to_string(after.*member));
    return changes;
}

// The feed that carries the identity among the user's, or none.
struct RxFeedAt {
    FeedBank* record = nullptr;
    int feed = 0;
};
inline RxFeedAt FeedOfIdentityAnywhere(int32_t identity) {
    RxFeedAt at;
    if (identity == 0) return at;
    ForEveryFeedOfTheUser([&](FeedBank& record, int feed) {
        if (!at.record && record.Feeds(feed).Identity == identity) at = {&record, feed};
    });
    return at;
}

}  // namespace feedstest
