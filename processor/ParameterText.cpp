#include "processor/ParameterText.h"

#include <cmath>

namespace nolt::mivra::parameterText
{
namespace
{
/** The value limited to [start, end] and truncated toward zero. A host may ask for the text of
    any value, and a cast of NaN or of a value beyond int is undefined: outside the range the text
    is that of the nearest end, and NaN, which has none, shows as the start. */
int wholePartWithin (float value, float start, float end)
{
    if (std::isnan (value))
        return (int) start;
    return (int) juce::jlimit (start, end, value);
}
} // namespace

juce::String millisecondsToText (float value, int)
{
    return juce::String (wholePartWithin (value, smoothStart, smoothEnd)) + " ms";
}

juce::String percentToText (float value, int)
{
    return juce::String (wholePartWithin (value, percentStart, percentEnd)) + "%";
}

juce::String tenthsToText (float value, int maximumLength)
{
    const juce::String text (value, 1);
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

float textToValue (const juce::String& text)
{
    return text.getFloatValue();
}

float smoothingSkew()
{
    return std::log (0.5f) / std::log ((300.0f - smoothStart) / (smoothEnd - smoothStart));
}
} // namespace nolt::mivra::parameterText
