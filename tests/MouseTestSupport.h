#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mouse events and wheel movements made up by the tests and benchmarks, as JUCE would deliver them. */
namespace nolt::mouseTest
{
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys middleButton { juce::ModifierKeys::middleButtonModifier };

/** A mouse event on component c at (x, y) in its own coordinates, with the given buttons and
    keys, count of clicks and event time; the press it belongs to was at the same place and time. */
inline juce::MouseEvent mouseEvent (juce::Component& c, float x, float y, juce::ModifierKeys mods, int clicks = 1,
                                    juce::Time time = juce::Time::getCurrentTime())
{
    const juce::Point<float> position { x, y };
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, time, position, time, clicks, false);
}

/** Wheel details of a vertical movement, and a horizontal one; not smooth, not inertial. */
inline juce::MouseWheelDetails wheel (float deltaY, float deltaX = 0.0f, bool reversed = false)
{
    juce::MouseWheelDetails details {};
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = reversed;
    return details;
}
} // namespace nolt::mouseTest
