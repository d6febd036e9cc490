/*
 * NoltFineWheelSlider handles the mouse wheel itself only while Shift is held. It computes where
 * an ordinary wheel move would land, then applies a tenth of that change. NoltKnob configures that
 * slider as a 270-degree rotary with a transparent, editable text box.
 */
#include "shared/NoltKnob.h"

#include "shared/NoltPalette.h"

#include <cmath>
#include <limits>

namespace nolt
{

void NoltFineWheelSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! e.mods.isShiftDown())
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }

    const auto style = getSliderStyle();

    if (! isEnabled() || ! isScrollWheelEnabled() || style == TwoValueHorizontal || style == TwoValueVertical)
        return;

    // The same timestamp twice means a repeated delivery of one event, so it is dropped.
    if (e.eventTime == lastWheelTime)
        return;

    lastWheelTime = e.eventTime;

    if (! (getMinimum() < getMaximum()) || e.mods.isAnyMouseButtonDown())
        return;

    // Uses whichever axis moved more, so horizontal wheels also work.
    auto amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;

    if (wheel.isReversed)
        amount = -amount;

    const double value = getValue();
    // An ordinary move is 0.15 of the slider's proportional length per wheel unit, clamped to the
    // ends.
    const double target = juce::jlimit (0.0, 1.0, valueToProportionOfLength (value) + (double) amount * 0.15);
    const double fullChange = proportionOfLengthToValue (target) - value;

    if (std::abs (fullChange) <= std::numeric_limits<double>::min())
        return;

    // A tenth of the full change, but at least a tenth of the interval. For example, a change of
    // 0.03 with interval 1 gives a step of 0.1, which snapValue then rounds.
    const double step = std::copysign (juce::jmax (std::abs (fullChange), getInterval()) * 0.1, fullChange);

    // Brackets the change with drag start and end notifications, so listeners see it as one
    // gesture.
    ScopedDragNotification drag (*this);
    setValue (snapValue (value + step, notDragging), juce::sendNotificationSync);
}

NoltKnob::NoltKnob (const juce::String& name)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 16);
    setName (name);
    // From 1.25 pi to 2.75 pi is 1.5 pi, that is 270 degrees; true stops at the ends instead of
    // wrapping.
    setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    setColour (juce::Slider::textBoxTextColourId, NoltPalette::kText);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    setMouseDragSensitivity (200);
}

} // namespace nolt
