#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** The host parameters' kinds with texts that take any normalised value.

    A host may ask for the text of a value outside 0..1, or of NaN. JUCE's range conversion asserts
    on those, and a choice would then index its names with an undefined cast. Here such a value
    reads as the nearest end of the range, and NaN as its start; everything else is JUCE's. */
namespace hostParameters
{
/** A normalised value limited to 0..1; NaN gives 0. */
float clampNormalised (float value) noexcept;

/** A float parameter whose text comes from the given function of the plain value. */
class FloatParameter : public juce::AudioParameterFloat
{
public:
    using TextFunction = juce::String (*) (float value, int maximumLength);

    /** Version 1 of the ID, as every float parameter here has. */
    FloatParameter (const char* id, const char* parameterName, juce::NormalisableRange<float> valueRange,
                    float defaultValue, TextFunction toText, float (*fromText) (const juce::String&));

    /** The text of the plain value of a normalised value, limited as above. */
    juce::String getText (float normalisedValue, int maximumLength) const override;

private:
    TextFunction textOf;
};

/** A choice parameter whose text is the choice's name. */
class ChoiceParameter : public juce::AudioParameterChoice
{
public:
    using juce::AudioParameterChoice::AudioParameterChoice;

    /** The name of the choice a normalised value selects, limited as above. */
    juce::String getText (float normalisedValue, int maximumLength) const override;
};
} // namespace hostParameters

} // namespace nolt::mivra
