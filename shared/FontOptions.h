#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt
{

#if JUCE_MAJOR_VERSION < 8

/** The font description that newer JUCE versions build fonts from; this version lacks it.

    Only the shape our code uses: a height, a style name or style flags, an optional typeface.
    It converts to a juce::Font wherever one is expected, so call sites read as they will once
    the framework provides the class and the alias below takes its place. */
class FontOptions
{
public:
    /** A plain font of the default height. */
    FontOptions() = default;

    /** A plain font of the given height. */
    explicit FontOptions (float fontHeight) : height (fontHeight) {}

    /** A font of the given height and style flags (juce::Font::bold and so on). */
    FontOptions (float fontHeight, int flags) : height (fontHeight), styleFlags (flags) {}

    /** A font made from a specific typeface. */
    explicit FontOptions (juce::Typeface::Ptr face) : typeface (std::move (face)) {}

    /** A copy with another height. */
    [[nodiscard]] FontOptions withHeight (float newHeight) const
    {
        auto copy = *this;
        copy.height = newHeight;
        return copy;
    }

    /** A copy with a style name such as "Bold". */
    [[nodiscard]] FontOptions withStyle (const juce::String& newStyle) const
    {
        auto copy = *this;
        copy.style = newStyle;
        return copy;
    }

    /** A copy with a specific typeface. */
    [[nodiscard]] FontOptions withTypeface (juce::Typeface::Ptr face) const
    {
        auto copy = *this;
        copy.typeface = std::move (face);
        return copy;
    }

    float getHeight() const noexcept { return height; }
    const juce::String& getStyle() const noexcept { return style; }
    int getStyleFlags() const noexcept { return styleFlags; }
    juce::Typeface::Ptr getTypeface() const noexcept { return typeface; }

    /** The font these options describe. */
    operator juce::Font() const
    {
        if (typeface != nullptr)
        {
            juce::Font font (typeface);
            font.setHeight (height);
            return font;
        }

        juce::Font font (height, styleFlags);
        if (style.isNotEmpty())
            font.setTypefaceStyle (style);
        return font;
    }

private:
    float height = 14.0f;
    int styleFlags = juce::Font::plain;
    juce::String style;
    juce::Typeface::Ptr typeface;
};

#else

/** The framework's own font description, under the name our code uses. */
using FontOptions = juce::FontOptions;

#endif

} // namespace nolt
