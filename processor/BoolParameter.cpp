/*
 * On/off host parameter storing exactly 0 or 1 in an atomic, which tells the host back through its
 * echo whenever what it holds differs from what was sent.
 */
#include "processor/BoolParameter.h"

#include "processor/HostParameters.h"

namespace nolt::mivra::hostParameters
{

BoolParameter::BoolParameter (const char* id, const char* parameterName)
    : juce::RangedAudioParameter (juce::ParameterID { id, 1 }, parameterName)
{}

float BoolParameter::getValue() const
{
    return value;
}

void BoolParameter::setValue (float newValue)
{
    // An empty result, which the header's contract gives for NaN, keeps the held value; otherwise
    // toggleValue snaps the value to 0 or 1.
    if (const auto normalised = normalisedFromHost (newValue))
        value = toggleValue (*normalised);
    // A host sending 0.7 has 1 stored, which differs, so the echo fires; exactly 0 or 1 never
    // fires it, and NaN always does, since it compares unequal to anything.
    if (value.load() != newValue)
        echo.heldOtherThanSent();
}

float BoolParameter::getDefaultValue() const
{
    return 0.0f;
}

int BoolParameter::getNumSteps() const
{
    return 2;
}

bool BoolParameter::isDiscrete() const
{
    return true;
}

bool BoolParameter::isBoolean() const
{
    return true;
}

juce::String BoolParameter::getText (float normalisedValue, int) const
{
    return normalisedValue >= 0.5f ? TRANS ("On") : TRANS ("Off");
}

float BoolParameter::getValueForText (const juce::String& text) const
{
    static const juce::StringArray onTexts { TRANS ("on"), TRANS ("yes"), TRANS ("true") };
    static const juce::StringArray offTexts { TRANS ("off"), TRANS ("no"), TRANS ("false") };

    const auto lowerCase = text.toLowerCase();
    if (onTexts.contains (lowerCase))
        return 1.0f;
    if (offTexts.contains (lowerCase))
        return 0.0f;
    // Other text falls back to its leading whole number: "3" is on, "0" or "maybe" off.
    return text.getIntValue() != 0 ? 1.0f : 0.0f;
}

} // namespace nolt::mivra::hostParameters
