#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** The score block at the top left of the control strip: the mono score, its zone, the score bar
    and the overall correlation, or a waiting state until the window first judges audio. */
namespace scoreBlock
{
/** What the block shows. */
struct Reading
{
    bool hasAudio = false;
    float monoScore = 50.0f;
    float overallCorrelation = 0.0f;
    juce::String zoneText;
    juce::Colour zoneColour;
};

/** The score figure: the score truncated toward zero, then "%". */
juce::String scoreText (float monoScore);

/** Width of the score bar's fill in canvas units: the bar's width x max (0, score / 100). */
float scoreFillWidth (float monoScore) noexcept;

/** The r line: "r ", a "+" for values not below 0, then the value with two decimals. */
juce::String correlationText (float overallCorrelation);

/** Whether two readings draw the same pixels: the waiting state whatever its values, or the same
    figure, zone, bar fill, colour and r line. */
bool looksTheSame (const Reading& a, const Reading& b);

/** Draws the block in canvas units. */
void paint (juce::Graphics& g, const Reading& reading);
} // namespace scoreBlock

} // namespace nolt::mivra
