#include "shared/SpectralBackdrop.h"

#include "shared/DevicePixels.h"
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
// The rim that the rounded corners and the border may leave partly covered, at least; a wider one
// is drawn directly where that makes the kept inside start on a whole device pixel.
constexpr int kMinRim = 8;
constexpr int kMaxRim = 16;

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
    paintFrame (g, (float) style.width, (float) style.height);
    paintGridAndLabels (g, style);
}

void SpectralBackdrop::paintFrame (juce::Graphics& g, float w, float h)
{
    g.setGradientFill (juce::ColourGradient::vertical (kBackgroundTop, 0.0f, kBackgroundBottom, h));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, kCornerSize);

    g.setColour (NoltPalette::kElevated);
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), kCornerSize, 1.0f);
}

void SpectralBackdrop::paintGridAndLabels (juce::Graphics& g, const Style& style)
{
    const auto w = (float) style.width;
    const auto h = (float) style.height;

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

void SpectralBackdrop::draw (juce::Graphics& g, const Style& style, float alignedScale)
{
    if (! drawKeptFrame (g, style.width, style.height, alignedScale))
        paintFrame (g, (float) style.width, (float) style.height);

    paintGridAndLabels (g, style);
}

bool SpectralBackdrop::drawKeptFrame (juce::Graphics& g, int width, int height, float alignedScale)
{
    if (! devicePixels::keptImagesEnabled() || width <= 0 || height <= 0)
        return false;

    // The narrowest rim that ends on a whole device pixel; inside it the frame covers every
    // pixel fully, so the image holds exactly what drawing gives, whatever lies beneath.
    int rim = kMinRim;
    while (rim <= kMaxRim && devicePixels::wholePixels ((float) rim, alignedScale) <= 0)
        ++rim;
    const auto aligned = rim <= kMaxRim && devicePixels::wholePixels ((float) width, alignedScale) > 0
                      && devicePixels::wholePixels ((float) height, alignedScale) > 0;
    auto inside = juce::Rectangle<int> (width, height).reduced (aligned ? rim : kMinRim);
    if (inside.isEmpty())
        return false;

    // A size seen for the first time (a resize in progress) is not worth an image; one that has
    // held for a paint is.
    const FrameKey request { width, height, g.getInternalContext().getPhysicalPixelScaleFactor() };
    const auto held = request == previous;
    previous = request;

    const auto exact = aligned && interior.isValid() && request == kept;
    if (! exact && (! aligned || ! held))
    {
        // Meanwhile the kept frame of another size stands in, copied as it is.
        if (held || ! interior.isValid())
            return false;
    }
    else if (! exact)
    {
        // The whole frame, so that no edge of the image cuts through the shapes that cover the
        // inside (the renderer rounds the pixels at a clip's edge a shade differently).
        juce::Image withAlpha (juce::Image::ARGB, devicePixels::wholePixels ((float) width, alignedScale),
                               devicePixels::wholePixels ((float) height, alignedScale), true, juce::SoftwareImageType());
        {
            juce::Graphics ig (withAlpha);
            ig.addTransform (juce::AffineTransform::scale (alignedScale));
            paintFrame (ig, (float) width, (float) height);
        }
        // The inside comes out opaque whatever lies beneath, so an image without alpha holds it
        // exactly and draws as a plain copy.
        interior = withAlpha.convertedToFormat (juce::Image::RGB);
        kept = request;
    }

    {
        juce::RectangleList<int> outside (juce::Rectangle<int> (width, height));
        outside.subtract (inside);
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (outside))
            paintFrame (g, (float) width, (float) height);
    }

    // Undoing the scale leaves a move by whole pixels, a plain copy, rounded rather than
    // resampled. Standing in, the copy may leave part of the inside uncovered: drawn directly.
    juce::Graphics::ScopedSaveState saved (g);
    if (! g.reduceClipRegion (inside))
        return true;

    const auto toUnits = juce::AffineTransform::scale (1.0f / request.scale);
    if (! exact)
    {
        juce::Graphics::ScopedSaveState uncovered (g);
        g.excludeClipRegion (juce::Rectangle<float> ((float) interior.getWidth(), (float) interior.getHeight())
                                 .transformedBy (toUnits)
                                 .getSmallestIntegerContainer());
        if (! g.isClipEmpty())
            paintFrame (g, (float) width, (float) height);
    }
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (interior, toUnits, false);
    return true;
}
