#include "shared/SpectralBackdrop.h"

#include "shared/DevicePixels.h"
#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"
#include "shared/SpectralAxis.h"

#include <algorithm>

namespace nolt
{

namespace
{
const juce::Colour kBackgroundTop { 0xff1d1c1b };
const juce::Colour kBackgroundBottom { 0xff191817 };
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

constexpr FrequencyLabel kFrequencyLabels[] = { { 20.0f, "20" },    { 50.0f, "50" },   { 100.0f, "100" },
                                                { 200.0f, "200" },  { 500.0f, "500" }, { 1000.0f, "1k" },
                                                { 2000.0f, "2k" },  { 5000.0f, "5k" }, { 10000.0f, "10k" },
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

    const auto x = spectralAxis::xForFrequency (f, minFreq, maxFreq, w);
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
    return std::clamp (spectralAxis::yForLevel (levelDb, height) - 6.0f, 0.0f, std::max (height - 12.0f, 0.0f));
}

void SpectralBackdrop::paint (juce::Graphics& g, const Style& style)
{
    paintFrame (g, (float) style.width, (float) style.height);
    paintGridAndLabels (g, style);
}

void SpectralBackdrop::paintFrame (juce::Graphics& g, float w, float h)
{
    FrameOutlines outlines;
    outlines.make (w, h, g.getInternalContext().getPhysicalPixelScaleFactor());
    outlines.fill (g, h);
}

void SpectralBackdrop::FrameOutlines::make (float w, float h, float deviceScale)
{
    // As the context's rounded-rectangle calls build them, the border stroked as accurately as
    // the device's pixels ask.
    shape.clear();
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, kCornerSize);
    juce::Path line;
    line.addRoundedRectangle (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), kCornerSize);
    border.clear();
    juce::PathStrokeType (1.0f).createStrokedPath (border, line, {}, deviceScale);
}

void SpectralBackdrop::FrameOutlines::fill (juce::Graphics& g, float h) const
{
    g.setGradientFill (juce::ColourGradient::vertical (kBackgroundTop, 0.0f, kBackgroundBottom, h));
    g.fillPath (shape);

    g.setColour (NoltPalette::kElevated);
    g.fillPath (border);
}

void SpectralBackdrop::paintGridAndLabels (juce::Graphics& g, const Style& style)
{
    const auto w = (float) style.width;
    const auto h = (float) style.height;

    g.setColour (gridColour);
    for (const auto& label : kFrequencyLabels)
        if (auto x = visibleX (label.hz, style.minFreq, style.maxFreq, w); x && h > 0.0f)
            g.drawVerticalLine ((int) *x, 0.0f, h);

    if (style.showDbGrid && w > 0.0f)
        for (const auto& label : kLevelLabels)
            g.drawHorizontalLine ((int) (label.fraction * h), 0.0f, w);

    g.setColour (style.labelColour);
    g.setFont (FontOptions (9.0f));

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
    {
        const FrameKey key { style.width, style.height, g.getInternalContext().getPhysicalPixelScaleFactor() };
        if (! (key == directKey))
        {
            directOutlines.make ((float) style.width, (float) style.height, key.scale);
            directKey = key;
        }
        directOutlines.fill (g, (float) style.height);
    }

    paintGridAndLabels (g, style);
}

bool SpectralBackdrop::drawKeptFrame (juce::Graphics& g, int width, int height, float alignedScale)
{
    if (! devicePixels::keptImagesEnabled() || width <= 0 || height <= 0)
        return false;

    // Off whole device pixels the frame is drawn directly.
    const auto scale = alignedScale;
    const auto pixels = [scale] (int units) { return devicePixels::wholePixels ((float) units, scale); };

    // The narrowest rim that ends on a whole device pixel; beyond it the rounded corners no
    // longer reach, and the frame covers every pixel opaquely, one colour per device row between
    // the left and right rims, whatever lies beneath.
    int rim = kMinRim;
    while (rim <= kMaxRim && pixels (rim) <= 0)
        ++rim;
    if (! (scale > 0.0f) || rim > kMaxRim || pixels (height) <= 0 || pixels (width) <= 0
        || juce::Rectangle<int> (width, height).reduced (rim).isEmpty())
        return false;

    const FrameKey request { width, height, scale, pixels (rim) };
    if (! (request == kept))
    {
        keepEdges (width, height, scale, pixels (rim));
        kept = request;
    }

    // Where the frame lets what lies beneath show, it is drawn directly, in small pieces, so
    // that the renderer traces the outline across few pixels: the rounded corners at the left,
    // and the right rim, whose last column the renderer shades a little where the frame ends.
    // Each piece reaches one unit further in than it must, as the renderer shades a clip's last
    // pixels where the outline runs past; the rows and the left rim drawn after it cover that unit.
    const juce::Rectangle<int> pieces[] = { { 0, 0, rim + 1, rim + 1 },
                                            { 0, height - rim - 1, rim + 1, rim + 1 },
                                            { width - rim - 1, 0, rim + 1, height } };
    for (const auto& piece : pieces)
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (piece))
            outlines.fill (g, (float) height);
    }

    // Between the rims every device row is one opaque colour, border and gradient alike: solid
    // rows, plain stores. Their edges fall on whole device rows, which the renderer's 1/256-pixel
    // rounding of the scaled edges keeps exact.
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (rim, 0, width - 2 * rim, height))
        {
            for (const auto& run : rowColours)
            {
                g.setColour (run.colour);
                g.fillRect (juce::Rectangle<float> ((float) rim, (float) run.top / scale, (float) (width - 2 * rim),
                                                    (float) (run.bottom - run.top) / scale));
            }
        }
    }

    // Between the corners the left rim is opaque too: copied from the kept edge. Undoing the
    // scale leaves a move by whole pixels, which the renderer copies pixel for pixel; low
    // quality makes it round a float's last bit rather than resample.
    juce::Graphics::ScopedSaveState saved (g);
    if (g.reduceClipRegion (0, rim, rim, height - 2 * rim))
    {
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (leftEdge, juce::AffineTransform::scale (1.0f / scale), false);
    }
    return true;
}

void SpectralBackdrop::keepEdges (int width, int height, float scale, int rimPixels)
{
    // The left rim and the first device columns inside it, painted at the frame's own origin,
    // as a translation can move the gradient's rows by a rounding. It reaches a column further
    // than is read, as the renderer shades an image's last column where a shape runs past it.
    leftEdge = juce::Image (juce::Image::ARGB, rimPixels + 2, juce::roundToInt ((float) height * scale), true,
                            juce::SoftwareImageType());
    {
        juce::Graphics ig (leftEdge);
        ig.addTransform (juce::AffineTransform::scale (scale));
        outlines.make ((float) width, (float) height, scale);
        outlines.fill (ig, (float) height);
    }

    // The gradient and the border's top and bottom are level, so every column between the rims
    // holds the colours of the first one.
    rowColours.clear();
    for (int y = 0; y < leftEdge.getHeight(); ++y)
    {
        const auto colour = leftEdge.getPixelAt (rimPixels, y);
        if (rowColours.empty() || rowColours.back().colour != colour)
            rowColours.push_back ({ y, y + 1, colour });
        else
            rowColours.back().bottom = y + 1;
    }
}

} // namespace nolt
