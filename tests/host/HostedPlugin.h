#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads the built VST3 bundle through JUCE's VST3 hosting, the way a host does. */
namespace nolt::mivra::hosted
{
/** The bundle directory of the built plug-in. */
juce::File bundle();

/** The description the host reads from the bundle's factory (the first, and only, class). */
const juce::PluginDescription& description();

/** A new plug-in instance from the bundle, not yet prepared; fails the test when none loads. */
std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate = 48000.0, int blockSize = 512);

/** The parameter the host shows at the given index; the index is checked. */
juce::AudioProcessorParameter& parameter (juce::AudioPluginInstance&, int index);

/** The parameter ID the plug-in's VST3 client derives from a parameter's string ID. */
juce::String vst3ParameterId (const juce::String& stringId);

/** The normalised value of the "smooth" parameter (50..2000 ms, 300 ms in the middle) for a time
    in ms, as the host sends it. */
float smoothNormalised (float ms);

/** Runs the host's message loop for a while, so the plug-in's run-loop work gets done. */
void pumpMessages (int milliseconds);
} // namespace nolt::mivra::hosted
