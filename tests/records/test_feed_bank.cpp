/*
 * Checks that a feedbank's count and its two one-based arrays, feed headers and values, change
 * together when feeds are added, dropped or refused. Named builds a short list in which row id and
 * weight both equal the starting position, so a test can tell a feed that moved from one that was
 * renumbered. ExpectInStep then holds the bounds of both arrays against the count.
 */
#include <gtest/gtest.h>

#include "records/records.h"

namespace {

FeedBank Named(std::initializer_list<const char*> names) {
    FeedBank b;
    b.ResizeFeeds(int(names.size()));
    int i = 0;
    for (const char* name : names) {
        ++i;
        b.Feeds(i).Name = name;
        b.Feeds(i).rowID = i;
        b.Values(i).WeightFed = float(i);
    }
    return b;
}

// Called only while feeds remain; an emptied list is checked with Empty() instead.
void ExpectInStep(const FeedBank& b) {
    EXPECT_EQ(b.Feeds.LBound(), 1);
    EXPECT_EQ(b.Values.LBound(), 1);
    EXPECT_EQ(b.Feeds.UBound(), b.NumberFeeds);
    EXPECT_EQ(b.Values.UBound(), b.NumberFeeds);
}

TEST(FeedBank, ChangesItsLengthOnlyWithItsCountAndArraysInStep) {
    FeedBank b = Named({"Hay", "Corn", "Soy"});
    b.ResizeFeeds(2);
    ExpectInStep(b);
    EXPECT_EQ(b.Feeds(2).Name, "Corn");  // the feeds that stay keep their places

    b.ResizeFeeds(4);
    ExpectInStep(b);
    EXPECT_EQ(b.Feeds(4).Name, "");  // new ones are blank
    EXPECT_EQ(b.Values(4).WeightFed, 0);

    b.ResizeFeeds(0);  // the one form of an empty list
    EXPECT_EQ(b.NumberFeeds, 0);
    EXPECT_TRUE(b.Feeds.Empty());
    EXPECT_TRUE(b.Values.Empty());
    b.ResizeFeeds(1);
    ExpectInStep(b);

    FeedBank removed = Named({"Hay", "Corn", "Soy"});
    // Corn and Soy each move down one place: position 1 then holds Corn with its old row id 2, and
    // position 2 holds Soy's weight 3, so the values moved along with the headers.
    removed.RemoveFeed(1, false);
    ExpectInStep(removed);
    EXPECT_EQ(removed.Feeds(1).Name, "Corn");
    EXPECT_EQ(removed.Feeds(1).rowID, 2);  // not renumbered
    EXPECT_EQ(removed.Values(2).WeightFed, 3);
    removed.RemoveFeed(2, true);
    removed.RemoveFeed(1, true);
    EXPECT_EQ(removed.NumberFeeds, 0);
    EXPECT_TRUE(removed.Feeds.Empty());
}

TEST(FeedBank, PositionsOutsideTheListAreErrorNine) {
    FeedBank b = Named({"Hay", "Corn"});
    for (int position : {0, 4, -1}) {
        try {
            b.InsertFeeds(position, 1);
            ADD_FAILURE() << "inserted at " << position;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number, errSubscriptOutOfRange);
        }
    }
    // Removal needs an existing feed, so with two feeds 3 is refused here, while an insertion at 3
    // is accepted below as an append.
    for (int position : {0, 3}) EXPECT_THROW(b.RemoveFeed(position, true), RunTimeError);
    EXPECT_THROW(b.ResizeFeeds(-1), RunTimeError);
    // Nothing changed by the refused calls.
    ExpectInStep(b);
    EXPECT_EQ(b.NumberFeeds, 2);
    b.InsertFeeds(3, 2);  // at the end
    ExpectInStep(b);
    EXPECT_EQ(b.Feeds(3).rowID, 3);
    EXPECT_EQ(b.Feeds(4).rowID, 4);
}

}  // namespace
