/*
 * Checks the spectral axis helpers against hand-worked tables, then the mouse handling of
 * SpectralDisplay that is built on them. The axis tests call spectralAxis functions directly:
 * log-frequency mapping, level rows, tilt, zoom and pan. The mouse tests build a fresh display
 * with makeDisplay and set a view with setRange. They feed it synthetic events from the mouseEvent
 * and wheel helpers and read back minFreq and maxFreq. A fresh display is expected to show 20
 * Hz..20 kHz, which the reset and refused-gesture checks compare against.
 */
#include "DisplayTestSupport.h"
#include "MouseTestSupport.h"
#include "shared/SpectralDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace nolt
{

using namespace displayTest;
using namespace mouseTest;

namespace
{
// The default 718 px width is the width used by the axis cases, so the mouse tests can reuse those
// numbers.
std::unique_ptr<SpectralDisplay> makeDisplay (int width = 718, int height = 240)
{
    auto d = std::make_unique<SpectralDisplay>();
    d->setSize (width, height);
    return d;
}

// Writes the fields directly, bypassing zoom and pan, so a test can start from any view.
void setRange (SpectralDisplay& d, float lo, float hi)
{
    d.minFreq = lo;
    d.maxFreq = hi;
}
} // namespace

TEST (SpectralAxis, FrequencyAndXMapOntoEachOther)
{
    struct Case
    {
        // On a log axis x = w * log10 (f / lo) / log10 (hi / lo). For 632.456 Hz in 20..20000 over
        // 600 px, log10 (31.62) = 1.5 of 3 decades, giving 300.
        float f, lo, hi, w, x;
    };
    // clang-format off
    const Case cases[] = {
        { 20.0f, 20.0f, 20000.0f, 718.0f, 0.0f },
        { 20000.0f, 20.0f, 20000.0f, 718.0f, 718.0f },
        { 632.456f, 20.0f, 20000.0f, 600.0f, 300.0f },
        { 200.0f, 100.0f, 1000.0f, 400.0f, 120.412f },
        { 10.0f, 100.0f, 1000.0f, 400.0f, 0.0f }, // below the range: the left edge
        { 10000.0f, 100.0f, 1000.0f, 400.0f, 800.0f }, // above: beyond w, not clamped
    };
    // clang-format on

    for (const auto& c : cases)
    {
        EXPECT_NEAR (spectralAxis::xForFrequency (c.f, c.lo, c.hi, c.w), c.x, 0.01f) << c.f;
        // Only frequencies below the range are skipped: their x is clamped to 0, so mapping back
        // cannot return f. Above the range x is not clamped, so 10 kHz round-trips from 800.
        if (c.f >= c.lo)
        {
            EXPECT_NEAR (spectralAxis::frequencyAtX (c.x, c.lo, c.hi, c.w), c.f, c.f * 1e-4f) << c.f;
        }
    }
}

TEST (SpectralAxis, LevelAxisIsClampedFromMinusSixtyToPlusTwelve)
{
    struct Case
    {
        float level, y;
    };
    // y = h * (12 - level) / 72, clamped to 0..h. On 120 px, 0 dB gives 20 and -30 dB gives 70,
    // while 30 and -120 clamp to 0 and 120.
    for (const auto c : { Case { 12.0f, 0.0f }, Case { 30.0f, 0.0f }, Case { 0.0f, 20.0f }, Case { -30.0f, 70.0f },
                          Case { -60.0f, 120.0f }, Case { -120.0f, 120.0f } })
        EXPECT_FLOAT_EQ (spectralAxis::yForLevel (c.level, 120.0f), c.y) << c.level;
}

TEST (SpectralAxis, TiltIsZeroAtOneKilohertzAndSoftlyLimited)
{
    EXPECT_FLOAT_EQ (spectralAxis::tiltDb (1000.0f), 0.0f);
    // Each octave away from 1 kHz adds or removes 4.5 dB. Unlimited, 20 kHz (about 4.3 octaves up)
    // would reach about 19 dB, but it must stay between 6 and 9.
    EXPECT_FLOAT_EQ (spectralAxis::tiltDb (2000.0f), 4.5f);
    EXPECT_FLOAT_EQ (spectralAxis::tiltDb (500.0f), -4.5f);
    EXPECT_LT (spectralAxis::tiltDb (20000.0f), 9.0f);
    EXPECT_GT (spectralAxis::tiltDb (20000.0f), 6.0f);
    // Frequencies below 1 Hz, and NaN, must give the tilt of 1 Hz.
    EXPECT_FLOAT_EQ (spectralAxis::tiltDb (0.1f), spectralAxis::tiltDb (1.0f));
    EXPECT_FLOAT_EQ (spectralAxis::tiltDb (std::nanf ("")), spectralAxis::tiltDb (1.0f));
}

TEST (SpectralAxis, ZoomIsClampedAndRefusedUnderTwoHundredHertz)
{
    struct Case
    {
        float lo, hi;
        int x;
        float w, factor;
        bool accepted;
        float newLo, newHi;
    };
    // The factor scales the log span about the frequency under x. At x 0, 20..20000 by 0.5 keeps
    // 20 and spans 1.5 decades, up to 20 * 10^1.5 = 632.46. About the middle of 100..1000 (316.2
    // Hz), factor 2 gives 31.623..3162.28. Factor 4 overshoots both ends and must come back as
    // 20..20000.
    const Case cases[] = {
        { 20.0f, 20000.0f, 0, 718.0f, 0.5f, true, 20.0f, 632.46f },
        { 20.0f, 20000.0f, 718, 718.0f, 0.5f, true, 632.46f, 20000.0f },
        { 100.0f, 400.0f, 359, 718.0f, 0.5f, false, 0.0f, 0.0f },        // would leave about 141 Hz
        { 100.0f, 1000.0f, 200, 400.0f, 2.0f, true, 31.623f, 3162.28f }, // zoom out about the middle
        { 100.0f, 1000.0f, 0, 400.0f, 3.0f, true, 100.0f, 20000.0f },    // clamped: the span shrinks
        { 100.0f, 1000.0f, 200, 400.0f, 4.0f, true, 20.0f, 20000.0f },
        { 20.0f, 20000.0f, 300, 0.0f, 0.5f, false, 0.0f, 0.0f }, // zero width
        { 20.0f, 20000.0f, 300, 718.0f, std::nanf (""), false, 0.0f, 0.0f },
        { 20.0f, 20000.0f, 300, 718.0f, -2.0f, false, 0.0f, 0.0f }, // inverted: negative span
    };

    for (const auto& c : cases)
    {
        const auto result = spectralAxis::zoomAbout ({ c.lo, c.hi }, c.x, c.w, c.factor);
        ASSERT_EQ (result.has_value(), c.accepted) << c.lo << ".." << c.hi << " at " << c.x;
        if (result)
        {
            EXPECT_NEAR (result->minFreq, c.newLo, c.newLo * 1e-3f);
            EXPECT_NEAR (result->maxFreq, c.newHi, c.newHi * 1e-3f);
        }
    }
}

TEST (SpectralAxis, PanKeepsTheSpanAndStopsAtTheEdges)
{
    struct Case
    {
        int dx;
        float newLo, newHi;
    };
    // View 1 kHz..4 kHz over 400 px: the span is 4:1.
    const auto logLo = std::log10 (1000.0f), logHi = std::log10 (4000.0f);
    // clang-format off
    const Case cases[] = {
        { 0, 1000.0f, 4000.0f },
        { 100, 707.1f, 2828.4f }, // right drags towards lower frequencies
        { -100, 1414.2f, 5656.9f },
        { 10000, 20.0f, 80.0f },
        { -10000, 5000.0f, 20000.0f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // A drag of dx moves the view by dx / w of its log span. Here 100 of 400 px times 0.602
        // decades is 0.1505 decades, a factor of about 1.414, so 1000 / 1.414 = 707.1. Huge drags
        // keep the 4:1 span at the 20 Hz or 20 kHz edge.
        const auto r = spectralAxis::panned (logLo, logHi, 200, 200 + c.dx, 400.0f);
        EXPECT_NEAR (r.minFreq, c.newLo, c.newLo * 1e-3f) << c.dx;
        EXPECT_NEAR (r.maxFreq, c.newHi, c.newHi * 1e-3f) << c.dx;
    }
}

TEST (SpectralDisplayMouse, RightClickZoomsAboutTheCursor)
{
    auto d = makeDisplay();
    // A right click matches the first zoom case, halving the span about x 0. Clicking at 359 on
    // 100..400 is the refused zoom case, so the view must not move.
    d->mouseDown (mouseEvent (*d, 0.0f, 100.0f, rightButton));
    EXPECT_NEAR (d->minFreq, 20.0f, 0.01f);
    EXPECT_NEAR (d->maxFreq, 632.46f, 0.5f);

    setRange (*d, 100.0f, 400.0f);
    d->mouseDown (mouseEvent (*d, 359.0f, 100.0f, rightButton));
    EXPECT_EQ (d->minFreq, 100.0f);
    EXPECT_EQ (d->maxFreq, 400.0f);

    setRange (*d, 20.0f, 20000.0f);
    d->mouseDown (mouseEvent (*d, 300.0f, 100.0f, middleButton));
    EXPECT_EQ (d->minFreq, 20.0f);
    EXPECT_EQ (d->maxFreq, 20000.0f);
}

TEST (SpectralDisplayMouse, WheelZoomsBySevenTenthsPerStepAndIgnoresSidewaysMoves)
{
    auto d = makeDisplay();
    const auto expected = spectralAxis::zoomAbout ({ 20.0f, 20000.0f }, 300, 718.0f, 0.7f);
    ASSERT_TRUE (expected.has_value());

    // This event counts as a sideways move and must leave the view alone. The next one, wheel
    // (1.0f), is one step that zooms by 0.7 about x 300.
    d->mouseWheelMove (mouseEvent (*d, 300.0f, 50.0f, {}), wheel (0.0f, 1.0f));
    EXPECT_EQ (d->minFreq, 20.0f);
    EXPECT_EQ (d->maxFreq, 20000.0f);

    d->mouseWheelMove (mouseEvent (*d, 300.0f, 50.0f, {}), wheel (1.0f));
    EXPECT_FLOAT_EQ (d->minFreq, expected->minFreq);
    EXPECT_FLOAT_EQ (d->maxFreq, expected->maxFreq);

    // log-span check: 0.7 of the full three decades
    EXPECT_NEAR (std::log10 (d->maxFreq / d->minFreq), 2.1f, 1e-3f);
}

TEST (SpectralDisplayMouse, LeftDragPansOnlyAZoomedView)
{
    auto d = makeDisplay (400, 100);

    // At the full range a drag must not pan. From 1k..4k, a 4800 px drag runs into the 20 Hz edge
    // and keeps the 4:1 span, giving 20..80.
    d->mouseDown (mouseEvent (*d, 200.0f, 50.0f, leftButton));
    d->mouseDrag (mouseEvent (*d, 300.0f, 50.0f, leftButton));
    EXPECT_EQ (d->minFreq, 20.0f);
    EXPECT_EQ (d->maxFreq, 20000.0f);
    d->mouseUp (mouseEvent (*d, 300.0f, 50.0f, {}));

    setRange (*d, 1000.0f, 4000.0f);
    d->mouseDown (mouseEvent (*d, 200.0f, 50.0f, leftButton));
    d->mouseDrag (mouseEvent (*d, 5000.0f, 50.0f, leftButton));
    EXPECT_NEAR (d->minFreq, 20.0f, 0.01f);
    EXPECT_NEAR (d->maxFreq, 80.0f, 0.05f);

    d->mouseUp (mouseEvent (*d, 5000.0f, 50.0f, {}));
    // The release ends the drag, so a later drag event, even one flagged with the left button,
    // must not pan.
    d->mouseDrag (mouseEvent (*d, -5000.0f, 50.0f, leftButton)); // after the release: nothing
    EXPECT_NEAR (d->minFreq, 20.0f, 0.01f);
}

TEST (SpectralDisplayMouse, DragOnZeroWidthDoesNothing)
{
    // With no width there is no pixels-per-decade scale, so the view must stay as set.
    auto d = makeDisplay (0, 100);
    setRange (*d, 1000.0f, 4000.0f);
    d->mouseDown (mouseEvent (*d, 0.0f, 50.0f, leftButton));
    d->mouseDrag (mouseEvent (*d, 50.0f, 50.0f, leftButton));
    EXPECT_EQ (d->minFreq, 1000.0f);
    EXPECT_EQ (d->maxFreq, 4000.0f);
}

TEST (SpectralDisplayMouse, DoubleClickResetsWhateverTheButton)
{
    for (auto mods : { leftButton, rightButton, middleButton })
    {
        auto d = makeDisplay();
        setRange (*d, 1000.0f, 4000.0f);
        // The event carries a click count of 2.
        d->mouseDoubleClick (mouseEvent (*d, 10.0f, 10.0f, mods, 2));
        EXPECT_EQ (d->minFreq, 20.0f);
        EXPECT_EQ (d->maxFreq, 20000.0f);
    }
}

} // namespace nolt
