// Where the correlation curve's fill alone covers the display, in device pixels.
#include "editor/CurveRegions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using namespace curveRegions;

TEST (CurveRegions, RangeOverAPolylineCountsVerticesInsideAndHeightsAtTheEnds)
{
    const float xs[] = { 0.0f, 10.0f, 20.0f, 30.0f };
    const float ys[] = { 50.0f, 10.0f, 90.0f, 40.0f };
    struct Case
    {
        float lo, hi, expectLo, expectHi;
    };
    const Case cases[] = {
        { 2.0f, 4.0f, 34.0f, 42.0f },   // inside one segment: its heights at both ends
        { 5.0f, 15.0f, 10.0f, 50.0f },  // a vertex inside
        { -50.0f, 1.0f, 46.0f, 50.0f }, // clipped to the polyline's start
        { 25.0f, 99.0f, 40.0f, 65.0f }, // and to its end
        { 10.0f, 10.0f, 10.0f, 10.0f }, // a single point on a vertex
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lo) + ".." + juce::String (c.hi));
        const auto r = rangeOver (xs, ys, 4, c.lo, c.hi);
        EXPECT_FLOAT_EQ (r.lo, c.expectLo);
        EXPECT_FLOAT_EQ (r.hi, c.expectHi);
    }
}

/** A curve over x 0..400 in device pixels, flat at y unless a test changes a point. */
struct FlatCurve
{
    explicit FlatCurve (float y, float zero = 200.0f)
    {
        for (int i = 0; i < 5; ++i)
        {
            xs[i] = 100.0f * (float) i;
            ys[i] = y;
            held[i] = y;
        }
        curve = { xs, ys, nullptr, 5, zero };
    }

    float xs[5], ys[5], held[5];
    Curve curve;
};

TEST (CurveRegions, ColumnsInsideTheFillSpanFromTheCurveToTheZeroLineLessTheReach)
{
    FlatCurve above (50.0f);
    Column columns[64];
    const auto n = filledColumns (above.curve, 0, 400, 10, 4.5f, columns, 64);
    ASSERT_EQ (n, 40);

    for (int i = 0; i < n; ++i)
    {
        const auto& c = columns[i];
        SCOPED_TRACE (c.left);
        EXPECT_EQ (c.right - c.left, 10);
        EXPECT_FALSE (c.bottom[1] > c.top[1]);
        // Within reach of either end of the curve the fill's vertical edges are near: nothing.
        if (c.left - 4.5f < 0.0f || c.right + 4.5f > 400.0f)
        {
            EXPECT_FALSE (c.bottom[0] > c.top[0]);
            continue;
        }
        EXPECT_EQ (c.top[0], 55);     // ceil (50 + 4.5)
        EXPECT_EQ (c.bottom[0], 195); // floor (200 - 4.5)
    }

    // Below the zero line the span runs from the zero line down to the curve.
    FlatCurve below (350.0f);
    filledColumns (below.curve, 0, 400, 10, 4.5f, columns, 64);
    EXPECT_EQ (columns[20].top[0], 205);
    EXPECT_EQ (columns[20].bottom[0], 345);
}

TEST (CurveRegions, TheHeldCurveAZeroCrossingAndBadInputLeaveGaps)
{
    Column columns[64];

    // The held curve runs through the fill: two spans, clear of it by the reach.
    FlatCurve withHeld (50.0f);
    for (auto& y : withHeld.held)
        y = 120.0f;
    withHeld.curve.heldYs = withHeld.held;
    filledColumns (withHeld.curve, 0, 400, 10, 4.5f, columns, 64);
    EXPECT_EQ (columns[20].top[0], 55);
    EXPECT_EQ (columns[20].bottom[0], 115);
    EXPECT_EQ (columns[20].top[1], 125);
    EXPECT_EQ (columns[20].bottom[1], 195);

    // Where the curve crosses the zero line, no column within reach of the crossing is filled.
    FlatCurve crossing (50.0f);
    crossing.ys[2] = 300.0f;
    filledColumns (crossing.curve, 0, 400, 10, 4.5f, columns, 64);
    for (int i : { 15, 16, 23, 24 })
        EXPECT_FALSE (columns[i].bottom[0] > columns[i].top[0]) << columns[i].left;
    EXPECT_TRUE (columns[14].bottom[0] > columns[14].top[0]);
    EXPECT_TRUE (columns[25].bottom[0] > columns[25].top[0]);

    // A curve hugging the zero line leaves no room; a height that is not a number fills nothing.
    FlatCurve hugging (197.0f);
    filledColumns (hugging.curve, 0, 400, 10, 4.5f, columns, 64);
    EXPECT_FALSE (columns[20].bottom[0] > columns[20].top[0]);

    FlatCurve broken (50.0f);
    broken.ys[2] = std::numeric_limits<float>::quiet_NaN();
    filledColumns (broken.curve, 0, 400, 10, 4.5f, columns, 64);
    EXPECT_FALSE (columns[20].bottom[0] > columns[20].top[0]);

    broken.curve.zeroY = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (filledColumns (broken.curve, 0, 400, 10, 4.5f, columns, 64), 0);

    // The count never passes the room given.
    EXPECT_EQ (filledColumns (FlatCurve (50.0f).curve, 0, 400, 10, 4.5f, columns, 7), 7);
}

/** The cover of each pixel when a path fills a w by h image through a transform. */
std::vector<int> coverOf (const juce::Path& path, const juce::AffineTransform& t, int w, int h)
{
    std::vector<int> cover ((size_t) (w * h), 0);
    struct Recorder
    {
        std::vector<int>& cover;
        int w, y = 0;
        void setEdgeTableYPos (int newY) { y = newY; }
        void handleEdgeTablePixel (int x, int alpha) { cover[(size_t) (y * w + x)] = alpha; }
        void handleEdgeTablePixelFull (int x) { cover[(size_t) (y * w + x)] = 255; }
        void handleEdgeTableLine (int x, int width, int alpha)
        {
            for (int i = 0; i < width; ++i)
                handleEdgeTablePixel (x + i, alpha);
        }
        void handleEdgeTableLineFull (int x, int width) { handleEdgeTableLine (x, width, 255); }
    } recorder { cover, w };
    // One column beyond the outlines on the right, where the renderer clips a path short of full.
    juce::EdgeTable ({ 0, 0, w, h }, path, t).iterate (recorder);
    return cover;
}

TEST (CurveRegions, OutlinesCoverTheSpansExactlyThroughTheDeviceTransform)
{
    Column columns[4];
    columns[0] = { 10, 20, { 5, 30 }, { 15, 40 } };
    columns[1] = { 20, 30, { 0, 0 }, { 0, 0 } }; // empty: both bands pinch here
    columns[2] = { 30, 40, { 8, 25 }, { 12, 28 } };
    columns[3] = { 40, 50, { 2, 0 }, { 20, 0 } };

    // Device pixels at 1.5 units each, moved by a fraction of a pixel, as a scaled window draws.
    const auto toDevice = juce::AffineTransform::scale (1.5f).translated (3.25f, 0.0f);
    juce::Path path;
    appendOutlines (columns, 4, toDevice.inverted(), path);

    const int w = 60, h = 50;
    const auto cover = coverOf (path, toDevice, w, h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            int expected = 0;
            for (const auto& c : columns)
                for (int band = 0; band < 2; ++band)
                    if (x >= c.left && x < c.right && y >= c.top[band] && y < c.bottom[band])
                        expected = 255;
            ASSERT_EQ (cover[(size_t) (y * w + x)], expected) << x << ", " << y;
        }
    }

    juce::Path none;
    appendOutlines (columns + 1, 1, {}, none);
    EXPECT_TRUE (none.isEmpty());
}
} // namespace
