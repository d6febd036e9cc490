/*
 * Drives the toggle's glow animation: paint keeps a 33 ms timer running only while the button is
 * on, and each tick repaints.
 */
#include "shared/NoltToggleButton.h"

namespace nolt
{

NoltToggleButton::NoltToggleButton (const juce::String& name) : juce::TextButton (name)
{
    setClickingTogglesState (true);
    setPaintingIsUnclipped (true);
}

void NoltToggleButton::paint (juce::Graphics& g)
{
    const bool on = getToggleState();

    // Paint follows the toggle state, so the timer needs no separate state listener.
    if (on && ! isTimerRunning())
        startTimer (33);
    else if (! on && isTimerRunning())
        stopTimer();

    juce::Button::paint (g);
}

void NoltToggleButton::timerCallback()
{
    if (getToggleState())
        repaint();
    else
        stopTimer();
}

} // namespace nolt
