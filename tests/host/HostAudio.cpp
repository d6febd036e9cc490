/*
 * Drives a hosted plug-in block by block with seeded stereo noise. Every output sample is
 * compared, bit for bit, with the input, its mono sum or its side difference. run owns the loop
 * and the comparison, fillNoise makes the input, expected gives the wanted sample, and automate
 * sets a parameter through hosted::parameter.
 */
#include "HostAudio.h"

#include "HostedPlugin.h"

namespace nolt::mivra::hostAudio
{
namespace
{
/** Partly correlated channels, so mono and side sums both differ from the input. */
void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Left is 0.7 times common, and right is 0.4 times common plus 0.5 times own. The channels
        // correlate but differ, so input, mono and side all give distinct outputs.
        const auto common = random.nextFloat() * 2.0f - 1.0f;
        const auto own = random.nextFloat() * 2.0f - 1.0f;
        buffer.setSample (0, i, 0.7f * common);
        buffer.setSample (1, i, 0.4f * common + 0.5f * own);
    }
}

float expected (Expect expect, float left, float right, int channel)
{
    switch (expect)
    {
        // Mono and side return the same value for both channels, whatever the channel argument is.
        case Expect::mono: return (left + right) / 2.0f;
        case Expect::side: return (left - right) / 2.0f;
        case Expect::input: break;
    }
    return channel == 0 ? left : right;
}
} // namespace

std::string run (juce::AudioPluginInstance& plugin, const std::vector<int>& sizes, int totalSamples, Expect expect,
                 Call call, juce::int64 seed)
{
    juce::Random random (seed);
    juce::MidiBuffer midi;
    int done = 0;

    // The loop runs until totalSamples are done, and at least once through every listed size. For
    // example, sizes {512, 7} with 16384 samples gives 63 blocks: 32 of 512 and 31 of 7.
    for (size_t blockIndex = 0; done < totalSamples || blockIndex < sizes.size(); ++blockIndex)
    {
        const auto size = sizes[blockIndex % sizes.size()];
        // A block larger than the prepared size is reported as a failure and is never sent.
        if (size > plugin.getBlockSize())
            return "a block of " + std::to_string (size) + " exceeds the prepared "
                   + std::to_string (plugin.getBlockSize());

        juce::AudioBuffer<float> input (2, size);
        fillNoise (input, random);
        // Processing works on a copy, so the untouched input stays available for the comparison.
        juce::AudioBuffer<float> buffer (input);

        if (call == Call::process)
            plugin.processBlock (buffer, midi);
        else
            plugin.processBlockBypassed (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < size; ++i)
            {
                const auto want = expected (expect, input.getSample (0, i), input.getSample (1, i), ch);
                const auto got = buffer.getSample (ch, i);
                // memcmp compares bit patterns, so -0.0 against 0.0 counts as a difference, which
                // a float comparison would miss.
                if (std::memcmp (&want, &got, sizeof (float)) != 0)
                    return "block " + std::to_string (blockIndex) + " (size " + std::to_string (size) + "), channel "
                           + std::to_string (ch) + ", sample " + std::to_string (i) + ": got " + std::to_string (got)
                           + ", want " + std::to_string (want);
            }

        done += size;
    }
    return {};
}

void automate (juce::AudioPluginInstance& plugin, int parameterIndex, float normalised)
{
    hosted::parameter (plugin, parameterIndex).setValue (normalised);
}
} // namespace nolt::mivra::hostAudio
