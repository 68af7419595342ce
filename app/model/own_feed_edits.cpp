#include "model/own_feed_edits.h"

#include <algorithm>
#include <cstring>

#include "model/ration_changes.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/dictionary.h"

bool InFeedbanks(int index) {
    return !g::Feedbanks.Empty() && index >= g::Feedbanks.LBound() && index <= g::Feedbanks.UBound();
}

FeedBank& FeedSetAt(int16_t index) {
    return index > 0 && InFeedbanks(index) ? g::Feedbanks(index) : g::RationBank;
}

namespace {

bool SameSet(const FeedBank& set, const FeedSetMark& mark) {
    return set.ID == mark.ID && set.FBType == mark.FBType && set.Name == mark.Name;
}

bool SameFeeds(const FeedBank& a, const FeedBank& b) {
    if (a.Name != b.Name || a.NumberFeeds != b.NumberFeeds) return false;
    for (int i = 1; i <= a.NumberFeeds; ++i) {
        const FeedHeader &x = a.Feeds(i), &y = b.Feeds(i);
        if (x.Identity != y.Identity || x.Name != y.Name || x.RefNumber != y.RefNumber ||
            std::memcmp(&x.Percent, &y.Percent, sizeof x.Percent) != 0 ||
            x.IsIngredientMix != y.IsIngredientMix ||
            std::memcmp(&a.Values(i), &b.Values(i), sizeof(FeedValues)) != 0)
            return false;
    }
    return true;
}

}  // namespace

FeedSetMark MarkOfFeedSet(int16_t index) {
    const FeedBank& set = FeedSetAt(index);
    return {set.ID, set.FBType, set.Name};
}

int16_t FollowFeedSet(int16_t index, const FeedSetMark& mark) {
    if (index <= 0) return 0;
    if (mark.ID != 0) {
        for (int i = 1; InFeedbanks(i); ++i)
            if (g::Feedbanks(i).ID == mark.ID && g::Feedbanks(i).FBType == mark.FBType)
                return static_cast<int16_t>(i);
        return 0;
    }
    for (int i : {int(index), index - 1})
        if (i > 0 && InFeedbanks(i) && SameSet(g::Feedbanks(i), mark)) return static_cast<int16_t>(i);
    return 0;
}

int FeedOfIdentity(const FeedBank& set, int32_t identity) {
    if (identity == 0) return 0;
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (set.Feeds(i).Identity == identity) return i;
    return 0;
}

FeedWhere WhereFeedIs(int32_t identity, int16_t likely) {
    const int16_t first = likely > 0 && InFeedbanks(likely) ? likely : int16_t{0};
    if (const int at = FeedOfIdentity(FeedSetAt(first), identity)) return {first, at};
    if (const int at = FeedOfIdentity(g::RationBank, identity)) return {0, at};
    for (int k = 1; InFeedbanks(k); ++k)
        if (const int at = FeedOfIdentity(g::Feedbanks(k), identity)) return {static_cast<int16_t>(k), at};
    return {};
}

void FeedSetMarks::TakeBack(FeedBank& set) const {
    if (!SameFeeds(set, before_)) return;
    set.Changed = before_.Changed;
    set.FeedChanged = before_.FeedChanged;
    for (int i = 1; i <= set.NumberFeeds; ++i) {
        set.Feeds(i).Changed = before_.Feeds(i).Changed;
        set.Feeds(i).OfferWaiting = before_.Feeds(i).OfferWaiting;
    }
}

void TouchedFeedSets::Touch(int16_t index, const FeedBank& before) {
    for (const Set& set : sets_)
        if (FollowFeedSet(set.Place, set.Mark) == index) return;
    sets_.push_back({index, MarkOfFeedSet(index), FeedSetMarks(before)});
}

std::vector<int16_t> TouchedFeedSets::Places() const {
    std::vector<int16_t> places;
    for (const Set& set : sets_) {
        const int16_t place = FollowFeedSet(set.Place, set.Mark);
        if (set.Place > 0 && place == 0) continue;
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    }
    return places;
}

void TouchedFeedSets::TakeBack() const {
    for (const Set& set : sets_) {
        const int16_t place = FollowFeedSet(set.Place, set.Mark);
        if (set.Place > 0 && place == 0) continue;
        set.Marks.TakeBack(FeedSetAt(place));
    }
}

OwnFeedEdits::Feed& OwnFeedEdits::FeedNoted(int16_t index, FeedHeader& header) {
    const int32_t identity = header.Identity;
    sets_.Touch(index, FeedSetAt(index));
    // No two feeds in memory share an identity: a feed written again after a move is the same feed,
    // and what the window wrote before the move goes back with what it writes now.
    for (Feed& feed : feeds_)
        if (feed.Identity == identity) {
            feed.Place = index;
            feed.Set = MarkOfFeedSet(index);
            // Marks another window gave the feed since the window's last write are that window's.
            if (header.Changed != feed.ChangedMine || header.OfferWaiting != feed.WaitingMine) {
                feed.ChangedBefore = header.Changed;
                feed.WaitingBefore = header.OfferWaiting;
            }
            return feed;
        }
    Feed feed;
    feed.Place = index;
    feed.Set = MarkOfFeedSet(index);
    feed.Identity = identity;
    feed.ChangedBefore = header.Changed;
    feed.WaitingBefore = header.OfferWaiting;
    feeds_.push_back(std::move(feed));
    return feeds_.back();
}

void OwnFeedEdits::Write(int16_t index, int feed, const std::function<void()>& write) {
    FeedBank& set = FeedSetAt(index);
    Feed& noted = FeedNoted(index, set.Feeds(feed));
    const int32_t identity = noted.Identity;
    const FeedHeader header = set.Feeds(feed);
    const FeedValues values = set.Values(feed);
    write();
    // The write may have moved the feed (a set recomputed from its ingredient mix keeps its order).
    FeedBank& now = FeedSetAt(FollowFeedSet(index, noted.Set));
    const int at = FeedOfIdentity(now, identity);
    if (at == 0) return;
    noted.ChangedMine = now.Feeds(at).Changed;
    noted.WaitingMine = now.Feeds(at).OfferWaiting;
    noted.Values.Took(values, now.Values(at));
    auto took = [](Text& text, const std::string& before, const std::string& after) {
        if (before == after) return;
        // A text another window gave the feed since the window's last write is that window's: the
        // put-back gives it back.
        if (!text.Wrote || before != text.Mine) text.Before = before;
        text.Wrote = true;
        text.Mine = after;
    };
    took(noted.Name, header.Name, now.Feeds(at).Name);
    took(noted.RefNumber, header.RefNumber, now.Feeds(at).RefNumber);
}

std::vector<int16_t> OwnFeedEdits::Sets() const {
    std::vector<int16_t> places = sets_.Places();
    // A feed written that another window moved since holds the window's values where it now is.
    for (const Feed& feed : feeds_) {
        const FeedWhere where = WhereFeedIs(feed.Identity, FollowFeedSet(feed.Place, feed.Set));
        if (where.Feed != 0 && std::find(places.begin(), places.end(), where.Set) == places.end())
            places.push_back(where.Set);
    }
    return places;
}

void OwnFeedEdits::WithoutOwnWrites(int32_t identity, FeedHeader& header, FeedValues& values) const {
    for (const Feed& feed : feeds_) {
        if (feed.Identity != identity) continue;
        feed.Values.PutBack(values);
        if (feed.Name.Wrote && header.Name == feed.Name.Mine) header.Name = feed.Name.Before;
        if (feed.RefNumber.Wrote && header.RefNumber == feed.RefNumber.Mine)
            header.RefNumber = feed.RefNumber.Before;
    }
}

std::vector<int16_t> OwnFeedEdits::PutBack() {
    const std::vector<int16_t> places = Sets();
    for (const Feed& feed : feeds_) {
        // The feed wherever the lists moved it: another window's cut and paste takes it along.
        const FeedWhere where = WhereFeedIs(feed.Identity, FollowFeedSet(feed.Place, feed.Set));
        if (where.Feed == 0) continue;
        FeedBank& set = FeedSetAt(where.Set);
        const int at = where.Feed;
        FeedHeader& header = set.Feeds(at);
        bool whole = feed.Values.PutBack(set.Values(at)).Whole;
        // A name another window changed since stays; so does one that would give the list an
        // ingredient mix's line and another line of one name (LineNameClash), or two ingredient
        // mixes one name, which the rename refuses.
        if (feed.Name.Wrote) {
            if (header.Name != feed.Name.Mine) {
                whole = false;
            } else if (!RenameFeedAndItsMix(set, at, feed.Name.Before)) {
                whole = false;
                PutBackNote note;
                note.What = PutBackNote::Kind::NameKept;
                note.Feed = TrimBlanks(header.Name);
                note.Other = TrimBlanks(feed.Name.Before);
                note.ListType = set.FBType;
                note.ListName = set.Name;
                Note(std::move(note));
            }
        }
        if (feed.RefNumber.Wrote) {
            if (header.RefNumber == feed.RefNumber.Mine)
                header.RefNumber = feed.RefNumber.Before;
            else
                whole = false;
        }
        if (whole) {
            header.Changed = feed.ChangedBefore;
            header.OfferWaiting = feed.WaitingBefore;
        }
    }
    sets_.TakeBack();
    Forget();
    return places;
}

namespace {

const char* const kLineBreak = "\r\n";

// "ration Herd", "mix MixZ": the kind of list and its name, as the offers name a record (the ration
// by the session's name as it is now).
std::string ListLabel(const std::string& type, const std::string& name) {
    const std::string kind = RecordKindLabel(type);
    const std::string trimmed = TrimBlanks(type == fbtype::kRation ? g::CurrentSession.Name : name);
    return trimmed.empty() ? kind : kind + " " + trimmed;
}

}  // namespace

void TellPutBackNotes(const std::vector<PutBackNote>& notes) {
    if (notes.empty()) return;
    // The dictionary's pieces, joined: 0 the lead and the title; 1 " in the "; 2 " keeps its new
    // name: "; 3 ", the name it had, is borne by another line or ingredient mix there now"; 4 " stays
    // in the "; 5 ", where it was pasted: another window has changed it since."; 6 ", where it was
    // pasted: another line of the "; 7 " bears its name now"; 8 " was not put back into the "; 9 ":
    // another line there bears its name now"; 10 ", and an ingredient mix's name is borne by its own
    // line alone."; 11 the mark that begins each case.
    constexpr int16_t kPutBackNoteTexts = 404;
    if (g::FormMessages(0).empty()) LoadFormMessages();
    const TextList<MessageText> texts = DictionaryMessages({kPutBackNoteTexts});
    const auto piece = [&texts](int i) { return texts(i).Msg; };
    MessageText message = texts(0);
    message.Msg += kLineBreak;
    for (const PutBackNote& note : notes) {
        std::string line = kLineBreak + piece(11) + note.Feed;
        const std::string list = ListLabel(note.ListType, note.ListName);
        switch (note.What) {
            case PutBackNote::Kind::NameKept:
                line += piece(1) + list + piece(2) + note.Other + piece(3) + piece(10);
                break;
            case PutBackNote::Kind::PastedStays:
                line += piece(4) + list + piece(5);
                break;
            case PutBackNote::Kind::PastedStaysNameTaken:
                line += piece(4) + list + piece(6) + ListLabel(note.OtherType, note.OtherName) + piece(7) +
                        piece(10);
                break;
            case PutBackNote::Kind::LeftOut:
                line += piece(8) + list + piece(9) + piece(10);
                break;
        }
        message.Msg += line;
    }
    ui::UI().MsgBox(message.Msg, ui::MsgInformation, message.Title);
}
