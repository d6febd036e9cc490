#include "shared/SpectralBackdrop.h"

#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"
#include "shared/SpectralAxis.h"

#include <algorithm>

namespace
{
const juce::Colour kBackgroundTop { 0xff1d1c1b };
const juce::Colour kBackgroundBottom { 0xff191817 };
const juce::Colour kGridColour { 0xff272524 };
constexpr float kCornerSize = 6.0f;
constexpr float kLabelWidth = 28.0f;
// Rows at the top and bottom that the rounded corners may leave partly transparent, with margin.
constexpr int kCornerRows = 8;

struct FrequencyLabel
{
    float hz;
    const char* text;
};

constexpr FrequencyLabel kFrequencyLabels[] = { { 20.0f, "20" },   { 50.0f, "50" },   { 100.0f, "100" },
                                                { 200.0f, "200" }, { 500.0f, "500" }, { 1000.0f, "1k" },
                                                { 2000.0f, "2k" }, { 5000.0f, "5k" }, { 10000.0f, "10k" },
                                                { 20000.0f, "20k" } };

struct LevelLabel
{
    float levelDb;
    const char* text;
    float fraction;
};

constexpr LevelLabel kLevelLabels[] = { { 12.0f, "+12", 0.0f },
                                        { 0.0f, "0 dB", 1.0f / 6.0f },
                                        { -20.0f, "-20", 4.0f / 9.0f },
                                        { -40.0f, "-40", 13.0f / 18.0f } };

/** x of f when f lies in the view and x in 0..w. */
std::optional<float> visibleX (float f, float minFreq, float maxFreq, float w) noexcept
{
    if (f < minFreq || f > maxFreq)
        return std::nullopt;

    const auto x = SpectralAxis::xForFrequency (f, minFreq, maxFreq, w);
    if (! (x >= 0.0f && x <= w))
        return std::nullopt;

    return x;
}
} // namespace

bool SpectralBackdrop::Style::operator== (const Style& other) const noexcept
{
    return width == other.width && height == other.height && minFreq == other.minFreq && maxFreq == other.maxFreq
        && labelColour == other.labelColour && showDbGrid == other.showDbGrid;
}

std::optional<float> SpectralBackdrop::frequencyLabelX (float f, float minFreq, float maxFreq, float width) noexcept
{
    if (auto x = visibleX (f, minFreq, maxFreq, width))
        return std::clamp (*x - kLabelWidth * 0.5f, 0.0f, std::max (width - kLabelWidth, 0.0f));

    return std::nullopt;
}

float SpectralBackdrop::levelLabelTop (float levelDb, float height) noexcept
{
    return std::clamp (SpectralAxis::yForLevel (levelDb, height) - 6.0f, 0.0f, std::max (height - 12.0f, 0.0f));
}

void SpectralBackdrop::paint (juce::Graphics& g, const Style& style)
{
    const auto w = (float) style.width;
    const auto h = (float) style.height;

    g.setGradientFill (juce::ColourGradient::vertical (kBackgroundTop, 0.0f, kBackgroundBottom, h));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, kCornerSize);

    g.setColour (NoltPalette::kElevated);
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), kCornerSize, 1.0f);

    g.setColour (kGridColour);
    for (const auto& label : kFrequencyLabels)
        if (auto x = visibleX (label.hz, style.minFreq, style.maxFreq, w); x && h > 0.0f)
            g.drawVerticalLine ((int) *x, 0.0f, h);

    if (style.showDbGrid && w > 0.0f)
        for (const auto& label : kLevelLabels)
            g.drawHorizontalLine ((int) (label.fraction * h), 0.0f, w);

    g.setColour (style.labelColour);
    g.setFont (juce::FontOptions (9.0f));

    for (const auto& label : kFrequencyLabels)
        if (auto left = frequencyLabelX (label.hz, style.minFreq, style.maxFreq, w))
            g.drawText (label.text, juce::Rectangle<float> (*left, h - 14.0f, kLabelWidth, 13.0f),
                        juce::Justification::centred, true);

    if (style.showDbGrid)
        for (const auto& label : kLevelLabels)
            g.drawText (label.text, juce::Rectangle<float> (3.0f, levelLabelTop (label.levelDb, h), kLabelWidth, 12.0f),
                        juce::Justification::centredLeft, true);
}

void SpectralBackdrop::draw (juce::Graphics& g, const Style& style)
{
    const auto interiorRows = style.height - 2 * kCornerRows;

    // Scaled or tiny paints go direct: an image pixel would no longer be exactly one device pixel.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || style.width <= 0 || interiorRows <= 0)
    {
        paint (g, style);
        return;
    }

    if (! interiorValid || style != interiorStyle)
    {
        // Painted with alpha, as on screen, so that every blend rounds alike; the interior rows come
        // out opaque whatever lies beneath, so an image without alpha then holds them exactly and
        // draws as a plain copy.
        juce::Image withAlpha (juce::Image::ARGB, style.width, interiorRows, true, juce::SoftwareImageType());
        {
            juce::Graphics ig (withAlpha);
            ig.setOrigin (0, -kCornerRows);
            paint (ig, style);
        }
        interior = withAlpha.convertedToFormat (juce::Image::RGB);
        interiorStyle = style;
        interiorValid = true;
    }

    for (auto top : { 0, style.height - kCornerRows })
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, top, style.width, kCornerRows);
        paint (g, style);
    }

    g.drawImageAt (interior, 0, kCornerRows);
}
