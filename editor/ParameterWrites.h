#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** Sets a parameter's normalised value and tells the host and listeners, outside any change
    gesture; the parameter is looked up by ID at each call. Returns false when there is none. */
bool writeParameterNotifyingHost (juce::AudioProcessorValueTreeState& state,
                                  const juce::String& parameterID,
                                  float normalisedValue);

/** Flips a switch parameter the same way: 0 when its normalised value is above 0.5, else 1.
    Returns false when there is no such parameter. */
bool toggleParameterNotifyingHost (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

} // namespace nolt::mivra
