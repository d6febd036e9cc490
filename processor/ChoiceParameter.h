#pragma once

#include "processor/HostEcho.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace nolt::mivra::hostParameters
{
/** A host parameter that picks one of a list of names, shown as the name. It shows the host
    what JUCE's choice parameter shows, but NaN from a host keeps the current choice. */
class ChoiceParameter : public juce::RangedAudioParameter
{
public:
    /** The choices in index order; defaultIndex is one of them. */
    ChoiceParameter (const juce::ParameterID& id, const juce::String& parameterName, const juce::StringArray& names,
                     int defaultIndex);

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    float getValue() const override;

    /** Takes the choice nearest the value limited to 0..1; NaN changes nothing. A value other
        than the one held is told back to the host. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;

    /** The name of the choice a normalised value selects; outside 0..1 that of the nearest end,
        NaN the first. */
    juce::String getText (float normalisedValue, int maximumLength) const override;

    /** The normalised value of the choice with this name; the first for a name that is none. */
    float getValueForText (const juce::String& text) const override;

private:
    const juce::StringArray choices;
    const juce::NormalisableRange<float> range;
    std::atomic<float> index;
    const float defaultValue;
    HostEcho echo { *this };
};
} // namespace nolt::mivra::hostParameters
