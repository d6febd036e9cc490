/*
 * Checks MivraCorrelationDisplay in two ways: its static helpers (valueToY, colourForCorrelation,
 * zoneBandsFor, gridValuesFor, gridLabelTop, rangePreset) are called with worked numbers, and a
 * sized instance is fed through setBandFrequencies and setCorrelation, then measured with
 * barBounds or painted with paintToImage and read pixel by pixel. The helpers feed and feedThree
 * build the band arrays that both paths share. nearestSeverityColour and brightestNear reduce
 * anti-aliased pixels to one of the three severity colours. The repaint tests count calls through
 * watchRepaints and drive timerCallback by hand, so each change is seen without a running timer.
 */
#include "DisplayTestSupport.h"
#include "editor/MivraCorrelationDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace nolt::mivra
{

using namespace displayTest;

namespace
{
using Display = MivraCorrelationDisplay;

// The three severity colours the display is expected to draw: green from 0.3 up, amber from 0 to
// just under 0.3, and red below 0 and for NaN, as ColourThresholds pins.
const juce::Colour kGreen { 0xff66dfba };
const juce::Colour kAmber { 0xffff9500 };
const juce::Colour kRed { 0xffff4444 };

// The default 718 x 240 size is the one xOf and the pixel tests reckon x positions against.
std::unique_ptr<Display> makeDisplay (int w = 718, int h = 240)
{
    auto d = std::make_unique<Display>();
    d->setSize (w, h);
    return d;
}

/** Forty bands spread logarithmically from 25 Hz to 16 kHz, all with the same value. */
void feed (Display& d, float value)
{
    float hz[Display::kNumBands], values[Display::kNumBands];
    for (int i = 0; i < Display::kNumBands; ++i)
    {
        // Band i sits at 25 * 640^(i / 39) Hz, so band 0 is at 25 Hz and band 39 at 25 * 640 = 16
        // kHz.
        hz[i] = 25.0f * std::pow (640.0f, (float) i / 39.0f);
        values[i] = value;
    }
    d.setBandFrequencies (hz);
    d.setCorrelation (values);
}
} // namespace

// Pins the untouched state: no bands yet, every held value at 1 and every live value at 0, and the
// full 20 Hz to 20 kHz range under rangeMode 1.
TEST (CorrelationDisplay, StartsWithItsDefaults)
{
    auto d = makeDisplay();
    EXPECT_EQ (d->numBands, 0);
    EXPECT_EQ (d->scaleMode, 0);
    EXPECT_EQ (d->rangeMode, 1);
    EXPECT_FALSE (d->invert);
    EXPECT_TRUE (d->peakHold);
    EXPECT_EQ (d->holdSeconds, 3.0f);
    EXPECT_TRUE (d->zoneColours);
    EXPECT_EQ (d->displayMode, 0);
    EXPECT_FALSE (d->showIssueLog);
    EXPECT_EQ (d->minFreq, 20.0f);
    EXPECT_EQ (d->maxFreq, 20000.0f);
    for (int i = 0; i < Display::kNumBands; ++i)
    {
        EXPECT_EQ (d->held[i], 1.0f);
        EXPECT_EQ (d->correlation[i], 0.0f);
    }
}

// valueToY is checked with a height of 240. Scale 0 spans -1..1, so y = (1 - v) / 2 * 240. Scale 1
// spans -0.5..1 at 160 px per unit, so 0 lands at 160 and -1 at 320, below the bottom. Scale 2
// spans 0..1, so -0.5 lands at 360. Inversion mirrors y as 240 - y, so 0.5 on scale 0 moves from
// 60 to 180. Values outside a scale are not clamped.
TEST (CorrelationDisplay, ValueToYForEachScaleWithAndWithoutInversion)
{
    struct Case
    {
        int scale;
        bool invert;
        float value, y;
    };
    // clang-format off
    const Case cases[] = {
        { 0, false, 1.0f, 0.0f },
        { 0, false, 0.0f, 120.0f },
        { 0, false, -1.0f, 240.0f },
        { 0, true, 1.0f, 240.0f },
        { 0, true, -1.0f, 0.0f },
        { 0, true, 0.5f, 180.0f },
        { 1, false, 1.0f, 0.0f },
        { 1, false, 0.0f, 160.0f },
        { 1, false, -0.5f, 240.0f },
        { 1, false, -1.0f, 320.0f },
        { 1, true, 0.0f, 80.0f },
        { 2, false, 0.0f, 240.0f },
        { 2, false, 0.5f, 120.0f },
        { 2, false, -0.5f, 360.0f },
        { 2, true, 1.0f, 240.0f },
        { 2, true, -0.5f, -120.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (Display::valueToY (c.value, 240.0f, c.scale, c.invert), c.y)
            << "scale " << c.scale << (c.invert ? " inverted " : " ") << c.value;

        // The member form must agree with the static one once the instance holds the same scale
        // and inversion.
        auto d = makeDisplay();
        d->setScaleMode (c.scale);
        d->invert = c.invert;
        EXPECT_FLOAT_EQ (d->valueToY (c.value, 240.0f), c.y);
    }
}

// 0.3 is the lowest green value and 0 the lowest amber one; NaN fails both comparisons and comes
// out red.
TEST (CorrelationDisplay, ColourThresholds)
{
    struct Case
    {
        float value;
        juce::Colour colour;
    };
    for (const auto& c :
         { Case { 1.0f, kGreen }, Case { 0.3f, kGreen }, Case { 0.2999f, kAmber }, Case { 0.0f, kAmber },
           Case { -0.0001f, kRed }, Case { -1.0f, kRed }, Case { std::nanf (""), kRed } })
        EXPECT_EQ (Display::colourForCorrelation (c.value), c.colour) << c.value;
}

// Only bands with a frequency above zero get a bar, and each bar measures its width to the next
// drawable band, skipping the undrawable ones.
TEST (CorrelationDisplay, BarsLeaveGapsAndSkipUndrawableBands)
{
    auto d = makeDisplay (718, 240);
    float hz[Display::kNumBands] {};
    float values[Display::kNumBands] {};
    hz[0] = 100.0f;
    hz[1] = 0.0f; // not drawable
    hz[2] = 1000.0f;
    hz[3] = -5.0f;   // not drawable
    hz[4] = 1010.0f; // about 1 px further on: a 1 px bar before it
    hz[5] = 10000.0f;
    values[0] = 0.5f;
    values[2] = -0.5f;
    values[5] = 1.0f;
    d->setBandFrequencies (hz);
    d->setCorrelation (values);

    auto x = [] (float f) { return spectralAxis::xForFrequency (f, 20.0f, 20000.0f, 718.0f); };

    // Value 0.5 on scale 0 in 240 px puts the top at 60 and the zero line at 120, so the bar is 60
    // px tall. Its width reaches the next drawable band's x less a 2 px gap.
    const auto bar0 = d->barBounds (0);
    ASSERT_TRUE (bar0.has_value());
    EXPECT_NEAR (bar0->getX(), x (100.0f), 1e-3f);
    EXPECT_NEAR (bar0->getWidth(), x (1000.0f) - x (100.0f) - 2.0f, 1e-3f); // neighbour is band 2, not 1
    EXPECT_FLOAT_EQ (bar0->getY(), 60.0f);
    EXPECT_FLOAT_EQ (bar0->getHeight(), 60.0f);

    EXPECT_FALSE (d->barBounds (1).has_value());
    EXPECT_FALSE (d->barBounds (3).has_value());

    // Band 4 is about 1 px past band 2, which is less than the gap, so the width is held at 1 px
    // instead of going negative.
    const auto bar2 = d->barBounds (2);
    ASSERT_TRUE (bar2.has_value());
    EXPECT_FLOAT_EQ (bar2->getWidth(), 1.0f);
    EXPECT_FLOAT_EQ (bar2->getY(), 120.0f); // negative values hang below the zero line
    EXPECT_FLOAT_EQ (bar2->getHeight(), 60.0f);

    // Band 5 has no drawable band after it, so its bar ends at the right edge less the same 2 px
    // gap.
    const auto bar5 = d->barBounds (5);
    ASSERT_TRUE (bar5.has_value());
    EXPECT_NEAR (bar5->getRight(), 718.0f - 2.0f, 1e-3f); // the last one reaches to w - 2

    // Bands below the visible range all sit at x 0, 1 px wide.
    d->setRangeMode (2);
    EXPECT_FLOAT_EQ (d->barBounds (0)->getX(), 0.0f);
    EXPECT_FLOAT_EQ (d->barBounds (0)->getWidth(), 1.0f);

    // Indices outside 0..39 give no bar.
    EXPECT_FALSE (d->barBounds (40).has_value());
    EXPECT_FALSE (d->barBounds (-1).has_value());
}

// Each scale lists its zones from the top down. Scale 1 cuts the red zone at its -0.5 floor, and
// scale 2 has nothing below 0, so it drops that zone.
TEST (CorrelationDisplay, ZoneBandsPerScale)
{
    struct Zone
    {
        float lo, hi;
        juce::uint32 argb;
    };
    struct Case
    {
        int scale;
        std::vector<Zone> zones;
    };
    const Case cases[] = {
        { 0,
          { { 0.6f, 1.0f, 0x1466dfba },
            { 0.3f, 0.6f, 0x0a66dfba },
            { 0.0f, 0.3f, 0x14ff9500 },
            { -1.0f, 0.0f, 0x1aff4444 } } },
        { 1,
          { { 0.6f, 1.0f, 0x1466dfba },
            { 0.3f, 0.6f, 0x0a66dfba },
            { 0.0f, 0.3f, 0x14ff9500 },
            { -0.5f, 0.0f, 0x1aff4444 } } },
        { 2, { { 0.6f, 1.0f, 0x1466dfba }, { 0.3f, 0.6f, 0x0a66dfba }, { 0.0f, 0.3f, 0x14ff9500 } } },
    };

    for (const auto& c : cases)
    {
        const auto list = Display::zoneBandsFor (c.scale);
        ASSERT_EQ (list.count, (int) c.zones.size()) << c.scale;
        for (int i = 0; i < list.count; ++i)
        {
            EXPECT_EQ (list.bands[i].lo, c.zones[(size_t) i].lo);
            EXPECT_EQ (list.bands[i].hi, c.zones[(size_t) i].hi);
            EXPECT_EQ (list.bands[i].colour.getARGB(), c.zones[(size_t) i].argb);
        }
    }
}

// gridLabelText prints whole values bare but prints 1 as 1.0, and each scale lists only the lines
// inside its span.
TEST (CorrelationDisplay, GridValuesLabelsAndClampedLabelPositions)
{
    struct Case
    {
        int scale;
        std::vector<const char*> labels;
    };
    const Case cases[] = {
        { 0, { "-1", "-0.5", "0", "0.3", "0.6", "1.0" } },
        { 1, { "-0.5", "0", "0.3", "0.6", "1.0" } },
        { 2, { "0", "0.3", "0.6", "1.0" } },
    };
    for (const auto& c : cases)
    {
        const auto grid = Display::gridValuesFor (c.scale);
        ASSERT_EQ (grid.count, (int) c.labels.size()) << c.scale;
        for (int i = 0; i < grid.count; ++i)
            EXPECT_EQ (Display::gridLabelText (grid.values[i]), juce::String (c.labels[(size_t) i]));
    }

    struct Top
    {
        float y, h;
        int top;
    };
    // Label tops for a line at y in height h: 100.7 in 240 gives 94, while 235 and 240 are both
    // held at 228 (h - 12). A line near the top gives 0. When h is below 12, as with 8, the result
    // is still 0.
    for (const auto t : { Top { 0.0f, 240.0f, 0 }, Top { 3.9f, 240.0f, 0 }, Top { 100.7f, 240.0f, 94 },
                          Top { 240.0f, 240.0f, 228 }, Top { 235.0f, 240.0f, 228 }, Top { 5.0f, 8.0f, 0 } })
        EXPECT_EQ (Display::gridLabelTop (t.y, t.h), t.top) << t.y << " in " << t.h;
}

TEST (CorrelationDisplay, SettersAtTheirEdges)
{
    auto d = makeDisplay();

    struct ScaleCase
    {
        int in, stored;
    };
    // Scale modes clamp into 0..2.
    for (const auto c : { ScaleCase { 7, 2 }, ScaleCase { -1, 0 }, ScaleCase { 1, 1 }, ScaleCase { 2, 2 } })
    {
        d->setScaleMode (c.in);
        EXPECT_EQ (d->scaleMode, c.stored) << c.in;
    }

    struct RangeCase
    {
        int mode;
        float lo, hi;
    };
    // Modes other than 0, 1 and 2 fall back to the full 20 Hz to 20 kHz preset, yet setRangeMode
    // still stores the mode as given.
    for (const auto c :
         { RangeCase { 0, 20.0f, 500.0f }, RangeCase { 1, 20.0f, 20000.0f }, RangeCase { 2, 2000.0f, 20000.0f },
           RangeCase { 5, 20.0f, 20000.0f }, RangeCase { -3, 20.0f, 20000.0f } })
    {
        EXPECT_EQ (Display::rangePreset (c.mode).minFreq, c.lo) << c.mode;
        EXPECT_EQ (Display::rangePreset (c.mode).maxFreq, c.hi) << c.mode;

        // Setting odd limits first shows that setRangeMode overwrites both ends instead of keeping
        // either.
        d->minFreq = 1000.0f;
        d->maxFreq = 1500.0f;
        d->setRangeMode (c.mode);
        EXPECT_EQ (d->rangeMode, c.mode);
        EXPECT_EQ (d->minFreq, c.lo) << c.mode;
        EXPECT_EQ (d->maxFreq, c.hi) << c.mode;
    }

    struct HoldCase
    {
        float seconds;
        bool hold;
    };
    // The hold time is stored as given, and peak hold is on only for a time above zero.
    for (const auto c :
         { HoldCase { 0.0f, false }, HoldCase { -1.0f, false }, HoldCase { 0.01f, true }, HoldCase { 30.0f, true } })
    {
        d->setHoldSeconds (c.seconds);
        EXPECT_EQ (d->holdSeconds, c.seconds);
        EXPECT_EQ (d->peakHold, c.hold) << c.seconds;
    }

    // Display modes are stored as given, 7 included, with no clamping.
    for (const auto mode : { 1, 1, 0, 7 })
    {
        d->setDisplayMode (mode);
        EXPECT_EQ (d->displayMode, mode);
    }
}

// Null pointers are ignored and leave numBands at 0. One non-null setCorrelation copies all 40
// values and sets numBands to 40.
TEST (CorrelationDisplay, FeedingCopiesFortyValuesAndIgnoresNull)
{
    auto d = makeDisplay();
    d->setCorrelation (nullptr);
    d->setHeldCorrelation (nullptr);
    d->setBandFrequencies (nullptr);
    EXPECT_EQ (d->numBands, 0);

    float values[Display::kNumBands];
    for (int i = 0; i < Display::kNumBands; ++i)
        values[i] = (float) i / 40.0f;
    d->setCorrelation (values);
    d->setHeldCorrelation (values);
    EXPECT_EQ (d->numBands, 40);
    EXPECT_EQ (d->correlation[39], values[39]);
    EXPECT_EQ (d->held[39], values[39]);
}

// A single band cannot form a curve segment, so the image matches the unfed one; forty bands
// change it.
TEST (CorrelationDisplayPaint, NothingOfTheCurveBeforeTwoBands)
{
    auto d = makeDisplay (300, 120);
    const auto unfed = paintToImage (*d);

    d->numBands = 1;
    d->bandHz[0] = 100.0f;
    d->correlation[0] = 1.0f;
    EXPECT_TRUE (sameImage (paintToImage (*d), unfed));

    feed (*d, 0.8f);
    EXPECT_FALSE (sameImage (paintToImage (*d), unfed));
}

TEST (CorrelationDisplayPaint, BarsTakeTheirColourAndFlipWithInversion)
{
    // Bars mode on 400 x 200 with scale 0 puts the zero line at y 100 and +1 at y 0, so row 50
    // lies inside a full bar. Inverted, +1 maps to y 200, so row 150 lies inside it instead.
    for (bool inverted : { false, true })
    {
        auto d = makeDisplay (400, 200);
        d->zoneColours = false;
        d->setDisplayMode (1);
        d->invert = inverted;
        feed (*d, 1.0f);
        const auto image = paintToImage (*d);

        // A full-scale bar fills from the zero line to +1; look in the middle of that half.
        const auto y = inverted ? 150 : 50;
        EXPECT_EQ (image.getPixelAt (200, y), kGreen) << inverted;
        EXPECT_NE (image.getPixelAt (200, 200 - y), kGreen) << inverted;
    }

    // -0.6 maps to y = (1 + 0.6) / 2 * 200 = 160, so the bar runs from 100 to 160. Row 140 lies
    // inside it, while the -0.5 grid line lies at 150.
    auto d = makeDisplay (400, 200);
    d->zoneColours = false;
    d->setDisplayMode (1);
    feed (*d, -0.6f);
    EXPECT_EQ (paintToImage (*d).getPixelAt (200, 140), kRed); // clear of the -0.5 grid line
}

// Row 170 of 200 is the value -0.7 on scale 0, inside the red zone, but 0.15 on scale 2, inside
// the amber zone from 0 to 0.3. Both tint the red channel above the untinted paint, yet
// differently.
TEST (CorrelationDisplayPaint, ZoneBandsFollowTheSwitchAndTheScale)
{
    auto paintWith = [] (bool zones, int scale)
    {
        auto d = makeDisplay (400, 200);
        d->zoneColours = zones;
        d->setScaleMode (scale);
        return paintToImage (*d);
    };

    // The cancel band (red tint) covers the lower half on the full scale only.
    const auto full = paintWith (true, 0);
    const auto positive = paintWith (true, 2);
    const auto none = paintWith (false, 0);
    EXPECT_GT (full.getPixelAt (200, 170).getRed(), none.getPixelAt (200, 170).getRed());
    EXPECT_GT (positive.getPixelAt (200, 170).getRed(), none.getPixelAt (200, 170).getRed()); // the caution band there
    EXPECT_NE (full.getPixelAt (200, 170), positive.getPixelAt (200, 170));
}

TEST (CorrelationDisplayPaint, OddValuesAndSizesPaintWithoutHarm)
{
    // Empty, one-pixel and very thin sizes are painted with NaN and infinite values, in both curve
    // and bar modes. The target is a fixed 64 x 64 image whatever the component size, and the test
    // passes if painting returns.
    for (auto size : { juce::Point<int> { 0, 0 }, { 1, 1 }, { 718, 5 }, { 5, 240 } })
    {
        for (int mode : { 0, 1 })
        {
            auto d = makeDisplay (size.x, size.y);
            d->setDisplayMode (mode);
            feed (*d, std::nanf (""));
            d->correlation[3] = std::numeric_limits<float>::infinity();
            d->held[4] = -std::numeric_limits<float>::infinity();
            juce::Image image (juce::Image::ARGB, 64, 64, true);
            juce::Graphics g (image);
            d->paint (g);
        }
    }
    SUCCEED();
}

// Setters other than setDisplayMode repaint nothing on their own, and setDisplayMode repaints only
// when the new mode differs from the stored one.
TEST (CorrelationDisplay, OnlyAChangedDisplayModeRepaints)
{
    auto d = makeDisplay();
    auto& repaints = watchRepaints (*d);

    feed (*d, 0.5f);
    d->setHeldCorrelation (d->correlation);
    d->setScaleMode (2);
    d->setRangeMode (0);
    d->setHoldSeconds (10.0f);
    // 0 is already the mode, so this call repaints nothing.
    d->setDisplayMode (0);
    EXPECT_EQ (repaints.count, 0);

    d->setDisplayMode (1);
    EXPECT_EQ (repaints.count, 1);
    d->setDisplayMode (1);
    EXPECT_EQ (repaints.count, 1);
}

// The timer repaints once for each new picture: the bands, a drawn setting or the range; frames
// pushed into the base's queue are never drawn here and repaint nothing.
TEST (CorrelationDisplay, ItsTimerRepaintsOncePerNewPicture)
{
    auto d = makeDisplay();
    auto& repaints = watchRepaints (*d);
    const std::vector<float> frame (1025, 0.5f);

    struct Case
    {
        const char* change;
        std::function<void (Display&)> apply;
        int repaints;
    };
    // The cases run in order on one display, each building on the one before. Feeding identical
    // bands again is no new picture. Held values count as new because the defaults were 1. A
    // hold-time change while hold stays on does not count, but a time of 0 turns hold off. The
    // issue log flag is not part of the picture.
    const Case cases[] = {
        { "bands fed", [] (Display& x) { feed (x, 0.5f); }, 1 },
        { "the same bands again", [] (Display& x) { feed (x, 0.5f); }, 0 },
        { "a frame pushed", [&] (Display& x) { x.pushSpectrum (frame.data(), (int) frame.size()); }, 0 },
        { "held values", [] (Display& x) { x.setHeldCorrelation (x.correlation); }, 1 },
        { "hold time only", [] (Display& x) { x.setHoldSeconds (10.0f); }, 0 },
        { "hold off", [] (Display& x) { x.setHoldSeconds (0.0f); }, 1 },
        { "inverted", [] (Display& x) { x.invert = true; }, 1 },
        { "zones off", [] (Display& x) { x.zoneColours = false; }, 1 },
        { "range", [] (Display& x) { x.setRangeMode (0); }, 1 },
        { "the issue log's menu tick", [] (Display& x) { x.showIssueLog = true; }, 0 },
    };
    for (const auto& c : cases)
    {
        const auto before = repaints.count;
        c.apply (*d);
        // Three ticks per change show that the timer repaints once per change, not once per tick.
        for (int tick = 0; tick < 3; ++tick)
            d->timerCallback();
        EXPECT_EQ (repaints.count - before, c.repaints) << c.change;
    }
}

namespace
{
/** Three drawable bands at 100 Hz, 1 kHz and 10 kHz; the other 37 are left out (0 Hz). */
void feedThree (Display& d, float at100, float at1k, float at10k)
{
    // The zero-initialised arrays leave bands 3..39 at 0 Hz, so exactly three bands are drawable.
    float hz[Display::kNumBands] {}, values[Display::kNumBands] {};
    hz[0] = 100.0f;
    hz[1] = 1000.0f;
    hz[2] = 10000.0f;
    values[0] = at100;
    values[1] = at1k;
    values[2] = at10k;
    d.setBandFrequencies (hz);
    d.setCorrelation (values);
}

/** Which of green, amber and red a pixel's hue is nearest to, whatever its coverage. */
juce::Colour nearestSeverityColour (juce::Colour pixel)
{
    auto chroma = [] (juce::Colour c)
    {
        // Dividing by the channel sum gives proportions that stay the same when anti-aliasing or
        // partial alpha darkens a pixel. The floor of 1 keeps black from dividing by zero.
        const auto sum = std::max (1.0f, (float) (c.getRed() + c.getGreen() + c.getBlue()));
        return std::array<float, 3> { (float) c.getRed() / sum, (float) c.getGreen() / sum, (float) c.getBlue() / sum };
    };
    const auto p = chroma (pixel);
    juce::Colour best;
    float bestDistance = 1.0e9f;
    // Picks the smallest squared distance between proportions; because the comparison is strict,
    // the earlier colour wins a tie.
    for (auto c : { kGreen, kAmber, kRed })
    {
        const auto q = chroma (c);
        float distance = 0.0f;
        for (size_t i = 0; i < 3; ++i)
            distance += (q[i] - p[i]) * (q[i] - p[i]);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

/** The brightest pixel of a column within a few rows of y. */
juce::Colour brightestNear (const juce::Image& image, int x, int y)
{
    // Starts from the default Colour, whose channels sum to 0, and scans seven rows, y - 3 to y +
    // 3, keeping the pixel with the largest channel sum so the stroke is found even if the
    // computed row is slightly off.
    juce::Colour best;
    for (int row = y - 3; row <= y + 3; ++row)
    {
        const auto c = image.getPixelAt (x, row);
        if (c.getRed() + c.getGreen() + c.getBlue() > best.getRed() + best.getGreen() + best.getBlue())
            best = c;
    }
    return best;
}

float xOf (float hz)
{
    // Uses the same mapping as the display's full range at its default 718 px width, so it holds
    // only for displays of that width under rangeMode 1.
    return spectralAxis::xForFrequency (hz, 20.0f, 20000.0f, 718.0f);
}
} // namespace

TEST (CorrelationDisplayPaint, CurveSegmentsTakeTheColourOfTheirTwoBandsMean)
{
    // 0.5 (green) to -0.05 (red) averages 0.225: amber. -0.05 to 0.8 averages 0.375: green.
    auto d = makeDisplay (718, 240);
    d->zoneColours = false;
    // Turning hold off keeps the held curve out of the sampled pixels.
    d->setHoldSeconds (0.0f);
    feedThree (*d, 0.5f, -0.05f, 0.8f);
    const auto image = paintToImage (*d);

    const struct
    {
        float fromHz, toHz, fromValue, toValue;
        juce::Colour colour;
    } segments[] = { { 100.0f, 1000.0f, 0.5f, -0.05f, kAmber }, { 1000.0f, 10000.0f, -0.05f, 0.8f, kGreen } };

    for (const auto& s : segments)
    {
        // Each segment is sampled at its midpoint in x and at the y of its two values' mean, with
        // brightestNear allowing 3 rows of slack.
        const auto x = (xOf (s.fromHz) + xOf (s.toHz)) * 0.5f;
        const auto y = d->valueToY ((s.fromValue + s.toValue) * 0.5f, 240.0f);
        const auto pixel = brightestNear (image, (int) x, juce::roundToInt (y));
        EXPECT_EQ (nearestSeverityColour (pixel), s.colour) << s.fromHz << " Hz: " << pixel.toDisplayString (true);
    }
}

TEST (CorrelationDisplayPaint, HeldCurveOnlyWithPeakHoldAndNeverInBars)
{
    for (const int mode : { 0, 1 })
    {
        auto paintWith = [mode] (bool peakHold)
        {
            auto d = makeDisplay (718, 240);
            d->zoneColours = false;
            d->setDisplayMode (mode);
            d->setHoldSeconds (peakHold ? 3.0f : 0.0f);
            // All three live bands read 0.5, and the held value -0.8 maps to y = (1 + 0.8) / 2 *
            // 240 = 216.
            feedThree (*d, 0.5f, 0.5f, 0.5f);
            float held[Display::kNumBands];
            std::fill (std::begin (held), std::end (held), -0.8f); // row 216
            d->setHeldCorrelation (held);
            return paintToImage (*d);
        };

        const auto with = paintWith (true), without = paintWith (false);
        // The bounding box of every pixel that differs between the paints with and without hold.
        const auto changed = differences (with, without).where;

        if (mode == 1)
        {
            EXPECT_TRUE (changed.isEmpty()) << "Bars: " << changed.toString();
            continue;
        }

        // Curve: the held line spans the drawable bands on row 216, and nothing else changes.
        EXPECT_GE (changed.getY(), 214) << changed.toString();
        EXPECT_LE (changed.getBottom(), 219) << changed.toString();
        EXPECT_LE (changed.getX(), (int) xOf (100.0f) + 1) << changed.toString();
        EXPECT_GE (changed.getRight(), (int) xOf (10000.0f) - 1) << changed.toString();
        // The held line at 400 px is expected nearest green in hue, although colourForCorrelation
        // gives -0.8 red.
        EXPECT_EQ (nearestSeverityColour (brightestNear (with, 400, 216)), kGreen);
    }
}

TEST (CorrelationDisplayPaint, CurveFillIsStrongestAtTheTopWhateverTheInversion)
{
    // +1 upright and -1 inverted both put the curve on the top edge and fill the upper half.
    auto paintWith = [] (bool inverted)
    {
        auto d = makeDisplay (718, 240);
        d->zoneColours = false;
        d->setHoldSeconds (0.0f);
        d->invert = inverted;
        feed (*d, inverted ? -1.0f : 1.0f);
        return paintToImage (*d);
    };

    const auto upright = paintWith (false), inverted = paintWith (true);
    const auto x = (int) xOf (700.0f); // clear of the frequency grid
    for (const auto* image : { &upright, &inverted })
        EXPECT_GT (image->getPixelAt (x, 30).getGreen(), image->getPixelAt (x, 100).getGreen() + 5);
    // At the sampled rows the two paints match exactly, so the fill is the same whichever way the
    // curve reached the top.
    EXPECT_EQ (upright.getPixelAt (x, 30), inverted.getPixelAt (x, 30));
    EXPECT_EQ (upright.getPixelAt (x, 100), inverted.getPixelAt (x, 100));
}

} // namespace nolt::mivra
