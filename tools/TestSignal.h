#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace nolt::mivra
{
/** A named stereo test signal, generated block by block: "mono" (identical channels),
    "inverted-bass" (noise whose band below about 150 Hz is inverted in the right channel),
    "wide-highs" (correlated lows, decorrelated content above about 4 kHz) and "haas" (the right
    channel a copy of the left delayed by 1 ms). */
class TestSignal
{
public:
    /** The names the pictures program accepts, comma-separated. */
    static juce::String names();

    /** A generator for the named signal at the sample rate, or null for an unknown name. */
    static std::unique_ptr<TestSignal> create (const juce::String& name, double sampleRate, juce::int64 seed = 1);

    virtual ~TestSignal() = default;

    /** Writes the next samples into the first two channels of the buffer. */
    virtual void fill (juce::AudioBuffer<float>& buffer) = 0;
};
} // namespace nolt::mivra
