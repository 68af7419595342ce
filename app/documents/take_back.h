// Taking back what a document read added to the feed lists: a read that does not finish leaves
// Feedbanks and IngMixBanks as they were, without the entries it appended (and without their
// stored rows, when the read had stored them already).
#pragma once

class FeedListsTakeBack {
public:
    // Notes how many entries both lists hold now.
    FeedListsTakeBack();
    // Takes back unless kept.
    ~FeedListsTakeBack();
    FeedListsTakeBack(const FeedListsTakeBack&) = delete;
    FeedListsTakeBack& operator=(const FeedListsTakeBack&) = delete;

    // The entries beyond the noted counts leave the lists, their stored rows deleted first; a store
    // that fails on the way does not keep them in the lists. When no ingredient mix is left, unmix
    // is disabled again. Once only.
    void TakeBack();
    void Keep() { done_ = true; }

    int FeedbanksBefore() const { return feedbanks_; }
    int MixesBefore() const { return mixes_; }

private:
    int feedbanks_;
    int mixes_;
    bool done_ = false;
};
