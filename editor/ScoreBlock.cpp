/*
 * Text, bar width, change test and painting for the score block. changedBoxes compares two
 * readings by the same strings and widths that paint draws, so a box is marked only when its
 * pixels can differ; paint then skips each text whose box, widened by the ink margin, lies outside
 * the clip.
 */
#include "editor/ScoreBlock.h"

#include "editor/CanvasChangeAreas.h"
#include "editor/EditorLayout.h"
#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"

#include <algorithm>

namespace nolt::mivra::scoreBlock
{
juce::String scoreText (float monoScore)
{
    // Truncated: 99.9 shows as "99%".
    return juce::String ((int) monoScore) + "%";
}

float scoreFillWidth (float monoScore) noexcept
{
    // A score of 40 fills 40% of the bar's width; a negative score fills nothing.
    return (float) editorLayout::scoreBarWidth * std::max (0.0f, monoScore / 100.0f);
}

juce::String correlationText (float overallCorrelation)
{
    // Zero and positive values get an explicit "+": 0.5 reads "r +0.50", -0.25 reads "r -0.25".
    return juce::String ("r ") + (overallCorrelation >= 0.0f ? "+" : "")
           + juce::String ((double) overallCorrelation, 2);
}

juce::RectangleList<int> changedBoxes (const Reading& a, const Reading& b)
{
    const auto block = editorLayout::scoreBlockBoxes();
    juce::RectangleList<int> boxes;
    // Two waiting readings paint the same dash and caption whatever their numbers.
    if (! a.hasAudio && ! b.hasAudio)
        return boxes;

    // A change of waiting state or zone colour restyles all four parts, since each draws in the
    // zone colour or the waiting style.
    const bool all = a.hasAudio != b.hasAudio || a.zoneColour != b.zoneColour;
    if (all || scoreText (a.monoScore) != scoreText (b.monoScore))
        boxes.add (block.figure);
    if (all || a.zoneText != b.zoneText)
        boxes.add (block.zone);
    // Compared by width, not by the figure's text, so a change within one whole percent still
    // moves the bar.
    if (all || scoreFillWidth (a.monoScore) != scoreFillWidth (b.monoScore))
        boxes.add (block.barTrack);
    if (all || correlationText (a.overallCorrelation) != correlationText (b.overallCorrelation))
        boxes.add (block.correlation);
    return boxes;
}

void paint (juce::Graphics& g, const Reading& reading)
{
    const auto left = juce::Justification::centredLeft;
    const auto block = editorLayout::scoreBlockBoxes();
    const auto scoreBox = block.figure.toFloat();
    const auto zoneBox = block.zone.toFloat();
    const auto barTrack = block.barTrack;
    // A repaint of the bar alone lays out none of the text: text beyond the clip draws nothing.
    const auto reaches = [&g] (juce::Rectangle<int> box)
    { return g.clipRegionIntersects (box.expanded (canvasChangeAreas::inkMargin)); };

    if (reading.hasAudio)
    {
        const auto zoneColour = reading.zoneColour;

        if (reaches (block.figure))
        {
            g.setColour (zoneColour);
            g.setFont (FontOptions (28.0f).withStyle ("Bold"));
            g.drawText (scoreText (reading.monoScore), scoreBox, left, false);
        }

        if (reaches (block.zone))
        {
            g.setColour (NoltPalette::withAlphaByte (zoneColour, 0xcc));
            g.setFont (FontOptions (10.0f));
            g.drawText (reading.zoneText, zoneBox, left, false);
        }

        // The track is drawn first and the fill over its left part, so the rest of the track shows
        // beyond the score.
        g.setColour (juce::Colour (0x33ffffff));
        g.fillRect (barTrack);

        g.setColour (zoneColour);
        g.fillRect (barTrack.toFloat().withWidth (scoreFillWidth (reading.monoScore)));

        if (reaches (block.correlation))
        {
            g.setColour (NoltPalette::withAlphaByte (zoneColour, 0xbf));
            g.setFont (FontOptions (11.0f));
            g.drawText (correlationText (reading.overallCorrelation), block.correlation.toFloat(), left, false);
        }
    }
    else
    {
        // The waiting state draws each part without testing the clip, with a fainter track than
        // the live one.
        g.setColour (juce::Colour (0x55ffffff));
        g.setFont (FontOptions (28.0f).withStyle ("Bold"));
        g.drawText ("-", scoreBox, left, false);

        g.setFont (FontOptions (10.0f));
        g.drawText ("PLAY AUDIO", zoneBox, left, false);

        g.setColour (juce::Colour (0x22ffffff));
        g.fillRect (barTrack);
    }
}
} // namespace nolt::mivra::scoreBlock
