/*
 * Bridges between the editor and its AudioProcessorValueTreeState: texts and normalised values for
 * choice controls, a read that falls back to 0, and writes that look each parameter up by ID, set
 * it and then notify its listeners.
 */
#include "editor/ControlBindings.h"

namespace nolt::mivra::controlBindings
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
    if (auto* value = state.getRawParameterValue (parameterID))
        return value->load();
    return 0.0f;
}

bool writeParameterNotifyingHost (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                  float normalisedValue)
{
    auto* parameter = state.getParameter (parameterID);

    if (parameter == nullptr)
        return false;

    parameter->setValue (normalisedValue);
    // setValue alone tells no one; this call is what lets listeners, the host's among them, see
    // the change.
    parameter->sendValueChangedMessageToListeners (normalisedValue);
    return true;
}

bool toggleParameterNotifyingHost (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    auto* parameter = state.getParameter (parameterID);

    if (parameter == nullptr)
        return false;

    // Anything above 0.5 counts as on, so exactly 0.5 flips to 1.
    const float next = parameter->getValue() > 0.5f ? 0.0f : 1.0f;
    parameter->setValue (next);
    parameter->sendValueChangedMessageToListeners (next);
    return true;
}
} // namespace nolt::mivra::controlBindings
