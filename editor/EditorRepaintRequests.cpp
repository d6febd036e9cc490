// What a refresh tick repaints: only the canvas areas whose picture changed, and the display when
// what it shows changed. Controls repaint themselves.
#include "editor/PluginEditor.h"

namespace nolt::mivra
{

canvasChangeAreas::Picture MivraEditor::canvasPicture() const
{
    return { showVersion,
             { hasAudio, monoScore, smoothedOverallCorrelation, zoneText, zoneColour },
             advice.adviceText,
             advice.adviceColour };
}

void MivraEditor::repaintChangedRegions()
{
    // While a host resized the window the background of an earlier size was shown stretched, and
    // no paint of the whole canvas has replaced it since: all of the canvas is repainted exactly
    // now, the changed areas with it.
    auto now = canvasPicture();
    if (backgroundLayer.showsStretchedImage())
        content.repaint();
    else
        for (const auto& area : canvasChangeAreas::changedAreas (shownPicture, now))
            content.repaint (area);
    shownPicture = std::move (now);

    display.repaintIfChanged();
}

} // namespace nolt::mivra
