#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** How the editor's controls talk to their parameters where JUCE's attachments don't: the FOCUS
    knob's text, the normalised values of "range" and "scale", plain reads and host-notifying
    writes. */
namespace controlBindings
{
/** The FOCUS knob's text: the value truncated toward zero; 0 "LOW", 1 "FULL", anything else "HIGH". */
juce::String focusTextFromValue (double value);

/** The normalised "range" value for a range index: index x 0.5. */
float rangeNormalisedFor (int rangeIndex) noexcept;

/** The normalised "scale" value for a scale index: index x 0.5. */
float scaleNormalisedFor (int scaleIndex) noexcept;

/** The current plain (denormalised) value of a parameter; 0 when the ID names none. */
float rawParameterValue (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

/** Sets a parameter's normalised value and tells the host and listeners, outside any change
    gesture; the parameter is looked up by ID at each call. Returns false when there is none. */
bool writeParameterNotifyingHost (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                  float normalisedValue);

/** Flips a switch parameter the same way: 0 when its normalised value is above 0.5, else 1.
    Returns false when there is no such parameter. */
bool toggleParameterNotifyingHost (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
} // namespace controlBindings

} // namespace nolt::mivra
