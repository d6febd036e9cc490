/*
 * A two-slot switch that swaps an AudioProcessorValueTreeState's whole state on each click and
 * draws which slot is active. mouseDown saves the live tree into the active slot before toggling,
 * so returning to a slot brings back what it last held. Excluded parameters are read before the
 * swap and written back after it.
 */
#include "shared/ABComparison.h"

#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"

namespace nolt
{

ABComparison::ABComparison (juce::AudioProcessorValueTreeState& state)
    : apvts (state), snapshotA (state.copyState()), snapshotB (snapshotA.createCopy())
{
    setSize (60, 24);
}

ABComparison::~ABComparison() = default;

void ABComparison::addExcludedParameter (const juce::String& parameterID)
{
    excludedIDs.addIfNotAlreadyThere (parameterID);
}

void ABComparison::mouseDown (const juce::MouseEvent&)
{
    (showingB ? snapshotB : snapshotA) = apvts.copyState();
    showingB = ! showingB;

    const auto& slot = showingB ? snapshotB : snapshotA;

    if (slot.isValid())
    {
        juce::HashMap<juce::String, float> kept;

        // These are normalised values; an ID with no matching parameter is skipped, so no value is
        // made up for it.
        for (const auto& id : excludedIDs)
            if (auto* parameter = apvts.getParameter (id))
                kept.set (id, parameter->getValue());

        // A copy, so that the slot itself never becomes the live tree.
        apvts.replaceState (slot.createCopy());

        for (const auto& id : excludedIDs)
        {
            if (! kept.contains (id))
                continue;

            if (auto* parameter = apvts.getParameter (id))
            {
                const auto value = kept[id];
                parameter->setValue (value);
                // setValue on its own does not notify, so listeners are told here about the value
                // that was put back.
                parameter->sendValueChangedMessageToListeners (value);
            }
        }
    }

    repaint();
}

void ABComparison::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Colour lit { 0xffffffff };
    // An alpha of 0x4c, about 30%, dims the inactive letter.
    const auto dimmed = lit.withAlpha ((juce::uint8) 0x4c);

    g.setColour (NoltPalette::kSurface);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

    g.setFont (FontOptions (14.0f));
    g.setColour (showingB ? dimmed : lit);
    g.drawText ("A", juce::Rectangle<float> (0.0f, 0.0f, w * 0.5f, h), juce::Justification::centred, true);
    g.setColour (showingB ? lit : dimmed);
    g.drawText ("B", juce::Rectangle<float> (w * 0.5f, 0.0f, w - w * 0.5f, h), juce::Justification::centred, true);
}

} // namespace nolt
