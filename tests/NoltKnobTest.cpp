/*
 * Checks the shared rotary knob: its construction settings, and how its wheel handler treats a
 * wheel movement made with shift held. The wheel tests call mouseWheelMove directly on a knob
 * placed inside a recording parent. Each case therefore shows both the value the knob lands on and
 * whether the event went up to the parent. The worked values follow the cases' own numbers: on a
 * range of 0 to 1, an ordinary step for a 0.1 wheel movement is 0.015, and shift makes it a tenth
 * of that, 0.0015.
 */
#include "shared/NoltKnob.h"

#include "MouseTestSupport.h"

#include <gtest/gtest.h>

namespace nolt
{

namespace
{
/** Records wheel events that reach it, so a test sees what a knob passed on. */
struct WheelRecorder : juce::Component
{
    // Counts every wheel event that reaches the parent; each case only asks whether the count is
    // above zero.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++received; }
    int received = 0;
};

struct DragRecorder : juce::Slider::Listener
{
    // Values are written with four decimals, so 0.5015 is recorded as "value 0.5015".
    void sliderValueChanged (juce::Slider* s) override { events.add ("value " + juce::String (s->getValue(), 4)); }
    void sliderDragStarted (juce::Slider*) override { events.add ("start"); }
    void sliderDragEnded (juce::Slider*) override { events.add ("end"); }
    juce::StringArray events;
};

// Shift alone, with no mouse button held, as most wheel cases use it.
const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };
} // namespace

TEST (NoltKnob, ConstructionSettings)
{
    NoltKnob knob ("SPEED");
    EXPECT_EQ (knob.getName(), "SPEED");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_TRUE (knob.isTextBoxEditable());
    EXPECT_EQ (knob.getTextBoxWidth(), 60);
    EXPECT_EQ (knob.getTextBoxHeight(), 16);
    const auto rotary = knob.getRotaryParameters();
    // 3.926991 is 1.25 pi and 8.6393805 is 2.75 pi, measured clockwise from 12 o'clock: 270
    // degrees of travel from lower left over the top to lower right.
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.926991f);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.6393805f);
    EXPECT_TRUE (rotary.stopAtEnd);
    // The drag sensitivity is the number of pixels the mouse must move to cover the full range.
    EXPECT_EQ (knob.getMouseDragSensitivity(), 200);
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xffe2dfddu);
    // A text box background and outline of 0 are fully transparent, so only the text shows.
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0u);
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0u);
}

TEST (NoltKnob, ShiftWheelMovesATenthOfAnOrdinaryStep)
{
    struct Case
    {
        const char* name;
        double minimum, maximum, interval, start;
        float deltaX, deltaY;
        bool reversed;
        juce::ModifierKeys mods;
        bool enabled;
        double expected;
        bool reachesParent;
    };
    const juce::ModifierKeys none;
    const juce::ModifierKeys shiftAndButton { juce::ModifierKeys::shiftModifier
                                              | juce::ModifierKeys::leftButtonModifier };
    // Worked rows: 0.3 horizontal outweighs 0.1 vertical, giving 0.5 + 0.0045. A tie of 0.1 and
    // -0.1 uses the vertical -0.1, giving 0.5 - 0.0015. Near the top, 0.999 moves to 0.9991, a
    // tenth of the 0.001 left. With interval 1, 1.0015 snaps back to 1. A held mouse button, or a
    // disabled knob with shift, neither moves the value nor passes the event on.
    const Case cases[] = {
        { "fine step", 0, 1, 0, 0.5, 0.0f, 0.1f, false, shift, true, 0.5015, false },
        { "without shift: the ordinary step", 0, 1, 0, 0.5, 0.0f, 0.1f, false, none, true, 0.515, false },
        { "interval 1 snaps back", 0, 2, 1, 1.0, 0.0f, 0.1f, false, shift, true, 1.0, false },
        { "horizontal amount with its own sign", 0, 1, 0, 0.5, 0.3f, 0.1f, false, shift, true, 0.5045, false },
        { "negative horizontal amount", 0, 1, 0, 0.5, -0.3f, 0.1f, false, shift, true, 0.4955, false },
        { "a tie takes the vertical amount", 0, 1, 0, 0.5, 0.1f, -0.1f, false, shift, true, 0.4985, false },
        { "reversed wheel", 0, 1, 0, 0.5, 0.0f, 0.1f, true, shift, true, 0.4985, false },
        { "clamped at the top", 0, 1, 0, 1.0, 0.0f, 0.1f, false, shift, true, 1.0, false },
        { "clamped at the bottom", 0, 1, 0, 0.0, 0.0f, -0.1f, false, shift, true, 0.0, false },
        { "near the top: a tenth of what is left", 0, 1, 0, 0.999, 0.0f, 1.0f, false, shift, true, 0.9991, false },
        { "a mouse button held", 0, 1, 0, 0.5, 0.0f, 0.1f, false, shiftAndButton, true, 0.5, false },
        { "disabled swallows", 0, 1, 0, 0.5, 0.0f, 0.1f, false, shift, false, 0.5, false },
        { "disabled without shift: the slider passes it on", 0, 1, 0, 0.5, 0.0f, 0.1f, false, none, false, 0.5, true },
    };

    for (const auto& c : cases)
    {
        // A fresh parent and knob are built for each case, so neither a count nor a value carries
        // over. The knob must be a child for any passed-on event to reach the parent.
        WheelRecorder parent;
        NoltKnob knob ("TEST");
        parent.addAndMakeVisible (knob);
        knob.setRange (c.minimum, c.maximum, c.interval);
        knob.setValue (c.start, juce::dontSendNotification);
        knob.setEnabled (c.enabled);

        knob.mouseWheelMove (mouseTest::mouseEvent (knob, 5.0f, 5.0f, c.mods),
                             mouseTest::wheel (c.deltaY, c.deltaX, c.reversed));

        // A tolerance of 1e-9 allows only floating-point rounding, not a step of any other size.
        EXPECT_NEAR (knob.getValue(), c.expected, 1.0e-9) << c.name;
        EXPECT_EQ (parent.received > 0, c.reachesParent) << c.name;
    }
}

TEST (NoltKnob, ShiftWheelSkipsARepeatedEventTime)
{
    NoltKnob knob ("TEST");
    knob.setRange (0.0, 1.0, 0.0);
    knob.setValue (0.5, juce::dontSendNotification);

    // The event time is fixed, so the two calls below carry the same time.
    const auto first = mouseTest::mouseEvent (knob, 5.0f, 5.0f, shift, 1, juce::Time (5000));
    knob.mouseWheelMove (first, mouseTest::wheel (0.1f));
    knob.mouseWheelMove (first, mouseTest::wheel (0.1f));
    // The second call with the same time is skipped, leaving one fine step from 0.5 to 0.5015.
    EXPECT_NEAR (knob.getValue(), 0.5015, 1.0e-9);

    knob.mouseWheelMove (mouseTest::mouseEvent (knob, 5.0f, 5.0f, shift, 1, juce::Time (5001)),
                         mouseTest::wheel (0.1f));
    // A later time counts as a new event: 0.5015 + 0.0015 = 0.503.
    EXPECT_NEAR (knob.getValue(), 0.503, 1.0e-9);
}

TEST (NoltKnob, ShiftWheelIsAGestureWithSynchronousNotification)
{
    NoltKnob knob ("TEST");
    knob.setRange (0.0, 1.0, 0.0);
    knob.setValue (0.5, juce::dontSendNotification);
    DragRecorder recorder;
    knob.addListener (&recorder);

    knob.mouseWheelMove (mouseTest::mouseEvent (knob, 5.0f, 5.0f, shift, 1, juce::Time (1000)),
                         mouseTest::wheel (0.1f));
    // The step is wrapped as a drag gesture, and the value listener runs before mouseWheelMove
    // returns, so all three events are recorded by now.
    EXPECT_EQ (recorder.events.joinIntoString (", "), "start, value 0.5015, end");

    // A refused event sends nothing.
    recorder.events.clear();
    // At the maximum, a further upward step changes nothing, and no start, value or end is sent.
    knob.setValue (1.0, juce::dontSendNotification);
    knob.mouseWheelMove (mouseTest::mouseEvent (knob, 5.0f, 5.0f, shift, 1, juce::Time (2000)),
                         mouseTest::wheel (0.1f));
    EXPECT_TRUE (recorder.events.isEmpty());
    knob.removeListener (&recorder);
}

} // namespace nolt
