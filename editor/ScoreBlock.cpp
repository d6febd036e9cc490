#include "editor/ScoreBlock.h"

#include "editor/EditorLayout.h"
#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"

#include <algorithm>

namespace nolt::mivra::scoreBlock
{
juce::String scoreText (float monoScore)
{
    return juce::String ((int) monoScore) + "%";
}

float scoreFillWidth (float monoScore) noexcept
{
    return (float) editorLayout::scoreBarWidth * std::max (0.0f, monoScore / 100.0f);
}

juce::String correlationText (float overallCorrelation)
{
    return juce::String ("r ") + (overallCorrelation >= 0.0f ? "+" : "")
           + juce::String ((double) overallCorrelation, 2);
}

bool looksTheSame (const Reading& a, const Reading& b)
{
    if (a.hasAudio != b.hasAudio)
        return false;
    if (! a.hasAudio)
        return true;

    return a.zoneColour == b.zoneColour && a.zoneText == b.zoneText
           && scoreFillWidth (a.monoScore) == scoreFillWidth (b.monoScore)
           && scoreText (a.monoScore) == scoreText (b.monoScore)
           && correlationText (a.overallCorrelation) == correlationText (b.overallCorrelation);
}

void paint (juce::Graphics& g, const Reading& reading)
{
    const auto left = juce::Justification::centredLeft;
    const auto block = editorLayout::scoreBlockBoxes();
    const auto scoreBox = block.figure.toFloat();
    const auto zoneBox = block.zone.toFloat();
    const auto barTrack = block.barTrack;

    if (reading.hasAudio)
    {
        const auto zoneColour = reading.zoneColour;

        g.setColour (zoneColour);
        g.setFont (FontOptions (28.0f).withStyle ("Bold"));
        g.drawText (scoreText (reading.monoScore), scoreBox, left, false);

        g.setColour (NoltPalette::withAlphaByte (zoneColour, 0xcc));
        g.setFont (FontOptions (10.0f));
        g.drawText (reading.zoneText, zoneBox, left, false);

        g.setColour (juce::Colour (0x33ffffff));
        g.fillRect (barTrack);

        g.setColour (zoneColour);
        g.fillRect (barTrack.toFloat().withWidth (scoreFillWidth (reading.monoScore)));

        g.setColour (NoltPalette::withAlphaByte (zoneColour, 0xbf));
        g.setFont (FontOptions (11.0f));
        g.drawText (correlationText (reading.overallCorrelation), block.correlation.toFloat(), left, false);
    }
    else
    {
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
