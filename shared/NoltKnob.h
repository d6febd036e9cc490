#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nolt
{

/** A slider whose mouse wheel, with Shift held, moves a tenth of an ordinary wheel step. */
class NoltFineWheelSlider : public juce::Slider
{
public:
    /** Without Shift: the ordinary slider's wheel. With Shift: the fine step, and the event is
        always consumed here, never passed to the parent. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    // Event time of the last Shift+wheel event handled: hosts sometimes deliver one event twice.
    juce::Time lastWheelTime;
};

/** The kit's rotary knob: 270 degrees of travel with an editable value box below it. */
class NoltKnob : public NoltFineWheelSlider
{
public:
    /** A rotary knob with the given component name. */
    explicit NoltKnob (const juce::String& name);
};

} // namespace nolt
