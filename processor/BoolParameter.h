#pragma once

#include "processor/HostEcho.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace nolt::mivra::hostParameters
{
/** An on/off host parameter, off by default, shown as "On" and "Off". It shows the host what
    JUCE's bool parameter shows, but holds exactly 0 or 1 whatever a host sends (at or above one
    half is on), and NaN keeps it as it is. */
class BoolParameter : public juce::RangedAudioParameter
{
public:
    /** Version 1 of the ID, as every toggle here has. */
    BoolParameter (const char* id, const char* parameterName);

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    /** Exactly 0 or 1. */
    float getValue() const override;

    /** On at or above one half, else off; NaN changes nothing. A value other than the one
        held is told back to the host. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;

    /** "On" at or above one half, else "Off". */
    juce::String getText (float normalisedValue, int maximumLength) const override;

    /** 1 for "on", "yes", "true" or a nonzero whole number, 0 for anything else (any case). */
    float getValueForText (const juce::String& text) const override;

private:
    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 1.0f };
    std::atomic<float> value { 0.0f };
    HostEcho echo { *this };
};
} // namespace nolt::mivra::hostParameters
