#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace nolt::mivra::parameterText
{
namespace
{
constexpr float smoothStart = 50.0f, smoothEnd = 2000.0f;
constexpr float percentStart = 0.0f, percentEnd = 100.0f;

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

float textToValue (const juce::String& text)
{
    return text.getFloatValue();
}

float smoothingSkew()
{
    return std::log (0.5f) / std::log ((300.0f - smoothStart) / (smoothEnd - smoothStart));
}
} // namespace nolt::mivra::parameterText

namespace nolt::mivra
{

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
namespace text = parameterText;

juce::AudioParameterFloatAttributes unitAttributes (juce::String (*toText) (float, int))
{
    return juce::AudioParameterFloatAttributes()
        .withStringFromValueFunction (toText)
        .withValueFromStringFunction (text::textToValue);
}

void addFloat (Layout& layout, const char* id, const char* name, juce::NormalisableRange<float> range,
               float defaultValue, juce::AudioParameterFloatAttributes attributes = {})
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name, range,
                                                             defaultValue, attributes));
}

void addChoice (Layout& layout, const char* id, int version, const char* name,
                const juce::StringArray& choices, int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, version }, name,
                                                              choices, defaultIndex));
}

void addBool (Layout& layout, const char* id, const char* name)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, false));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout MivraProcessor::createParameterLayout()
{
    Layout layout;

    addFloat (layout, "smooth", "Smooth", { text::smoothStart, text::smoothEnd, 1.0f, text::smoothingSkew() }, 300.0f,
              unitAttributes (text::millisecondsToText));
    addChoice (layout, "range", 1, "Range", { "LOW", "FULL", "HIGH" }, 1);
    addFloat (layout, "weight", "Weight", { text::percentStart, text::percentEnd, 0.1f, 1.0f }, 70.0f,
              unitAttributes (text::percentToText));
    addFloat (layout, "zoom", "Zoom", { text::percentStart, text::percentEnd, 0.1f, 1.0f }, 0.0f,
              unitAttributes (text::percentToText));
    addChoice (layout, "scale", 2, "Scale", { "-1/+1", "-0.5/+1", "0/+1" }, 0);
    addFloat (layout, "hold", "Hold", { 0.0f, 30.0f, 0.1f, 1.0f }, 3.0f);
    addBool (layout, "invert", "Invert");
    addChoice (layout, "display_mode", 1, "Display Mode", { "Curve", "Bars" }, 0);
    addBool (layout, "mono", "Mono");
    addBool (layout, "side", "Side");
    addBool (layout, "bypass", "Bypass");
    addBool (layout, "show_issue_log", "Show Issue Log");

    return layout;
}

} // namespace nolt::mivra
