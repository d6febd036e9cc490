/*
 * Builds the kit's look-and-feel. The typeface is made from embedded or given font data, but only
 * after the data passes the font check, and is then installed as the default sans-serif. The
 * colour scheme maps the palette and the accent onto JUCE's colour ids. The class also makes
 * fonts, derives a repeatable grain seed from a size and computes the orbiting glow position. It
 * caches the grain texture and rebuilds it only when the drawn area changes size.
 */
#include "shared/NoltLookAndFeel.h"

#include "shared/FontDataCheck.h"
#include "shared/NoltFonts.h"

#include <cmath>

namespace nolt
{

namespace
{
/** Makes a typeface from font data, or null when the data can't be one. The platform's own creation
    is only trusted with data that passed the check: on some platforms it crashes on anything else. */
juce::Typeface::Ptr makeTypeface (const void* data, size_t size)
{
    if (! fontDataCheck::canMakeTypeface (data, size))
        return nullptr;

    auto face = juce::Typeface::createSystemTypefaceFor (data, size);

    // A typeface the platform could not read has no name.
    if (face != nullptr && face->getName().isEmpty())
        return nullptr;

    return face;
}
} // namespace

// Delegates to the data constructor with the font compiled into the program.
NoltLookAndFeel::NoltLookAndFeel()
    : NoltLookAndFeel (NoltFonts::CabinetGroteskData, (size_t) NoltFonts::CabinetGroteskDataSize)
{}

NoltLookAndFeel::NoltLookAndFeel (const void* fontData, size_t fontDataSize)
{
    typeface = makeTypeface (fontData, fontDataSize);

    // Without a typeface, JUCE's default sans-serif stays in place.
    if (typeface != nullptr)
        setDefaultSansSerifTypeface (typeface);

    setColourScheme();
}

// Members go in reverse order (grain texture, then typeface), then the base.
NoltLookAndFeel::~NoltLookAndFeel() = default;

void NoltLookAndFeel::setColourScheme()
{
    using namespace nolt::NoltPalette;
    const juce::Colour clear { 0x00000000 };
    // 0x4c is about 30% opacity and 0x33 about 20%, taken from the accent at construction, so
    // setAccentColour leaves them unchanged.
    const auto accentSoft = accent.withAlpha ((juce::uint8) 0x4c);
    const auto accentFaint = accent.withAlpha ((juce::uint8) 0x33);

    setColour (juce::ResizableWindow::backgroundColourId, kBg);
    setColour (juce::Label::textColourId, kText);
    setColour (juce::Label::backgroundColourId, clear);
    setColour (juce::Label::outlineColourId, clear);
    setColour (juce::Slider::thumbColourId, accent);
    setColour (juce::Slider::rotarySliderFillColourId, accent);
    setColour (juce::Slider::rotarySliderOutlineColourId, kElevated);
    setColour (juce::Slider::textBoxTextColourId, kText);
    setColour (juce::Slider::textBoxBackgroundColourId, clear);
    setColour (juce::Slider::textBoxOutlineColourId, clear);
    setColour (juce::Slider::textBoxHighlightColourId, accentSoft);
    setColour (juce::TextButton::buttonColourId, kElevated);
    setColour (juce::TextButton::buttonOnColourId, accent);
    setColour (juce::TextButton::textColourOffId, kMuted);
    setColour (juce::TextButton::textColourOnId, kBg);
    setColour (juce::ComboBox::backgroundColourId, kSurface);
    setColour (juce::ComboBox::textColourId, kText);
    setColour (juce::ComboBox::outlineColourId, kElevated);
    setColour (juce::ComboBox::arrowColourId, kMuted);
    setColour (juce::PopupMenu::backgroundColourId, kSurface);
    setColour (juce::PopupMenu::textColourId, kText);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, accentFaint);
    setColour (juce::PopupMenu::highlightedTextColourId, kText);
    setColour (juce::TextEditor::backgroundColourId, clear);
    setColour (juce::TextEditor::textColourId, kText);
    setColour (juce::TextEditor::outlineColourId, clear);
    setColour (juce::TextEditor::highlightColourId, accentSoft);
}

void NoltLookAndFeel::setAccentColour (juce::Colour newAccent)
{
    accent = newAccent;
    setColour (juce::Slider::thumbColourId, newAccent);
    setColour (juce::Slider::rotarySliderFillColourId, newAccent);
    setColour (juce::TextButton::buttonOnColourId, newAccent);
}

juce::Font NoltLookAndFeel::makeFont (float height) const
{
    if (typeface != nullptr)
    {
        // Built from the typeface through the FontOptions conversion, then given the requested
        // height.
        juce::Font font = FontOptions (typeface);
        font.setHeight (height);
        return font;
    }

    return FontOptions (height);
}

juce::int64 NoltLookAndFeel::grainSeed (int width, int height) noexcept
{
    // Done in 64 bits so large sizes cannot overflow; 100 x 50 gives 791900 + 5236450 = 6028350.
    return (juce::int64) width * 7919 + (juce::int64) height * 104729;
}

juce::Point<float> NoltLookAndFeel::orbitGlowCentre (double millisecondCounter, int w1, int h1) noexcept
{
    // Half a turn per second: a counter of 500 ms gives 0.25 turns, angle pi/2, which with y
    // pointing down is the bottom, hence clockwise.
    const double turns = millisecondCounter * 0.001 * 0.5;
    const auto angle = (float) (std::fmod (turns, 1.0) * juce::MathConstants<double>::twoPi);
    const auto halfW = (float) w1 / 2.0f;
    const auto halfH = (float) h1 / 2.0f;
    // The centre moves on an ellipse at 90% of the body's half-width and half-height around the
    // body's centre.
    return { 0.5f + halfW + 0.9f * halfW * std::cos (angle), 0.5f + halfH + 0.9f * halfH * std::sin (angle) };
}

void NoltLookAndFeel::drawNoiseBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.fillAll (NoltPalette::kBg);

    // A texture is made only when the size changes, so repaints at the same size reuse the cached
    // image.
    if (area.getWidth() != noiseWidth || area.getHeight() != noiseHeight)
    {
        noiseWidth = area.getWidth();
        noiseHeight = area.getHeight();
        // Cleared first, so a size with nothing to draw leaves no stale texture.
        noiseImage = {};

        // An empty (or negative) size has no texture to draw.
        if (noiseWidth > 0 && noiseHeight > 0)
        {
            // The final true clears the image to transparent, so only grain pixels are visible.
            noiseImage = juce::Image (juce::Image::ARGB, noiseWidth, noiseHeight, true);
            juce::Random random (grainSeed (noiseWidth, noiseHeight));

            for (int y = 0; y < noiseHeight; ++y)
            {
                for (int x = 0; x < noiseWidth; ++x)
                {
                    // About 3% of pixels get a grain; the rest stay transparent.
                    if (random.nextFloat() >= 0.03f)
                        continue;

                    // Grey 0 to 19 at alpha 8 to 19. The same seed and visiting order give the
                    // same pattern for a size.
                    const auto grey = (juce::uint8) random.nextInt (20);
                    const auto alpha = (juce::uint8) (random.nextInt (12) + 8);
                    noiseImage.setPixelAt (x, y, juce::Colour (grey, grey, grey, alpha));
                }
            }
        }
    }

    if (noiseImage.isValid())
        g.drawImageAt (noiseImage, area.getX(), area.getY());
}

} // namespace nolt
