/*
 * Paints the advice dot and text at fixed layout boxes and returns the strip's bounds, so the
 * caller's hit area comes from the same layout as the drawing.
 */
#include "editor/StatusStrip.h"

#include "editor/EditorLayout.h"
#include "shared/FontOptions.h"

namespace nolt::mivra::statusStrip
{
juce::Rectangle<int> paint (juce::Graphics& g, const juce::String& adviceText, juce::Colour adviceColour)
{
    g.setColour (adviceColour);
    g.fillEllipse (editorLayout::adviceDotBounds().toFloat());

    g.setColour (juce::Colour (0xaaffffff));
    g.setFont (FontOptions (11.0f));
    g.drawText (adviceText, editorLayout::adviceTextBounds().toFloat(), juce::Justification::centredLeft, false);

    return editorLayout::adviceStripBounds();
}
} // namespace nolt::mivra::statusStrip
