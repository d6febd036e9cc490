/*
 * Builds the processor's host parameter layout. Three small helpers wrap JUCE's
 * ParameterLayout::add with the plug-in's own parameter classes, and createParameterLayout calls
 * them in the order the host lists the parameters. Float parameters take their display text from
 * parameterText, and all of them parse typed text with textToValue.
 */
#include "processor/PluginProcessor.h"

#include "processor/BoolParameter.h"
#include "processor/ChoiceParameter.h"
#include "processor/FloatParameter.h"
#include "processor/ParameterText.h"

namespace nolt::mivra
{

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
namespace text = parameterText;

void addFloat (Layout& layout, const char* id, const char* name, juce::NormalisableRange<float> range,
               float defaultValue, hostParameters::FloatParameter::TextFunction toText)
{
    layout.add (
        std::make_unique<hostParameters::FloatParameter> (id, name, range, defaultValue, toText, text::textToValue));
}

// Only choice parameters get an explicit ID version; float and bool parameters are added by their
// bare id string.
void addChoice (Layout& layout, const char* id, int version, const char* name, const juce::StringArray& choices,
                int defaultIndex)
{
    layout.add (std::make_unique<hostParameters::ChoiceParameter> (juce::ParameterID { id, version }, name, choices,
                                                                   defaultIndex));
}

void addBool (Layout& layout, const char* id, const char* name)
{
    layout.add (std::make_unique<hostParameters::BoolParameter> (id, name));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout MivraProcessor::createParameterLayout()
{
    Layout layout;

    // smoothingSkew puts 300 ms at the middle of the 50..2000 ms range, and 300 is also the
    // default, so a fresh knob sits at its midpoint; the interval of 1 keeps whole milliseconds.
    addFloat (layout, "smooth", "Smooth", { text::smoothStart, text::smoothEnd, 1.0f, text::smoothingSkew() }, 300.0f,
              text::millisecondsToText);
    // Default index 1 selects "FULL".
    addChoice (layout, "range", 1, "Range", { "LOW", "FULL", "HIGH" }, 1);
    addFloat (layout, "weight", "Weight", { text::percentStart, text::percentEnd, 0.1f, 1.0f }, 70.0f,
              text::percentToText);
    addFloat (layout, "zoom", "Zoom", { text::percentStart, text::percentEnd, 0.1f, 1.0f }, 0.0f, text::percentToText);
    addChoice (layout, "scale", 2, "Scale", { "-1/+1", "-0.5/+1", "0/+1" }, 0);
    // Hold's interval is a tenth, so its text comes from tenthsToText; the default is 3.0.
    addFloat (layout, "hold", "Hold", { 0.0f, 30.0f, 0.1f, 1.0f }, 3.0f, text::tenthsToText);
    addBool (layout, "invert", "Invert");
    addChoice (layout, "display_mode", 1, "Display Mode", { "Curve", "Bars" }, 0);
    addBool (layout, "mono", "Mono");
    addBool (layout, "side", "Side");
    addBool (layout, "bypass", "Bypass");
    addBool (layout, "show_issue_log", "Show Issue Log");

    return layout;
}

} // namespace nolt::mivra
