/*
 * Pure rules for the editor's parameter reads: the FOCUS text, normalised values for range and
 * scale indices, and a raw read.
 */
#include "editor/EditorBindings.h"

namespace nolt::mivra::editorBindings
{
juce::String focusTextFromValue (double value)
{
    const auto index = (int) value;
    if (index == 0)
        return "LOW";
    if (index == 1)
        return "FULL";
    return "HIGH";
}

float rangeNormalisedFor (int rangeIndex) noexcept
{
    return (float) rangeIndex * 0.5f;
}

float scaleNormalisedFor (int scaleIndex) noexcept
{
    return (float) scaleIndex * 0.5f;
}

float rawParameterValue (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    // getRawParameterValue gives null for an unknown ID, which reads as 0.
    if (auto* value = state.getRawParameterValue (parameterID))
        return value->load();
    return 0.0f;
}
} // namespace nolt::mivra::editorBindings
