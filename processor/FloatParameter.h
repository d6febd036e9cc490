#pragma once

#include "processor/HostEcho.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace nolt::mivra::hostParameters
{
/** A continuous host parameter with texts from its own functions of the plain value. It shows
    the host what JUCE's float parameter shows, but never holds NaN or a value outside its range:
    NaN from a host, or a text that reads as NaN, keeps the current value. */
class FloatParameter : public juce::RangedAudioParameter
{
public:
    using TextFunction = juce::String (*) (float value, int maximumLength);
    using ValueFunction = float (*) (const juce::String& text);

    /** Version 1 of the ID, as every float parameter here has. */
    FloatParameter (const char* id, const char* parameterName, juce::NormalisableRange<float> valueRange,
                    float defaultValue, TextFunction toText, ValueFunction fromText);

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    float getValue() const override;

    /** Takes the value limited to 0..1; NaN changes nothing and is told back to the host as the
        value held. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;

    /** JUCE's count for a continuous parameter, as hosts saw it so far. */
    int getNumSteps() const override;

    /** The text of the plain value of a normalised value; outside 0..1 that of the nearest end,
        NaN that of the start. */
    juce::String getText (float normalisedValue, int maximumLength) const override;

    /** The normalised value of the number the text reads as, limited to the range; the current
        value for a text that reads as NaN. */
    float getValueForText (const juce::String& text) const override;

private:
    const juce::NormalisableRange<float> range;
    const float defaultPlainValue;
    std::atomic<float> plainValue;
    const TextFunction textOf;
    const ValueFunction valueOf;
    HostEcho echo { *this };
};
} // namespace nolt::mivra::hostParameters
