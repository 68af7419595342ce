// Taking back what a document read added to the feed lists: a read that does not finish leaves
// Feedbanks and IngMixBanks as they were, without the entries it appended. The rows it stored are
// the business of the read's transaction.
#pragma once

class FeedListsTakeBack {
public:
    // Notes how many entries both lists hold now.
    FeedListsTakeBack();
    // Takes back unless kept.
    ~FeedListsTakeBack();
    FeedListsTakeBack(const FeedListsTakeBack&) = delete;
    FeedListsTakeBack& operator=(const FeedListsTakeBack&) = delete;

    // The entries beyond the noted counts leave the lists. When no ingredient mix is left, unmix is
    // disabled again. Once only.
    void TakeBack();
    void Keep() { done_ = true; }

    int FeedbanksBefore() const { return feedbanks_; }
    int MixesBefore() const { return mixes_; }

private:
    int feedbanks_;
    int mixes_;
    bool done_ = false;
};
