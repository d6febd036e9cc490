// Painting of the editor's canvas: everything on it that is not a child component.
#include "editor/CanvasRules.h"
#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"
#include "editor/ScoreBlock.h"
#include "editor/StatusStrip.h"
#include "shared/NoltPalette.h"

namespace nolt::mivra
{

juce::uint64 MivraEditor::canvasBaseKey() const
{
    return (juce::uint64) lookAndFeel.getAccentColour().getARGB() << 1 | (showVersion ? 1u : 0u);
}

void MivraEditor::paintCanvasBaseFromLayer (juce::Graphics& g, const juce::RectangleList<int>& area)
{
    if (! canvasBaseLayer.draw (g, content, canvasBaseKey(), [this] (juce::Graphics& ig) { paintCanvasBase (ig); }, area))
        paintCanvasBase (g);
}

void MivraEditor::paintCanvasBase (juce::Graphics& g)
{
    const auto left = juce::Justification::centredLeft;

    lookAndFeel.drawNoiseBackground (g, content.getLocalBounds());

    g.setColour (juce::Colours::white);
    g.setFont (FontOptions (16.0f).withStyle ("Bold"));
    g.drawText ("NOLT", makerWordBounds.toFloat(), left, false);

    if (showVersion)
    {
        g.setColour (NoltPalette::kMuted);
        g.setFont (FontOptions (11.0f));
        g.drawText (juce::String ("v") + canvasRules::productVersion, productWordBounds.toFloat(), left, true);
    }
    else
    {
        g.setColour (NoltPalette::kAccent);
        g.setFont (FontOptions (14.0f));
        g.drawText ("MIVRA", productWordBounds.toFloat(), left, true);
    }

    g.setColour (juce::Colour (0x33ffffff));
    g.fillRect (editorLayout::bottomStripLine().toFloat());
}

void MivraEditor::paintContent (juce::Graphics& g)
{
    // The display paints its inside opaquely over whatever lies beneath it, on whole device pixels
    // or not: only its rim shows the canvas.
    juce::RectangleList<int> visible (content.getLocalBounds());
    if (display.isVisible())
        visible.subtract (display.getBounds().reduced (SpectralDisplay::kOpaqueInset));

    paintCanvasBaseFromLayer (g, visible);

    adviceBounds = statusStrip::paint (g, advice.adviceText, advice.adviceColour);

    scoreBlock::paint (g, { hasAudio, monoScore, smoothedOverallCorrelation, zoneText, zoneColour });

    g.setColour (NoltPalette::kText);
    g.setFont (FontOptions (10.0f));
    const std::pair<const NoltKnob*, const char*> captions[] = {
        { &speedKnob, "SPEED" }, { &focusKnob, "FOCUS" }, { &bassKnob, "BASS" }, { &zoomKnob, "ZOOM" }
    };
    for (const auto& [knob, caption] : captions)
    {
        g.drawText (caption, editorLayout::knobCaptionBounds (knob->getBounds()).toFloat(),
                      juce::Justification::centred, false);
    }
}

} // namespace nolt::mivra
