/*
 * The audio callback: clears outputs with no input, passes the smoothing and hold settings to the
 * analyzer, feeds it the unaltered stereo input unless bypassed, then folds the pair to side or to
 * mono, side winning when both are on, and records the block's work time as a percentage of the
 * block's real-time length.
 */
#include "processor/FoldDown.h"
#include "processor/PluginProcessor.h"

namespace nolt::mivra
{

void MivraProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const auto startTicks = juce::Time::getHighResolutionTicks();

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();

    // Outputs beyond the inputs would otherwise carry whatever the buffer held.
    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels() && ch < numChannels; ++ch)
        buffer.clear (ch, 0, numSamples);

    // With fewer than two channels nothing is analysed or folded, and the CPU figure keeps its
    // last value.
    if (numChannels < 2)
        return;

    const float smooth = raw.smooth->load();
    const float hold = raw.hold->load();
    const float mono = raw.mono->load();
    const float side = raw.side->load();
    const float bypass = raw.bypass->load();

    auto& a = analyzer;
    // Called before the bypass test, so the analyzer takes the settings while bypassed too.
    a.followParameters (smooth, hold);

    if (bypass > 0.5f)
        return;

    float* left = buffer.getWritePointer (0);
    float* right = buffer.getWritePointer (1);

    // The analysis always sees the input before any fold-down.
    a.feedSamples (left, right, numSamples);

    if (side > 0.5f)
        foldDown::toSide (left, right, numSamples);
    else if (mono > 0.5f)
        foldDown::toMono (left, right, numSamples);

    const auto endTicks = juce::Time::getHighResolutionTicks();
    const double blockMs = numSamples / getSampleRate() * 1000.0;

    if (blockMs > 0.0)
    {
        const double seconds =
            (double) (endTicks - startTicks) / (double) juce::Time::getHighResolutionTicksPerSecond();
        // E.g. 0.5 ms of work on a 512-sample block at 48 kHz (10.67 ms) reads about 4.7%.
        cpuLoadPercent = (float) (seconds * 1000.0 / blockMs * 100.0);
    }
}

} // namespace nolt::mivra
