#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

/** Drives a hosted plug-in with a known stereo signal and checks every output sample. */
namespace nolt::mivra::hostAudio
{
/** What the output must be, sample for sample. */
enum class Expect
{
    input,
    mono,
    side
};

/** How blocks reach the plug-in: as ordinary blocks or through the host's bypassed call. */
enum class Call
{
    process,
    processBypassed
};

/** Feeds `totalSamples` of a seeded stereo noise in blocks whose sizes cycle through `sizes`
    (a size of 0 is an empty block, and no size may exceed the prepared one) and returns a description of the first output sample that
    differs in any bit from the expectation, or an empty string. */
std::string run (juce::AudioPluginInstance&, const std::vector<int>& sizes, int totalSamples, Expect expect,
                 Call call = Call::process, juce::int64 seed = 1);

/** Sets a parameter the way a host's automation does: a new normalised value. */
void automate (juce::AudioPluginInstance&, int parameterIndex, float normalised);
} // namespace nolt::mivra::hostAudio
