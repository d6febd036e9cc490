/*
 * Drives the issue-log panel's behaviour without a window: clicks on its close and reset buttons,
 * showing and hiding, scrolling, the reset rule, menu actions and the overlay's hit testing. Most
 * tests fill the log and paint once, because the panel only takes clicks and mouse hits after a
 * paint has stored its rectangles. The close button and the toggle action only write the
 * "show_issue_log" parameter. applyIssueLogSwitch is what actually shows or hides the panel and
 * its overlay. ParameterSpy shows that those writes carry no gesture.
 */
#include "IssueLogPanelTestAccess.h"
#include "MouseTestSupport.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

namespace
{

/** Counts what a parameter tells its listeners. */
struct ParameterSpy : juce::AudioProcessorParameter::Listener
{
    // Records every value sent, in order, so a test can compare the whole sequence of writes.
    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    // Counts both gesture starts and ends, so a write without any gesture leaves this at 0.
    void parameterGestureChanged (int, bool) override { ++gestures; }

    std::vector<float> values;
    int gestures = 0;
};

/** A processor's parameter state, the advice on show and a stand-in editor around one panel. */
struct PanelFixture
{
    PanelFixture() { editor.setBounds (0, 0, 750, 420); }

    juce::AudioProcessorParameter& showParameter() { return *processor.apvts.getParameter ("show_issue_log"); }

    // Painting stores the panel, close and reset rectangles, and the panel takes no clicks until
    // it has run once. The image itself is thrown away.
    void paintOnce()
    {
        juce::Image image (juce::Image::ARGB, 750, 420, true);
        juce::Graphics g (image);
        panel.paintIssueLogPanel (g);
    }

    void fill (int count)
    {
        // Times 20 apart keep each append its own entry, outside the log's nine-second merge
        // window.
        for (int i = 0; i < count; ++i)
            parts (panel).issueLog.append (static_cast<uint8_t> (i % 2), "entry " + juce::String (i), i * 20);
    }

    MivraProcessor processor;
    AdviceState advice;
    juce::Component editor;
    IssueLogPanel panel { processor.apvts, advice, editor };
};

} // namespace

TEST (IssueLogPanel, ClicksWhileHiddenOrBeforeTheFirstPaintAreNotTaken)
{
    // Points on the close button, on the reset button, inside the panel and outside it.
    const juce::Point<int> points[] = { { 700, 50 }, { 640, 50 }, { 400, 200 }, { 10, 10 } };

    PanelFixture f;
    f.fill (3);
    f.showParameter().setValueNotifyingHost (1.0f);
    // Shown and with the parameter on, but not yet painted, so no rectangles are known.
    f.panel.applyIssueLogSwitch (true);

    for (auto p : points)
        EXPECT_FALSE (f.panel.handleIssueLogPanelClick (p)) << "shown, never painted: " << p.toString();

    // Hidden now, with the rectangles stored by the paint that follows.
    f.panel.applyIssueLogSwitch (false);
    f.paintOnce();

    for (auto p : points)
        EXPECT_FALSE (f.panel.handleIssueLogPanelClick (p)) << "hidden: " << p.toString();

    // Neither round of clicks reset the log or wrote the parameter.
    EXPECT_EQ (parts (f.panel).issueLog.entries.size(), 3u);
    EXPECT_EQ (f.showParameter().getValue(), 1.0f);
}

TEST (IssueLogPanel, ClickRulesOfTheShownPanel)
{
    // Close spans x 698..717 by y 42..63 and reset spans x 634..689 on the same rows, with both
    // ends taken, as the corner cases show. x 690 falls in the gap and is taken without action.
    // The panel covers 20..729 by 40..279, so (730, 100) and (400, 280) lie just outside it and
    // are not taken.
    struct Case
    {
        juce::Point<int> point;
        bool taken, closes, resets;
    };

    // clang-format off
    const Case cases[] = {
        { { 700, 50 }, true, true, false },
        { { 698, 42 }, true, true, false },
        { { 717, 63 }, true, true, false },
        { { 640, 50 }, true, false, true },
        { { 689, 63 }, true, false, true },
        { { 690, 50 }, true, false, false },
        { { 400, 200 }, true, false, false },
        { { 20, 40 }, true, false, false },
        { { 729, 279 }, true, false, false },
        { { 10, 10 }, false, false, false },
        { { 730, 100 }, false, false, false },
        { { 400, 280 }, false, false, false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        PanelFixture f;
        f.fill (3);
        // A non-zero clock shows whether a reset set it back to 0.
        parts (f.panel).logTicks = 900;
        f.showParameter().setValueNotifyingHost (1.0f);
        f.panel.applyIssueLogSwitch (true);
        f.paintOnce();

        // taken means the click was consumed rather than passed on to what lies beneath.
        EXPECT_EQ (f.panel.handleIssueLogPanelClick (c.point), c.taken) << c.point.toString();
        EXPECT_EQ (f.showParameter().getValue(), c.closes ? 0.0f : 1.0f) << c.point.toString();
        EXPECT_EQ (parts (f.panel).issueLog.entries.empty(), c.resets) << c.point.toString();
        EXPECT_EQ (parts (f.panel).logTicks, c.resets ? 0 : 900) << c.point.toString();

        // Closing only writes the parameter; the refresh loop hides the panel later.
        EXPECT_TRUE (f.panel.isShown());
    }
}

TEST (IssueLogPanel, AnyButtonPressesThroughTheOverlay)
{
    PanelFixture f;
    f.fill (3);
    // Only the panel is shown here; the parameter is still off.
    f.panel.applyIssueLogSwitch (true);
    f.paintOnce();

    // A right-button press on reset still resets, and a middle-button press on close still closes.
    f.panel.overlay().mouseDown (mouseTest::mouseEvent (f.panel.overlay(), 640.0f, 50.0f, mouseTest::rightButton));
    EXPECT_TRUE (parts (f.panel).issueLog.entries.empty());

    // The parameter is set to 1 first, so that the close button's write to 0 can be seen.
    f.showParameter().setValueNotifyingHost (1.0f);
    f.panel.overlay().mouseDown (mouseTest::mouseEvent (f.panel.overlay(), 700.0f, 50.0f, mouseTest::middleButton));
    EXPECT_EQ (f.showParameter().getValue(), 0.0f);
}

TEST (IssueLogPanel, ResetKeepsOnlyAWarningOnShow)
{
    struct Case
    {
        const char* name;
        uint8_t key;
        juce::uint32 colour;
        bool keeps;
    };

    // Whether an entry is kept depends on both key and colour. With the amber colour, key 255 is
    // dropped while key 5 is kept, and key 1 with the green colour is dropped.
    const Case cases[] = {
        { "green advice", 1, 0xff66dfba, false },
        { "no advice accepted", 255, 0xffff9500, false },
        { "amber advice", 5, 0xffff9500, true },
        { "red advice", 8, 0xffff4444, true },
    };

    for (const auto& c : cases)
    {
        PanelFixture f;
        f.fill (20);
        parts (f.panel).logTicks = 2730;
        parts (f.panel).issueLogScroll = 7;
        // Half a wheel step left over in the overlay; the reset must leave it as it is.
        f.panel.overlay().wheelAccumulator = 0.5f;
        f.advice.lastAdviceKey = c.key;
        f.advice.adviceColour = juce::Colour (c.colour);
        f.advice.adviceText = "shown advice";

        // Starts from 20 entries, a running clock and scroll 7, so every effect of the reset is
        // visible.
        f.panel.resetIssueLog();

        EXPECT_EQ (parts (f.panel).logTicks, 0) << c.name;
        EXPECT_EQ (parts (f.panel).issueLogScroll, 0) << c.name;
        EXPECT_EQ (f.panel.overlay().wheelAccumulator, 0.5f) << c.name;

        if (c.keeps)
        {
            // The kept entry is rebuilt from the advice on show: its key and text, with time 0 to
            // match the zeroed clock, and count 1.
            ASSERT_EQ (parts (f.panel).issueLog.entries.size(), 1u) << c.name;
            const auto& e = parts (f.panel).issueLog.entries[0];
            EXPECT_EQ (e.key, c.key);
            EXPECT_EQ (e.time, 0);
            EXPECT_EQ (e.count, 1);
            EXPECT_EQ (e.text, "shown advice");
        }
        else
        {
            EXPECT_TRUE (parts (f.panel).issueLog.entries.empty()) << c.name;
        }

        // The advice on show is only read.
        EXPECT_EQ (f.advice.lastAdviceKey, c.key);
        EXPECT_EQ (f.advice.adviceText, "shown advice");
    }
}

TEST (IssueLogPanel, MenuActionsToggleWithoutGestureOrReset)
{
    PanelFixture f;
    f.fill (4);
    ParameterSpy spy;
    f.showParameter().addListener (&spy);

    // The toggle flips the parameter from its current value, so two calls write 1 and then 0.
    f.panel.handleIssueLogAction (IssueLogAction::toggleIssueLog);
    EXPECT_EQ (f.showParameter().getValue(), 1.0f);
    f.panel.handleIssueLogAction (IssueLogAction::toggleIssueLog);
    EXPECT_EQ (f.showParameter().getValue(), 0.0f);
    EXPECT_EQ (spy.values, (std::vector<float> { 1.0f, 0.0f }));
    EXPECT_EQ (spy.gestures, 0);

    // The toggle leaves the overlay to the refresh loop.
    EXPECT_FALSE (f.panel.isShown());
    EXPECT_FALSE (f.panel.overlay().isVisible());

    // Values other than the two named actions, -1 included, are ignored: no reset and no further
    // writes.
    for (int other : { -1, 2, 255 })
        f.panel.handleIssueLogAction (static_cast<IssueLogAction> (other));

    EXPECT_EQ (parts (f.panel).issueLog.entries.size(), 4u);
    EXPECT_EQ (spy.values.size(), 2u);

    // The reset action leaves the show parameter at 0.
    f.panel.handleIssueLogAction (IssueLogAction::resetIssueLog);
    EXPECT_TRUE (parts (f.panel).issueLog.entries.empty());
    EXPECT_EQ (f.showParameter().getValue(), 0.0f);

    f.showParameter().removeListener (&spy);
}

TEST (IssueLogPanel, CloseButtonWritesWithoutGesture)
{
    PanelFixture f;
    // The parameter is written before the spy is attached, so the spy only sees the close button's
    // write.
    f.showParameter().setValueNotifyingHost (1.0f);
    f.panel.applyIssueLogSwitch (true);
    f.paintOnce();

    ParameterSpy spy;
    f.showParameter().addListener (&spy);
    EXPECT_TRUE (f.panel.handleIssueLogPanelClick (juce::Point<int> (700, 50)));
    EXPECT_EQ (spy.values, (std::vector<float> { 0.0f }));
    EXPECT_EQ (spy.gestures, 0);
    f.showParameter().removeListener (&spy);
}

TEST (IssueLogPanel, SwitchShowsAndHidesTheOverlay)
{
    PanelFixture f;
    f.editor.addAndMakeVisible (f.panel.overlay());
    // Starts hidden, so switching off first must keep the overlay invisible.
    f.panel.overlay().setVisible (false);

    f.panel.applyIssueLogSwitch (false);
    EXPECT_FALSE (f.panel.overlay().isVisible());
    f.panel.applyIssueLogSwitch (true);
    EXPECT_TRUE (f.panel.isShown());
    EXPECT_TRUE (f.panel.overlay().isVisible());
    f.panel.applyIssueLogSwitch (false);
    EXPECT_FALSE (f.panel.isShown());
    EXPECT_FALSE (f.panel.overlay().isVisible());
}

TEST (IssueLogPanel, ScrollOnlyWhileShownAndWithinTheLog)
{
    PanelFixture f;
    f.fill (15);

    // Scrolling is ignored while the panel is hidden.
    f.panel.scrollIssueLog (3);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 0);

    f.panel.applyIssueLogSwitch (true);
    f.panel.scrollIssueLog (3);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 3);
    // With 15 entries the scroll is clamped to 0..14, so the last page holds only the final entry.
    f.panel.scrollIssueLog (100);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 14);
    f.panel.scrollIssueLog (-100);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 0);

    // Hiding keeps the page.
    f.panel.scrollIssueLog (4);
    f.panel.applyIssueLogSwitch (false);
    // Hiding and showing again leaves issueLogScroll where it was.
    f.panel.applyIssueLogSwitch (true);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 4);
}

TEST (IssueLogPanel, OverlayTakesOnlyThePanelBox)
{
    /** Counts the wheel turns that reach it. */
    struct Beneath : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    };

    PanelFixture f;
    f.fill (15);
    Beneath canvas, display;
    canvas.setBounds (0, 0, 750, 420);
    canvas.setVisible (true);
    // The display runs from x 16 to 733, past the panel's 20..729, so (19, 200) hits it but not
    // the panel. Its bottom edge at 280 equals the panel's, so (400, 280) misses both.
    display.setBounds (16, 40, 718, 240);
    canvas.addAndMakeVisible (display);
    canvas.addAndMakeVisible (f.panel.overlay());
    f.panel.overlay().setVisible (false);
    // The overlay covers the whole canvas and stays on top, so it would take every hit if it did
    // not limit itself to the panel box.
    f.panel.overlay().setAlwaysOnTop (true);
    f.panel.overlay().setBounds (0, 0, 750, 420);

    juce::Component* const overlay = &f.panel.overlay();

    EXPECT_EQ (canvas.getComponentAt (400, 200), &display) << "hidden";

    f.panel.applyIssueLogSwitch (true);
    // Before the first paint, the overlay has no panel box and still lets hits through.
    EXPECT_EQ (canvas.getComponentAt (400, 200), &display) << "shown, not yet painted";

    f.paintOnce();
    EXPECT_EQ (canvas.getComponentAt (400, 200), overlay);
    EXPECT_EQ (canvas.getComponentAt (20, 40), overlay);
    EXPECT_EQ (canvas.getComponentAt (19, 200), &display);
    EXPECT_EQ (canvas.getComponentAt (400, 280), &canvas);
    EXPECT_EQ (canvas.getComponentAt (10, 10), &canvas);

    // Wheel turns inside the panel scroll it and go no further, even without a whole step.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.5f;
    // A deltaY of -0.5 moves the page forward by two rows. The 0.1 turn that follows is less than
    // a whole step and leaves it at 2.
    f.panel.overlay().mouseWheelMove (mouseTest::mouseEvent (*overlay, 400.0f, 200.0f, {}), wheel);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 2);
    wheel.deltaY = 0.1f;
    f.panel.overlay().mouseWheelMove (mouseTest::mouseEvent (*overlay, 400.0f, 200.0f, {}), wheel);
    EXPECT_EQ (parts (f.panel).issueLogScroll, 2);
    // JUCE's default wheel handling passes events up to the parent, so the canvas count staying at
    // 0 shows the overlay kept both turns.
    EXPECT_EQ (canvas.wheels, 0);
    EXPECT_EQ (display.wheels, 0);

    // Detaches the display and the overlay before the locals are destroyed, so the panel's overlay
    // is not left with the canvas as its parent.
    canvas.removeAllChildren();
}

} // namespace nolt::mivra
