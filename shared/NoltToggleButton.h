#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nolt
{

/** A text button that switches on and off; while on, the look-and-feel draws an orbiting glow and a
    33 ms timer repaints it. The timer runs only while the button is on. */
class NoltToggleButton : public juce::TextButton,
                         public juce::Timer
{
public:
    /** A toggle whose name is also its text; its timer is not started. */
    explicit NoltToggleButton (const juce::String& name);

    /** Starts or stops the animation timer to follow the toggle state, then paints as a text button. */
    void paint (juce::Graphics& g) override;

    /** Repaints while the button is on; stops the timer once it is off. */
    void timerCallback() override;
};

} // namespace nolt
