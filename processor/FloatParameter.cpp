/*
 * Keeps the parameter's plain value in an atomic and converts it through the normalisable range
 * whenever the host reads or writes the normalised value. Host writes pass through
 * normalisedFromHost, so a NaN leaves the value alone and has HostEcho report the held value.
 * Texts are made from plain values, and read back into them, by the two function pointers given at
 * construction.
 */
#include "processor/FloatParameter.h"

#include "processor/HostParameters.h"

#include <cmath>

namespace nolt::mivra::hostParameters
{

FloatParameter::FloatParameter (const char* id, const char* parameterName, juce::NormalisableRange<float> valueRange,
                                float defaultValue, TextFunction toText, ValueFunction fromText)
    : juce::RangedAudioParameter (juce::ParameterID { id, 1 }, parameterName), range (valueRange),
      defaultPlainValue (defaultValue), plainValue (defaultValue), textOf (toText), valueOf (fromText)
{}

float FloatParameter::getValue() const
{
    return convertTo0to1 (plainValue);
}

void FloatParameter::setValue (float newValue)
{
    // Values outside 0..1 arrive here already clamped, so only a NaN takes the else branch.
    if (const auto value = normalisedFromHost (newValue))
        plainValue = convertFrom0to1 (*value);
    else
        echo.heldOtherThanSent();
}

float FloatParameter::getDefaultValue() const
{
    return convertTo0to1 (defaultPlainValue);
}

int FloatParameter::getNumSteps() const
{
    return juce::AudioProcessor::getDefaultNumParameterSteps();
}

juce::String FloatParameter::getText (float normalisedValue, int maximumLength) const
{
    return textOf (convertFrom0to1 (clampNormalised (normalisedValue)), maximumLength);
}

float FloatParameter::getValueForText (const juce::String& text) const
{
    const auto value = valueOf (text);
    // A number outside the range is clamped before normalising, so 1e9 becomes range.end.
    if (std::isnan (value))
        return getValue();
    return convertTo0to1 (juce::jlimit (range.start, range.end, value));
}

} // namespace nolt::mivra::hostParameters
