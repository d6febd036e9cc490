// Painting of the editor's canvas: everything on it that is not a child component.
#include "editor/CanvasRules.h"
#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"
#include "shared/NoltPalette.h"

namespace nolt::mivra
{

namespace
{
juce::Rectangle<float> floatBox (float x, float y, float w, float h)
{
    return { x, y, w, h };
}
} // namespace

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
    g.fillRect (floatBox (0.0f, 384.0f, 750.0f, 1.0f));
}

void MivraEditor::paintContent (juce::Graphics& g)
{
    const auto left = juce::Justification::centredLeft;

    // The display paints its inside opaquely over whatever lies beneath it.
    juce::RectangleList<int> visible (content.getLocalBounds());
    if (display.isOpaque() && display.isVisible())
        visible.subtract (display.getBounds().reduced (SpectralDisplay::kOpaqueInset));

    paintCanvasBaseFromLayer (g, visible);

    g.setColour (advice.adviceColour);
    g.fillEllipse (floatBox (16.0f, 399.0f, 6.0f, 6.0f));

    g.setColour (juce::Colour (0xaaffffff));
    g.setFont (FontOptions (11.0f));
    g.drawText (advice.adviceText, floatBox (28.0f, 384.0f, 500.0f, 36.0f), left, false);

    adviceBounds = editorLayout::adviceStripBounds();

    const auto scoreBox = floatBox (16.0f, 292.0f, 130.0f, 34.0f);
    const auto zoneBox = floatBox (16.0f, 326.0f, 130.0f, 14.0f);
    const juce::Rectangle<int> barTrack (16, 346, 120, 3);

    if (hasAudio)
    {
        g.setColour (zoneColour);
        g.setFont (FontOptions (28.0f).withStyle ("Bold"));
        g.drawText (canvasRules::scoreText (monoScore), scoreBox, left, false);

        g.setColour (NoltPalette::withAlphaByte (zoneColour, 0xcc));
        g.setFont (FontOptions (10.0f));
        g.drawText (zoneText, zoneBox, left, false);

        g.setColour (juce::Colour (0x33ffffff));
        g.fillRect (barTrack);

        g.setColour (zoneColour);
        g.fillRect (floatBox (16.0f, 346.0f, canvasRules::scoreFillWidth (monoScore), 3.0f));

        g.setColour (NoltPalette::withAlphaByte (zoneColour, 0xbf));
        g.setFont (FontOptions (11.0f));
        g.drawText (canvasRules::correlationText (smoothedOverallCorrelation),
                      floatBox (16.0f, 354.0f, 120.0f, 14.0f), left, false);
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

    g.setColour (NoltPalette::kText);
    g.setFont (FontOptions (10.0f));
    const std::pair<const NoltKnob*, const char*> captions[] = {
        { &speedKnob, "SPEED" }, { &focusKnob, "FOCUS" }, { &bassKnob, "BASS" }, { &zoomKnob, "ZOOM" }
    };
    for (const auto& [knob, caption] : captions)
    {
        const auto b = knob->getBounds();
        g.drawText (caption, juce::Rectangle<int> (b.getX(), b.getY() - 16, b.getWidth(), 14).toFloat(),
                      juce::Justification::centred, false);
    }
}

} // namespace nolt::mivra
