#pragma once

#include <juce_core/juce_core.h>

/** Text conversions of the host parameters that show a unit. */
namespace mivra::parameterText
{
/** The value truncated toward zero, then " ms"; the length limit is ignored. */
juce::String millisecondsToText (float value, int maximumLength);

/** The value truncated toward zero, then "%"; the length limit is ignored. */
juce::String percentToText (float value, int maximumLength);

/** The leading number of the text after blanks; a text without one gives 0. */
float textToValue (const juce::String& text);

/** The skew that puts 300 ms in the middle of the 50..2000 ms smoothing range. */
float smoothingSkew();
} // namespace mivra::parameterText
