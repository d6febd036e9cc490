/*
 * Pure per-tick helpers for the editor's refresh loop: one-pole smoothing and its start weight,
 * the slow coefficient from a time constant, the settle test, the auto-zoom span on a
 * log-frequency axis, the weighted mono score and the zone it falls in, and the CPU meter's
 * smoothing, peak hold and label cadence. None keeps state of its own; the meter's state lives in
 * the references its caller passes.
 */
#include "editor/RefreshRules.h"

#include "shared/NoltPalette.h"

#include <algorithm>
#include <cmath>

namespace nolt::mivra::refreshRules
{
namespace
{
// Span the auto-zoom narrows to at z = 1; 0.3 decades is close to a factor of 2 in frequency.
constexpr float zoomSpanDecades = 0.3f;
} // namespace

float approach (float current, float target, float coefficient) noexcept
{
    return current + (target - current) * coefficient;
}

float slowStartWeight (float weight, float coefficient) noexcept
{
    // With coefficient 0.1 the weight runs 0, 1, 1.9, 2.71, so the per-value coefficients 1 /
    // weight run 1, 0.526, 0.369 and fall towards 0.1.
    return weight * (1.0f - coefficient) + 1.0f;
}

float slowCoefficient (float timeConstantSeconds) noexcept
{
    // Keeps the division and the exponent below defined; coefficient 1 makes each tick copy its
    // target.
    if (timeConstantSeconds <= 0.0f)
        return 1.0f;

    // One tick lasts 1/30 s; for 2 s the coefficient is 1 - exp (-1/60), about 0.0165.
    const auto c = 1.0f - std::exp (-(1.0f / (float) ticksPerSecond) / timeConstantSeconds);
    return juce::jlimit (0.0f, 1.0f, c);
}

bool hasSettled (float signalSeconds) noexcept
{
    return signalSeconds >= settleSeconds;
}

int lowestHeldIndex (const float* held) noexcept
{
    int index = 0;
    // Band 0 starts as the candidate but is capped at 2, so a later band below 2 wins even when
    // band 0 reads higher; the strict comparison keeps the lowest index on a tie.
    auto lowest = std::min (held[0], 2.0f);

    for (int i = 1; i < numBands; ++i)
    {
        if (held[i] < lowest)
        {
            lowest = held[i];
            index = i;
        }
    }

    return index;
}

juce::Range<float> autoZoomRangeHz (float zoomCentreHz, float z, spectralAxis::FrequencyRange preset) noexcept
{
    const auto lo = std::log10 (preset.minFreq);
    const auto hi = std::log10 (preset.maxFreq);

    // Half-span and centre are blended in log10 units. For a 20..20000 Hz preset at z = 1 around
    // 1000 Hz: centre 3, half-span 0.15, range 10^2.85..10^3.15, about 708..1413 Hz. A centre
    // below 20 Hz counts as 20.
    const auto half = ((hi - lo) * (1.0f - z) + zoomSpanDecades * z) * 0.5f;
    const auto centre = (hi + lo) * 0.5f * (1.0f - z) + std::log10 (std::max (20.0f, zoomCentreHz)) * z;
    // Each edge is limited on its own, so near an end of the axis the span is cut rather than
    // moved.
    const auto a = std::max (spectralAxis::kLogLowestFreq, centre - half);
    const auto b = std::min (spectralAxis::kLogHighestFreq, centre + half);

    // The limits' logarithms are rounded: their powers may fall just outside the axis.
    const auto clampHz = [] (float hz)
    { return juce::jlimit (spectralAxis::kFullRange.minFreq, spectralAxis::kFullRange.maxFreq, hz); };
    return { clampHz (std::pow (10.0f, a)), clampHz (std::pow (10.0f, b)) };
}

float bandWeight (float bandHz, float weightFraction) noexcept
{
    // At weight 100% a 100 Hz band weighs 3, a 300 Hz band 2, a 1 kHz band 1, a 4 kHz band 0.7 and
    // a 10 kHz band 0.3; at 0% every band weighs 1.
    float offset = -0.7f;
    if (bandHz < 200.0f)
        offset = 2.0f;
    else if (bandHz < 500.0f)
        offset = 1.0f;
    else if (bandHz < 2000.0f)
        offset = 0.0f;
    else if (bandHz < 8000.0f)
        offset = -0.3f;

    return offset * weightFraction + 1.0f;
}

float monoScoreFor (const float* slowBands, const float* bandHz, float weightPercent) noexcept
{
    const auto h = weightPercent / 100.0f;
    float weightedSum = 0.0f;
    float weightSum = 0.0f;

    for (int i = 0; i < numBands; ++i)
    {
        const auto w = bandWeight (bandHz[i], h);
        auto v = slowBands[i];
        // Each band is limited to -1..1 before weighting, so the score stays within 0..100.
        v = v > 1.0f ? 1.0f : v;
        v = v < -1.0f ? -1.0f : v;
        weightedSum += v * w;
        weightSum += w;
    }

    // A sum near zero or below it gives the neutral 50 instead of a division by it.
    if (weightSum < 1e-10f)
        return 50.0f;

    // Maps the weighted mean -1..1 linearly onto 0..100: a mean of 0.4 gives 70.
    return (weightedSum / weightSum + 1.0f) * 50.0f;
}

Zone zoneFor (float monoScore, float slowOverallCorrelation)
{
    // A high score still reads REVIEW MIX when the slow overall correlation is under 0.2, as for a
    // score of 65 with 0.1.
    if (monoScore >= 60.0f)
    {
        if (slowOverallCorrelation < 0.2f)
            return { "REVIEW MIX", NoltPalette::kAmber };
        return { "MONO SAFE", NoltPalette::kGreen };
    }

    if (monoScore >= 30.0f)
        return { "REVIEW MIX", NoltPalette::kAmber };

    return { "PHASE ISSUES", juce::Colour (0xffff6b6b) };
}

bool advanceCpuMeter (float loadPercent, float& smoothed, float& peak, int& peakTicks, int& labelTicks) noexcept
{
    // Moves 3% of the way per tick, roughly 33 ticks or a little over a second.
    smoothed = approach (smoothed, loadPercent, 0.03f);

    if (smoothed > peak)
    {
        peak = smoothed;
        peakTicks = 0;
    }
    else
    {
        // After 90 ticks (3 s) without a new peak the peak drops to the current figure; peakTicks
        // is not reset there, so from then on the peak follows the figure each tick until it is
        // exceeded again.
        if (peakTicks >= 90)
            peak = smoothed;
        ++peakTicks;
    }

    // The call that finds 14 resets the count and reports the label due, so it is due on every
    // 15th call.
    const auto t = labelTicks;
    labelTicks = t + 1;
    if (t >= 14)
    {
        labelTicks = 0;
        return true;
    }

    return false;
}

juce::Colour cpuLabelColour (float peak) noexcept
{
    if (peak > 80.0f)
        return NoltPalette::kRed;
    if (peak > 50.0f)
        return juce::Colour (0xffff8844);
    return NoltPalette::kMuted;
}

juce::String cpuLabelText (float smoothed)
{
    // Floored: 49.9 shows as 49.
    return "CPU  " + juce::String ((int) std::floor (smoothed)) + "%";
}
} // namespace nolt::mivra::refreshRules
