/*
 * Draws a power-symbol toggle. alphasFor turns the on, hover and press state into alpha bytes for
 * the body and border. paintButton applies those alphas to the public colour field, then draws the
 * arc and bar: white when on, in colour when off.
 */
#include "shared/NoltBypassButton.h"

namespace nolt
{

NoltBypassButton::NoltBypassButton() : juce::Button ("Bypass")
{
    setClickingTogglesState (true);
    setSize (22, 22);
}

NoltBypassButton::Alphas NoltBypassButton::alphasFor (bool on, bool highlighted, bool down) noexcept
{
    // Pressed wins over hovered; only the body alpha gets this extra, the border depends on the on
    // state alone.
    const float extra = down ? 0.1f : (highlighted ? 0.05f : 0.0f);
    const juce::Colour base { 0xff000000 };
    // For example, on and pressed gives a body at 0.4 + 0.1 = 0.5 opacity and a fully opaque
    // border.
    return { base.withAlpha ((on ? 0.4f : 0.18f) + extra).getAlpha(), base.withAlpha (on ? 1.0f : 0.4f).getAlpha() };
}

void NoltBypassButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool on = getToggleState();
    const auto alphas = alphasFor (on, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    const auto w1 = (float) juce::jmax (getWidth() - 1, 0);
    const auto h1 = (float) juce::jmax (getHeight() - 1, 0);
    const juce::Rectangle<float> body (0.5f, 0.5f, w1, h1);
    const auto cx = 0.5f + w1 / 2.0f;
    const auto cy = 0.5f + h1 / 2.0f;

    g.setColour (colour.withAlpha (alphas.body));
    g.fillRoundedRectangle (body, 6.0f);

    g.setColour (colour.withAlpha (alphas.border));
    g.drawRoundedRectangle (body, 6.0f, 1.0f);

    g.setColour (on ? juce::Colour (0xffffffff) : colour);

    // The gap of the arc is at the top, where the bar stands.
    juce::Path arc;
    // Angles are radians clockwise from twelve o'clock: about 30 to 330 degrees, leaving a
    // 60-degree gap at the top.
    arc.addCentredArc (cx, cy, 5.0f, 5.0f, 0.0f, 0.5235988f, 5.759587f, true);
    g.strokePath (arc, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The bar runs from the arc's radius, 5 above the centre, down to 1 above it.
    g.drawLine (cx, cy - 5.0f, cx, cy - 1.0f, 1.5f);
}

} // namespace nolt
