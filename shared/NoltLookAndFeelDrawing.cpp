// NoltLookAndFeel: how JUCE's standard components are drawn.
#include "shared/NoltLookAndFeel.h"

#include "shared/NoltToggleButton.h"

namespace nolt
{

namespace
{
// Opaque ARGB colours used only by the menu border, the menu highlight and the idle resizer.
constexpr juce::uint32 kMenuBorder = 0xff3a3937;
constexpr juce::uint32 kMenuHighlight = 0xff363634;
constexpr juce::uint32 kResizerIdle = 0xff534f4c;

using NoltPalette::withAlphaByte;

/** The body rectangle of a component: half a pixel in, so one-pixel lines land on pixel centres. */
juce::Rectangle<float> bodyOf (int w, int h)
{
    // For 22 x 22 this gives (0.5, 0.5, 21, 21), so a one-pixel stroke covers pixel columns 0 and
    // 21; jmax keeps empty components at zero size.
    return { 0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0) };
}
} // namespace

void NoltLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool on = button.getToggleState();
    auto body = on ? accent : NoltPalette::kElevated;

    // Pressed wins over hovered.
    if (shouldDrawButtonAsDown)
        body = body.brighter (0.1f);
    else if (shouldDrawButtonAsHighlighted)
        body = body.brighter (0.05f);

    // The inner extent, which sizes the glow and the inset body.
    const int w1 = juce::jmax (button.getWidth() - 1, 0);
    const int h1 = juce::jmax (button.getHeight() - 1, 0);
    const auto bounds = bodyOf (button.getWidth(), button.getHeight());

    if (! on)
    {
        g.setColour (body);
        g.fillRoundedRectangle (bounds, 12.0f);
        return;
    }

    // Only NoltToggleButton gets the moving glow. Its position is read from the high-resolution
    // counter at paint time, so it advances with each repaint.
    if (dynamic_cast<NoltToggleButton*> (&button) != nullptr)
    {
        const auto centre = orbitGlowCentre (juce::Time::getMillisecondCounterHiRes(), w1, h1);
        // Radius is 45% of the larger side: a 100 x 30 button has w1 = 99, giving about 44.6.
        const auto radius = 0.45f * (float) juce::jmax (w1, h1);

        g.setColour (withAlphaByte (accent, 0x1a));
        g.fillRoundedRectangle (bounds, 14.0f);

        // A glow of no size has no gradient to draw.
        if (radius > 0.0f)
        {
            // A half-opaque accent fading to transparent at the radius, then a white core fading
            // at 0.4 of it. Both are confined to the rounded body.
            g.setGradientFill (juce::ColourGradient (withAlphaByte (accent, 0x80), centre, juce::Colour (0x00000000),
                                                     centre.translated (radius, 0.0f), true));
            g.fillRoundedRectangle (bounds, 14.0f);

            g.setGradientFill (juce::ColourGradient (juce::Colour (0x4cffffff), centre, juce::Colour (0x00000000),
                                                     centre.translated (0.4f * radius, 0.0f), true));
            g.fillRoundedRectangle (bounds, 14.0f);
        }

        g.setColour (body);
        // The body is inset 3 px on each side; with w1 = 99 it spans 3.5 to 96.5, so the glow
        // shows as a 3 px rim.
        g.fillRoundedRectangle ({ 3.5f, 3.5f, (float) juce::jmax (w1 - 6, 0), (float) juce::jmax (h1 - 6, 0) }, 11.0f);
        return;
    }

    g.setColour (withAlphaByte (accent, 0x1f));
    // A halo reaching 2 px beyond the body on each side: from -1.5 to w1 + 2.5 against the body's
    // 0.5 to w1 + 0.5.
    g.fillRoundedRectangle ({ -1.5f, -1.5f, (float) (w1 + 4), (float) (h1 + 4) }, 14.0f);
    g.setColour (body);
    g.fillRoundedRectangle (bounds, 12.0f);
}

void NoltLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Dark text on the accent body when on, muted text on the elevated body when off.
    g.setColour (button.getToggleState() ? NoltPalette::kBg : NoltPalette::kMuted);
    g.setFont (FontOptions (12.0f));
    g.drawText (button.getButtonText(),
                juce::Rectangle<float> (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight()),
                juce::Justification::centred, false);
}

void NoltLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (NoltPalette::kSurface);
    g.setColour (juce::Colour (kMenuBorder));
    // A one-pixel outline along the component's edges.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

void NoltLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                         bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                         const juce::String& text, const juce::String&, const juce::Drawable*,
                                         const juce::Colour* textColour)
{
    const int x = area.getX();
    const int y = area.getY();
    const int w = area.getWidth();
    const int h = area.getHeight();

    if (isSeparator)
    {
        g.setColour (NoltPalette::kElevated);
        // A one-pixel line across the middle, inset 8 px from each side.
        g.fillRect (juce::Rectangle<int> (x + 8, y + h / 2, juce::jmax (w - 16, 0), 1));
        return;
    }

    // The item's drawing area, inset 3 px horizontally and 1 px vertically.
    const juce::Rectangle<int> r (x + 3, y + 1, juce::jmax (w - 6, 0), juce::jmax (h - 2, 0));

    // Inactive items never show the hover highlight.
    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colour (kMenuHighlight));
        g.fillRoundedRectangle (r.toFloat(), 4.0f);
    }

    // Every item shows a dot in its tick column: filled when ticked, hollow otherwise.
    const int tickWidth = juce::jmin (22, r.getWidth());
    // Centres the 6 px dot in the tick column: with x = 0 and a 22 px column the dot starts at 3 +
    // 8 = 11; integer division rounds down.
    const juce::Rectangle<float> dot ((float) (x + 3 + (tickWidth - 6) / 2), (float) (y + 1 + (r.getHeight() - 6) / 2),
                                      6.0f, 6.0f);
    // A text colour given by the menu overrides the accent for the dot.
    const auto dotColour = textColour != nullptr ? *textColour : accent;

    if (isTicked)
    {
        g.setColour (dotColour);
        g.fillEllipse (dot);
    }
    else
    {
        g.setColour (withAlphaByte (dotColour, 0x4c));
        g.drawEllipse (dot, 1.0f);
    }

    // Inactive items are dimmed.
    g.setColour (isActive ? NoltPalette::kText : NoltPalette::kDim);
    g.setFont (FontOptions (12.0f));
    // Text starts 2 px right of the tick column and is fitted on one line.
    g.drawFittedText (text,
                      juce::Rectangle<int> (x + 3 + tickWidth + 2, y + 1, juce::jmax (r.getWidth() - tickWidth - 4, 0),
                                            r.getHeight()),
                      juce::Justification::centredLeft, 1);

    if (hasSubMenu)
    {
        // The arrow column is at most 12 px wide and never wider than what the tick column leaves.
        const int arrowWidth = juce::jmin (12, r.getWidth() - tickWidth);
        // With r's right edge at 197 and a 12 px column, ax = 185 + 6 = 191; the triangle points
        // right, 5 px wide and 6 px tall.
        const auto ax = (float) ((r.getRight() - arrowWidth) + arrowWidth / 2);
        const auto ay = (float) (y + 1 + r.getHeight() / 2);
        juce::Path arrow;
        arrow.addTriangle (ax - 2.0f, ay - 3.0f, ax - 2.0f, ay + 3.0f, ax + 3.0f, ay);
        g.setColour (NoltPalette::kMuted);
        g.fillPath (arrow);
    }
}

void NoltLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                             const juce::String& sectionName,
                                                             const juce::PopupMenu::Options&)
{
    const int x = area.getX();
    const int y = area.getY();
    const int w = area.getWidth();
    const int h = area.getHeight();

    g.setColour (NoltPalette::kMuted);
    g.setFont (FontOptions (10.0f).withStyle ("Bold"));
    // Bottom-left within the area minus 4 px, so the caption sits above the accent line.
    g.drawText (sectionName,
                juce::Rectangle<float> ((float) (x + 8), (float) y, (float) juce::jmax (w - 16, 0),
                                        (float) juce::jmax (h - 4, 0)),
                juce::Justification::bottomLeft, false);

    g.setColour (withAlphaByte (accent, 0x40));
    // The line lies on the area's last pixel row, inset 8 px at each end.
    g.fillRect (juce::Rectangle<int> (x + 8, y + juce::jmax (h, 0) - 1, juce::jmax (w - 16, 0), 1));
}

int NoltLookAndFeel::getPopupMenuBorderSize()
{
    return 3;
}

void NoltLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId, false));

    g.setColour (label.findColour (juce::Label::textColourId, false));
    const auto font = label.getFont();
    g.setFont (font);

    const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    // The number of whole lines that fit: a 40 px area with a 12 px font allows 3. A zero-height
    // font falls back to one line.
    const int maxLines =
        font.getHeight() > 0.0f ? juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())) : 1;

    g.drawFittedText (label.getText(), textArea, label.getJustificationType(), maxLines,
                      label.getMinimumHorizontalScale());
}

void NoltLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // Half the smaller side less 2 px, which leaves room for the glow disc 2 px past the ring. A
    // 60 x 80 area gives 28.
    const auto r = (float) juce::jmin (width, height) * 0.5f - 2.0f;

    // Too small for a ring: nothing to draw.
    if (r <= 0.0f)
        return;

    const auto cx = (float) x + (float) width * 0.5f;
    const auto cy = (float) y + (float) height * 0.5f;
    const bool hovered = slider.isMouseOverOrDragging();
    const bool pressed = slider.isMouseButtonDown();

    g.setColour (withAlphaByte (accent, hovered ? 0x2e : 0x1f));
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.5f);

    if (hovered)
    {
        // A radial gradient from the centre out to r + 2, filling the disc of that radius.
        g.setGradientFill (juce::ColourGradient (withAlphaByte (accent, pressed ? 0x1a : 0x0f), cx, cy,
                                                 withAlphaByte (accent, 0x00), cx, cy - r - 2.0f, true));
        g.fillEllipse (cx - r - 2.0f, cy - r - 2.0f, 2.0f * r + 4.0f, 2.0f * r + 4.0f);
    }

    // A near-zero value draws no band, which avoids a degenerate path.
    if (sliderPos > 0.001f)
    {
        const auto valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
        juce::Path sector;
        // The outer arc runs from start to value and the inner arc returns at 85% radius. Closing
        // them gives a band 0.15 r thick, 4.2 px when r = 28.
        sector.addCentredArc (cx, cy, r, r, 0.0f, rotaryStartAngle, valueAngle, true);
        sector.addCentredArc (cx, cy, 0.85f * r, 0.85f * r, 0.0f, valueAngle, rotaryStartAngle, false);
        sector.closeSubPath();
        // More opaque while pressed.
        g.setColour (withAlphaByte (accent, pressed ? 0xd9 : 0xba));
        g.fillPath (sector);
    }
}

void NoltLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool)
{
    g.setColour (isMouseOver ? NoltPalette::kMuted : juce::Colour (kResizerIdle));

    for (const int k : { 4, 8, 12 })
        g.drawLine ((float) (w - k), (float) h - 1.5f, (float) w - 1.5f, (float) (h - k), 1.5f);
}

} // namespace nolt
