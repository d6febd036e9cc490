#pragma once

#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

namespace nolt
{

/** The kit's look-and-feel: accent colour, colour scheme of JUCE's standard components, the embedded
    typeface, the grain background and the drawing of buttons, menus, labels, knobs and resizer. */
class NoltLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Builds the look-and-feel with the default accent and the typeface compiled into the program. */
    NoltLookAndFeel();

    /** Builds the look-and-feel with a typeface made from the given font data instead; data that can't
        be made into a typeface leaves `typeface` null and everything else as usual. */
    NoltLookAndFeel (const void* fontData, size_t fontDataSize);

    /** Releases the grain texture, then the typeface, then the base. */
    ~NoltLookAndFeel() override;

    /** Sets the accent and the three solid accent colour ids; the translucent variants stay. */
    void setAccentColour (juce::Colour newAccent);

    /** A font of the given height in the embedded typeface, or the plain default font without one. */
    juce::Font makeFont (float height) const;

    /** Fills the whole context with kBg and draws the grain texture for the area's size over the area. */
    void drawNoiseBackground (juce::Graphics& g, juce::Rectangle<int> area);

    // Drawing of JUCE's standard components (NoltLookAndFeelDrawing.cpp).

    /** Button body by toggle state: a plain body when off; when on, the orbiting glow of a
        NoltToggleButton or a halo under the body of any other button. The suggested colour is unused. */
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The button's text, centred, 12 px, dark when on and muted when off. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Surface fill with a one-pixel border. */
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    /** A separator line, or an item: highlight, tick dot (filled when ticked), text and sub-menu arrow. */
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** A small bold caption over an accent line. */
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName,
                                                const juce::PopupMenu::Options&) override;

    /** Three pixels around the menu's items. */
    int getPopupMenuBorderSize() override;

    /** The label's own background and text colours and font; at least one line; never dimmed. */
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** A thin ring, a glow while hovered, and the value as a filled sector; no thumb. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** Three diagonal strokes, lighter while the mouse is over them. */
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    /** Seed of the grain texture for an area size: the same size always gives the same pattern. */
    static juce::int64 grainSeed (int width, int height) noexcept;

    /** Centre of the orbiting glow of a toggle that is on, for a body of w1 x h1 starting at (0.5, 0.5)
        and the millisecond counter's reading: one turn every two seconds, clockwise from the right. */
    static juce::Point<float> orbitGlowCentre (double millisecondCounter, int w1, int h1) noexcept;

    /** The accent colour the drawing uses. */
    juce::Colour getAccentColour() const noexcept { return accent; }

    /** The typeface made from the embedded font data; null if it couldn't be made. */
    juce::Typeface::Ptr getEmbeddedTypeface() const noexcept { return typeface; }

private:
    friend struct NoltLookAndFeelTestAccess;

    juce::Colour accent { 0xff00d4ff }; ///< read by the drawing; changed only by setAccentColour
    juce::Typeface::Ptr typeface;       ///< made from the embedded font data; null if it can't be
    juce::Image noiseImage;             ///< the cached grain texture
    int noiseWidth = 0;                 ///< width the grain texture was made for
    int noiseHeight = 0;                ///< height the grain texture was made for

    void setColourScheme();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoltLookAndFeel)
};

} // namespace nolt
