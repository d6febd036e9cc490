#include "shared/SpectralBackdrop.h"

#include "shared/DevicePixels.h"
#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"
#include "shared/SpectralAxis.h"

#include <algorithm>
#include <cmath>

namespace nolt
{

namespace
{
const juce::Colour kBackgroundTop { 0xff1d1c1b };
const juce::Colour kBackgroundBottom { 0xff191817 };
constexpr float kCornerSize = 6.0f;
constexpr float kLabelWidth = 28.0f;
// The rim that the rounded corners and the border's sides reach, with a unit to spare.
constexpr int kRim = 8;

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

void SpectralBackdrop::draw (juce::Graphics& g, const Style& style, devicePixels::Placement placement)
{
    if (! drawKeptFrame (g, style.width, style.height, placement))
    {
        const FrameKey key { style.width, style.height, g.getInternalContext().getPhysicalPixelScaleFactor(), {} };
        if (! (key == directKey))
        {
            directOutlines.make ((float) style.width, (float) style.height, key.scale);
            directKey = key;
        }
        directOutlines.fill (g, (float) style.height);
    }

    paintGridAndLabels (g, style);
}

bool SpectralBackdrop::drawKeptFrame (juce::Graphics& g, int width, int height, devicePixels::Placement placement)
{
    if (! devicePixels::keptImagesEnabled() || ! placement.isKnown() || width <= 0 || height <= 0
        || juce::Rectangle<int> (width, height).reduced (kRim).isEmpty())
        return false;

    const FrameKey request { width, height, placement.scale, placement.position };
    if (! (request == kept))
    {
        keepRows (width, height, placement);
        kept = request;
    }
    if (columns.left >= columns.right)
        return false;

    // Device pixels, as this context places them, to the frame's units: whole pixels land on
    // whole pixels again within the renderer's 1/256-pixel rounding, wherever the origin lies.
    const auto scale = placement.scale;
    const auto origin = placement.position.toFloat() * scale;
    const auto toUnits = [&] (int left, int top, int right, int bottom)
    {
        return juce::Rectangle<float>::leftTopRightBottom (
            ((float) left - origin.x) / scale, ((float) top - origin.y) / scale, ((float) right - origin.x) / scale,
            ((float) bottom - origin.y) / scale);
    };

    // Where the frame lets what lies beneath show, it is drawn directly, in pieces that meet on
    // whole device pixels without overlapping where the frame covers a pixel in part, as such a
    // pixel must be blended once: the rows that the frame's top and bottom edges cover in part
    // when its origin lies between two pixels, each whole, and between them the left and right
    // rims with their rounded corners. The renderer shades a clip's first and last columns a
    // little where a shape runs past them (not its rows), so each rim reaches two columns into
    // the rows, which are drawn after it.
    const auto drawDirectly = [&] (juce::Rectangle<float> piece)
    {
        // A rectangle first, which the renderer keeps as one: only that much of the clip becomes
        // the finer outline the exact piece needs.
        juce::Graphics::ScopedSaveState saved (g);
        if (! g.reduceClipRegion (piece.getSmallestIntegerContainer()))
            return;
        juce::Path clip;
        clip.addRectangle (piece);
        g.reduceClipRegion (clip);
        if (! g.isClipEmpty())
            outlines.fill (g, (float) height);
    };
    const auto innerLeft = std::min (columns.left + 2, columns.right);
    const auto innerRight = std::max (columns.right - 2, innerLeft);
    auto rimTop = columns.top - 1;
    for (auto row : partialRows)
    {
        drawDirectly (toUnits (columns.leftEdge - 1, row, columns.rightEdge + 1, row + 1));
        if (row == rimTop + 1)
            rimTop = row;
    }
    auto rimBottom = columns.bottom + 1;
    for (auto row = partialRows.rbegin(); row != partialRows.rend(); ++row)
        if (*row == rimBottom - 2)
            rimBottom = *row + 1;
    drawDirectly (toUnits (columns.leftEdge - 1, rimTop + 1, innerLeft, rimBottom - 1));
    drawDirectly (toUnits (innerRight, rimTop + 1, columns.rightEdge + 1, rimBottom - 1));

    // Between the rims every device row the frame covers whole is one opaque colour, border and
    // gradient alike: solid rows, plain stores.
    for (const auto& run : rowColours)
    {
        g.setColour (run.colour);
        g.fillRect (toUnits (columns.left, run.top, columns.right, run.bottom));
    }
    return true;
}

void SpectralBackdrop::keepRows (int width, int height, devicePixels::Placement placement)
{
    // The device columns of the rims and the rows the frame reaches, from the parent's origin on.
    const auto scale = placement.scale;
    const auto bounds = juce::Rectangle<int> (width, height) + placement.position;
    columns.leftEdge = (int) std::floor ((float) bounds.getX() * scale);
    columns.left = (int) std::ceil ((float) (bounds.getX() + kRim) * scale);
    columns.right = (int) std::floor ((float) (bounds.getRight() - kRim) * scale);
    columns.rightEdge = (int) std::ceil ((float) bounds.getRight() * scale);
    columns.top = (int) std::floor ((float) bounds.getY() * scale);
    columns.bottom = (int) std::ceil ((float) bounds.getBottom() * scale);
    outlines.make ((float) width, (float) height, scale);
    rowColours.clear();
    partialRows.clear();
    if (columns.left >= columns.right)
        return;

    // The first column between the rims, painted as the window paints the frame: the parent's
    // scale, clipped to the frame's bounds there, then moved by its position, so that every
    // pixel is the one a direct paint gives, the last bits of each coordinate's rounding included.
    // The image reaches two columns further than is read, as the renderer shades a clip's last
    // column where a shape runs past it.
    juce::Image column (juce::Image::ARGB, columns.left + 3, columns.bottom + 1, true, juce::SoftwareImageType());
    {
        juce::Graphics ig (column);
        ig.addTransform (juce::AffineTransform::scale (scale));
        if (ig.reduceClipRegion (bounds))
        {
            ig.setOrigin (placement.position);
            outlines.fill (ig, (float) height);
        }
    }

    // The gradient and the border's top and bottom are level, so every column between the rims
    // holds the colours of the first; rows the frame covers in part are drawn directly.
    for (int y = columns.top; y < columns.bottom; ++y)
    {
        const auto colour = column.getPixelAt (columns.left, y);
        if (colour.getAlpha() != 0xff)
            partialRows.push_back (y);
        else if (rowColours.empty() || rowColours.back().colour != colour || rowColours.back().bottom != y)
            rowColours.push_back ({ y, y + 1, colour });
        else
            rowColours.back().bottom = y + 1;
    }
}

} // namespace nolt
