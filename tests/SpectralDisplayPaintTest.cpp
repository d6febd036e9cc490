/*
 * Checks what SpectralDisplay paints: frequency grid columns, level rows, label placement via
 * SpectralBackdrop, the line before any data, the curve after a frame, the overlay, and the
 * Catmull-Rom path builder. ProbeDisplay exposes the display's protected state and can skip
 * drawSpectrum, so the grid and labels can be checked alone. Tests that inspect paths push a frame
 * with pushSpectrum, run timerCallback, and paint before reading spectrumPath, fillPath or
 * peakPath. elementsOf turns a path into counts and points, so curve shape can be compared
 * exactly.
 */
#include "DisplayTestSupport.h"
#include "shared/SpectralDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace nolt
{

using namespace displayTest;

namespace
{
// The colour grid lines are expected to have, compared pixel for pixel.
const juce::Colour kGrid { 0xff272524 };

/** A display whose state the tests can set, optionally without its spectrum drawing. */
struct ProbeDisplay : SpectralDisplay
{
    using SpectralDisplay::fillPath;
    using SpectralDisplay::labelColour;
    using SpectralDisplay::overlayCount;
    using SpectralDisplay::overlayFreqs;
    using SpectralDisplay::overlayValues;
    using SpectralDisplay::peakPath;
    using SpectralDisplay::showDbGrid;
    using SpectralDisplay::showOverlay;
    using SpectralDisplay::spectrumPath;

    // With drawBaseSpectrum false only the backdrop and overlay are painted, so grid and label
    // pixels can be tested without the curve covering them.
    void drawSpectrum (juce::Graphics& g) override
    {
        if (drawBaseSpectrum)
            SpectralDisplay::drawSpectrum (g);
    }

    bool drawBaseSpectrum = true;
};

std::unique_ptr<ProbeDisplay> makeDisplay (int w, int h, bool withSpectrum)
{
    auto d = std::make_unique<ProbeDisplay>();
    d->setSize (w, h);
    d->drawBaseSpectrum = withSpectrum;
    return d;
}

/** The collected points of a path with the kind of each element. */
struct PathElements
{
    std::vector<juce::Point<float>> points;
    int starts = 0, lines = 0, cubics = 0;
};

// Records the start, line and cubic elements only, and quadratic and close elements add nothing. A
// cubic pushes its two control points before its end point, so the end of the i-th cubic after one
// start sits at index 3 * i.
PathElements elementsOf (const juce::Path& path)
{
    PathElements e;
    for (juce::Path::Iterator it (path); it.next();)
    {
        using T = juce::Path::Iterator;
        switch (it.elementType)
        {
            case T::startNewSubPath:
                ++e.starts;
                e.points.push_back ({ it.x1, it.y1 });
                break;
            case T::lineTo:
                ++e.lines;
                e.points.push_back ({ it.x1, it.y1 });
                break;
            case T::cubicTo:
                ++e.cubics;
                e.points.push_back ({ it.x1, it.y1 });
                e.points.push_back ({ it.x2, it.y2 });
                e.points.push_back ({ it.x3, it.y3 });
                break;
            case T::quadraticTo:
            case T::closePath: break;
        }
    }
    return e;
}
} // namespace

TEST (SpectralDisplayPaint, FrequencyGridColumnsFollowTheVisibleRange)
{
    // 100 Hz..1 kHz over 400 px: lines at 100, 200, 500; the 1 kHz line falls on column 400, outside.
    auto d = makeDisplay (400, 100, false);
    d->showDbGrid = false;
    d->minFreq = 100.0f;
    d->maxFreq = 1000.0f;
    const auto image = paintToImage (*d);

    // Columns come from xForFrequency: 200 Hz is 400 * log10 2 = 120.4 and 500 Hz is 279.6,
    // landing on columns 120 and 279. Column 60 is about 141 Hz, 190 about 300 Hz, and 398 just
    // under 1 kHz.
    for (int column : { 0, 120, 279 })
        EXPECT_EQ (image.getPixelAt (column, 40), kGrid) << column;

    // Where 50 Hz or 2 kHz would be there is nothing; 300 Hz has no line at all.
    for (int column : { 60, 190, 398 })
        EXPECT_NE (image.getPixelAt (column, 40), kGrid) << column;
}

TEST (SpectralDisplayPaint, FrequencyLabelsSitInsideTheWidth)
{
    struct Case
    {
        float f, lo, hi, w;
        bool shown;
        float left;
    };
    // A label is 28 px wide, centred on its frequency's x and pushed inside 0..w - 28. 1 kHz on
    // 718 px is at 406.62, so its left edge is 392.62. 20 kHz gives 690, and 1 kHz at the right
    // edge of 400 px gives 372. Frequencies outside lo..hi get no label, and on 20 px every label
    // sits at 0.
    const Case cases[] = {
        { 20.0f, 20.0f, 20000.0f, 718.0f, true, 0.0f },
        { 20000.0f, 20.0f, 20000.0f, 718.0f, true, 690.0f },
        { 1000.0f, 20.0f, 20000.0f, 718.0f, true, 392.620f }, // 718 x log10 (50) / 3 - 14
        { 50.0f, 100.0f, 1000.0f, 400.0f, false, 0.0f },
        { 2000.0f, 100.0f, 1000.0f, 400.0f, false, 0.0f },
        { 1000.0f, 100.0f, 1000.0f, 400.0f, true, 372.0f },
        { 1000.0f, 20.0f, 20000.0f, 20.0f, true, 0.0f }, // narrower than a label: all at 0
        { 20000.0f, 20.0f, 20000.0f, 20.0f, true, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto left = SpectralBackdrop::frequencyLabelX (c.f, c.lo, c.hi, c.w);
        ASSERT_EQ (left.has_value(), c.shown) << c.f << " in " << c.lo << ".." << c.hi;
        if (left)
        {
            EXPECT_NEAR (*left, c.left, 0.01f) << c.f;
        }
    }
}

TEST (SpectralDisplayPaint, LevelLabelsStayInsideTheHeight)
{
    struct Case
    {
        float level, h, top;
    };
    // A label's top is its row's y minus 6, kept at or below 0. On 240 px, 0 dB sits at y 40,
    // giving 34, and -40 dB sits at 173.33, giving 167.333. On 10 px every label clamps to 0.
    for (const auto c : { Case { 12.0f, 240.0f, 0.0f }, Case { 0.0f, 240.0f, 34.0f }, Case { -40.0f, 240.0f, 167.333f },
                          Case { -40.0f, 10.0f, 0.0f }, Case { 0.0f, 10.0f, 0.0f } })
        EXPECT_NEAR (SpectralBackdrop::levelLabelTop (c.level, c.h), c.top, 0.01f) << c.level << " in " << c.h;
}

TEST (SpectralDisplayPaint, LabelsAppearOnlyForVisibleFrequencies)
{
    auto d = makeDisplay (400, 100, false);
    d->showDbGrid = false;
    d->labelColour = juce::Colours::white;
    d->minFreq = 100.0f;
    d->maxFreq = 1000.0f;
    const auto image = paintToImage (*d);

    auto hasWhite = [&] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                    return true;
        return false;
    };

    // Any pixel brighter than 0.5 counts as white label ink. The boxes cover rows 86..98, the
    // bottom strip of the 100 px display.
    EXPECT_TRUE (hasWhite ({ 0, 86, 28, 13 }));   // "100" at the left edge
    EXPECT_TRUE (hasWhite ({ 372, 86, 28, 13 })); // "1k" pushed in from the right edge
    EXPECT_FALSE (hasWhite ({ 0, 0, 400, 80 }));  // no level labels with the level grid off
}

TEST (SpectralDisplayPaint, LevelGridDrawsOnlyWhenEnabled)
{
    for (bool grid : { true, false })
    {
        auto d = makeDisplay (300, 180, false);
        d->showDbGrid = grid;
        const auto image = paintToImage (*d);
        // The 0 dB line at 1/6 of the height, clear of the frequency lines.
        EXPECT_EQ (image.getPixelAt (150, 30) == kGrid, grid);
        // Row 80 is -20 dB, since 180 * (12 + 20) / 72 = 80. Column 150 on the full range is about
        // 632 Hz.
        EXPECT_EQ (image.getPixelAt (150, 80) == kGrid, grid);
    }
}

TEST (SpectralDisplayPaint, BeforeDataAFlatLineAtSevenTwelfthsWithFillBelow)
{
    auto d = makeDisplay (300, 120, true);
    d->showDbGrid = false;
    const auto empty = [&]
    {
        auto other = makeDisplay (300, 120, false);
        other->showDbGrid = false;
        return paintToImage (*other);
    }();
    const auto image = paintToImage (*d);

    // The comparison image is the same display without its spectrum drawn, so only the line and
    // fill can differ. y 70 = 120 * (12 + 30) / 72 is the -30 dB row.
    EXPECT_NE (image.getPixelAt (150, 70), empty.getPixelAt (150, 70));   // the line at y 70
    EXPECT_NE (image.getPixelAt (150, 100), empty.getPixelAt (150, 100)); // the fill below
    EXPECT_EQ (image.getPixelAt (150, 40), empty.getPixelAt (150, 40));   // nothing above

    // Before any frame the path is one flat segment across the full width.
    const auto bounds = d->spectrumPath.getBounds();
    EXPECT_FLOAT_EQ (bounds.getY(), 70.0f);
    EXPECT_FLOAT_EQ (bounds.getHeight(), 0.0f);
    EXPECT_FLOAT_EQ (bounds.getWidth(), 300.0f);
}

TEST (SpectralDisplayPaint, WithDataTheCurveHasOnePointPerColumnAtMost)
{
    auto d = makeDisplay (500, 200, true);
    // 2049 bins at -30 dB. The timer tick takes the pushed frame in before the paint that the
    // paths are read after.
    std::vector<float> frame (2049, -30.0f);
    d->pushSpectrum (frame.data(), (int) frame.size());
    d->timerCallback();
    paintToImage (*d);

    const auto e = elementsOf (d->spectrumPath);
    EXPECT_EQ (e.starts, 1);
    // n points make n - 1 cubics (see the CatmullRom counts), so with at most one point per column
    // 500 columns allow 499. More than 100 cubics shows the curve is smoothed, not a line.
    EXPECT_GT (e.cubics, 100);
    EXPECT_LE (e.cubics, 499);
    EXPECT_FALSE (d->peakPath.isEmpty());
    EXPECT_GT (d->fillPath.getBounds().getBottom(), 199.0f);
}

TEST (SpectralDisplayPaint, OnePixelWideDisplayDrawsNoCurve)
{
    // One column gives at most one point, and fewer than two points build no path.
    auto d = makeDisplay (1, 100, true);
    std::vector<float> frame (100, -20.0f);
    d->pushSpectrum (frame.data(), (int) frame.size());
    d->timerCallback();
    paintToImage (*d);

    EXPECT_TRUE (d->spectrumPath.isEmpty());
    EXPECT_TRUE (d->fillPath.isEmpty());
    EXPECT_TRUE (d->peakPath.isEmpty());
}

TEST (SpectralDisplayPaint, DegenerateSizesPaintWithoutHarm)
{
    for (auto size : { juce::Point<int> { 0, 0 }, { 0, 50 }, { 50, 0 }, { 5, 5 }, { 3000, 20 } })
    {
        auto d = makeDisplay (size.x, size.y, true);
        std::vector<float> frame (8193, 0.0f);
        d->pushSpectrum (frame.data(), (int) frame.size());
        d->timerCallback();
        // Every size paints into the same 64 x 64 image. The only demand is that the push, tick
        // and paint finish without a crash or throw.
        juce::Image image (juce::Image::ARGB, 64, 64, true);
        juce::Graphics g (image);
        d->paint (g);
    }
    SUCCEED();
}

TEST (SpectralDisplayPaint, OverlayIsDrawnOnlyWhenSomeValueMatters)
{
    struct Case
    {
        int count;
        float value;
        bool drawn;
    };

    auto baseline = makeDisplay (300, 100, false);
    baseline->showDbGrid = false;
    const auto plain = paintToImage (*baseline);

    // Three values of 0.05 leave the picture unchanged, and so does a single value of 6. Three
    // values of 6 must change it.
    for (const auto c : { Case { 3, 0.05f, false }, Case { 1, 6.0f, false }, Case { 3, 6.0f, true } })
    {
        auto d = makeDisplay (300, 100, false);
        d->showDbGrid = false;
        d->showOverlay = true;
        d->overlayCount = c.count;
        const float freqs[] = { 100.0f, 1000.0f, 10000.0f };
        for (int i = 0; i < 3; ++i)
        {
            d->overlayFreqs[i] = freqs[i];
            d->overlayValues[i] = c.value;
        }
        EXPECT_EQ (! sameImage (paintToImage (*d), plain), c.drawn) << c.count << " " << c.value;
    }
}

TEST (SpectralDisplayPaint, OverlayValuesInterpolateOnLogFrequencyAndHoldAtTheEnds)
{
    // 1 kHz appears twice, so the curve can jump there: from 10 coming up, and from -4 going on.
    const float freqs[] = { 100.0f, 1000.0f, 1000.0f, 10000.0f };
    const float values[] = { 0.0f, 10.0f, -4.0f, 2.0f };
    struct Case
    {
        float f, value;
    };
    // Interpolation runs on log frequency. 316.228 Hz is halfway from 100 to 1000, giving (0 + 10)
    // / 2 = 5. 3162.28 Hz is halfway from the second 1 kHz point, giving (-4 + 2) / 2 = -1. 1 kHz
    // takes the first of its two values, and values hold flat beyond both ends.
    for (const auto c : { Case { 50.0f, 0.0f }, Case { 100.0f, 0.0f }, Case { 316.228f, 5.0f }, Case { 1000.0f, 10.0f },
                          Case { 3162.28f, -1.0f }, Case { 20000.0f, 2.0f } })
        EXPECT_NEAR (SpectralDisplay::overlayValueAt (c.f, freqs, values, 4), c.value, 1e-3f) << c.f;

    // With no points the value is 0.
    EXPECT_EQ (SpectralDisplay::overlayValueAt (500.0f, freqs, values, 0), 0.0f);
}

TEST (CatmullRom, PointCountsGiveNothingLinesOrCubics)
{
    const float xs[] = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f };
    const float ys[] = { 0.0f, 3.0f, 1.0f, 5.0f, 2.0f };
    struct Case
    {
        int count, starts, lines, cubics;
    };
    // Zero or one point adds nothing, two or three points give straight lines, and four or more
    // give count - 1 cubics after one start.
    for (const auto c : { Case { 0, 0, 0, 0 }, Case { 1, 0, 0, 0 }, Case { 2, 1, 1, 0 }, Case { 3, 1, 2, 0 },
                          Case { 4, 1, 0, 3 }, Case { 5, 1, 0, 4 } })
    {
        juce::Path path;
        SpectralDisplay::buildCatmullRomPath (path, xs, ys, c.count);
        const auto e = elementsOf (path);
        EXPECT_EQ (e.starts, c.starts) << c.count;
        EXPECT_EQ (e.lines, c.lines) << c.count;
        EXPECT_EQ (e.cubics, c.cubics) << c.count;
    }
}

TEST (CatmullRom, CurvePassesThroughEveryPointAndAppends)
{
    const float xs[] = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f };
    const float ys[] = { 0.0f, 3.0f, 1.0f, 5.0f, 2.0f };
    juce::Path path;
    path.startNewSubPath (-10.0f, -10.0f);
    path.lineTo (-5.0f, -5.0f);
    SpectralDisplay::buildCatmullRomPath (path, xs, ys, 5);

    const auto e = elementsOf (path);
    ASSERT_EQ (e.starts, 2); // the earlier sub-path is kept
    ASSERT_EQ (e.cubics, 4);
    // After the two earlier points and the new start, each cubic ends on the next point.
    EXPECT_EQ (e.points[2], juce::Point<float> (0.0f, 0.0f));
    // Points 0 and 1 belong to the earlier sub-path and point 2 is the new start. The i-th cubic
    // ends at index 2 + 3 * i.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ (e.points[(size_t) (2 + 3 * i)], juce::Point<float> (xs[i], ys[i])) << i;

    // First control point: P0 + (P1 - P(-1)) / 6 with P(-1) = 2 P0 - P1.
    EXPECT_NEAR (e.points[3].x, 1.0f / 3.0f, 1e-6f);
    // Substituting P(-1) gives P0 + (2 P1 - 2 P0) / 6 = P0 + (P1 - P0) / 3, so (0, 0) to (1, 3)
    // gives (1/3, 1).
    EXPECT_NEAR (e.points[3].y, 1.0f, 1e-6f);
}

TEST (CatmullRom, CollinearEquidistantPointsStayOnTheLine)
{
    const float xs[] = { 10.0f, 20.0f, 30.0f, 40.0f };
    const float ys[] = { 5.0f, 25.0f, 45.0f, 65.0f };
    juce::Path path;
    SpectralDisplay::buildCatmullRomPath (path, xs, ys, 4);

    const auto e = elementsOf (path);
    ASSERT_EQ (e.cubics, 3);
    for (const auto& p : e.points)
        EXPECT_NEAR (p.y, 2.0f * p.x - 15.0f, 1e-4f) << p.x;

    // Control points at the thirds of each segment: the curve is the straight line itself.
    EXPECT_NEAR (e.points[1].x, 10.0f + 10.0f / 3.0f, 1e-4f);
    EXPECT_NEAR (e.points[2].x, 20.0f - 10.0f / 3.0f, 1e-4f);
    // The curve is exactly as long as the straight line from (10, 5) to (40, 65).
    EXPECT_NEAR (path.getLength(), std::hypot (30.0f, 60.0f), 0.01f);
}

} // namespace nolt
