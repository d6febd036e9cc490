/*
 * Turns the owner's magnitude frames into the curves the display draws, and drives its zoom and
 * pan. Frames wait in fifoA, or in fifoB for a derived second trace. Each 16 ms tick takes only
 * the newest frame of each queue and blends it per bin into displayed or secondary. While inactive
 * is set, the tick instead empties both queues and sinks the curves toward the -100 floor. The
 * tick then spreads displayed with a three-point kernel, lowers the peaks and calls
 * repaintIfChanged. The mouse handlers edit minFreq and maxFreq, which repaintIfChanged compares
 * with the view it last painted.
 */
#include "shared/SpectralDisplay.h"

#include <algorithm>
#include <cmath>

namespace nolt
{

namespace
{
constexpr int kPathCoords = SpectralDisplay::kMaxBins * 9;
constexpr int kFillPathCoords = kPathCoords + 36;
constexpr float kLevelFloorDb = -100.0f;
// Peaks start below the -100 floor, so the first frame lifts every peak it lies above.
constexpr float kPeakStartDb = -120.0f;
// At 62.5 ticks a second, 0.05 per tick is a fall of about 3.1 a second; while inactive, 0.6 per
// tick gives about 37.5.
constexpr float kPeakFallPerTick = 0.05f;
constexpr float kInactivePeakFallPerTick = 0.6f;
} // namespace

SpectralDisplay::SpectralDisplay()
{
    std::fill (std::begin (peak), std::end (peak), kPeakStartDb);
    updateSmoothingCoefficients();

    // The curves are rebuilt on every paint; reserving their room once keeps that allocation-free.
    spectrumPath.preallocateSpace (kPathCoords);
    fillPath.preallocateSpace (kFillPathCoords);
    secondaryPath.preallocateSpace (kPathCoords);
    secondaryFillPath.preallocateSpace (kFillPathCoords);
    peakPath.preallocateSpace (kPathCoords);

    startTimer (16);
}

SpectralDisplay::~SpectralDisplay()
{
    stopTimer();
}

void SpectralDisplay::setSampleRate (double rate)
{
    // !(rate > 0) also rejects NaN, which fails every comparison, and isfinite rejects infinity.
    if (! (rate > 0.0) || ! std::isfinite (rate) || rate == sampleRate)
        return;

    sampleRate = rate;
    updateSmoothingCoefficients();
}

void SpectralDisplay::setFFTSize (int size)
{
    if (size <= 0 || size == fftSize)
        return;

    fftSize = size;
    updateSmoothingCoefficients();
}

void SpectralDisplay::setTraceColour (juce::Colour colour)
{
    traceColour = colour;
    repaint();
}

void SpectralDisplay::setFillColour (juce::Colour colour)
{
    fillColour = colour;
    useFillColour = true;
    repaint();
}

void SpectralDisplay::setStrokeColour (juce::Colour colour)
{
    strokeColour = colour;
    useStrokeColour = true;
    repaint();
}

void SpectralDisplay::enableGradientFill()
{
    gradientFill = true;
    repaint();
}

void SpectralDisplay::pushSpectrum (const float* values, int count)
{
    fifoA.push (values, count);
}

void SpectralDisplay::updateSmoothingCoefficients() noexcept
{
    // Worked: 44100 Hz over 4096 points gives bins of about 10.77 Hz, and lastBin = min (2048,
    // 8192) = 2048. Bin 0 and each bin above lastBin keep the flat 0.08.
    const auto binHz = (float) sampleRate / (float) fftSize;
    const auto lastBin = std::min (fftSize / 2, kMaxBins - 1);

    std::fill (std::begin (smoothCoeff), std::end (smoothCoeff), 0.08f);

    for (int i = 1; i <= lastBin; ++i)
        smoothCoeff[i] = spectralAxis::releaseCoefficient (i, binHz);
}

void SpectralDisplay::takeMainFrame (const float* values, int count) noexcept
{
    // numBins follows each new frame's count, so it may grow or shrink between frames; the tick
    // and decayTowardsFloor walk only this many bins.
    numBins = count;

    if (hasData)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto v = values[i];
            // Only rises count as flux. Its envelope rises fast (0.7) and falls slowly (0.15):
            // activity 2 meeting flux 6 becomes 6 × 0.7 + 2 × 0.3 = 4.8.
            const auto flux = std::max (0.0f, v - previous[i]);
            const auto k = flux > activity[i] ? 0.7f : 0.15f;
            activity[i] = flux * k + activity[i] * (1.0f - k);
            previous[i] = v;
            latestFrame[i] = v;

            // Attack goes half the way each frame; release uses the per-bin coefficient. Displayed
            // -60 meeting -40 becomes -50.
            const auto a = v > displayed[i] ? 0.5f : smoothCoeff[i];
            displayed[i] = v * a + displayed[i] * (1.0f - a);
        }
    }
    else
    {
        // The first frame is copied straight in, so the curve does not climb from the zeroed
        // arrays. Activity stays zero, because there is no earlier frame to take a flux from.
        std::copy (values, values + count, previous);
        std::copy (values, values + count, latestFrame);
        std::copy (values, values + count, displayed);
    }

    hasData = true;
}

void SpectralDisplay::takeSecondaryFrame (const float* values, int count) noexcept
{
    if (hasSecondary)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto v = values[i];
            const auto a = v > secondary[i] ? 0.5f : smoothCoeff[i];
            secondary[i] = v * a + secondary[i] * (1.0f - a);
        }
    }
    else
    {
        std::copy (values, values + count, secondary);
    }

    hasSecondary = true;
}

void SpectralDisplay::decayTowardsFloor() noexcept
{
    // Frames queued while inactive are dropped, so none of them shows up late when the ticks
    // resume taking frames.
    fifoA.discardAll();
    fifoB.discardAll();

    for (int i = 0; i < numBins; ++i)
    {
        const auto c = smoothCoeff[i];
        // Moves the fraction c of the way toward -100: with c = 0.08, -40 becomes -40 × 0.92 - 8 =
        // -44.8.
        displayed[i] = displayed[i] * (1.0f - c) + c * kLevelFloorDb;
        activity[i] *= 0.85f;

        if (hasSecondary)
            secondary[i] = secondary[i] * (1.0f - c) + c * kLevelFloorDb;
    }
}

void SpectralDisplay::timerCallback()
{
    bool changed = false;

    if (! inactive)
    {
        changed = fifoA.takeNewest ([this] (const float* values, int count) { takeMainFrame (values, count); });

        if (fifoB.takeNewest ([this] (const float* values, int count) { takeSecondaryFrame (values, count); }))
            changed = true;
    }
    else if (hasData)
    {
        decayTowardsFloor();
        changed = true;
    }

    // processOverlayData stands left of ||, so the hook runs on every tick, even when a frame
    // already changed something.
    changed = processOverlayData() || changed;

    if (numBins >= 3 && changed)
    {
        // The kernel reads a copy, because smoothing in place would feed already-smoothed left
        // neighbours into the next bin. The two end bins are left as they are. The result replaces
        // displayed, so the next frame blends against the smoothed curve.
        std::copy (displayed, displayed + numBins, smoothScratch);

        for (int i = 1; i < numBins - 1; ++i)
            displayed[i] = 0.25f * smoothScratch[i - 1] + 0.5f * smoothScratch[i] + 0.25f * smoothScratch[i + 1];
    }

    // Once frames have arrived the peaks decay on every tick.
    if (numBins >= 1)
    {
        const auto fall = inactive ? kInactivePeakFallPerTick : kPeakFallPerTick;

        // A peak jumps up to displayed at once, then falls by the fixed step on each tick without
        // going below it.
        for (int i = 0; i < numBins; ++i)
            peak[i] = std::max (displayed[i], peak[i] - fall);
    }

    repaintIfChanged (numBins >= 1 || changed);
}

void SpectralDisplay::repaintIfChanged()
{
    repaintIfChanged (false);
}

void SpectralDisplay::repaintIfChanged (bool framesMoved)
{
    const View now { minFreq, maxFreq, labelColour, showDbGrid };
    // The derived drawing is asked every time, so that it keeps what it compares against current.
    const auto newPicture = hasNewPicture (framesMoved);

    if (! (now == shownView))
    {
        shownView = now;
        repaint();
    }
    else if (newPicture)
    {
        repaint (changedArea());
    }
}

float SpectralDisplay::xForFrequency (float f) const noexcept
{
    return spectralAxis::xForFrequency (f, minFreq, maxFreq, (float) getWidth());
}

float SpectralDisplay::frequencyAtX (float x) const noexcept
{
    return spectralAxis::frequencyAtX (x, minFreq, maxFreq, (float) getWidth());
}

void SpectralDisplay::zoomAboutCursor (int x, float factor)
{
    if (auto range = spectralAxis::zoomAbout ({ minFreq, maxFreq }, x, (float) getWidth(), factor))
    {
        minFreq = range->minFreq;
        maxFreq = range->maxFreq;
        repaintIfChanged();
    }
}

void SpectralDisplay::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
    {
        // A pan starts only when the view is narrower than 20 Hz to 20 kHz. The edges at the press
        // are kept in log10, so each drag step recomputes the range from the press, not from the
        // last step.
        panning = minFreq > 20.0f || maxFreq < 20000.0f;
        panStartX = e.x;
        panStartLogMin = std::log10 (minFreq);
        panStartLogMax = std::log10 (maxFreq);
    }
    else if (e.mods.isRightButtonDown())
    {
        zoomAboutCursor (e.x, 0.5f);
    }
}

void SpectralDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (! panning || getWidth() <= 0)
        return;

    const auto range = spectralAxis::panned (panStartLogMin, panStartLogMax, panStartX, e.x, (float) getWidth());
    minFreq = range.minFreq;
    maxFreq = range.maxFreq;
    repaintIfChanged();
}

void SpectralDisplay::mouseUp (const juce::MouseEvent&)
{
    panning = false;
}

void SpectralDisplay::mouseDoubleClick (const juce::MouseEvent&)
{
    minFreq = 20.0f;
    maxFreq = 20000.0f;
    repaintIfChanged();
}

void SpectralDisplay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Not passed on to the parent: the wheel belongs to the display.
    if (wheel.deltaY == 0.0f)
        return;

    // deltaY 0.5 gives a factor of 0.85; a negative deltaY gives a factor above 1.
    zoomAboutCursor (e.x, 1.0f - 0.3f * wheel.deltaY);
}

} // namespace nolt
