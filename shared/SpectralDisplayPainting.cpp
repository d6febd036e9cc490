/*
 * Paints the display in layers: backdrop, the optional overlay curve, then the derived hooks
 * drawSpectrum and drawOverlays. The spectrum gets one point per pixel column, the loudest bin the
 * column covers, joined by a Catmull-Rom curve in the member paths. Those paths are cleared and
 * rebuilt on each paint. Layers run from the faint second trace and the fill, through a glow that
 * follows recent spectral flux, to the peak line and the main stroke on top.
 */
#include "shared/SpectralDisplay.h"

#include "shared/DevicePixels.h"

#include <algorithm>
#include <cmath>

namespace nolt
{

namespace
{
const juce::Colour kOverlayLowerFill { 0x1aff8844 };

juce::PathStrokeType plainStroke (float thickness)
{
    return juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

/** Appends the lines that close a curve down to the bottom edge, under the curve's own bounds. */
void closeDownToBottom (juce::Path& fill, const juce::Path& curve, float h)
{
    // The closing lines run under the curve's own x extent, so when low columns are skipped the
    // fill starts where the curve starts.
    const auto bounds = curve.getBounds();
    fill.addPath (curve);
    fill.lineTo (bounds.getRight(), h);
    fill.lineTo (bounds.getX(), h);
    fill.closeSubPath();
}
} // namespace

float SpectralDisplay::overlayValueAt (float f, const float* freqs, const float* values, int count) noexcept
{
    if (count < 1)
        return 0.0f;

    auto value = 0.0f;

    // Each segment is linear in log10 frequency: between 100 Hz at 0 and 1000 Hz at 6, 316.2 Hz
    // gives t = 0.5 and so 3. A pair with equal frequencies is skipped, which keeps the divisor
    // away from zero.
    for (int k = 0; k + 1 < count; ++k)
    {
        if (freqs[k] <= f && f <= freqs[k + 1] && freqs[k] < freqs[k + 1])
        {
            const auto t =
                (std::log10 (f) - std::log10 (freqs[k])) / (std::log10 (freqs[k + 1]) - std::log10 (freqs[k]));
            value = values[k] + (values[k + 1] - values[k]) * t;
            break;
        }
    }

    // Outside the table the end values hold, overriding whatever the loop found.
    if (f < freqs[0])
        value = values[0];
    else if (f > freqs[count - 1])
        value = values[count - 1];

    return value;
}

void SpectralDisplay::buildCatmullRomPath (juce::Path& path, const float* xs, const float* ys, int count)
{
    if (count < 2)
        return;

    path.startNewSubPath (xs[0], ys[0]);

    if (count < 4)
    {
        for (int i = 1; i < count; ++i)
            path.lineTo (xs[i], ys[i]);
        return;
    }

    // The two missing neighbours at the ends are reflections of their inner neighbours.
    auto pointAt = [&] (int i) -> juce::Point<float>
    {
        // Reflection: for xs 0 and 1, the missing left neighbour lies at x = -1, so each end
        // segment keeps the slope of its neighbour.
        if (i < 0)
            return { 2.0f * xs[0] - xs[1], 2.0f * ys[0] - ys[1] };
        if (i >= count)
            return { 2.0f * xs[count - 1] - xs[count - 2], 2.0f * ys[count - 1] - ys[count - 2] };
        return { xs[i], ys[i] };
    };

    for (int i = 0; i < count - 1; ++i)
    {
        const auto p0 = pointAt (i - 1);
        const auto p1 = pointAt (i);
        const auto p2 = pointAt (i + 1);
        const auto p3 = pointAt (i + 2);
        // The Catmull-Rom tangent (p2 - p0) / 2 becomes a Bezier control point at a third of it,
        // so each cubic passes through p1 and p2.
        const auto c1 = p1 + (p2 - p0) / 6.0f;
        const auto c2 = p2 - (p3 - p1) / 6.0f;
        path.cubicTo (c1, c2, p2);
    }
}

void SpectralDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    backdrop.draw (g, { getWidth(), getHeight(), minFreq, maxFreq, labelColour, showDbGrid },
                   devicePixels::placementOf (g, *this));

    paintOverlay (g, w, h);

    drawSpectrum (g);
    drawOverlays (g);
}

void SpectralDisplay::paintOverlay (juce::Graphics& g, float w, float h)
{
    if (! showOverlay || overlayCount < 2)
        return;

    const auto count = std::min (overlayCount, kMaxOverlay);
    const auto anyVisible =
        std::any_of (overlayValues, overlayValues + count, [] (float v) { return std::abs (v) > 0.05f; });
    if (! anyVisible)
        return;

    const auto mid = h * 0.5f;
    g.setColour (SpectralBackdrop::gridColour);
    if (w > 0.0f)
        g.drawHorizontalLine ((int) mid, 0.0f, w);

    const auto columns = std::clamp ((int) w, 0, kMaxPoints);

    for (int i = 0; i < columns; ++i)
    {
        const auto b = overlayValueAt (frequencyAtX ((float) i), overlayFreqs, overlayValues, count);
        pathXs[i] = (float) i;
        // ±12 maps to ±40% of the height about the middle. With h = 200, a value of 6 lands at 100
        // - 80 × 0.5 = 60; values past ±12 are clamped.
        pathYs[i] = mid - h * 0.4f * std::clamp (b / 12.0f, -1.0f, 1.0f);
    }

    juce::Path curve;
    buildCatmullRomPath (curve, pathXs, pathYs, columns);

    if (! (curve.getLength() > 0.0f))
        return;

    auto shape = curve;
    shape.lineTo (w, mid);
    shape.lineTo (0.0f, mid);
    // Closing the shape to the middle line lets one path, under two clips, tint boosts above the
    // middle with the trace colour and cuts below it with kOverlayLowerFill.
    shape.closeSubPath();

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, 0, (int) w, (int) mid);
        g.setColour (traceColour.withAlpha ((juce::uint8) 0x1a));
        g.fillPath (shape);
    }

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, (int) mid, (int) w, (int) (h - mid));
        g.setColour (kOverlayLowerFill);
        g.fillPath (shape);
    }

    g.setColour (traceColour.withAlpha ((juce::uint8) 0x80));
    g.strokePath (curve, plainStroke (1.5f));
}

void SpectralDisplay::buildColumnCurve (juce::Path& target, const float* values, float w)
{
    const auto binHz = (float) sampleRate / (float) fftSize;
    const auto n = numBins;
    const auto h = (float) getHeight();
    const auto columns = std::clamp ((int) w, 0, kMaxPoints);
    int points = 0;

    for (int j = 0; j < columns; ++j)
    {
        // A column covers the frequencies between its left and right pixel edges. Its bins start
        // at 1, so bin 0 is never drawn, and reach one past the right edge. With 10.77 Hz bins, a
        // column from 100 to 103 Hz reads bins 9 to 10.
        const auto fLo = frequencyAtX ((float) j);
        const auto fHi = frequencyAtX ((float) (j + 1));

        // Bin indices are limited in float first, so that odd rates never overflow the cast.
        const auto kLoF = std::max (1.0f, fLo / binHz);
        // A column whose first bin is n or higher adds no point, so points can be fewer than
        // columns.
        if (! (kLoF < (float) n))
            continue;

        auto kHiF = fHi / binHz + 1.0f;
        if (! (kHiF < (float) (n - 1)))
            kHiF = (float) (n - 1);

        const auto kLo = (int) kLoF;
        const auto kHi = (int) kHiF;

        // The loudest bin wins, so narrow peaks survive in wide columns.
        auto m = -120.0f;
        for (int k = kLo; k <= kHi; ++k)
            m = std::max (m, values[k]);

        pathXs[points] = (float) j;
        pathYs[points] = spectralAxis::yForLevel (m + spectralAxis::tiltDb ((fLo + fHi) * 0.5f), h);
        ++points;
    }

    buildCatmullRomPath (target, pathXs, pathYs, points);
}

void SpectralDisplay::drawFlatSpectrum (juce::Graphics& g, float w, float h)
{
    const auto y0 = h * 0.5833333f;
    spectrumPath.startNewSubPath (0.0f, y0);
    spectrumPath.lineTo (w, y0);

    fillPath.addPath (spectrumPath);
    fillPath.lineTo (w, h);
    fillPath.lineTo (0.0f, h);
    fillPath.closeSubPath();

    g.setColour (useFillColour ? fillColour : traceColour.withAlpha ((juce::uint8) 0x26));
    g.fillPath (fillPath);

    g.setColour (useStrokeColour ? strokeColour : traceColour.withAlpha ((juce::uint8) 0x66));
    g.strokePath (spectrumPath, plainStroke (1.0f));
}

void SpectralDisplay::drawSpectrum (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    spectrumPath.clear();
    fillPath.clear();
    secondaryPath.clear();
    secondaryFillPath.clear();
    peakPath.clear();

    if (! hasData || numBins <= 1)
    {
        drawFlatSpectrum (g, w, h);
        return;
    }

    buildColumnCurve (spectrumPath, displayed, w);
    if (hasSecondary)
        buildColumnCurve (secondaryPath, secondary, w);

    // When the curve has no length, as when every column was skipped, nothing more is drawn.
    if (! (spectrumPath.getLength() > 0.0f))
        return;

    // Copies by appending into the reserved room rather than by assignment, which would allocate.
    closeDownToBottom (fillPath, spectrumPath, h);

    const auto strokeBase = useStrokeColour ? strokeColour : traceColour;

    if (hasSecondary && secondaryPath.getLength() > 0.0f)
    {
        closeDownToBottom (secondaryFillPath, secondaryPath, h);

        // The second trace is drawn first, so the main trace lies over it. Its fill takes three
        // quarters of the fill colour's alpha (0x80 becomes 96) and fades to transparent at the
        // bottom.
        const auto s =
            useFillColour
                ? fillColour.withAlpha ((juce::uint8) std::min (255, juce::roundToInt (fillColour.getAlpha() * 0.75f)))
                : traceColour.withAlpha ((juce::uint8) 0x0f);
        g.setGradientFill (
            juce::ColourGradient::vertical (s, secondaryPath.getBounds().getY(), s.withAlpha ((juce::uint8) 0), h));
        g.fillPath (secondaryFillPath);

        g.setColour (strokeBase.withAlpha ((juce::uint8) 0x47));
        g.strokePath (secondaryPath, plainStroke (1.0f));
    }

    if (gradientFill)
    {
        const auto f = useFillColour ? fillColour : traceColour.withAlpha ((juce::uint8) 0x14);
        g.setGradientFill (
            juce::ColourGradient::vertical (f, spectrumPath.getBounds().getY(), f.withAlpha ((juce::uint8) 0), h));
    }
    else
    {
        g.setColour (useFillColour ? fillColour : traceColour.withAlpha ((juce::uint8) 0x26));
    }
    g.fillPath (fillPath);

    auto glow = 0.04f;
    if (numBins >= 3)
    {
        auto sum = 0.0f;
        for (int i = 1; i < numBins; ++i)
            sum += activity[i];

        const auto mean = sum / (float) (numBins - 1);
        // fluxAverage moves 2% toward the mean on each paint, so a rise in flux brightens the glow
        // until the average catches up. For example, a mean 2 above the average gives 0.14, alpha
        // 36. The alpha stays between 10 and 61.
        fluxAverage = 0.98f * fluxAverage + 0.02f * mean;
        glow = std::min (0.2f, std::max (0.0f, mean - fluxAverage) * 0.05f) + 0.04f;
    }
    g.setColour (strokeBase.withAlpha ((juce::uint8) juce::roundToInt (glow * 255.0f)));
    g.strokePath (spectrumPath, plainStroke (8.0f));

    // The peak line reuses pathXs and pathYs, which the main curves no longer need once their
    // paths are built.
    buildColumnCurve (peakPath, peak, w);
    if (peakPath.getLength() > 0.0f)
    {
        g.setColour (strokeBase.withAlpha ((juce::uint8) 0x66));
        g.strokePath (peakPath, plainStroke (1.0f));
    }

    // The main stroke goes last, on top of fill, glow and peak line.
    g.setColour (useStrokeColour ? strokeColour : traceColour.withAlpha ((juce::uint8) 0x8c));
    g.strokePath (spectrumPath, plainStroke (1.5f));
}

} // namespace nolt
