/*
 * Paints per-band correlation values across a frequency axis. They are drawn either as a
 * gradient-filled curve with coloured segments and an optional held curve, or as coloured bars.
 * Zone bands, grid lines, labels and captions are drawn over them. Setters copy incoming arrays
 * into member buffers. hasNewPicture snapshots those buffers and flags into a Picture and compares
 * it bit for bit with the last one shown. It then asks rowsChangedSince for the rows that need
 * repainting, which changedArea returns. Drawing and change detection both map values through
 * valueToY with the same scale mode and invert flag, so the rows they compute agree.
 */
#include "editor/MivraCorrelationDisplay.h"

#include "editor/DisplayRows.h"
#include "shared/FontOptions.h"
#include "shared/NoltPalette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace nolt::mivra
{

namespace
{
using NoltPalette::kAmber;
using NoltPalette::kGreen;
using NoltPalette::kRed;
using NoltPalette::withAlphaByte;
const juce::Colour kCaptionColour { 0xff666666 };
/** Units beyond a curve's points that its strokes' caps, joints and anti-aliased rims reach,
    with room for the rounding of a clip at any scale. */
constexpr float kStrokeMargin = 3.0f;

/** Zone names drawn at the right edge. */
struct ZoneName
{
    const char* text;
    float value;
    juce::Colour colour;
    // Distance from the right edge to the left side of the name's box, which is width wide and
    // right-justified.
    float rightInset;
    float width;
};

/** Runs draw with the clip narrowed to the rows a shape's bounds and the margin reach. */
template <typename Draw>
void withinRowsOf (juce::Graphics& g, juce::Rectangle<float> shapeBounds, float margin, Draw&& draw)
{
    // The renderer sizes a shape's coverage table to the clip's bounds and walks every row of
    // it: a short segment under the whole display's clip costs as much as a full-height shape.
    // Only the rows are narrowed, as the columns' limits decide where the renderer stops the
    // coverage of nearly level edges: the pixels stay exactly those of the whole clip.
    // A margin's width to either side keeps the columns of the clip as they are.
    const auto clip = g.getClipBounds().expanded (2);
    // Whole rows around the shape grown by the margin; bounds from 10.4 to 20.2 with a margin of 3
    // give rows 7 to 24.
    const auto top = std::floor (shapeBounds.getY() - margin);
    const auto bottom = std::ceil (shapeBounds.getBottom() + margin);
    // A NaN or infinite bound cannot be clipped to, so the shape is drawn under the clip as it
    // stands.
    if (! (std::isfinite (top) && std::isfinite (bottom)))
    {
        draw();
        return;
    }

    // Limited in float first, so that a shape far off the view never overflows the casts.
    const auto rows =
        juce::Rectangle<int>::leftTopRightBottom (clip.getX(), (int) std::max (top, (float) clip.getY()),
                                                  clip.getRight(), (int) std::min (bottom, (float) clip.getBottom()));
    // The saved state restores the clip on return, so the narrowing does not reach later drawing.
    juce::Graphics::ScopedSaveState saved (g);
    // reduceClipRegion returns false when nothing is left, so a shape wholly off the clip is not
    // drawn.
    if (g.reduceClipRegion (rows))
        draw();
}
} // namespace

MivraCorrelationDisplay::MivraCorrelationDisplay()
{
    setTraceColour (kGreen);
    setFillColour (withAlphaByte (kGreen, 0x33));
    setStrokeColour (kGreen);
    enableGradientFill();
    showDbGrid = false;
    // Held values start at 1, the top of every scale when not inverted.
    std::fill (std::begin (held), std::end (held), 1.0f);
    // The first shown picture is the starting state, so hasNewPicture reports a change only once a
    // setter moves something it compares.
    shownPicture = currentPicture();

    // Room for a fill over every band plus its closing points, a two-point segment and a held
    // curve, so the paths need not grow while painting.
    curveFillPath.preallocateSpace (3 * (kNumBands + 4));
    segmentPath.preallocateSpace (8);
    heldPath.preallocateSpace (3 * kNumBands);
}

MivraCorrelationDisplay::~MivraCorrelationDisplay() = default;

//==============================================================================
void MivraCorrelationDisplay::setCorrelation (const float* values)
{
    // A null array leaves both the values and the band count as they were.
    if (values == nullptr)
        return;

    std::copy (values, values + kNumBands, correlation);
    // Receiving values enables all kNumBands bands; drawSpectrum needs at least two.
    numBands = kNumBands;
}

void MivraCorrelationDisplay::setHeldCorrelation (const float* values)
{
    if (values != nullptr)
        std::copy (values, values + kNumBands, held);
}

void MivraCorrelationDisplay::setBandFrequencies (const float* values)
{
    if (values != nullptr)
        std::copy (values, values + kNumBands, bandHz);
}

void MivraCorrelationDisplay::setScaleMode (int mode)
{
    // Clamped to the three scales, so 5 becomes 2, the 0 to 1 scale.
    scaleMode = juce::jlimit (0, 2, mode);
}

void MivraCorrelationDisplay::setRangeMode (int mode)
{
    // Stored unclamped; rangePreset treats any mode other than 0 and 2 as the full range.
    rangeMode = mode;
    applyRangePreset();
}

void MivraCorrelationDisplay::setHoldSeconds (float seconds)
{
    holdSeconds = seconds;
    // A hold time of zero or less turns the held curve off, and so does NaN, since the comparison
    // fails.
    peakHold = seconds > 0.0f;
}

void MivraCorrelationDisplay::setDisplayMode (int mode)
{
    if (mode == displayMode)
        return;

    displayMode = mode;
    repaintIfChanged();
}

void MivraCorrelationDisplay::applyRangePreset()
{
    const auto range = rangePreset (rangeMode);
    minFreq = range.minFreq;
    maxFreq = range.maxFreq;
}

// Copies every field that hasNewPicture and rowsChangedSince compare; the frequency range and the
// component size are not part of it.
MivraCorrelationDisplay::Picture MivraCorrelationDisplay::currentPicture() const noexcept
{
    Picture p;
    std::copy (std::begin (correlation), std::end (correlation), p.correlation);
    std::copy (std::begin (held), std::end (held), p.held);
    std::copy (std::begin (bandHz), std::end (bandHz), p.bandHz);
    p.numBands = numBands;
    p.scaleMode = scaleMode;
    p.invert = invert;
    p.peakHold = peakHold;
    p.zoneColours = zoneColours;
    p.displayMode = displayMode;
    return p;
}

bool MivraCorrelationDisplay::hasNewPicture (bool)
{
    // Compared bit for bit: a value that is not a number still counts as unchanged.
    const auto now = currentPicture();
    const auto same = [] (const float* a, const float* b)
    { return std::memcmp (a, b, sizeof (float) * kNumBands) == 0; };
    const auto changed = ! same (now.correlation, shownPicture.correlation) || ! same (now.held, shownPicture.held)
                         || ! same (now.bandHz, shownPicture.bandHz) || now.numBands != shownPicture.numBands
                         || now.scaleMode != shownPicture.scaleMode || now.invert != shownPicture.invert
                         || now.peakHold != shownPicture.peakHold || now.zoneColours != shownPicture.zoneColours
                         || now.displayMode != shownPicture.displayMode;
    // The changed rows are worked out against the previous picture before it is replaced; with no
    // change the area is empty.
    lastChange = changed ? rowsChangedSince (shownPicture) : juce::Rectangle<int>();
    shownPicture = now;
    return changed;
}

juce::Rectangle<int> MivraCorrelationDisplay::changedArea() const
{
    return lastChange;
}

juce::Rectangle<int> MivraCorrelationDisplay::rowsChangedSince (const Picture& before) const
{
    // Only a curve whose values moved is repainted in part; anything else may move every pixel.
    const auto all = getLocalBounds();
    // Bars, or any change of band layout, scale, orientation, hold, zones or mode, repaint the
    // whole display.
    if (displayMode == 1 || numBands != before.numBands || scaleMode != before.scaleMode || invert != before.invert
        || peakHold != before.peakHold || zoneColours != before.zoneColours || displayMode != before.displayMode
        || std::memcmp (bandHz, before.bandHz, sizeof (bandHz)) != 0)
        return all;

    // Each segment whose ends or colour changed, with the fill beneath it, lies between the rows of
    // its ends before and now; the held curve likewise where it moved. Bits are compared, as when
    // deciding whether anything changed.
    const auto h = (float) getHeight();
    const auto differs = [] (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) != 0; };
    auto top = h;
    auto bottom = 0.0f;
    const auto include = [&] (std::initializer_list<float> ys)
    {
        top = std::min (top, std::min (ys));
        bottom = std::max (bottom, std::max (ys));
    };
    // The held curve is one stroke, whose pixels the renderer draws a level differently far from
    // where its points moved: when any held point moved, all of it is repainted.
    bool heldMoved = false;
    // Checked only while the held curve is drawn; the loop ends at once otherwise.
    for (int i = 0; i < numBands && peakHold; ++i)
        heldMoved = heldMoved || (isDrawable (i) && differs (held[i], before.held[i]));

    int last = -1;
    for (int i = 0; i < numBands; ++i)
    {
        if (! isDrawable (i))
            continue;
        if (heldMoved)
            include ({ yForValue (held[i], h), yForValue (before.held[i], h) });
        // A segment joins the previous drawable band to band i. Its colour also averages band i -
        // 1, so a change there counts even when that band is not drawable.
        if (last >= 0
            && (differs (correlation[last], before.correlation[last]) || differs (correlation[i], before.correlation[i])
                || differs (correlation[i - 1], before.correlation[i - 1])))
            include ({ yForValue (correlation[last], h), yForValue (correlation[i], h),
                       yForValue (before.correlation[last], h), yForValue (before.correlation[i], h) });
        last = i;
    }
    // With no segment moved, top stays at h and bottom at 0, so nothing is repainted.
    if (! (top <= bottom))
        return {};

    // Rectangles drawn across the rows: the zone bands, the grid lines and the frequency lines,
    // which run from the top to the bottom.
    float edges[2 * 4 + 2 * 6];
    int numEdges = 0;
    // Zone edges come first; up to four bands with two edges each fill at most eight slots.
    if (zoneColours)
    {
        const auto zones = zoneBandsFor (scaleMode);
        for (int i = 0; i < zones.count; ++i)
        {
            edges[numEdges++] = valueToY (zones.bands[i].lo, h);
            edges[numEdges++] = valueToY (zones.bands[i].hi, h);
        }
    }
    const auto grid = gridValuesFor (scaleMode);
    for (int i = 0; i < grid.count; ++i)
    {
        // Matches drawGrid, which draws each line one unit high at the truncated y.
        const auto y = (float) (int) valueToY (grid.values[i], h);
        edges[numEdges++] = y;
        edges[numEdges++] = y + 1.0f;
    }

    // The moved rows, grown by the stroke margin and one unit more, are passed with every edge to
    // clearOfEdges. A non-empty result is then widened to whole rows across the full width.
    const auto rows = displayRows::clearOfEdges ({ top - kStrokeMargin - 1.0f, bottom + kStrokeMargin + 1.0f }, edges,
                                                 numEdges, displayRows::edgeClearance, h);
    if (rows.isEmpty())
        return {};
    const auto first = (int) std::floor (rows.getStart());
    return all.withTop (first).withBottom ((int) std::ceil (rows.getEnd()));
}

//==============================================================================
float MivraCorrelationDisplay::scaleMinimum (int mode) noexcept
{
    switch (mode)
    {
        // Mode 1 shows -0.5 to 1, mode 2 shows 0 to 1, and any other mode shows -1 to 1.
        case 1: return -0.5f;
        case 2: return 0.0f;
        default: return -1.0f;
    }
}

float MivraCorrelationDisplay::valueToY (float value, float height, int mode, bool inverted) noexcept
{
    const auto lowest = scaleMinimum (mode);
    // Mode 0, value 0.3 and height 200 give n = 1.3 / 2 = 0.65 and y = 0.35 * 200 = 70; inverted,
    // y is 130.
    const auto n = (value - lowest) / (1.0f - lowest);
    return (inverted ? n : 1.0f - n) * height;
}

float MivraCorrelationDisplay::valueToY (float value, float height) const noexcept
{
    return valueToY (value, height, scaleMode, invert);
}

juce::Colour MivraCorrelationDisplay::colourForCorrelation (float value) noexcept
{
    // 0.3 and above is green, 0 up to 0.3 is amber, below 0 is red; NaN fails both tests and comes
    // out red.
    if (value >= 0.3f)
        return kGreen;
    if (value >= 0.0f)
        return kAmber;
    return kRed;
}

spectralAxis::FrequencyRange MivraCorrelationDisplay::rangePreset (int mode) noexcept
{
    switch (mode)
    {
        case 0: return { 20.0f, 500.0f };
        case 2: return { 2000.0f, 20000.0f };
        default: return { 20.0f, 20000.0f };
    }
}

MivraCorrelationDisplay::ZoneList MivraCorrelationDisplay::zoneBandsFor (int mode) noexcept
{
    const auto lowest = scaleMinimum (mode);
    const ZoneBand all[] = { { 0.6f, 1.0f, withAlphaByte (kGreen, 0x14) },
                             { 0.3f, 0.6f, withAlphaByte (kGreen, 0x0a) },
                             { 0.0f, 0.3f, withAlphaByte (kAmber, 0x14) },
                             { lowest, 0.0f, withAlphaByte (kRed, 0x1a) } };
    // Scale 2 starts at 0, so the red band below zero is left out.
    const auto numZones = lowest < 0.0f ? 4 : 3;

    ZoneList list;
    for (int i = 0; i < numZones; ++i)
    {
        // Clipped to the scale, so scale 1 keeps the red band only from -0.5 to 0.
        const auto lo = std::max (all[i].lo, lowest);
        const auto hi = std::min (all[i].hi, 1.0f);
        if (lo < hi)
            list.bands[list.count++] = { lo, hi, all[i].colour };
    }
    return list;
}

MivraCorrelationDisplay::GridValues MivraCorrelationDisplay::gridValuesFor (int mode) noexcept
{
    static constexpr float allValues[] = { -1.0f, -0.5f, 0.0f, 0.3f, 0.6f, 1.0f };
    // The small tolerance keeps the line at the scale's own minimum. Scale 1 keeps -0.5 but drops
    // -1, giving five values; scale 2 gives four.
    const auto skipBelow = scaleMinimum (mode) - 0.01f;

    GridValues grid;
    for (auto v : allValues)
        if (! (v < skipBelow))
            grid.values[grid.count++] = v;
    return grid;
}

juce::String MivraCorrelationDisplay::gridLabelText (float v)
{
    // Exact matches get fixed texts, and other values such as 0.3 and 0.6 use one decimal.
    if (v == 1.0f)
        return "1.0";
    if (v == 0.0f)
        return "0";
    if (v == -1.0f)
        return "-1";
    if (v == -0.5f)
        return "-0.5";
    return juce::String (v, 1);
}

int MivraCorrelationDisplay::gridLabelTop (float y, float height) noexcept
{
    // Centres a 12-unit label on the line and keeps it inside the height; with height 200, y 0
    // gives 0 and y 200 gives 188.
    return juce::jlimit (0, std::max (0, (int) height - 12), (int) y - 6);
}

//==============================================================================
bool MivraCorrelationDisplay::isDrawable (int band) const noexcept
{
    // Only a band with a positive frequency is drawn; zero, negative or NaN frequencies are
    // skipped everywhere.
    return band >= 0 && band < numBands && band < kNumBands && bandHz[band] > 0.0f;
}

float MivraCorrelationDisplay::yForValue (float value, float h) const noexcept
{
    // A value that is not a number is drawn on the zero line rather than handed to the rasteriser.
    const auto y = valueToY (value, h);
    return std::isfinite (y) ? y : valueToY (0.0f, h);
}

std::optional<juce::Rectangle<float>> MivraCorrelationDisplay::barBounds (int band) const noexcept
{
    if (! isDrawable (band))
        return std::nullopt;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The bar reaches the next drawable band's x, or the right edge for the last band, less a
    // 2-unit gap and at least 1 wide.
    auto xR = w;
    for (int j = band + 1; j < numBands; ++j)
    {
        if (isDrawable (j))
        {
            xR = xForFrequency (bandHz[j]);
            break;
        }
    }

    const auto xL = xForFrequency (bandHz[band]);
    const auto y0 = yForValue (0.0f, h);
    const auto yv = yForValue (correlation[band], h);
    return juce::Rectangle<float> (xL, std::min (y0, yv), std::max (1.0f, xR - xL - 2.0f), std::abs (yv - y0));
}

void MivraCorrelationDisplay::drawSpectrum (juce::Graphics& g)
{
    // Fewer than two bands draws nothing in either mode.
    if (numBands < 2)
        return;

    if (displayMode == 1)
        drawBars (g);
    else
        drawCurve (g, (float) getHeight());
}

void MivraCorrelationDisplay::drawBars (juce::Graphics& g)
{
    for (int i = 0; i < numBands; ++i)
    {
        if (auto bar = barBounds (i))
        {
            g.setColour (colourForCorrelation (correlation[i]));
            g.fillRect (*bar);
        }
    }
}

void MivraCorrelationDisplay::drawCurve (juce::Graphics& g, float h)
{
    const auto y0 = yForValue (0.0f, h);

    curveFillPath.clear();
    int previousBand = -1;
    float lastX = 0.0f;

    for (int i = 0; i < numBands; ++i)
    {
        if (! isDrawable (i))
            continue;

        const auto x = xForFrequency (bandHz[i]);
        const auto y = yForValue (correlation[i], h);
        // Cached by band index for the segments and held curve below, which read only drawable
        // indices.
        pathXs[i] = x;
        pathYs[i] = y;

        if (previousBand < 0)
        {
            // The fill starts on the zero line, so the area between the curve and zero is what
            // gets filled.
            curveFillPath.startNewSubPath (x, y0);
            curveFillPath.lineTo (x, y);
        }
        else
        {
            curveFillPath.lineTo (x, y);
        }

        previousBand = i;
        lastX = x;
    }

    // With no drawable band, nothing is filled, stroked or held.
    if (previousBand < 0)
        return;

    curveFillPath.lineTo (lastX, y0);
    curveFillPath.closeSubPath();

    g.setGradientFill (fillGradient (h));
    // The fill goes down before the strokes so that the segments lie on top.
    withinRowsOf (g, curveFillPath.getBounds(), kStrokeMargin, [&] { g.fillPath (curveFillPath); });

    const juce::PathStrokeType segmentStroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    previousBand = -1;

    for (int i = 0; i < numBands; ++i)
    {
        if (! isDrawable (i))
            continue;

        if (previousBand >= 0)
        {
            // The colour averages with the neighbour by index, drawable or not.
            segmentPath.clear();
            // A fresh two-point path for each segment lets each carry its own colour.
            segmentPath.startNewSubPath (pathXs[previousBand], pathYs[previousBand]);
            segmentPath.lineTo (pathXs[i], pathYs[i]);
            g.setColour (colourForCorrelation ((correlation[i] + correlation[i - 1]) * 0.5f));
            withinRowsOf (g, segmentPath.getBounds(), kStrokeMargin,
                          [&] { g.strokePath (segmentPath, segmentStroke); });
        }

        previousBand = i;
    }

    if (! peakHold)
        return;

    heldPath.clear();
    bool started = false;

    for (int i = 0; i < numBands; ++i)
    {
        if (! isDrawable (i))
            continue;

        const auto x = pathXs[i];
        // Held points share the curve's cached x, so both curves line up on the same frequencies.
        const auto y = yForValue (held[i], h);

        if (started)
            heldPath.lineTo (x, y);
        else
            heldPath.startNewSubPath (x, y);

        started = true;
    }

    g.setColour (withAlphaByte (kGreen, 0x66));
    withinRowsOf (g, heldPath.getBounds(), kStrokeMargin,
                  [&] { g.strokePath (heldPath, juce::PathStrokeType (0.5f)); });
}

juce::ColourGradient MivraCorrelationDisplay::fillGradient (float h)
{
    // Fades from the 0x33 alpha at the top to transparent at height h, wherever the zero line
    // lies.
    return juce::ColourGradient (withAlphaByte (kGreen, 0x33), 0.0f, 0.0f, withAlphaByte (kGreen, 0x00), 0.0f, h,
                                 false);
}

//==============================================================================
void MivraCorrelationDisplay::drawOverlays (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (zoneColours)
        drawZoneBands (g, w, h);

    drawGrid (g, w, h);
    drawCaptions (g, w, h);
}

void MivraCorrelationDisplay::drawZoneBands (juce::Graphics& g, float w, float h) const
{
    const auto zones = zoneBandsFor (scaleMode);

    for (int i = 0; i < zones.count; ++i)
    {
        const auto yLo = valueToY (zones.bands[i].lo, h);
        const auto yHi = valueToY (zones.bands[i].hi, h);
        g.setColour (zones.bands[i].colour);
        g.fillRect (juce::Rectangle<float> (0.0f, std::min (yLo, yHi), w, std::abs (yLo - yHi)));
    }
}

void MivraCorrelationDisplay::drawGrid (juce::Graphics& g, float w, float h) const
{
    const auto grid = gridValuesFor (scaleMode);

    // A zero-width display skips the lines but still draws the labels.
    if (w > 0.0f)
    {
        for (int i = 0; i < grid.count; ++i)
        {
            const auto v = grid.values[i];
            // The zero line is drawn brighter than the other grid lines.
            g.setColour (juce::Colour (std::abs (v) < 0.01f ? 0x55ffffffu : 0x22ffffffu));
            g.drawHorizontalLine ((int) valueToY (v, h), 0.0f, w);
        }
    }

    g.setColour (juce::Colour (0x66ffffff));
    g.setFont (FontOptions (9.0f));

    for (int i = 0; i < grid.count; ++i)
    {
        const auto v = grid.values[i];
        const auto top = gridLabelTop (valueToY (v, h), h);
        g.drawText (gridLabelText (v), juce::Rectangle<float> (2.0f, (float) top, 28.0f, 12.0f),
                    juce::Justification::left, false);
    }
}

void MivraCorrelationDisplay::drawCaptions (juce::Graphics& g, float w, float h) const
{
    g.setColour (kCaptionColour);
    g.setFont (FontOptions (9.0f));
    g.drawText ("MONO CORRELATION", juce::Rectangle<float> (w - 130.0f, 6.0f, 120.0f, 14.0f),
                juce::Justification::centredRight, true);
    // The label index is clamped to the same three scales as setScaleMode.
    g.drawText (scaleLabels[juce::jlimit (0, 2, scaleMode)], juce::Rectangle<float> (32.0f, 6.0f, 60.0f, 14.0f),
                juce::Justification::centredLeft, true);

    if (! zoneColours)
        return;

    // PHASE CANCEL sits at -0.5 on the full scale and at -0.25 otherwise.
    const ZoneName names[] = { { "MONO SAFE", 0.8f, withAlphaByte (kGreen, 0x55), 70.0f, 60.0f },
                               { "CAUTION", 0.15f, withAlphaByte (kAmber, 0x55), 70.0f, 60.0f },
                               { "PHASE CANCEL", scaleMode == 0 ? -0.5f : -0.25f, withAlphaByte (kRed, 0x55), 85.0f,
                                 75.0f } };
    // Scale 2 has no negative range, so only the first two names are drawn.
    const auto numNames = (scaleMode == 0 || scaleMode == 1) ? 3 : 2;

    g.setFont (FontOptions (8.0f));

    for (int i = 0; i < numNames; ++i)
    {
        // The 10-unit box starts 5 units above the value's y, which centres it there.
        const auto top = (int) valueToY (names[i].value, h) - 5;
        g.setColour (names[i].colour);
        g.drawText (names[i].text, juce::Rectangle<float> (w - names[i].rightInset, (float) top, names[i].width, 10.0f),
                    juce::Justification::centredRight, false);
    }
}

} // namespace nolt::mivra
