/*
 * Tests the display's timer tick, which takes only the newest frame waiting in its queue. The
 * first frame is copied as is; later ones move the shown values halfway up on a rise and by a
 * per-bin release coefficient on a fall, and feed a flux envelope. A three-tap smoothing pass runs
 * when something changed, peaks fall slowly, and the display repaints. ProbeDisplay exposes the
 * protected state and replaces processOverlayData with a flag, so each test can push frames, call
 * timerCallback directly and read every buffer.
 */
#include "DisplayTestSupport.h"
#include "shared/SpectralDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace nolt
{

namespace
{
/** Opens the display's state to the tests. */
struct ProbeDisplay : SpectralDisplay
{
    using SpectralDisplay::activity;
    using SpectralDisplay::displayed;
    using SpectralDisplay::fifoB;
    using SpectralDisplay::hasData;
    using SpectralDisplay::hasSecondary;
    using SpectralDisplay::inactive;
    using SpectralDisplay::latestFrame;
    using SpectralDisplay::numBins;
    using SpectralDisplay::peak;
    using SpectralDisplay::previous;
    using SpectralDisplay::secondary;
    using SpectralDisplay::smoothCoeff;

    // Lets a test decide whether the tick sees changed derived data, which alone can trigger
    // smoothing and a repaint.
    bool processOverlayData() override { return overlayChanged; }
    bool overlayChanged = false;
};

std::unique_ptr<ProbeDisplay> makeDisplay()
{
    return std::make_unique<ProbeDisplay>();
}

// Pushes a copy of the values, with the vector's size as the bin count.
void push (ProbeDisplay& d, std::vector<float> values)
{
    d.pushSpectrum (values.data(), (int) values.size());
}

std::vector<float> flat (int count, float value)
{
    return std::vector<float> ((size_t) count, value);
}
} // namespace

TEST (SpectralDisplayTick, StartsEmptyWithPeaksAtTheFloor)
{
    auto d = makeDisplay();
    EXPECT_TRUE (d->isTimerRunning());
    EXPECT_EQ (d->getTimerInterval(), 16);
    EXPECT_FALSE (d->hasData);
    EXPECT_EQ (d->numBins, 0);
    // Peaks start at the -120 floor in every bin, even before any data arrives.
    EXPECT_EQ (d->peak[0], -120.0f);
    EXPECT_EQ (d->peak[SpectralDisplay::kMaxBins - 1], -120.0f);

    d->timerCallback();
    EXPECT_FALSE (d->hasData);
    EXPECT_EQ (d->peak[0], -120.0f);
}

// The queue holds three frames, so the fourth push is refused and the tick takes the 30-value
// frame. Bins past its count stay 0.
TEST (SpectralDisplayTick, AFullQueueDropsTheFourthFrameAndKeepsTheThirdCount)
{
    auto d = makeDisplay();
    push (*d, flat (10, 1.0f));
    push (*d, flat (20, 2.0f));
    push (*d, flat (30, 3.0f));
    push (*d, flat (40, 4.0f));

    d->timerCallback();
    EXPECT_EQ (d->numBins, 30);
    EXPECT_EQ (d->displayed[29], 3.0f);
    EXPECT_EQ (d->displayed[30], 0.0f);
}

TEST (SpectralDisplayTick, FirstFrameIsCopiedWithoutSmoothingOrFlux)
{
    auto d = makeDisplay();
    push (*d, { 7.0f, -3.0f });
    d->timerCallback();

    EXPECT_TRUE (d->hasData);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (d->displayed[i], i == 0 ? 7.0f : -3.0f);
        EXPECT_EQ (d->previous[i], d->displayed[i]);
        EXPECT_EQ (d->latestFrame[i], d->displayed[i]);
        EXPECT_EQ (d->activity[i], 0.0f);
    }
}

// Frames 5 and 2 are skipped, so flux and attack see only 1 against 3.
TEST (SpectralDisplayTick, OnlyTheNewestWaitingFrameIsTakenAndFluxComparesWithThePreviousTick)
{
    auto d = makeDisplay();
    push (*d, flat (4, 1.0f));
    d->timerCallback();

    push (*d, flat (4, 5.0f));
    push (*d, flat (4, 2.0f));
    push (*d, flat (4, 3.0f));
    d->timerCallback();

    // Flux 3 - 1 = 2 rises with k = 0.7; attack moves halfway from 1 to 3.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ (d->activity[i], 1.4f) << i;
        EXPECT_FLOAT_EQ (d->displayed[i], 2.0f) << i;
        EXPECT_EQ (d->previous[i], 3.0f);
        EXPECT_EQ (d->latestFrame[i], 3.0f);
    }

    // A falling frame: no flux, the envelope decays with k = 0.15.
    push (*d, flat (4, 0.0f));
    d->timerCallback();
    EXPECT_FLOAT_EQ (d->activity[0], 1.4f * 0.85f);
}

// With two bins, smoothing has no inner bin to touch, so each bin shows the raw attack or release.
TEST (SpectralDisplayTick, AttackIsHalfwayAndReleaseUsesTheBinCoefficient)
{
    // Two bins: the 3-tap smoothing stays out of the way.
    auto d = makeDisplay();
    push (*d, { 0.0f, 0.0f });
    d->timerCallback();

    push (*d, { 10.0f, -10.0f });
    d->timerCallback();
    EXPECT_FLOAT_EQ (d->displayed[0], 5.0f);
    const auto c1 = d->smoothCoeff[1];
    // A fall moves by the bin's coefficient: from 0 toward -10 gives -10 * c1.
    EXPECT_FLOAT_EQ (d->displayed[1], -10.0f * c1);

    push (*d, { 0.0f, -10.0f });
    d->timerCallback();
    // Bin 0 releases toward 0 with its fixed 0.08: 5 becomes 4.6.
    EXPECT_FLOAT_EQ (d->displayed[0], 5.0f * (1.0f - 0.08f));
    // The second fall covers the fraction c1 of the gap still left: -10c1 + (-10 + 10c1) * c1.
    EXPECT_FLOAT_EQ (d->displayed[1], -10.0f * c1 + (-10.0f * c1) * (1.0f - c1));
}

TEST (SpectralDisplayTick, ThreeTapSmoothingRunsOnChangeOnlyAndKeepsTheEnds)
{
    auto d = makeDisplay();
    push (*d, { 0.0f, 0.0f, 4.0f, 0.0f, 8.0f });
    d->timerCallback();

    // The frame is copied, then smoothed with weights 1/4, 1/2, 1/4 over the values as they stood
    // before the pass. Bin 3 gets 4/4 + 0 + 8/4 = 3; the end bins stay as they are.
    const float afterFrame[] = { 0.0f, 1.0f, 2.0f, 3.0f, 8.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ (d->displayed[i], afterFrame[i]) << i;

    d->timerCallback(); // nothing new: no smoothing
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ (d->displayed[i], afterFrame[i]) << i;

    d->overlayChanged = true; // the derived data changed: smoothing runs again
    d->timerCallback();
    // A second pass over {0,1,2,3,8} changes only bin 3: 2/4 + 3/2 + 8/4 = 4.
    const float afterOverlay[] = { 0.0f, 1.0f, 2.0f, 4.0f, 8.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ (d->displayed[i], afterOverlay[i]) << i;
}

TEST (SpectralDisplayTick, PeakFallsPerTickButNeverBelowTheDisplayedValue)
{
    struct Case
    {
        bool inactive;
        float fallPerTick;
    };

    // Peaks fall 0.05 per tick when active and 0.6 per tick when inactive.
    for (const auto c : { Case { false, 0.05f }, Case { true, 0.6f } })
    {
        auto d = makeDisplay();
        push (*d, { -10.0f, -10.0f });
        d->timerCallback();
        EXPECT_EQ (d->peak[0], -10.0f);

        // Without new frames the shown value stays put while active; only the inactive path
        // changes it.
        d->displayed[0] = -12.0f; // held below the peak; the inactive decay moves it further down
        d->inactive = c.inactive;

        auto expectedPeak = -10.0f;
        for (int tick = 0; tick < 200; ++tick)
        {
            const auto before = d->displayed[0];
            d->timerCallback();
            if (c.inactive)
                EXPECT_FLOAT_EQ (d->displayed[0], before * (1.0f - 0.08f) + 0.08f * -100.0f);
            else
                EXPECT_EQ (d->displayed[0], before);

            // Each peak falls by its step per tick but never below the shown value. In the active
            // case it reaches -12 after 40 ticks.
            expectedPeak = std::max (d->displayed[0], expectedPeak - c.fallPerTick);
            ASSERT_FLOAT_EQ (d->peak[0], expectedPeak) << "tick " << tick;
            ASSERT_GE (d->peak[0], d->displayed[0]);
        }
        // After 200 ticks both cases have fallen far enough that the peak rests on the shown
        // value.
        EXPECT_FLOAT_EQ (d->peak[0], d->displayed[0]);
    }
}

TEST (SpectralDisplayTick, InactiveModeDiscardsFramesAndDecaysActivity)
{
    auto d = makeDisplay();
    push (*d, flat (3, 0.0f));
    d->timerCallback();
    push (*d, flat (3, 10.0f));
    d->timerCallback();
    const auto activityBefore = d->activity[1];

    d->inactive = true;
    push (*d, flat (3, 50.0f));
    d->timerCallback();
    // While inactive, activity only decays by 0.85 per tick, and the waiting frame is thrown away
    // unseen.
    EXPECT_FLOAT_EQ (d->activity[1], activityBefore * 0.85f);
    EXPECT_NE (d->latestFrame[1], 50.0f);

    d->inactive = false;
    d->timerCallback(); // the frame pushed while inactive was dropped
    EXPECT_NE (d->latestFrame[1], 50.0f);
}

// Before any data has arrived, inactive ticks leave the queue untouched, so the frame pushed here
// is shown once the display is active again.
TEST (SpectralDisplayTick, InactiveModeWithoutDataLeavesTheQueueAlone)
{
    auto d = makeDisplay();
    d->inactive = true;
    push (*d, flat (3, 5.0f));
    d->timerCallback();
    EXPECT_FALSE (d->hasData);

    d->inactive = false;
    d->timerCallback();
    EXPECT_EQ (d->displayed[0], 5.0f);
}

TEST (SpectralDisplayTick, SecondQueueIsCopiedFirstThenSmoothed)
{
    auto d = makeDisplay();
    const auto first = flat (2, 4.0f);
    d->fifoB.push (first.data(), 2);
    d->timerCallback();
    EXPECT_TRUE (d->hasSecondary);
    EXPECT_EQ (d->secondary[1], 4.0f);

    const auto second = flat (2, 8.0f);
    d->fifoB.push (second.data(), 2);
    d->timerCallback();
    // The second queue's next frame moves its values halfway: from 4 toward 8 gives 6.
    EXPECT_FLOAT_EQ (d->secondary[1], 6.0f);
}

TEST (SpectralDisplayTick, ReleaseCoefficientsFollowRateAndSize)
{
    auto d = makeDisplay();

    // 44100 Hz and 4096 points: bins up to 2048 rise with frequency, the rest stay at 0.08.
    EXPECT_EQ (d->smoothCoeff[0], 0.08f);
    // The coefficient is 0.08 * (bin frequency / 1000)^0.3 for bins 1 up to half the FFT size. Bin
    // 2 at about 10.77 Hz per bin sits near 21.5 Hz, so it gets less than 0.08.
    EXPECT_FLOAT_EQ (d->smoothCoeff[2], 0.08f * std::pow (2.0f * 44100.0f / 4096.0f / 1000.0f, 0.3f));
    EXPECT_NE (d->smoothCoeff[2048], 0.08f);
    // Bin 0 and bins above half the FFT size keep 0.08.
    EXPECT_EQ (d->smoothCoeff[2049], 0.08f);

    // 10 Hz per bin: bin 100 sits at 1 kHz.
    d->setSampleRate (48000.0);
    d->setFFTSize (4800);
    EXPECT_FLOAT_EQ (d->smoothCoeff[100], 0.08f);
    // Bin 2 at 10 Hz per bin sits at 20 Hz: 0.08 * 0.02^0.3.
    EXPECT_NEAR (d->smoothCoeff[2], 0.08f * std::pow (0.02f, 0.3f), 1e-6f);

    d->setSampleRate (44100.0);
    d->setFFTSize (32768);
    const auto binHz = 44100.0f / 32768.0f;
    EXPECT_FLOAT_EQ (d->smoothCoeff[8192], 0.08f * std::pow (8192.0f * binHz / 1000.0f, 0.3f));
    EXPECT_EQ (d->smoothCoeff[0], 0.08f);

    // Zero, negative, unchanged and non-finite values change nothing.
    const auto before = d->smoothCoeff[8192];
    // A rate or size that is non-positive, non-finite or unchanged leaves every coefficient as it
    // was.
    for (auto rate : { 0.0, -48000.0, 44100.0, std::nan (""), HUGE_VAL })
        d->setSampleRate (rate);
    for (auto size : { 0, -1, 32768 })
        d->setFFTSize (size);
    EXPECT_EQ (d->smoothCoeff[8192], before);
}

TEST (SpectralDisplayTick, RepaintsOnEveryTickOnlyOnceValuesArrived)
{
    auto d = makeDisplay();
    d->setSize (300, 100);
    auto& repaints = displayTest::watchRepaints (*d);

    d->timerCallback(); // nothing yet
    EXPECT_EQ (repaints.count, 0);

    // A change in derived data repaints even when no bins have arrived yet.
    d->overlayChanged = true; // derived data changed: one repaint, even without bins
    d->timerCallback();
    EXPECT_EQ (repaints.count, 1);
    d->overlayChanged = false;

    push (*d, flat (2, 1.0f));
    d->timerCallback();
    EXPECT_EQ (repaints.count, 2);

    for (int tick = 0; tick < 3; ++tick) // from now on every tick, frame or not
        d->timerCallback();
    EXPECT_EQ (repaints.count, 5);

    d->setTraceColour (juce::Colours::red);
    d->setFillColour (juce::Colours::red);
    d->setStrokeColour (juce::Colours::red);
    d->enableGradientFill();
    // Each of the four look setters repaints once, taking the count from 5 to 9.
    EXPECT_EQ (repaints.count, 9);

    d->setSampleRate (96000.0);
    d->setFFTSize (8192);
    d->pushSpectrum (flat (2, 1.0f).data(), 2);
    // Changing the rate or FFT size, or pushing a frame, does not repaint by itself; only a tick
    // does.
    EXPECT_EQ (repaints.count, 9);
}

} // namespace nolt
