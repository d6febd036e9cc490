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

/** The boxes (editorLayout::scoreBlockBoxes) that draw differently for two readings: none for
    two waiting states whatever their values, every box when the block starts or stops waiting or
    the zone's colour changes, else the figure, zone caption, bar or r line that changed. A reading
    that moves the bar alone, as most refreshes do, repaints the bar and none of the text. */
juce::RectangleList<int> changedBoxes (const Reading& a, const Reading& b);

/** Draws the block in canvas units. */
void paint (juce::Graphics& g, const Reading& reading);
} // namespace scoreBlock

} // namespace nolt::mivra
