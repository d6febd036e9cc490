/*
 * Writes APVTS parameters from the editor. Each function looks the parameter up by ID, sets its
 * normalised value and then sends the new value to its listeners.
 */
#include "editor/ParameterWrites.h"

namespace nolt::mivra
{

bool writeParameterNotifyingHost (juce::AudioProcessorValueTreeState& state,
                                  const juce::String& parameterID,
                                  float normalisedValue)
{
    auto* parameter = state.getParameter (parameterID);

    if (parameter == nullptr)
        return false;

    parameter->setValue (normalisedValue);
    parameter->sendValueChangedMessageToListeners (normalisedValue);
    return true;
}

bool toggleParameterNotifyingHost (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    auto* parameter = state.getParameter (parameterID);

    if (parameter == nullptr)
        return false;

    // Values above 0.5 count as on, so a switch at 1 goes to 0 and a switch at 0 goes to 1.
    const float next = parameter->getValue() > 0.5f ? 0.0f : 1.0f;
    parameter->setValue (next);
    parameter->sendValueChangedMessageToListeners (next);
    return true;
}

} // namespace nolt::mivra
