/*
 * Checks the issue log's merge rule and its capacity. An append merges into the newest entry only
 * when the key matches and the time is 0 to 9 seconds later. A merge raises the count and moves
 * the time on, but keeps the first text. The log holds at most 100 entries, and a new entry pushes
 * the oldest out.
 */
#include "editor/IssueLog.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

TEST (IssueLog, MergesOnlyTheNewestEntrysKeyWithinNineSeconds)
{
    // The first entry has key 5 at time 3. Time 12 is 9 s later and merges, while 13 is 10 s later
    // and does not. Key 21 differs from 5 only by the 16 bit, and that alone blocks merging.
    struct Case
    {
        const char* name;
        uint8_t key;
        int time;
        bool merges;
    };

    // clang-format off
    const Case cases[] = {
        { "same key 7 s later", 5, 10, true },
        { "same key at the same second", 5, 3, true },
        { "same key 9 s later", 5, 12, true },
        { "same key 10 s later", 5, 13, false },
        { "same key earlier", 5, 2, false },
        { "same key far earlier", 5, -100, false },
        { "other key 1 s later", 6, 4, false },
        { "diffuse flag set on the same key", 5 + 16, 4, false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        IssueLog log;
        log.append (5, "first", 3);
        log.append (c.key, "second", c.time);

        if (c.merges)
        {
            // A merge leaves a single entry with count 2, the new time and the first text.
            ASSERT_EQ (log.entries.size(), 1u) << c.name;
            EXPECT_EQ (log.entries[0].count, 2) << c.name;
            EXPECT_EQ (log.entries[0].time, c.time) << c.name;
            EXPECT_EQ (log.entries[0].text, "first") << c.name;
        }
        else
        {
            ASSERT_EQ (log.entries.size(), 2u) << c.name;
            EXPECT_EQ (log.entries[0].count, 1) << c.name;
            EXPECT_EQ (log.entries[0].time, 3) << c.name;
            EXPECT_EQ (log.entries[1].key, c.key) << c.name;
            EXPECT_EQ (log.entries[1].time, c.time) << c.name;
            EXPECT_EQ (log.entries[1].count, 1) << c.name;
            EXPECT_EQ (log.entries[1].text, "second") << c.name;
        }
    }
}

TEST (IssueLog, EachMergeMovesTheWindowOn)
{
    IssueLog log;
    log.append (9, "a", 0);
    // Each merge moves the window on. 8 is 8 s after 0 and merges, then 16 is 8 s after the
    // updated time of 8, though 16 s after the first append.
    log.append (9, "b", 8);
    log.append (9, "c", 16);

    ASSERT_EQ (log.entries.size(), 1u);
    EXPECT_EQ (log.entries[0].count, 3);
    EXPECT_EQ (log.entries[0].time, 16);
    EXPECT_EQ (log.entries[0].text, "a");
}

TEST (IssueLog, OnlyTheNewestEntryMerges)
{
    IssueLog log;
    log.append (1, "one", 0);
    log.append (2, "two", 1);
    // Key 1 returns, but the newest entry has key 2, so the older key-1 entry stays at count 1.
    log.append (1, "one again", 2);

    ASSERT_EQ (log.entries.size(), 3u);
    EXPECT_EQ (log.entries[0].count, 1);
}

TEST (IssueLog, HoldsAtMostOneHundredEntries)
{
    IssueLog log;

    for (int i = 0; i < 100; ++i)
        log.append (static_cast<uint8_t> (i % 2), juce::String (i), i * 20);

    ASSERT_EQ (log.entries.size(), 100u);

    // A merging append to a full log removes nothing.
    log.append (1, "merged", 99 * 20 + 5);
    ASSERT_EQ (log.entries.size(), 100u);
    EXPECT_EQ (log.entries.front().text, "0");
    EXPECT_EQ (log.entries.back().count, 2);

    // A new entry pushes the oldest out; the rest keep their order.
    log.append (0, "new", 5000);
    ASSERT_EQ (log.entries.size(), 100u);
    EXPECT_EQ (log.entries.front().text, "1");
    EXPECT_EQ (log.entries[1].text, "2");
    EXPECT_EQ (log.entries[98].text, "99");
    EXPECT_EQ (log.entries.back().text, "new");
    EXPECT_EQ (log.entries.back().count, 1);
}

} // namespace nolt::mivra
