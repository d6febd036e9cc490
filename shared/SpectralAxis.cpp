/*
 * Maps frequencies to x on a log10 axis and dB levels to y on a linear axis, then derives zoom and
 * pan ranges, per-bin release coefficients and a display tilt from those mappings.
 */
#include "shared/SpectralAxis.h"

#include <algorithm>
#include <cmath>

namespace nolt::spectralAxis
{
float xForFrequency (float f, float minFreq, float maxFreq, float width) noexcept
{
    const auto lo = std::log10 (minFreq);
    const auto hi = std::log10 (maxFreq);
    // Linear in log10 f: over 20 Hz..20 kHz and 300 px, 200 Hz gives (2.301 - 1.301) * 300 / 3 =
    // 100.
    return (std::log10 (std::max (f, minFreq)) - lo) * width / (hi - lo);
}

float frequencyAtX (float x, float minFreq, float maxFreq, float width) noexcept
{
    const auto lo = std::log10 (minFreq);
    const auto hi = std::log10 (maxFreq);
    return std::pow (10.0f, lo + (hi - lo) * x / width);
}

float yForLevel (float levelDb, float height) noexcept
{
    const auto clamped = std::clamp (levelDb, -60.0f, 12.0f);
    // A 72 dB span: 0 dB in a height of 72 gives (1 - 60/72) * 72 = 12.
    return (1.0f - (clamped + 60.0f) / 72.0f) * height;
}

std::optional<FrequencyRange> zoomAbout (FrequencyRange current, int x, float width, float factor) noexcept
{
    const auto lo = std::log10 (current.minFreq);
    const auto hi = std::log10 (current.maxFreq);
    const auto c = std::log10 (frequencyAtX ((float) x, current.minFreq, current.maxFreq, width));

    // The cursor's log frequency c stays put; a factor below 1 narrows the span about it.
    const auto newLo = std::max (c - (c - lo) * factor, kLogLowestFreq);
    const auto newHi = std::min (c + (hi - c) * factor, kLogHighestFreq);
    const auto newMin = std::pow (10.0f, newLo);
    const auto newMax = std::pow (10.0f, newHi);

    // Written so that a NaN (zero width, odd factor) refuses the zoom as well.
    if (! (newMax - newMin >= kMinZoomSpanHz))
        return std::nullopt;

    return FrequencyRange { newMin, newMax };
}

FrequencyRange panned (float startLogMin, float startLogMax, int startX, int x, float width) noexcept
{
    // Dragging right moves the view to lower frequencies.
    auto shift = -((float) (x - startX) / width) * (startLogMax - startLogMin);

    if (shift < kLogLowestFreq - startLogMin)
        shift = kLogLowestFreq - startLogMin;
    else
        shift = std::min (shift, kLogHighestFreq - startLogMax);

    return { std::pow (10.0f, startLogMin + shift), std::pow (10.0f, startLogMax + shift) };
}

float releaseCoefficient (int bin, float binHz) noexcept
{
    // At 8 kHz, 0.08 * 8^0.3 gives about 0.15.
    return 0.08f * std::pow ((float) bin * binHz / 1000.0f, 0.3f);
}

float tiltDb (float centreHz) noexcept
{
    if (! std::isfinite (centreHz) || centreHz < 1.0f)
        centreHz = 1.0f;

    auto t = 4.5f * std::log2 (centreHz / 1000.0f);
    // tanh keeps the tilt below 9 dB: at 8 kHz, 13.5 becomes about 8.96.
    if (t > 6.0f)
        t = 6.0f + 3.0f * std::tanh ((t - 6.0f) / 3.0f);
    return t;
}
} // namespace nolt::spectralAxis
