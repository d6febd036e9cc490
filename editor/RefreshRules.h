#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** The rules the editor's refresh loop applies on every tick, as pure functions of their inputs.
    The loop runs 30 ticks per second; every constant here counts in those ticks. */
namespace refreshRules
{
constexpr int numBands = 40;
constexpr int ticksPerSecond = 30;

/** One smoothing step: current moves by (target - current) x coefficient. */
float approach (float current, float target, float coefficient) noexcept;

/** Per-tick coefficient of the slow smoothing for a time constant in seconds: 1 for a time
    constant of 0 or less, else 1 - exp (-(1/30) / seconds), within 0..1. */
float slowCoefficient (float timeConstantSeconds) noexcept;

/** Whether a tick's values show audio: any band above 0.001 in magnitude, or an overall
    correlation above 0.01 in magnitude. Only asked on ticks that carry analysed signal
    (hasAnalysedSignal), so the analyzer's reset value 1 never counts on its own. */
bool detectsAudio (const float* bands, float overallCorrelation) noexcept;

/** Energy of the published spectrum below which the analysed input counts as silent.

    The analyzer divides each band's cross spectrum by sqrt (left power x right power + 1e-10):
    as the powers sink towards that guard, a band reads 0 whatever the channels hold, which would
    read as a wide mix. A band keeps 99.5 % of its correlation down to a power of 1e-4
    (1e-4 / sqrt (1e-8 + 1e-10)); the floor is a thousand times that, so at the floor a band
    30 dB below the whole spectrum still reads true, as the quiet bands of a fading mix need.
    At 48 kHz it is broadband signal of about -69 dBFS RMS; it lies in the analyzer's own units,
    like the guard, so larger FFTs at higher rates place it lower. */
constexpr float silenceFloor = 0.1f;

/** The energy of a published magnitude spectrum: its squared magnitudes summed over every bin
    but DC, which the overall correlation leaves out too. */
float spectrumEnergy (const float* magnitudes, int numBins) noexcept;

/** Whether the analyzer's latest frame holds signal the window may judge: a frame has been
    published since the last reset (numBins above 0) and its spectrum's energy reaches
    silenceFloor.

    The published spectrum is the left channel's smoothed magnitude, sqrt (power + 1e-10). The
    guard's share of the energy (1e-10 a bin, under 5e-7 in all) lies far below the floor, so it
    is left in. A silent left channel zeroes every cross spectrum, so its band values say nothing
    about the mix either. */
bool hasAnalysedSignal (const float* magnitudes, int numBins) noexcept;

/** Index of the band with the lowest held value; the lowest index wins a tie and a first value
    above 2 counts as 2. */
int lowestHeldIndex (const float* held) noexcept;

/** The frequency bounds of a range preset: 0 gives 20..500 Hz, 2 gives 2000..20000 Hz, any other
    value 20..20000 Hz. */
juce::Range<float> presetRangeHz (int rangeIndex) noexcept;

/** The visible range while auto-zooming: z = zoom / 100 blends the preset's span (z = 0) into
    0.3 decades around the zoom centre (z = 1); the result lies within 20..20000 Hz. */
juce::Range<float> autoZoomRangeHz (float zoomCentreHz, float z, int rangeIndex) noexcept;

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
bool advanceCpuMeter (float loadPercent, float& smoothed, float& peak, int& peakTicks,
                      int& labelTicks) noexcept;

/** Colour of the CPU label for the held peak: red above 80, orange above 50, else muted. */
juce::Colour cpuLabelColour (float peak) noexcept;

/** Text of the CPU label: "CPU  " and the whole percent of the smoothed figure. */
juce::String cpuLabelText (float smoothed);
} // namespace refreshRules

} // namespace nolt::mivra
