/*
 * Checks the editor's pure rules against fixed tables: the canvas layout at its 750 x 420 base
 * size, the window's opening and resized scale, the slow smoothing and its start-up weight, the
 * auto-zoom range, band weights and the mono score, the verdict zones, the CPU label, the score
 * block's texts, click hit boxes and control texts. Each test calls free functions with literal
 * inputs, builds no editor and shares nothing with the others. The CPU meter keeps its state in
 * variables the test owns and passes by reference, so within one test each call continues from the
 * last.
 */
#include "editor/CanvasClickTargets.h"
#include "editor/ControlBindings.h"
#include "editor/EditorLayout.h"
#include "editor/MivraCorrelationDisplay.h"
#include "editor/RefreshRules.h"
#include "editor/ScoreBlock.h"
#include "processor/MivraAnalyzer.h"
#include "shared/NoltPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace nolt::mivra
{

namespace
{
using Rect = juce::Rectangle<int>;

TEST (EditorLayoutTest, TableOfRectanglesOnTheCanvas)
{
    // The whole base canvas goes in, so every expected box below is in unscaled pixels; the issue
    // log overlay takes the full canvas.
    const auto r = editorLayout::layoutFor ({ 0, 0, 750, 420 });
    // clang-format off
    const std::pair<Rect, Rect> cases[] = {
        { r.display, { 16, 40, 718, 240 } },
        { r.bypassButton, { 121, 7, 22, 22 } },
        { r.abComparison, { 654, 6, 60, 24 } },
        { r.monoButton, { 670, 302, 64, 28 } },
        { r.sideButton, { 670, 338, 64, 28 } },
        { r.speedKnob, { 250, 308, 70, 64 } },
        { r.focusKnob, { 330, 308, 70, 64 } },
        { r.bassKnob, { 410, 308, 70, 64 } },
        { r.zoomKnob, { 490, 308, 70, 64 } },
        { r.cpuLabel, { 654, 384, 80, 36 } },
        { r.issueLogOverlay, { 0, 0, 750, 420 } },
        { r.makerWord, { 16, 0, 44, 36 } },
        { r.productWord, { 66, 0, 55, 36 } },
    };
    // clang-format on

    for (const auto& [actual, expected] : cases)
        EXPECT_EQ (actual, expected) << actual.toString() << " vs " << expected.toString();

    // The strip starts at the display's left edge, x 16, ends at 16 + 518 = 534, well left of the
    // CPU label at 654, and shares the label's row, y 384 to 420.
    EXPECT_EQ (editorLayout::adviceStripBounds(), Rect (16, 384, 518, 36));
}

// A stored scale opens the window within its own range, 562 x 315 to 1125 x 630, at the nearest
// end; one that gives nothing to go by opens at 1.
TEST (EditorLayoutTest, InitialWindowSizeFromStoredScale)
{
    // NaN and both infinities must fall back to scale 1, not be clamped to an end.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // clang-format off
    const struct
    {
        // The value read back from storage, and the scale the window should open at.
        float stored;
        float scale;
        int w, h;
    } cases[] = {
        { 1.0f, 1.0f, 750, 420 },
        { 0.75f, 0.75f, 562, 315 },
        { 1.5f, 1.5f, 1125, 630 },
        { 1.2f, 1.2f, 900, 504 },
        { 0.7493333f, 0.75f, 562, 315 },
        { 0.5f, 0.75f, 562, 315 },
        { 0.01f, 0.75f, 562, 315 },
        { 1.0e-6f, 0.75f, 562, 315 },
        { 1.0e-45f, 0.75f, 562, 315 },
        { 1.5000001f, 1.5f, 1125, 630 },
        { 2.0f, 1.5f, 1125, 630 },
        { 8.0f, 1.5f, 1125, 630 },
        { 8.000001f, 1.0f, 750, 420 },
        { 1.0e30f, 1.0f, 750, 420 },
        { 0.0f, 1.0f, 750, 420 },
        { -0.0f, 1.0f, 750, 420 },
        { -1.0f, 1.0f, 750, 420 },
        { nan, 1.0f, 750, 420 },
        { inf, 1.0f, 750, 420 },
        { -inf, 1.0f, 750, 420 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Both functions must agree; the size is 750 x 420 times the scale, with 0.75 giving 562.5
        // x 315 and the width coming out as 562.
        EXPECT_EQ (editorLayout::openingScale (c.stored), c.scale) << c.stored;
        const auto size = editorLayout::initialWindowSize (c.stored);
        EXPECT_EQ (size.x, c.w) << c.stored;
        EXPECT_EQ (size.y, c.h) << c.stored;
    }
}

// The scale is the smaller of w / 750 and h / 420: 1000 x 420 gives min (1.333, 1) = 1, and 562 x
// 315 gives min (0.74933, 0.75) = 0.74933. A zero or negative side gives 1.
TEST (EditorLayoutTest, ScaleFromWindowSize)
{
    // clang-format off
    const struct
    {
        int w, h;
        float scale;
    } cases[] = {
        { 750, 420, 1.0f },
        { 562, 315, 562.0f / 750.0f },
        { 1000, 420, 1.0f },
        { 1125, 630, 1.5f },
        { 1500, 840, 2.0f },
        { 750, 840, 1.0f },
        { 0, 0, 1.0f },
        { 0, 420, 1.0f },
        { 750, 0, 1.0f },
        { -10, 420, 1.0f },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (editorLayout::scaleForWindowSize (c.w, c.h), c.scale) << c.w << "x" << c.h;

    // The result is not clamped to the opening range: 562 / 750 stays below 0.75, and 1500 x 840
    // above gives 2.
    EXPECT_NEAR (editorLayout::scaleForWindowSize (562, 315), 0.74933f, 1e-5f);
}

TEST (RefreshRulesTest, SlowCoefficient)
{
    // For a time of 2 s this equals 1 - exp (-(1/30) / 2), a per-tick coefficient at 30 ticks per
    // second; a time of zero or below gives 1, so the value is copied at once.
    EXPECT_NEAR (refreshRules::slowCoefficient (2.0f), 0.0165285f, 1e-7f);
    EXPECT_EQ (refreshRules::slowCoefficient (0.0f), 1.0f);
    EXPECT_EQ (refreshRules::slowCoefficient (-3.0f), 1.0f);
    // approach moves the first value toward the second by the given fraction: 1 + 0.2 * (2 - 1) =
    // 1.2.
    EXPECT_EQ (refreshRules::approach (1.0f, 2.0f, 0.2f), 1.2f);
}

TEST (RefreshRulesTest, TheSlowSmoothingStartsAsAnAverage)
{
    // Fed one value per tick and smoothed by 1 / its running weight, the start-up smoothing is
    // the mean of the values taken so far, the value k ticks old weighted (1 - c)^k, for every
    // coefficient: the editor's own, tiny ones (where 1 - (1 - c)^n loses its digits in float),
    // 0 (a plain running mean) and 1 (a copy).
    const float values[] = { -0.9f, 0.8f, 0.1f, 0.5f, 0.3f, 0.6f, 0.4f, -0.2f };
    for (const float c : { refreshRules::slowCoefficient (2.0f), 0.3f, 1.0e-6f, 1.0e-8f, 0.0f, 1.0f })
    {
        // A weight of 0 makes the first slowStartWeight return 1, so 1 / weight copies the first
        // value exactly.
        float weight = 0.0f, smoothed = 0.0f;
        for (int n = 1; n <= 8; ++n)
        {
            weight = refreshRules::slowStartWeight (weight, c);
            // The reference below implies the weight after n ticks is the sum of (1 - c)^k for k <
            // n; for c = 0.3 that is 1, 1.7, 2.19, so the fraction taken falls from 1 toward c.
            smoothed = refreshRules::approach (smoothed, values[n - 1], 1.0f / weight);

            double weightedSum = 0.0, weightSum = 0.0;
            for (int k = 0; k < n; ++k)
            {
                // The newest value, k = n - 1, gets weight 1 and older ones decay by (1 - c) per
                // tick; doubles keep the reference exact where float would not.
                const auto w = std::pow (1.0 - (double) c, (double) (n - 1 - k));
                weightedSum += w * values[k];
                weightSum += w;
            }
            EXPECT_NEAR (smoothed, weightedSum / weightSum, 1e-6) << "c " << c << ", value " << n;
        }
    }

    // The first value is copied exactly; long after the start the coefficient is c.
    EXPECT_EQ (refreshRules::slowStartWeight (0.0f, refreshRules::slowCoefficient (2.0f)), 1.0f);
    const auto c = refreshRules::slowCoefficient (2.0f);
    float weight = 0.0f;
    // 30 * 60 ticks is a minute at the refresh loop's 30 ticks per second; by then (1 - c)^1800 is
    // about e^-30, so the weight has reached 1 / c, about 60.5.
    for (int n = 0; n < 30 * 60; ++n)
        weight = refreshRules::slowStartWeight (weight, c);
    EXPECT_NEAR (1.0f / weight, c, c * 1e-5f);
}

TEST (RefreshRulesTest, LowestHeldIndex)
{
    std::array<float, 40> held {};
    held.fill (0.5f);
    // Only a strictly lower value replaces the current choice, so the first band wins a tie.
    EXPECT_EQ (refreshRules::lowestHeldIndex (held.data()), 0); // a tie aims at band 0

    held[7] = 0.1f;
    held[20] = 0.1f;
    // Bands 7 and 20 hold the same lowest value; the earlier index is returned.
    EXPECT_EQ (refreshRules::lowestHeldIndex (held.data()), 7);

    held.fill (5.0f); // a first value above 2 counts as 2: nothing is strictly below it here
    EXPECT_EQ (refreshRules::lowestHeldIndex (held.data()), 0);
    // 1.99 is strictly below the starting 2, so band 3 is picked over the 5s.
    held[3] = 1.99f;
    EXPECT_EQ (refreshRules::lowestHeldIndex (held.data()), 3);
}

TEST (RefreshRulesTest, AutoZoomRange)
{
    const struct
    {
        float centre, z;
        int range;
        float lo, hi, tolerance;
    } cases[] = {
        { 1000.0f, 1.0f, 1, 707.9f, 1412.5f, 1.0f }, // 0.3 decades around the centre
        { 1000.0f, 1.0f, 0, 707.9f, 1412.5f, 1.0f }, // whatever the range
        { 1000.0f, 1.0f, 2, 707.9f, 1412.5f, 1.0f },
        { 1000.0f, 0.0f, 0, 20.0f, 500.0f, 0.01f }, // no zoom: the preset
        { 1000.0f, 0.0f, 2, 2000.0f, 20000.0f, 0.5f },
        { 20.0f, 1.0f, 1, 20.0f, 28.25f, 0.05f }, // held at 20 Hz at the bottom
        { 5.0f, 1.0f, 1, 20.0f, 28.25f, 0.05f },  // a centre below 20 counts as 20
        { 20000.0f, 1.0f, 1, 14158.9f, 20000.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        // With zoom 1 the window spans 10^±0.15 around the centre, 707.9 to 1412.5 Hz for 1000 Hz;
        // a window that would cross 20 Hz or 20 kHz keeps its width and is moved inside, 20 to
        // 28.25 or 14158.9 to 20000.
        const auto r = refreshRules::autoZoomRangeHz (c.centre, c.z, MivraCorrelationDisplay::rangePreset (c.range));
        EXPECT_NEAR (r.getStart(), c.lo, c.tolerance) << c.centre << " " << c.z << " " << c.range;
        EXPECT_NEAR (r.getEnd(), c.hi, c.tolerance) << c.centre << " " << c.z << " " << c.range;
        // Every case, preset or zoomed, must stay within 20 Hz to 20 kHz.
        EXPECT_GE (r.getStart(), 20.0f);
        EXPECT_LE (r.getEnd(), 20000.0f);
    }
}

TEST (RefreshRulesTest, BandWeights)
{
    // clang-format off
    const struct
    {
        // At fraction 1 the weights step 3, 2, 1, 0.7, 0.3 at 200, 500, 2000 and 8000 Hz, each
        // edge belonging to the band above; fraction 0 gives 1, and 0.5 at 50 Hz gives 1 + 0.5 *
        // (3 - 1) = 2.
        float hz, weightFraction, expected;
    } cases[] = {
        { 199.9f, 1.0f, 3.0f },
        { 200.0f, 1.0f, 2.0f },
        { 499.0f, 1.0f, 2.0f },
        { 500.0f, 1.0f, 1.0f },
        { 1999.0f, 1.0f, 1.0f },
        { 2000.0f, 1.0f, 0.7f },
        { 7999.0f, 1.0f, 0.7f },
        { 8000.0f, 1.0f, 0.3f },
        { 50.0f, 0.0f, 1.0f },
        { 15000.0f, 0.0f, 1.0f },
        { 50.0f, 0.5f, 2.0f },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (refreshRules::bandWeight (c.hz, c.weightFraction), c.expected) << c.hz;
}

TEST (RefreshRulesTest, MonoScore)
{
    std::array<float, 40> hz {};
    // Forty bands spaced evenly in log frequency, from 20 Hz (i = 0) to 20 kHz (i = 39).
    for (int i = 0; i < 40; ++i)
        hz[(size_t) i] = 20.0f * std::pow (1000.0f, (float) i / 39.0f);

    std::array<float, 40> slow {};
    slow.fill (1.0f);
    EXPECT_FLOAT_EQ (refreshRules::monoScoreFor (slow.data(), hz.data(), 70.0f), 100.0f);
    slow.fill (5.0f); // values are limited to 1
    EXPECT_FLOAT_EQ (refreshRules::monoScoreFor (slow.data(), hz.data(), 70.0f), 100.0f);
    slow.fill (-3.0f);
    // Values below -1 are limited to -1, and the score maps a mean of -1..1 onto 0..100 as (mean +
    // 1) * 50.
    EXPECT_FLOAT_EQ (refreshRules::monoScoreFor (slow.data(), hz.data(), 70.0f), 0.0f);
    slow.fill (0.0f);
    EXPECT_FLOAT_EQ (refreshRules::monoScoreFor (slow.data(), hz.data(), 100.0f), 50.0f);

    // With "weight" 0 every band counts alike: one band at -1 among 1s.
    slow.fill (1.0f);
    slow[0] = -1.0f;
    // Sum 39 - 1 = 38 over 40 bands gives 0.95, so the score is 1.95 * 50 = 97.5.
    EXPECT_NEAR (refreshRules::monoScoreFor (slow.data(), hz.data(), 0.0f), (38.0f / 40.0f + 1.0f) * 50.0f, 1e-4f);
    // At 100 the bass band counts three times: S = 39 weights of the rest - 3, W = 3 + rest.
    float rest = 0.0f;
    for (int i = 1; i < 40; ++i)
        rest += refreshRules::bandWeight (hz[(size_t) i], 1.0f);
    // Band 0 sits at 20 Hz, below 200 Hz, so at 100 its weight is 3.
    EXPECT_NEAR (refreshRules::monoScoreFor (slow.data(), hz.data(), 100.0f),
                 ((rest - 3.0f) / (rest + 3.0f) + 1.0f) * 50.0f, 1e-3f);
}

TEST (RefreshRulesTest, ZoneTableEdges)
{
    // clang-format off
    const struct
    {
        float score, overall;
        const char* text;
        juce::uint32 colour;
    } cases[] = {
        { 60.0f, 0.2f, "MONO SAFE", 0xff66dfba },
        { 100.0f, 1.0f, "MONO SAFE", 0xff66dfba },
        { 60.0f, 0.19f, "REVIEW MIX", 0xffff9500 },
        { 59.99f, 0.9f, "REVIEW MIX", 0xffff9500 },
        { 30.0f, 0.9f, "REVIEW MIX", 0xffff9500 },
        { 29.99f, 0.9f, "PHASE ISSUES", 0xffff6b6b },
        { 0.0f, -1.0f, "PHASE ISSUES", 0xffff6b6b },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // MONO SAFE needs both a score of at least 60 and an overall correlation of at least 0.2;
        // 60 with 0.19 drops to REVIEW MIX, and any score under 30 is PHASE ISSUES whatever the
        // correlation.
        const auto zone = refreshRules::zoneFor (c.score, c.overall);
        EXPECT_EQ (zone.text, juce::String (c.text)) << c.score << " " << c.overall;
        EXPECT_EQ (zone.colour.getARGB(), c.colour) << c.score << " " << c.overall;
    }
}

TEST (RefreshRulesTest, CpuLabelSequenceForConstantLoad)
{
    float smoothed = 0.0f, peak = 0.0f;
    int peakTicks = 0, labelTicks = 0;
    std::vector<std::pair<int, juce::String>> writes;
    std::vector<juce::uint32> colours;

    for (int tick = 1; tick <= 60; ++tick)
    {
        // The call returns true only on ticks that rewrite the label: ticks 15, 30, 45 and 60
        // here.
        if (refreshRules::advanceCpuMeter (60.0f, smoothed, peak, peakTicks, labelTicks))
        {
            writes.emplace_back (tick, refreshRules::cpuLabelText (smoothed));
            colours.push_back (refreshRules::cpuLabelColour (peak).getARGB());
        }
    }

    // At a constant load of 60 the smoothed value is still climbing after 60 ticks, so the texts
    // rise 22, 35, 44, 50 rather than showing 60.
    ASSERT_EQ (writes.size(), 4u);
    const std::pair<int, const char*> expected[] = {
        { 15, "CPU  22%" },
        { 30, "CPU  35%" },
        { 45, "CPU  44%" },
        { 60, "CPU  50%" },
    };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (writes[i].first, expected[i].first);
        EXPECT_EQ (writes[i].second, juce::String (expected[i].second));
    }
    EXPECT_EQ (colours[0], 0xff847f7cu);
    EXPECT_EQ (colours[1], 0xff847f7cu);
    EXPECT_EQ (colours[2], 0xff847f7cu);
    // The peak rises with the smoothed value; only by tick 60 has it passed 50, turning the colour
    // from grey to orange.
    EXPECT_EQ (colours[3], 0xffff8844u);
}

TEST (RefreshRulesTest, CpuPeakHoldsForNinetyTicksThenFollows)
{
    float smoothed = 0.0f, peak = 0.0f;
    int peakTicks = 0, labelTicks = 0;
    for (int i = 0; i < 300; ++i)
        refreshRules::advanceCpuMeter (90.0f, smoothed, peak, peakTicks, labelTicks);
    const auto top = peak;
    ASSERT_GT (top, 80.0f);

    for (int i = 0; i < 90; ++i)
    {
        refreshRules::advanceCpuMeter (0.0f, smoothed, peak, peakTicks, labelTicks);
        // After a drop to zero the peak stays exactly where it was for 90 ticks.
        EXPECT_EQ (peak, top) << i;
    }
    refreshRules::advanceCpuMeter (0.0f, smoothed, peak, peakTicks, labelTicks);
    // On the 91st tick the peak falls straight to the smoothed value instead of decaying step by
    // step.
    EXPECT_EQ (peak, smoothed);

    // Both colour edges are strict: 80 is still orange and 50 still grey.
    const std::pair<float, juce::uint32> colours[] = {
        { 80.01f, 0xffff4444 },
        { 80.0f, 0xffff8844 },
        { 50.01f, 0xffff8844 },
        { 50.0f, 0xff847f7c },
    };
    for (const auto& [p, c] : colours)
        EXPECT_EQ (refreshRules::cpuLabelColour (p).getARGB(), c) << p;
}

TEST (ScoreBlockTest, ScoreAndCorrelationTexts)
{
    // The percentage is cut, not rounded: 67.9 shows as 67%.
    EXPECT_EQ (scoreBlock::scoreText (67.9f), "67%");
    EXPECT_EQ (scoreBlock::scoreText (0.0f), "0%");
    EXPECT_EQ (scoreBlock::scoreText (100.0f), "100%");
    // The bar is 120 px wide at 100: 67.9 * 1.2 = 81.48, and negative scores give 0.
    EXPECT_NEAR (scoreBlock::scoreFillWidth (67.9f), 81.48f, 1e-4f);
    EXPECT_EQ (scoreBlock::scoreFillWidth (0.0f), 0.0f);
    EXPECT_EQ (scoreBlock::scoreFillWidth (-5.0f), 0.0f);
    EXPECT_EQ (scoreBlock::scoreFillWidth (100.0f), 120.0f);

    // clang-format off
    const std::pair<float, const char*> r[] = {
        { -0.004f, "r -0.00" },
        { 0.0f, "r +0.00" },
        { 1.0f, "r +1.00" },
        { -1.0f, "r -1.00" },
        { 0.5f, "r +0.50" },
        { -0.27f, "r -0.27" },
    };
    // clang-format on
    for (const auto& [value, text] : r)
        EXPECT_EQ (scoreBlock::correlationText (value), juce::String (text)) << value;

    // Only the top byte changes; the RGB bytes pass through.
    EXPECT_EQ (NoltPalette::withAlphaByte (juce::Colour (0xff66dfba), 0xcc).getARGB(), 0xcc66dfbau);
    EXPECT_EQ (NoltPalette::withAlphaByte (juce::Colour (0xffff9500), 0xbf).getARGB(), 0xbfff9500u);
}

TEST (CanvasClickTargetsTest, HitBoxEdges)
{
    using T = canvasClickTargets::ClickTarget;
    // The same boxes as the layout's maker word, product word and advice strip; a box holds its
    // left and top edges but not its right and bottom ones, so x 60 to 65 is a gap between the
    // words.
    const Rect maker (16, 0, 44, 36), product (66, 0, 55, 36), strip (16, 384, 518, 36);
    // clang-format off
    const struct
    {
        int x, y;
        T target;
    } cases[] = {
        { 16, 0, T::makerWord },
        { 59, 35, T::makerWord },
        { 60, 12, T::none },
        { 65, 12, T::none },
        { 66, 12, T::productWord },
        { 120, 12, T::productWord },
        { 121, 12, T::none },
        { 15, 12, T::none },
        { 30, 36, T::none },
        { 16, 384, T::statusStrip },
        { 533, 419, T::statusStrip },
        { 534, 400, T::none },
        { 300, 383, T::none },
        { 400, 200, T::none },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (canvasClickTargets::clickTargetAt ({ c.x, c.y }, maker, product, strip), c.target)
            << c.x << "," << c.y;

    // Before the first paint the strip's box is empty and holds nothing.
    EXPECT_EQ (canvasClickTargets::clickTargetAt ({ 16, 384 }, maker, product, {}), T::none);
    // Empty boxes hold no point, even one at their own origin.
    EXPECT_EQ (canvasClickTargets::clickTargetAt ({ 0, 0 }, {}, {}, {}), T::none);
}

// For values from 0 up, below 1 reads LOW, from 1 up to 2 FULL, and from 2 HIGH.
TEST (ControlBindingsTest, FocusTextAndNormalisedValues)
{
    // clang-format off
    const std::pair<double, const char*> cases[] = {
        { 0.0, "LOW" },
        { 0.9, "LOW" },
        { 1.0, "FULL" },
        { 1.7, "FULL" },
        { 2.0, "HIGH" },
        { 5.0, "HIGH" },
        { -0.5, "LOW" },
        { -1.0, "HIGH" },
    };
    // clang-format on
    for (const auto& [value, text] : cases)
        EXPECT_EQ (controlBindings::focusTextFromValue (value), juce::String (text)) << value;

    // The range index 0, 1, 2 maps to index / 2.
    EXPECT_EQ (controlBindings::rangeNormalisedFor (0), 0.0f);
    EXPECT_EQ (controlBindings::rangeNormalisedFor (1), 0.5f);
    EXPECT_EQ (controlBindings::rangeNormalisedFor (2), 1.0f);
    EXPECT_EQ (controlBindings::scaleNormalisedFor (2), 1.0f);
}
} // namespace

} // namespace nolt::mivra
