// The rows a partial repaint of the correlation display covers, kept clear of rectangle edges.
#include "editor/DisplayRows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nolt::mivra
{

namespace
{
using displayRows::clearOfEdges;

TEST (DisplayRows, EndsMoveOutwardPastEveryEdgeWithinTheClearance)
{
    const float edges[] = { 60.0f, 61.0f, 120.0f, 180.0f };
    // clang-format off
    const struct { float top; float bottom; float wantTop; float wantBottom; } cases[] = {
        { 80.0f, 100.0f, 80.0f, 100.0f },   // clear of every edge: unchanged
        { 63.0f, 100.0f, 55.0f, 100.0f },   // top near the line at 60/61: above both
        { 80.0f, 118.0f, 80.0f, 125.0f },   // bottom near 120: below it
        { 80.0f, 176.0f, 80.0f, 185.0f },   // bottom near 180
        { 3.0f, 100.0f, 0.0f, 100.0f },     // near the top: all the way up
        { 80.0f, 236.0f, 80.0f, 240.0f },   // near the bottom: all the way down
        { 64.0f, 237.0f, 55.0f, 240.0f },   // both ends move
        { -20.0f, 300.0f, 0.0f, 240.0f },   // limited to the display
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto rows = clearOfEdges ({ c.top, c.bottom }, edges, 4, 5.0f, 240.0f);
        EXPECT_FLOAT_EQ (rows.getStart(), c.wantTop) << c.top << ".." << c.bottom;
        EXPECT_FLOAT_EQ (rows.getEnd(), c.wantBottom) << c.top << ".." << c.bottom;
    }
}

TEST (DisplayRows, ChainedEdgesAndOddInputEndSafely)
{
    // Edges 4 apart: moving past one lands near the next, until the top is clear of them all.
    const float chain[] = { 12.0f, 16.0f, 20.0f, 24.0f };
    EXPECT_FLOAT_EQ (clearOfEdges ({ 26.0f, 100.0f }, chain, 4, 5.0f, 240.0f).getStart(), 7.0f);
    EXPECT_FLOAT_EQ (clearOfEdges ({ 26.0f, 100.0f }, chain, 4, 8.0f, 240.0f).getStart(), 0.0f);

    // An edge that is not a number is ignored; empty or inverted rows stay empty.
    const float odd[] = { std::nanf (""), 100.0f };
    EXPECT_FLOAT_EQ (clearOfEdges ({ 50.0f, 98.0f }, odd, 2, 5.0f, 240.0f).getEnd(), 105.0f);
    EXPECT_TRUE (clearOfEdges ({ 90.0f, 90.0f }, odd, 2, 5.0f, 240.0f).isEmpty());
    EXPECT_TRUE (clearOfEdges ({ 250.0f, 260.0f }, odd, 2, 5.0f, 240.0f).isEmpty());
}
} // namespace

} // namespace nolt::mivra
