#pragma once

#include <optional>

/** The pure mappings behind SpectralDisplay: the logarithmic frequency axis, the level axis, the
    zoom and pan rules and the per-bin release coefficients. All single precision. */
namespace nolt::spectralAxis
{
/** log10 of the lowest frequency the axis may show (20 Hz). */
constexpr float kLogLowestFreq = 1.30103f;
/** log10 of the highest frequency the axis may show (20 kHz). */
constexpr float kLogHighestFreq = 4.30103f;
/** A zoom must leave at least this many hertz visible. */
constexpr float kMinZoomSpanHz = 200.0f;

/** A visible frequency range in hertz. */
struct FrequencyRange
{
    float minFreq = 20.0f;
    float maxFreq = 20000.0f;
};

/** The whole range the axis may show, 20 Hz to 20 kHz: a range's default. */
constexpr FrequencyRange kFullRange {};

/** x of frequency f in a width w; frequencies below minFreq map to 0, above maxFreq beyond w. */
float xForFrequency (float f, float minFreq, float maxFreq, float width) noexcept;

/** The frequency shown at x in a width w. */
float frequencyAtX (float x, float minFreq, float maxFreq, float width) noexcept;

/** y of a level in dB in a height h: +12 dB at the top, -60 dB at the bottom, clamped. */
float yForLevel (float levelDb, float height) noexcept;

/** The range after zooming by factor s about the cursor column x, clamped to 20 Hz..20 kHz, or
    nothing when the result would span less than 200 Hz (or is not a number). */
std::optional<FrequencyRange> zoomAbout (FrequencyRange current, int x, float width, float factor) noexcept;

/** The range after a pan that began at startX over a view of log10 limits startLogMin/startLogMax
    and is now at x; the span is kept and the range stops at the 20 Hz and 20 kHz edges. */
FrequencyRange panned (float startLogMin, float startLogMax, int startX, int x, float width) noexcept;

/** Release coefficient of a bin at binHz hertz per bin: 0.08 at 1 kHz, rising with frequency. */
float releaseCoefficient (int bin, float binHz) noexcept;

/** Display tilt in dB for a column centred at centreHz: +4.5 dB per octave, 0 at 1 kHz, softly
    limited above +6 dB. Centres below 1 Hz or not finite count as 1 Hz. */
float tiltDb (float centreHz) noexcept;
} // namespace nolt::spectralAxis
