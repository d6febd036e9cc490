#pragma once

#include "processor/MivraAnalyzer.h"
#include "shared/SpectralAxis.h"

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** The rules the editor's refresh loop applies on every tick, as pure functions of their inputs.
    The loop runs 30 ticks per second; a time here counts in those ticks unless its name says
    seconds. */
namespace refreshRules
{
/** The bands of the analyzer's snapshot that a tick reads. */
constexpr int numBands = MivraAnalyzer::numBands;
constexpr int ticksPerSecond = 30;

/** One smoothing step: current moves by (target - current) x coefficient. */
float approach (float current, float target, float coefficient) noexcept;

/** The summed weight of the values a one-pole smoothing of the given coefficient has taken
    since it started, once it takes one more: the earlier ones fade by (1 - coefficient), the new
    one weighs 1. It starts from 0. Smoothing each value with the coefficient 1 / this weight
    weighs the values taken so far as a filled smoothing would, normalised to their sum: the
    first value is copied, and from there the coefficient falls towards `coefficient`, so no
    single value of the start outweighs the others. */
float slowStartWeight (float weight, float coefficient) noexcept;

/** Per-tick coefficient of the slow smoothing for a time constant in seconds: 1 for a time
    constant of 0 or less, else 1 - exp (-(1/30) / seconds), within 0..1. */
float slowCoefficient (float timeConstantSeconds) noexcept;

/** Seconds of unbroken signal after which the analysis counts as settled. After a reset or a
    silence the analyzer's smoothed spectra hold only a few frames, and the narrow bass bands
    then read close to random values between -1 and +1; by this time they hold enough for a
    verdict, and a true fault still turns the advice red at once. */
constexpr float settleSeconds = 1.5f;

/** Whether the analysis has settled, from the analyzer's seconds of unbroken signal. */
bool hasSettled (float signalSeconds) noexcept;

/** Index of the band with the lowest held value; the lowest index wins a tie and a first value
    above 2 counts as 2. */
int lowestHeldIndex (const float* held) noexcept;

/** The visible range while auto-zooming: z = zoom / 100 blends the span of the range preset
    (the display's rangePreset, z = 0) into 0.3 decades around the zoom centre (z = 1); the result
    lies within 20..20000 Hz. */
juce::Range<float> autoZoomRangeHz (float zoomCentreHz, float z, spectralAxis::FrequencyRange preset) noexcept;

/** Weight of a band in the mono score: its region's offset x (weight / 100) + 1. */
float bandWeight (float bandHz, float weightFraction) noexcept;

/** The weighted mono score 0..100 of the slow band values; 50 when the weights sum to nothing. */
float monoScoreFor (const float* slowBands, const float* bandHz, float weightPercent) noexcept;

/** A zone caption and its colour. */
struct Zone
{
    juce::String text;
    juce::Colour colour;
};

/** The zone for a score and the slow overall correlation. */
Zone zoneFor (float monoScore, float slowOverallCorrelation);

/** Advances the CPU meter by one tick for a load in percent; returns whether the label is due. */
bool advanceCpuMeter (float loadPercent, float& smoothed, float& peak, int& peakTicks, int& labelTicks) noexcept;

/** Colour of the CPU label for the held peak: red above 80, orange above 50, else muted. */
juce::Colour cpuLabelColour (float peak) noexcept;

/** Text of the CPU label: "CPU  " and the whole percent of the smoothed figure. */
juce::String cpuLabelText (float smoothed);
} // namespace refreshRules

} // namespace nolt::mivra
