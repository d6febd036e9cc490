/*
 * Host parameter holding a choice index in an atomic float, with a range that maps indices
 * 0..count - 1 linearly onto 0..1. setValue converts through that range and echoes back when the
 * normalised value it then holds differs from the one sent; getText and getValueForText map
 * between normalised values and the list of names.
 */
#include "processor/ChoiceParameter.h"

#include "processor/HostParameters.h"

namespace nolt::mivra::hostParameters
{
namespace
{
/** The choice indices 0 to count - 1, spread evenly over 0..1 and snapped to whole indices. */
juce::NormalisableRange<float> indexRange (int count)
{
    // With four choices end is 3, so index 2 sits at 2/3 of 0..1; the third function rounds a
    // value within start..end to the nearest whole index.
    juce::NormalisableRange<float> r { 0.0f, (float) count - 1.0f,
                                       [] (float, float end, float v) { return juce::jlimit (0.0f, end, v * end); },
                                       [] (float, float end, float v) { return juce::jlimit (0.0f, 1.0f, v / end); },
                                       [] (float start, float end, float v)
                                       { return (float) juce::roundToInt (juce::jlimit (start, end, v)); } };
    // Marks the range as whole steps for code that reads its interval.
    r.interval = 1.0f;
    return r;
}
} // namespace

ChoiceParameter::ChoiceParameter (const juce::ParameterID& id, const juce::String& parameterName,
                                  const juce::StringArray& names, int defaultIndex)
    : juce::RangedAudioParameter (id, parameterName), choices (names), range (indexRange (names.size())),
      index ((float) defaultIndex), defaultValue (convertTo0to1 ((float) defaultIndex))
{
    // At least two choices: with one, end would be 0 and the conversion to 0..1 would divide by
    // it.
    jassert (choices.size() > 1);
}

float ChoiceParameter::getValue() const
{
    return convertTo0to1 (index);
}

void ChoiceParameter::setValue (float newValue)
{
    if (const auto value = normalisedFromHost (newValue))
        index = convertFrom0to1 (*value);
    // Compares the normalised value now held with the one sent, so a sent value that converts back
    // to something else, and NaN, is told back to the host.
    if (getValue() != newValue)
        echo.heldOtherThanSent();
}

float ChoiceParameter::getDefaultValue() const
{
    return defaultValue;
}

int ChoiceParameter::getNumSteps() const
{
    // Counts the names, so two choices give two steps.
    return choices.size();
}

bool ChoiceParameter::isDiscrete() const
{
    return true;
}

juce::String ChoiceParameter::getText (float normalisedValue, int) const
{
    // Clamped first so a value outside 0..1 names the nearest end; the cast truncates the
    // converted index.
    return choices[(int) convertFrom0to1 (clampNormalised (normalisedValue))];
}

float ChoiceParameter::getValueForText (const juce::String& text) const
{
    // An unknown name gives index -1, whose conversion is limited to 0, the first choice.
    return convertTo0to1 ((float) choices.indexOf (text));
}

} // namespace nolt::mivra::hostParameters
