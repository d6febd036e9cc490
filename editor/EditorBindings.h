#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** Rules behind the editor's own parameter reads and writes: the FOCUS knob's text and the
    normalised values of "range" and "scale". */
namespace editorBindings
{
/** The FOCUS knob's text: the value truncated toward zero; 0 "LOW", 1 "FULL", anything else "HIGH". */
juce::String focusTextFromValue (double value);

/** The normalised "range" value for a range index: index x 0.5. */
float rangeNormalisedFor (int rangeIndex) noexcept;

/** The normalised "scale" value for a scale index: index x 0.5. */
float scaleNormalisedFor (int scaleIndex) noexcept;

/** The current plain (denormalised) value of a parameter; 0 when the ID names none. */
float rawParameterValue (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
} // namespace editorBindings

} // namespace nolt::mivra
