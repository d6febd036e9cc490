/*
 * Checks the shared look and feel's drawing by painting single calls into images and testing
 * chosen pixels. It covers button bodies, halos and text, the orbiting glow centre, popup menu
 * items, the menu frame and header, the rotary slider, labels and the corner resizer. Each test
 * builds its own NoltLookAndFeel and plain JUCE components to draw for, so no state passes between
 * tests. Probes sit at worked positions, such as the middle of an edge or a point at a known
 * radius. At those points coverage is clearly full, partial or none, so antialiasing does not blur
 * the expected results.
 */
#include "shared/NoltLookAndFeel.h"
#include "shared/NoltToggleButton.h"

#include "KitTestSupport.h"

#include <gtest/gtest.h>

namespace nolt
{

namespace
{
// 1.25 pi and 2.75 pi, the knob's rotary span, are passed to drawRotarySlider as its start and end
// angles.
constexpr float kStart = juce::MathConstants<float>::pi * 1.25f;
constexpr float kEnd = juce::MathConstants<float>::pi * 2.75f;

// Paints only the button background, at the button's own size, with red passed as the colour
// argument.
juce::Image paintButtonBackground (NoltLookAndFeel& lf, juce::Button& button, bool highlighted, bool down)
{
    return kitTest::paintImage (button.getWidth(), button.getHeight(),
                                [&] (juce::Graphics& g)
                                { lf.drawButtonBackground (g, button, juce::Colours::red, highlighted, down); });
}
/** Red, green and blue within rounding of the expected colour (pixels are stored premultiplied). */
void expectNearRgb (juce::Colour actual, juce::Colour expected)
{
    // A tolerance of 3 per channel covers rounding from the premultiplied storage.
    EXPECT_NEAR (actual.getRed(), expected.getRed(), 3) << actual.toDisplayString (true);
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 3) << actual.toDisplayString (true);
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 3) << actual.toDisplayString (true);
}

/** The most opaque pixel of the area, which must be text, has the expected colour. */
void expectInkColour (const juce::Image& image, juce::Rectangle<int> area, juce::Colour expected)
{
    // Starts fully transparent, so any pixel with some alpha replaces it.
    juce::Colour best (0x00000000);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    // ASSERT returns from this helper on failure, so the colour check never runs on a faint edge
    // pixel.
    ASSERT_GT (best.getAlpha(), 0xc0);
    expectNearRgb (best, expected);
}
} // namespace

TEST (NoltLookAndFeelDrawing, ButtonBodyColours)
{
    NoltLookAndFeel lf;
    // The accent is set explicitly; per the table, the resting body of the toggle that is on is
    // this same accent.
    lf.setAccentColour (juce::Colour (0xff66dfba));

    juce::TextButton plain ("plain");
    plain.setSize (64, 28);
    NoltToggleButton toggle ("MONO");
    toggle.setSize (64, 28);
    toggle.setToggleState (true, juce::dontSendNotification);

    struct Case
    {
        juce::Button* button;
        bool highlighted, down;
        juce::uint32 centre;
    };
    // clang-format off
    const Case cases[] = {
        { &plain, false, false, 0xff2b2a28 },
        { &plain, true, false, 0xff353432 },
        { &plain, false, true, 0xff3e3d3b },
        { &plain, true, true, 0xff3e3d3b },
        { &toggle, false, false, 0xff66dfba },
        { &toggle, true, false, 0xff6de0bd },
        { &toggle, false, true, 0xff73e1c0 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Pixel (32, 14) is the middle of the 64 x 28 button, well inside any rounding or glow.
        const auto image = paintButtonBackground (lf, *c.button, c.highlighted, c.down);
        EXPECT_EQ (image.getPixelAt (32, 14).getARGB(), c.centre)
            << c.button->getName() << " highlighted " << c.highlighted << " down " << c.down;
    }

    // A button that is off draws only its body: its rounded corner stays clear.
    const auto off = paintButtonBackground (lf, plain, false, false);
    // (1, 1) lies in the cut of the rounded corner, while (2, 14), on the left edge at mid-height,
    // is already body.
    EXPECT_EQ (off.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (off.getPixelAt (2, 14).getARGB(), 0xff2b2a28u);

    // The toggle that is on has the glow around its inset body, not the body colour, at its edge.
    const auto on = paintButtonBackground (lf, toggle, false, false);
    const auto edge = on.getPixelAt (2, 14);
    // An alpha above 0x18 and below full marks a partly clear glow, where the off button has its
    // opaque body.
    EXPECT_GT (edge.getAlpha(), 0x1a - 2);
    EXPECT_LT (edge.getAlpha(), 0xff);
}

TEST (NoltLookAndFeelDrawing, OrbitGlowCentreTurnsOnceEveryTwoSeconds)
{
    // w1 and h1 are one less than a 64 x 28 button. The centre is (0.5 + 31.5, 0.5 + 13.5) = (32,
    // 14), and the orbit radii are 0.9 of the half sizes: 28.35 across and 12.15 down.
    const int w1 = 63, h1 = 27;
    const float cx = 0.5f + 31.5f, cy = 0.5f + 13.5f;
    const float dx = 0.9f * 31.5f, dy = 0.9f * 13.5f;

    struct Case
    {
        double millis;
        float x, y;
    };
    // clang-format off
    const Case cases[] = {
        { 0.0, cx + dx, cy }, // middle of the right edge
        { 500.0, cx, cy + dy }, // clockwise: a quarter turn later it is below the centre
        { 1000.0, cx - dx, cy }, // half a turn per second
        { 1500.0, cx, cy - dy },
        { 2000.0, cx + dx, cy }, // a full turn
        { 123456000.0, cx + dx, cy },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // The orbit runs clockwise on screen, where y grows downward, at one turn per 2000 ms.
        // 123456000 ms is 61728 whole turns, so that large time must land back at the start within
        // 1e-3.
        const auto p = NoltLookAndFeel::orbitGlowCentre (c.millis, w1, h1);
        EXPECT_NEAR (p.x, c.x, 1.0e-3f) << c.millis;
        EXPECT_NEAR (p.y, c.y, 1.0e-3f) << c.millis;
    }
}

TEST (NoltLookAndFeelDrawing, PlainButtonThatIsOnHasAHaloOnePointFivePixelsWide)
{
    NoltLookAndFeel lf;
    juce::TextButton button ("plain");
    button.setSize (40, 20);
    button.setToggleState (true, juce::dontSendNotification);

    // A 10-pixel margin on every side leaves room for the halo outside the button bounds; shifting
    // the origin keeps the button at (0, 0) in its own coordinates.
    const int margin = 10;
    const auto image = kitTest::paintImage (40 + 2 * margin, 20 + 2 * margin,
                                            [&] (juce::Graphics& g)
                                            {
                                                g.setOrigin (margin, margin);
                                                lf.drawButtonBackground (g, button, {}, false, false);
                                            });
    // alphaAt takes coordinates relative to the button, so -1 is the column just left of it.
    auto alphaAt = [&] (int x, int y) { return (int) image.getPixelAt (x + margin, y + margin).getAlpha(); };

    // Left and right at mid-height, top and bottom at mid-width: the pixel next to the bounds is
    // fully covered, the next one half, the one after that not at all.
    struct Probe
    {
        const char* side;
        int fullX, fullY, halfX, halfY, clearX, clearY;
    };
    // For a halo 1.5 pixels wide, the first pixel outside is fully covered (alpha 0x1f), the
    // second is half covered and the third is clear; each row gives these three pixels for one
    // side.
    const Probe probes[] = {
        { "left", -1, 10, -2, 10, -3, 10 },
        { "right", 40, 10, 41, 10, 42, 10 },
        { "top", 20, -1, 20, -2, 20, -3 },
        { "bottom", 20, 20, 20, 21, 20, 22 },
    };

    for (const auto& p : probes)
    {
        EXPECT_EQ (alphaAt (p.fullX, p.fullY), 0x1f) << p.side;
        EXPECT_GT (alphaAt (p.halfX, p.halfY), 0) << p.side;
        EXPECT_LT (alphaAt (p.halfX, p.halfY), 0x1f) << p.side;
        EXPECT_EQ (alphaAt (p.clearX, p.clearY), 0) << p.side;
    }

    // The button's middle holds the opaque body colour, not the halo.
    EXPECT_EQ (image.getPixelAt (margin + 20, margin + 10).getARGB(), 0xff00d4ffu);
}

TEST (NoltLookAndFeelDrawing, ButtonTextColourFollowsTheToggleState)
{
    NoltLookAndFeel lf;
    juce::TextButton button ("MONO");
    button.setSize (64, 28);

    for (const bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto image =
            kitTest::paintImage (64, 28, [&] (juce::Graphics& g) { lf.drawButtonText (g, button, false, false); });

        // Only fully opaque pixels are checked, since antialiased edges blend with the clear
        // background; when on they must be kBg, when off kMuted.
        const auto expected = on ? NoltPalette::kBg : NoltPalette::kMuted;
        int inked = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 64; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (c.getAlpha() == 0xff)
                {
                    ++inked;
                    EXPECT_EQ (c.getARGB(), expected.getARGB());
                }
            }
        // At least one opaque pixel must exist, or the colour check above would pass on a blank
        // image.
        EXPECT_GT (inked, 0) << on;
    }
}

TEST (NoltLookAndFeelDrawing, PopupMenuItemLayout)
{
    NoltLookAndFeel lf;
    // The tick dot is compared against whatever accent the look and feel starts with.
    const auto accent = lf.getAccentColour().getARGB();

    // Draws one 200 x 20 item labelled Mono with no shortcut or icon; a null textColour leaves the
    // colour to the look and feel.
    auto paintItem = [&] (bool active, bool highlighted, bool ticked, bool subMenu, const juce::Colour* textColour)
    {
        return kitTest::paintImage (200, 20,
                                    [&] (juce::Graphics& g)
                                    {
                                        lf.drawPopupMenuItem (g, { 0, 0, 200, 20 }, false, active, highlighted, ticked,
                                                              subMenu, "Mono", {}, nullptr, textColour);
                                    });
    };

    // Ticked: a filled 6 x 6 dot at (11, 7).
    const auto ticked = paintItem (true, false, true, false, nullptr);
    // A 6 x 6 dot at (11, 7) covers x 11 to 16 and y 7 to 12. The four regions checked below lie
    // left of, right of, above and below it, and must be empty.
    EXPECT_EQ (ticked.getPixelAt (13, 9).getARGB(), accent);
    EXPECT_EQ (ticked.getPixelAt (14, 10).getARGB(), accent);
    EXPECT_EQ (kitTest::maxAlpha (ticked, { 0, 0, 10, 20 }), 0);
    EXPECT_EQ (kitTest::maxAlpha (ticked, { 18, 0, 9, 20 }), 0);
    EXPECT_EQ (kitTest::maxAlpha (ticked, { 0, 0, 27, 7 }), 0);
    EXPECT_EQ (kitTest::maxAlpha (ticked, { 0, 13, 27, 7 }), 0);

    // The text starts at x 27.
    int firstInk = -1;
    // Scans columns from 18, past the dot, for the first column with any ink.
    for (int x = 18; x < 200 && firstInk < 0; ++x)
        if (kitTest::maxAlpha (ticked, { x, 0, 1, 20 }) > 0)
            firstInk = x;
    EXPECT_GE (firstInk, 27);
    // The range 27 to 29 allows up to two columns between where the text starts and its first
    // inked pixel.
    EXPECT_LE (firstInk, 29);

    // Not ticked: a hollow dot with its centre clear, in the given text colour.
    const juce::Colour given (0xffff0000);
    const auto hollow = paintItem (true, false, false, false, &given);
    // (13, 9) is inside the dot and is clear when not ticked; (11, 9) is on the dot's left edge,
    // where the ring is drawn in the given red at partial alpha.
    EXPECT_EQ (hollow.getPixelAt (13, 9).getAlpha(), 0);
    const auto ring = hollow.getPixelAt (11, 9);
    EXPECT_GT (ring.getAlpha(), 0);
    EXPECT_LE (ring.getAlpha(), 0x4c);
    EXPECT_EQ (ring.getRed(), 0xff);
    EXPECT_EQ (ring.getGreen(), 0);

    // Highlighted and active: the row is filled; inactive: no highlight, dim text.
    const auto highlighted = paintItem (true, true, false, false, nullptr);
    // Mid-row, the highlight is an opaque fill, but row 0 stays clear, so the fill is inset from
    // the item's top.
    EXPECT_EQ (highlighted.getPixelAt (150, 10).getARGB(), 0xff363634u);
    EXPECT_EQ (highlighted.getPixelAt (150, 0).getAlpha(), 0);

    const auto inactive = paintItem (false, true, false, false, nullptr);
    // An inactive item ignores highlighting: mid-row stays clear and its text is kDim.
    EXPECT_EQ (inactive.getPixelAt (150, 10).getAlpha(), 0);
    expectInkColour (inactive, { 27, 0, 100, 20 }, NoltPalette::kDim);

    // A sub-menu arrow sits in the last 12 pixels of the row.
    const auto withArrow = paintItem (true, false, false, true, nullptr);
    // x 190 lies in the last 12 pixels (188 to 199), where the arrow is; the 35 columns checked
    // before it are clear.
    EXPECT_EQ (withArrow.getPixelAt (190, 10).getARGB(), NoltPalette::kMuted.getARGB());
    EXPECT_EQ (kitTest::maxAlpha (withArrow, { 150, 0, 35, 20 }), 0);

    // A separator is a one-pixel line inset by 8.
    const auto separator = kitTest::paintImage (
        200, 20,
        [&] (juce::Graphics& g) {
            // The separator call passes no text, so only the line can show.
            lf.drawPopupMenuItem (g, { 0, 0, 200, 20 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        });
    // The line covers x 8 to 191 on row 10, the middle of the 20-pixel row, with rows 9 and 11
    // clear.
    EXPECT_EQ (separator.getPixelAt (8, 10).getARGB(), NoltPalette::kElevated.getARGB());
    EXPECT_EQ (separator.getPixelAt (191, 10).getARGB(), NoltPalette::kElevated.getARGB());
    EXPECT_EQ (separator.getPixelAt (7, 10).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (192, 10).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 9).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 11).getAlpha(), 0);
}

TEST (NoltLookAndFeelDrawing, PopupMenuFrameAndHeader)
{
    NoltLookAndFeel lf;
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 3);

    const auto background =
        kitTest::paintImage (100, 50, [&] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 100, 50); });
    // Two opposite corners show the frame colour, and the middle shows kSurface.
    EXPECT_EQ (background.getPixelAt (0, 0).getARGB(), 0xff3a3937u);
    EXPECT_EQ (background.getPixelAt (99, 49).getARGB(), 0xff3a3937u);
    EXPECT_EQ (background.getPixelAt (50, 25).getARGB(), NoltPalette::kSurface.getARGB());

    const auto header = kitTest::paintImage (
        200, 24,
        [&] (juce::Graphics& g) {
            lf.drawPopupMenuSectionHeaderWithOptions (g, { 0, 0, 200, 24 }, "VIEW", juce::PopupMenu::Options());
        });
    // Row 23, the last of the 24-pixel header, holds an accent underline at alpha 0x40, inset 8 on
    // each side.
    const auto line = header.getPixelAt (100, 23);
    EXPECT_EQ (line.getAlpha(), 0x40);
    expectNearRgb (line, lf.getAccentColour());
    EXPECT_EQ (header.getPixelAt (7, 23).getAlpha(), 0);
    EXPECT_EQ (header.getPixelAt (192, 23).getAlpha(), 0);
    // Ink in x 8 to 47 above the line is the VIEW text; nothing is drawn left of x 8.
    EXPECT_GT (kitTest::maxAlpha (header, { 8, 0, 40, 20 }), 0);
    EXPECT_EQ (kitTest::maxAlpha (header, { 0, 0, 8, 23 }), 0);
}

TEST (NoltLookAndFeelDrawing, RotarySliderRingAndValueSector)
{
    NoltLookAndFeel lf;
    juce::Slider slider;
    slider.setSize (60, 60);

    auto paintAt = [&] (float position)
    {
        return kitTest::paintImage (
            60, 60, [&] (juce::Graphics& g) { lf.drawRotarySlider (g, 0, 0, 60, 60, position, kStart, kEnd, slider); });
    };
    // r = 28 about (30, 30); the sector spans radii 23.8 to 28.
    struct Probe
    {
        const char* name;
        float position;
        int x, y;
        int minAlpha, maxAlpha;
    };
    // Angles run clockwise from 12 o'clock: 1.25 pi is lower left and 2.75 pi lower right, so 6
    // o'clock is never swept, and position 0.5 lands at 12 o'clock, lighting 9 o'clock but not 3.
    // Pixel (54, 30) centres at radius 24.5, inside the sector; (53, 30) at 23.5 straddles the
    // 23.8 edge; (52, 30) at 22.5 is clear.
    const Probe probes[] = {
        { "3 o'clock inside the sector", 1.0f, 54, 30, 0xba, 0xba },
        { "12 o'clock inside the sector", 1.0f, 30, 5, 0xba, 0xba },
        { "9 o'clock inside the sector", 1.0f, 5, 30, 0xba, 0xba },
        { "inner edge at 23.8", 1.0f, 53, 30, 1, 0x50 },
        { "inside the inner radius", 1.0f, 52, 30, 0, 0 },
        { "6 o'clock is outside the travel", 1.0f, 30, 55, 0, 0 },
        { "ring at radius 28", 0.0f, 58, 30, 0x08, 0x1f },
        { "ring at the top", 0.0f, 30, 2, 0x08, 0x1f },
        { "no sector at position 0", 0.0f, 54, 30, 0, 0 },
        { "outside the ring", 1.0f, 59, 30, 0, 0 },
        { "half way: 9 o'clock lit", 0.5f, 5, 30, 0xba, 0xba },
        { "half way: 3 o'clock dark", 0.5f, 54, 30, 0, 0 },
        { "at 0.001 nothing but the ring", 0.001f, 10, 45, 0, 0 },
    };

    for (const auto& p : probes)
    {
        // Each probe paints afresh, so one position never shows through another.
        const auto alpha = (int) paintAt (p.position).getPixelAt (p.x, p.y).getAlpha();
        EXPECT_GE (alpha, p.minAlpha) << p.name;
        EXPECT_LE (alpha, p.maxAlpha) << p.name;
    }

    // Too small for a ring: nothing, and no failure.
    const auto tiny = kitTest::paintImage (
        4, 4, [&] (juce::Graphics& g) { lf.drawRotarySlider (g, 0, 0, 4, 4, 0.5f, kStart, kEnd, slider); });
    // A 4 x 4 area is too small for a ring, and a max alpha of 0 confirms nothing is drawn.
    EXPECT_EQ (kitTest::maxAlpha (tiny, tiny.getBounds()), 0);
}

TEST (NoltLookAndFeelDrawing, LabelDrawsAtLeastOneLineWithItsOwnColours)
{
    NoltLookAndFeel lf;
    juce::Label label ({}, "CPU 12%");
    // A 20-pixel font in a 10-pixel label with one-pixel borders leaves 8 pixels, less than one
    // line of text, yet text must still show.
    label.setFont (FontOptions (20.0f));
    label.setBorderSize ({ 1, 1, 1, 1 });
    label.setSize (100, 10);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    // The label is disabled, yet its own white text colour must still give ink above alpha 0x80.
    label.setEnabled (false);

    const auto image = kitTest::paintImage (100, 10, [&] (juce::Graphics& g) { lf.drawLabel (g, label); });
    EXPECT_GT (kitTest::maxAlpha (image, image.getBounds()), 0x80);

    // Its own background colour fills it; the scheme's transparent one leaves it clear.
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff102030));
    const auto filled = kitTest::paintImage (100, 10, [&] (juce::Graphics& g) { lf.drawLabel (g, label); });
    // The far corner (99, 9) is clear of the text, so it shows the label's background.
    EXPECT_EQ (filled.getPixelAt (99, 9).getARGB(), 0xff102030u);
}

TEST (NoltLookAndFeelDrawing, CornerResizerLines)
{
    NoltLookAndFeel lf;
    for (const bool over : { false, true })
    {
        const auto image =
            kitTest::paintImage (16, 16, [&] (juce::Graphics& g) { lf.drawCornerResizer (g, 16, 16, over, false); });
        // The longest line runs from (4, 14.5) to (14.5, 4); its middle pixel is fully covered.
        const auto middle = image.getPixelAt (9, 9);
        // (9, 9) holds the midpoint (9.25, 9.25) of the longest line; its colour is kMuted when
        // hovered and a fixed other colour otherwise.
        EXPECT_GT (middle.getAlpha(), 0xc0) << over;
        expectNearRgb (middle, over ? NoltPalette::kMuted : juce::Colour (0xff534f4c));
        // (2, 2) is above and left of every line, so it stays clear.
        EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    }
}

} // namespace nolt
