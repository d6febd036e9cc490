#include "processor/HostParameters.h"

#include <cmath>

namespace nolt::mivra::hostParameters
{

float clampNormalised (float value) noexcept
{
    return std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);
}

FloatParameter::FloatParameter (const char* id, const char* parameterName, juce::NormalisableRange<float> valueRange,
                                float defaultValue, TextFunction toText, float (*fromText) (const juce::String&))
    : juce::AudioParameterFloat (
        juce::ParameterID { id, 1 }, parameterName, valueRange, defaultValue,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (toText).withValueFromStringFunction (
            fromText)),
      textOf (toText)
{}

juce::String FloatParameter::getText (float normalisedValue, int maximumLength) const
{
    return textOf (convertFrom0to1 (clampNormalised (normalisedValue)), maximumLength);
}

juce::String ChoiceParameter::getText (float normalisedValue, int) const
{
    return choices[(int) convertFrom0to1 (clampNormalised (normalisedValue))];
}

} // namespace nolt::mivra::hostParameters
