#pragma once

#include <juce_core/juce_core.h>

/** Text conversions of the host parameters that show a unit, and the ranges they limit to. */
namespace nolt::mivra::parameterText
{
/** The "smooth" parameter's range in milliseconds. */
constexpr float smoothStart = 50.0f, smoothEnd = 2000.0f;

/** The range of the percentage parameters ("weight", "zoom"). */
constexpr float percentStart = 0.0f, percentEnd = 100.0f;

/** The value, limited to the 50..2000 ms range, truncated toward zero, then " ms"; NaN shows
    as 50. The length limit is ignored. */
juce::String millisecondsToText (float value, int maximumLength);

/** The value, limited to 0..100, truncated toward zero, then "%"; NaN shows as 0. The length
    limit is ignored. */
juce::String percentToText (float value, int maximumLength);

/** The value with one decimal place, cut to the length limit when it is above 0: the text JUCE
    gives a float parameter whose interval is a tenth ("hold"). */
juce::String tenthsToText (float value, int maximumLength);

/** The leading number of the text after blanks; a text without one gives 0. */
float textToValue (const juce::String& text);

/** The skew that puts 300 ms in the middle of the 50..2000 ms smoothing range. */
float smoothingSkew();
} // namespace nolt::mivra::parameterText
