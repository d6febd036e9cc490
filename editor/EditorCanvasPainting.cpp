// Painting of the editor's canvas: everything on it that is not a child component. A repaint of
// part of the canvas draws only the parts its clip reaches.
#include "editor/CanvasClickTargets.h"
#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"
#include "editor/ScoreBlock.h"
#include "editor/StatusStrip.h"
#include "shared/NoltPalette.h"

namespace nolt::mivra
{

void MivraEditor::paintBackground (juce::Graphics& g)
{
    // The display paints its inside opaquely over whatever lies beneath it, on whole device pixels
    // or not: only its rim shows the canvas.
    juce::RectangleList<int> visible (content.getLocalBounds());
    if (display.isVisible())
        visible.subtract (display.getBounds().reduced (SpectralDisplay::kOpaqueInset));

    const auto paintGrain = [this] (juce::Graphics& ig)
    { lookAndFeel.drawNoiseBackground (ig, content.getLocalBounds()); };
    if (backgroundLayer.draw (g, content, paintGrain, visible))
        return;

    // Drawn directly, the grain is resampled at most scales, and a clip's edges change how its
    // pixels round: a paint of the whole canvas draws all of it, as a paint without the display
    // would; a repaint of part of it rounds along its own edges anyway and leaves the display's
    // inside out.
    juce::Graphics::ScopedSaveState saved (g);
    if (! g.getClipBounds().contains (content.getLocalBounds()))
        g.reduceClipRegion (visible);
    paintGrain (g);
}

void MivraEditor::paintHeaderAndLine (juce::Graphics& g)
{
    const auto left = juce::Justification::centredLeft;

    if (g.clipRegionIntersects (makerWordBounds.expanded (canvasChangeAreas::inkMargin)))
    {
        g.setColour (juce::Colours::white);
        g.setFont (FontOptions (16.0f).withStyle ("Bold"));
        g.drawText ("NOLT", makerWordBounds.toFloat(), left, false);
    }

    if (g.clipRegionIntersects (canvasChangeAreas::productWordArea()))
    {
        if (showVersion)
        {
            g.setColour (NoltPalette::kMuted);
            g.setFont (FontOptions (11.0f));
            g.drawText (juce::String ("v") + canvasClickTargets::productVersion, productWordBounds.toFloat(), left,
                        true);
        }
        else
        {
            g.setColour (NoltPalette::kAccent);
            g.setFont (FontOptions (14.0f));
            g.drawText ("MIVRA", productWordBounds.toFloat(), left, true);
        }
    }

    g.setColour (juce::Colour (0x33ffffff));
    g.fillRect (editorLayout::bottomStripLine().toFloat());
}

void MivraEditor::paintContent (juce::Graphics& g)
{
    paintBackground (g);
    paintHeaderAndLine (g);

    const auto picture = canvasPicture();
    if (g.clipRegionIntersects (canvasChangeAreas::statusStripArea()))
        adviceBounds = statusStrip::paint (g, picture.adviceText, picture.adviceColour);

    if (g.clipRegionIntersects (canvasChangeAreas::scoreBlockArea()))
        scoreBlock::paint (g, picture.score);

    g.setColour (NoltPalette::kText);
    g.setFont (FontOptions (10.0f));
    const std::pair<const NoltKnob*, const char*> captions[] = {
        { &speedKnob, "SPEED" }, { &focusKnob, "FOCUS" }, { &bassKnob, "BASS" }, { &zoomKnob, "ZOOM" }
    };
    for (const auto& [knob, caption] : captions)
    {
        const auto box = editorLayout::knobCaptionBounds (knob->getBounds());
        if (g.clipRegionIntersects (box.expanded (canvasChangeAreas::inkMargin)))
            g.drawText (caption, box.toFloat(), juce::Justification::centred, false);
    }
}

} // namespace nolt::mivra
