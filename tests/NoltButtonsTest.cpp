/*
 * Checks the shared toggle and bypass buttons and the content wrapper by calling their paint,
 * mouse and timer methods directly. Events come from the mouse test helpers and images from the
 * kit test helpers. The toggle test steps a button through on and off states to show that its
 * animation timer starts only from a paint while on, and stops at the next tick or paint once off.
 * The bypass tests pair each row of the alpha table with a painted pixel, so the table and the
 * drawing are checked against each other. The wrapper test adds hooks one at a time and records
 * the order in which they run.
 */
#include "shared/NoltBypassButton.h"
#include "shared/NoltContentWrapper.h"
#include "shared/NoltLookAndFeel.h"
#include "shared/NoltToggleButton.h"

#include "KitTestSupport.h"
#include "MouseTestSupport.h"

#include <gtest/gtest.h>

namespace nolt
{

namespace
{
/** A press and release over the button, as a user's click delivers them. */
void click (juce::Button& button)
{
    // The handlers are called through Component, where mouseDown and mouseUp are public; virtual
    // dispatch still reaches the button's own overrides.
    auto& component = static_cast<juce::Component&> (button);
    const auto down = mouseTest::mouseEvent (button, 5.0f, 5.0f, mouseTest::leftButton);
    component.mouseDown (down);
    // The release carries no button flags, as a real release does, and lands on the press point
    // (5, 5), which is inside the 22 x 22 bounds the tests set.
    component.mouseUp (mouseTest::mouseEvent (button, 5.0f, 5.0f, {}));
}

/** The bypass button with its drawing callable for a chosen hover and press state. */
struct PaintableBypassButton : NoltBypassButton
{
    using NoltBypassButton::paintButton;
};
} // namespace

TEST (NoltToggleButton, TimerRunsOnlyWhileOn)
{
    NoltLookAndFeel lf;
    NoltToggleButton button ("MONO");
    button.setLookAndFeel (&lf);
    button.setSize (64, 28);
    EXPECT_EQ (button.getButtonText(), "MONO");
    EXPECT_FALSE (button.isTimerRunning());

    // Each call paints the whole button into a fresh 64 x 28 image; only the paint's effect on the
    // timer matters here.
    auto paint = [&] { kitTest::paintImage (64, 28, [&] (juce::Graphics& g) { button.paint (g); }); };

    paint();
    EXPECT_FALSE (button.isTimerRunning()) << "an off button never starts it";

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (button.isTimerRunning()) << "only a paint starts it";
    paint();
    EXPECT_TRUE (button.isTimerRunning());
    // An interval of 33 ms gives about 30 ticks a second.
    EXPECT_EQ (button.getTimerInterval(), 33);
    // A tick while the button is still on keeps the timer going.
    button.timerCallback();
    EXPECT_TRUE (button.isTimerRunning());

    // Switched off: the next tick stops it...
    button.setToggleState (false, juce::dontSendNotification);
    button.timerCallback();
    EXPECT_FALSE (button.isTimerRunning());

    // ...or the next paint.
    button.setToggleState (true, juce::dontSendNotification);
    // Painted on, then painted off: the paint in the off state stops the timer that the earlier
    // paint started.
    paint();
    button.setToggleState (false, juce::dontSendNotification);
    paint();
    EXPECT_FALSE (button.isTimerRunning());

    button.setLookAndFeel (nullptr);
}

TEST (NoltButtons, ClickingFlipsTheToggleState)
{
    NoltToggleButton toggle ("SIDE");
    NoltBypassButton bypass;

    // The same click sequence runs on both kinds of button, cast to their common Button base so
    // that one list can hold them.
    for (juce::Button* button : { static_cast<juce::Button*> (&toggle), static_cast<juce::Button*> (&bypass) })
    {
        // Bounds and visibility are set first so that the click point lies over a shown button.
        button->setBounds (0, 0, 22, 22);
        button->setVisible (true);
        click (*button);
        // Each full click flips the state; the name in the failure message tells which button
        // failed.
        EXPECT_TRUE (button->getToggleState()) << button->getName();
        click (*button);
        EXPECT_FALSE (button->getToggleState()) << button->getName();
    }
}

TEST (NoltBypassButton, SizeNameAndAlphaTable)
{
    // The paintable subclass is built like the plain button, so the default name, 22 x 22 size and
    // colour checked here are the plain button's.
    PaintableBypassButton button;
    EXPECT_EQ (button.getName(), "Bypass");
    EXPECT_EQ (button.getWidth(), 22);
    EXPECT_EQ (button.getHeight(), 22);
    EXPECT_EQ (button.colour.getARGB(), 0xff66dfbau);

    // Each row gives a toggle, hover and press state and the body and border alpha for it. In
    // these rows the border alpha follows only the toggle state, and an off button held down has
    // the same body whether hovered or not.
    struct Case
    {
        bool on, highlighted, down;
        int body, border;
    };
    // clang-format off
    const Case cases[] = {
        { false, false, false, 0x2e, 0x66 },
        { false, true, false, 0x3b, 0x66 },
        { false, false, true, 0x47, 0x66 },
        { false, true, true, 0x47, 0x66 },
        { true, false, false, 0x66, 0xff },
        { true, true, false, 0x73, 0xff },
        { true, false, true, 0x80, 0xff },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // alphasFor is static, so the table is checked without painting; the loop then paints the
        // same state to compare.
        const auto alphas = NoltBypassButton::alphasFor (c.on, c.highlighted, c.down);
        EXPECT_EQ ((int) alphas.body, c.body) << c.on << c.highlighted << c.down;
        EXPECT_EQ ((int) alphas.border, c.border) << c.on << c.highlighted << c.down;

        // The painted body away from border and symbol carries exactly that alpha.
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image =
            kitTest::paintImage (22, 22, [&] (juce::Graphics& g) { button.paintButton (g, c.highlighted, c.down); });
        // Pixel (3, 11) sits at mid-height just inside the left edge, clear of the border and the
        // symbol.
        EXPECT_EQ ((int) image.getPixelAt (3, 11).getAlpha(), c.body) << c.on << c.highlighted << c.down;
    }
}

TEST (NoltBypassButton, SymbolIsCentredAndWhiteWhenOn)
{
    PaintableBypassButton button;
    // Paints with neither hover nor press, so only the toggle state differs between the two
    // images.
    auto paint = [&] (bool on)
    {
        button.setToggleState (on, juce::dontSendNotification);
        return kitTest::paintImage (22, 22, [&] (juce::Graphics& g) { button.paintButton (g, false, false); });
    };
    const auto off = paint (false);
    const auto on = paint (true);

    // The arc of radius 5 about (11, 11), open at the top, where the bar stands.
    const struct
    {
        const char* name;
        int x, y;
    } strokes[] = {
        { "bottom of the arc", 11, 16 },
        { "left of the arc", 6, 11 },
        { "right of the arc", 16, 11 },
        { "bar", 11, 8 },
    };

    // Each probe lies on a stroke. When on, the stroke is near white (red above 0xd0); when off,
    // it is still drawn but darker (alpha above 0x60, red below 0x80).
    for (const auto& s : strokes)
    {
        const auto lit = on.getPixelAt (s.x, s.y);
        const auto unlit = off.getPixelAt (s.x, s.y);
        EXPECT_GT (lit.getRed(), 0xd0) << s.name;
        EXPECT_GT (unlit.getAlpha(), 0x60) << s.name;
        EXPECT_LT (unlit.getRed(), 0x80) << s.name;
    }

    // Inside the ring, between arc and bar, only the body shows.
    EXPECT_EQ (on.getPixelAt (8, 13).getAlpha(), 0x66);
}

TEST (NoltBypassButton, TinySizesPaintWithoutFailing)
{
    // Zero and one-pixel sizes on each axis must paint into a 2 x 2 image without failing; the
    // result itself is not checked.
    PaintableBypassButton button;
    for (const auto size :
         { juce::Point<int> (0, 0), juce::Point<int> (1, 0), juce::Point<int> (0, 5), juce::Point<int> (1, 1) })
    {
        button.setSize (size.x, size.y);
        kitTest::paintImage (2, 2, [&] (juce::Graphics& g) { button.paintButton (g, true, true); });
    }
}

TEST (NoltContentWrapper, HooksAreCalledOnlyWhenSet)
{
    // The wrapper starts with no hooks. Each of paint, paintOverChildren, mouseDown, mouseMove and
    // mouseExit must do nothing until its hook is set.
    NoltContentWrapper content;
    content.setSize (30, 20);
    const auto event = mouseTest::mouseEvent (content, 5.0f, 5.0f, {});

    // No hooks: nothing painted, mouse ignored.
    const auto blank = kitTest::paintImage (30, 20,
                                            [&] (juce::Graphics& g)
                                            {
                                                content.paint (g);
                                                content.paintOverChildren (g);
                                            });
    // A max alpha of 0 over the whole image means neither paint call drew anything.
    EXPECT_EQ (kitTest::maxAlpha (blank, blank.getBounds()), 0);
    // These calls pass only if a missing hook is skipped without failing.
    content.mouseDown (event);
    content.mouseMove (event);
    content.mouseExit (event);

    juce::StringArray calls;
    content.onPaint = [&] (juce::Graphics& g)
    {
        calls.add ("paint");
        g.fillAll (juce::Colours::white);
    };

    // Only onPaint: mouse events still do nothing.
    content.mouseDown (event);
    // mouseDown ran before this paint while onMouseDown was unset, so "paint" is the only call
    // recorded.
    const auto painted = kitTest::paintImage (30, 20, [&] (juce::Graphics& g) { content.paint (g); });
    EXPECT_EQ (painted.getPixelAt (5, 5).getARGB(), 0xffffffffu);
    EXPECT_EQ (calls.joinIntoString (","), "paint");

    content.onPaintOverChildren = [&] (juce::Graphics&) { calls.add ("over"); };
    // e.x is the event's integer x, so the hook records "down 5".
    content.onMouseDown = [&] (const juce::MouseEvent& e) { calls.add ("down " + juce::String (e.x)); };
    content.onMouseMove = [&] (const juce::MouseEvent&) { calls.add ("move"); };
    content.onMouseExit = [&] (const juce::MouseEvent&) { calls.add ("exit"); };

    // Cleared so the check below sees only the calls made after every hook is set, in the order
    // they were made.
    calls.clear();
    kitTest::paintImage (30, 20, [&] (juce::Graphics& g) { content.paintOverChildren (g); });
    content.mouseDown (event);
    content.mouseMove (event);
    content.mouseExit (event);
    EXPECT_EQ (calls.joinIntoString (","), "over,down 5,move,exit");
}

} // namespace nolt
