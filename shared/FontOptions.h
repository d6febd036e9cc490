#pragma once

#include <juce_graphics/juce_graphics.h>

#if JUCE_MAJOR_VERSION < 8

namespace juce
{

/** The font description that newer JUCE versions build fonts from; this version lacks it.

    Only the shape our code uses: a height, a style name or style flags, an optional typeface.
    It converts to a juce::Font wherever one is expected, so call sites read as they will once
    the framework provides the class and this header is deleted. */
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
    explicit FontOptions (Typeface::Ptr face) : typeface (std::move (face)) {}

    /** A copy with another height. */
    [[nodiscard]] FontOptions withHeight (float newHeight) const
    {
        auto copy = *this;
        copy.height = newHeight;
        return copy;
    }

    /** A copy with a style name such as "Bold". */
    [[nodiscard]] FontOptions withStyle (const String& newStyle) const
    {
        auto copy = *this;
        copy.style = newStyle;
        return copy;
    }

    /** A copy with a specific typeface. */
    [[nodiscard]] FontOptions withTypeface (Typeface::Ptr face) const
    {
        auto copy = *this;
        copy.typeface = std::move (face);
        return copy;
    }

    float getHeight() const noexcept { return height; }
    const String& getStyle() const noexcept { return style; }
    int getStyleFlags() const noexcept { return styleFlags; }
    Typeface::Ptr getTypeface() const noexcept { return typeface; }

    /** The font these options describe. */
    operator Font() const
    {
        if (typeface != nullptr)
        {
            Font font (typeface);
            font.setHeight (height);
            return font;
        }

        Font font (height, styleFlags);
        if (style.isNotEmpty())
            font.setTypefaceStyle (style);
        return font;
    }

private:
    float height = 14.0f;
    int styleFlags = Font::plain;
    String style;
    Typeface::Ptr typeface;
};

} // namespace juce

#endif
