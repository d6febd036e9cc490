/*
 * Checks the issue log panel's layout helpers, which are plain functions of numbers needing no
 * component. They cover the geometry of the panel's parts from its box, the header text and its
 * clock, and time stamps. They also cover which entries fill a page, how far the scroll may go and
 * how wheel movement turns into whole rows. Rows list the newest entry first, and scrolling moves
 * toward older ones.
 */
#include "editor/IssueLogPanelLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace nolt::mivra
{

TEST (IssueLogPanelLayout, PartsFollowFromThePanelBox)
{
    // Rows start at y 74 and are 18 apart, so the eleventh and last visible row sits at 74 + 18 *
    // 10 = 254, just above the overflow note at 258. The header ends at 626, eight short of the
    // reset button.
    const auto g = issueLogPanelGeometry (issueLogPanelBox());

    EXPECT_EQ (g.panel, juce::Rectangle<int> (20, 40, 710, 240));
    EXPECT_EQ (g.closeButton, juce::Rectangle<int> (698, 42, 20, 22));
    EXPECT_EQ (g.resetButton, juce::Rectangle<int> (634, 42, 56, 22));
    EXPECT_EQ (g.title, juce::Rectangle<float> (32, 40, 686, 26));
    EXPECT_EQ (g.header, juce::Rectangle<float> (32, 40, 594, 26));
    EXPECT_EQ (g.separator, juce::Rectangle<float> (28, 68, 694, 1));
    EXPECT_EQ (g.emptyText, juce::Rectangle<float> (20, 163, 710, 20));
    EXPECT_EQ (g.overflowNote, juce::Rectangle<float> (32, 258, 686, 22));
    EXPECT_EQ (g.firstRowY, 74);
    EXPECT_EQ (g.visibleRows, 11);

    // A box too small for its parts gives zero widths and no rows, never negative sizes.
    const auto tiny = issueLogPanelGeometry ({ 0, 0, 10, 30 });
    EXPECT_EQ (tiny.header.getWidth(), 0.0f);
    EXPECT_EQ (tiny.title.getWidth(), 0.0f);
    EXPECT_EQ (tiny.visibleRows, 0);
    EXPECT_TRUE (issueLogRows (5, 0, tiny).empty());
}

TEST (IssueLogPanelLayout, HeaderTextAndClock)
{
    // logTicks run at 30 to the second: 2730 are 91 s, shown as 1:31, and 1799 are 59.97 s, cut
    // down to 0:59. Minutes do not roll into hours, and one entry still reads "entries".
    struct Case
    {
        int entries, logTicks;
        const char* text;
    };

    // clang-format off
    const Case cases[] = {
        { 0, 0, "0 entries / log started 0:00 ago" },
        { 1, 29, "1 entries / log started 0:00 ago" },
        { 3, 2730, "3 entries / log started 1:31 ago" },
        { 7, 108000, "7 entries / log started 60:00 ago" },
        { 100, 1799, "100 entries / log started 0:59 ago" },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (issueLogHeaderText (c.entries, c.logTicks), c.text) << c.logTicks;
}

TEST (IssueLogPanelLayout, TimeStamps)
{
    struct Case
    {
        int seconds;
        const char* stamp;
    };

    // Minutes widen past two digits instead of wrapping, so 6000 s gives [100:00].
    const Case cases[] = { { 0, "[00:00]" }, { 75, "[01:15]" }, { 599, "[09:59]" }, { 6000, "[100:00]" } };

    for (const auto& c : cases)
        EXPECT_EQ (issueLogTimeStamp (c.seconds), c.stamp);

    EXPECT_EQ (issueLogOverflowText (4), "scroll for 4 older entries");
}

TEST (IssueLogPanelLayout, RowsOfAPage)
{
    const auto g = issueLogPanelGeometry (issueLogPanelBox());

    // For 15 entries at scroll 0 the page shows entries 14 down to 4, with overflow 15 - 0 - 11 =
    // 4. The overflow is not clamped: a part-filled page gives a negative value, down to -11 for
    // an empty log, which has first index -1 and no rows.
    struct Case
    {
        int count, scroll;
        int firstIndex, rows, overflow;
    };

    // clang-format off
    const Case cases[] = {
        { 15, 0, 14, 11, 4 },
        { 15, 4, 10, 11, 0 },
        { 15, 14, 0, 1, -10 },
        { 3, 0, 2, 3, -8 },
        { 1, 0, 0, 1, -10 },
        { 0, 0, -1, 0, -11 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        const auto rows = issueLogRows (c.count, c.scroll, g);
        ASSERT_EQ (static_cast<int> (rows.size()), c.rows) << c.count << " / " << c.scroll;

        for (size_t i = 0; i < rows.size(); ++i)
        {
            const int n = static_cast<int> (i);
            EXPECT_EQ (rows[i].entryIndex, c.firstIndex - n);
            EXPECT_EQ (rows[i].rowY, 74 + 18 * n);
            EXPECT_EQ (rows[i].striped, n % 2 == 0);
        }

        EXPECT_EQ (issueLogOverflowCount (c.count, c.scroll, g.visibleRows), c.overflow);
    }

    EXPECT_EQ (issueLogRows (15, 0, g).back().rowY, 254);
}

TEST (IssueLogPanelLayout, ScrollStaysBetweenNewestAndOldest)
{
    struct Case
    {
        int scroll, steps, count, expected;
    };

    // Scroll is held between 0 and count - 1, and at 0 for an empty log. Steps of INT_MAX or
    // INT_MIN land on an end rather than overflowing.
    const Case cases[] = {
        { 0, -1, 15, 0 },
        { 0, 1, 15, 1 },
        { 5, -2, 15, 3 },
        { 0, 20, 15, 14 },
        { 14, 1, 15, 14 },
        { 3, 1, 1, 0 },
        { 0, 1, 0, 0 },
        { 0, 1, 2, 1 },
        { 0, std::numeric_limits<int>::max(), 15, 14 },
        { 3, std::numeric_limits<int>::min(), 15, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (issueLogScrollAfter (c.scroll, c.steps, c.count), c.expected)
            << c.scroll << " + " << c.steps << " of " << c.count;
}

TEST (IssueLogPanelLayout, WheelAccumulatesWholeRows)
{
    struct Move
    {
        float deltaY;
        bool reversed;
        int steps;
        float left;
    };

    struct Case
    {
        const char* name;
        std::vector<Move> moves;
    };

    // A quarter of deltaY is one row, and upward movement gives negative steps. The remainder
    // stays in the accumulator: -0.125 leaves +0.5, and a following 0.375 brings it to -1.0, one
    // step up. Reversed flips the sign, and NaN moves nothing.
    const Case cases[] = {
        { "two eighths upwards", { { 0.125f, false, 0, -0.5f }, { 0.125f, false, -1, 0.0f } } },
        { "three eighths upwards", { { 0.375f, false, -1, -0.5f } } },
        { "a quarter down, reversed", { { -0.25f, true, -1, 0.0f } } },
        { "a quarter down", { { -0.25f, false, 1, 0.0f } } },
        { "a full turn down", { { -1.0f, false, 4, 0.0f } } },
        { "fraction kept across directions", { { -0.125f, false, 0, 0.5f }, { 0.375f, false, -1, 0.0f } } },
        { "no delta", { { 0.0f, false, 0, 0.0f } } },
        { "not a number", { { std::numeric_limits<float>::quiet_NaN(), false, 0, 0.0f } } },
    };

    for (const auto& c : cases)
    {
        float accumulator = 0.0f;

        for (const auto& m : c.moves)
        {
            EXPECT_EQ (takeIssueLogWheelSteps (accumulator, m.deltaY, m.reversed), m.steps) << c.name;
            EXPECT_FLOAT_EQ (accumulator, m.left) << c.name;
        }
    }
}

} // namespace nolt::mivra
