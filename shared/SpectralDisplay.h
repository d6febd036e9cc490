#pragma once

#include "shared/PixelLayerCache.h"
#include "shared/SpectralAxis.h"
#include "shared/SpectralBackdrop.h"
#include "shared/SpectrumFrameQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Base class of the kit's displays drawn over a logarithmic frequency axis.

    The owner pushes magnitude frames into a lock-free queue; a 16 ms timer takes the newest,
    smooths it per bin (fast attack, frequency-dependent release), keeps a spectral-flux envelope
    and a decaying peak hold, lets the derived class refresh its own data and repaints. The user
    zooms with a right click or the wheel, pans with a left drag while zoomed and resets with a
    double click. Everything lives in the object: a tick allocates nothing. */
class SpectralDisplay : public juce::Component,
                        public juce::Timer
{
public:
    /** Bins 0..8192: enough for a transform of 16384 points. */
    static constexpr int kMaxBins = 8193;
    /** One curve point per pixel column, at most this many columns. */
    static constexpr int kMaxPoints = 2048;
    /** Overlay curve entries. */
    static constexpr int kMaxOverlay = 40;

    /** Sets every member to its starting value, reserves the curve paths and starts the timer. */
    SpectralDisplay();
    ~SpectralDisplay() override;

    /** Left button: starts a pan when zoomed. Right button: zooms in twofold about the cursor. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Pans the zoomed view, keeping its span, up to the 20 Hz and 20 kHz edges. */
    void mouseDrag (const juce::MouseEvent& e) override;
    /** Ends a pan. */
    void mouseUp (const juce::MouseEvent& e) override;
    /** Shows the full 20 Hz to 20 kHz range again. */
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    /** Zooms about the cursor: wheel up zooms in. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** Draws the frame, grids and labels, the overlay curve, then the two drawing hooks. */
    void paint (juce::Graphics& g) override;
    /** Nothing depends on the size until the next paint. */
    void resized() override {}

    /** Hook run once per tick; returning true forces smoothing and a repaint. */
    virtual bool processOverlayData() { return false; }
    /** Hook drawn last in paint. */
    virtual void drawOverlays (juce::Graphics&) {}
    /** Draws the smoothed spectrum; called by paint before drawOverlays. */
    virtual void drawSpectrum (juce::Graphics& g);

    /** One 16 ms step: takes the newest frames, smooths, decays the peaks and repaints. */
    void timerCallback() override;

    /** Changes the sample rate of the frames; ignored unless positive and different. */
    void setSampleRate (double rate);
    /** Changes the transform length of the frames; ignored unless positive and different. */
    void setFFTSize (int size);
    /** Sets the base colour of the curves and repaints. */
    void setTraceColour (juce::Colour colour);
    /** Sets a fill colour that replaces the trace-derived one, and repaints. */
    void setFillColour (juce::Colour colour);
    /** Sets a stroke colour that replaces the trace-derived one, and repaints. */
    void setStrokeColour (juce::Colour colour);
    /** Fills under the curve with a vertical gradient, and repaints. */
    void enableGradientFill();

    /** Offers one frame to the queue; a full queue drops it. Never blocks. */
    void pushSpectrum (const float* values, int count);

    /** Appends a uniform Catmull-Rom curve through the points to path, without clearing it. */
    static void buildCatmullRomPath (juce::Path& path, const float* xs, const float* ys, int count);

    /** Overlay value at frequency f, interpolated on log10 frequency, held flat outside the table. */
    static float overlayValueAt (float f, const float* freqs, const float* values, int count) noexcept;

    /** Lower edge of the visible range, Hz. */
    float minFreq = 20.0f;
    /** Upper edge of the visible range, Hz. */
    float maxFreq = 20000.0f;
    /** Colour of the axis labels; the owner may restyle it. */
    juce::Colour labelColour { 0xff6a6560 };

    /** Paints what lies under the display in its parent, in the display's coordinates. When set,
        the display paints it first, so it covers its own rounded corners and can be opaque, and
        keeps its unchanging layers as images. */
    std::function<void (juce::Graphics&)> paintBeneath;
    /** Names the state of what paintBeneath paints; a new name rebuilds the kept layers. */
    std::function<juce::String()> beneathKey;

protected:
    /** Names everything drawOverlays depends on besides the size and the visible range; a change
        rebuilds the kept layers. */
    virtual juce::String overlayKey() const { return {}; }
    /** Every area drawSpectrum may touch, in local coordinates: outside it the kept layers stand in
        for the whole picture. */
    virtual juce::RectangleList<int> spectrumArea() const { return getLocalBounds(); }
    /** Appends to `region` outlines of where, inside spectrumArea(), drawSpectrum's only mark is
        drawFillEverywhere's paint at full cover, clear of the anti-aliased pixels of everything
        else it draws. The outlines follow whole device pixels of `toDevice` (this context's scale
        and offset), so that clipping to them covers pixels fully or not at all. Nothing by default. */
    virtual void appendFilledRegion (const juce::AffineTransform& /*toDevice*/, juce::Path& /*region*/) const {}
    /** Paints, over the whole display, the paint drawSpectrum fills with inside the filled region. */
    virtual void drawFillEverywhere (juce::Graphics&) {}

    float pathXs[kMaxPoints] {};
    float pathYs[kMaxPoints] {};
    float latestFrame[kMaxBins] {};
    float displayed[kMaxBins] {};
    float smoothScratch[kMaxBins] {};
    float smoothCoeff[kMaxBins] {};
    float peak[kMaxBins] {};
    float previous[kMaxBins] {};
    float activity[kMaxBins] {};
    float fluxAverage = 0.0f;
    int numBins = 0;
    bool hasData = false;
    bool inactive = false;

    juce::Colour traceColour { 0xff00d4ff };
    juce::Colour fillColour { 0x00000000 };
    juce::Colour strokeColour { 0x00000000 };
    bool useFillColour = false;
    bool useStrokeColour = false;
    bool gradientFill = true;
    bool showDbGrid = true;

    double sampleRate = 44100.0;
    int fftSize = 4096;

    bool panning = false;
    int panStartX = 0;
    float panStartLogMin = 0.0f;
    float panStartLogMax = 0.0f;

    /** First queue, fed by pushSpectrum. */
    SpectrumFrameQueue fifoA;
    /** Second queue: a derived class that wants a second trace pushes into it. */
    SpectrumFrameQueue fifoB;

    float secondary[kMaxBins] {};
    bool hasSecondary = false;

    float overlayValues[kMaxOverlay] {};
    float overlayFreqs[kMaxOverlay] {};
    int overlayCount = 0;
    bool showOverlay = false;

    juce::Path spectrumPath;
    juce::Path fillPath;
    juce::Path secondaryPath;
    juce::Path secondaryFillPath;
    juce::Path peakPath;

    /** x of frequency f on the current axis over the current width. */
    float xForFrequency (float f) const noexcept;
    /** The frequency at x on the current axis over the current width. */
    float frequencyAtX (float x) const noexcept;

private:
    void updateSmoothingCoefficients() noexcept;
    void takeMainFrame (const float* values, int count) noexcept;
    void takeSecondaryFrame (const float* values, int count) noexcept;
    void decayTowardsFloor() noexcept;
    void zoomAboutCursor (int x, float factor);

    void paintOverlay (juce::Graphics& g, float w, float h);
    void buildColumnCurve (juce::Path& target, const float* values, float w);
    void drawFlatSpectrum (juce::Graphics& g, float w, float h);

    /** Paints from the kept layers; false when they can't stand in and nothing was drawn. */
    bool paintFromLayers (juce::Graphics& g);
    /** Whether the rectangles of an area (not overlapping) cover more than half the display. */
    bool liveShareExceedsHalf (const juce::RectangleList<int>& area) const;
    /** The live part of a paint on the frame from the kept layer: the spectrum and the overlays. */
    void paintLive (juce::Graphics& g, const juce::String& key);
    /** Paints the spectrum area from three layers, where the filled region is not empty. */
    void paintWithFilledRegion (juce::Graphics& g, const juce::RectangleList<int>& area, const juce::String& key,
                                const juce::AffineTransform& toDevice);
    /** What lies beneath, then the frame, grids and labels. */
    void paintBase (juce::Graphics& g);
    /** Everything the kept layers depend on besides the device scale. */
    juce::String layerKey() const;

    /** The frame, grids and labels, kept as an image between paints. */
    SpectralBackdrop backdrop;
    /** Beneath and frame, as the device shows them. */
    PixelLayerCache baseLayer;
    /** Beneath, frame and drawOverlays without the spectrum, as the device shows them. */
    PixelLayerCache fullLayer;
    /** Beneath, frame, drawFillEverywhere and drawOverlays, as the device shows them. */
    PixelLayerCache filledLayer;
    /** This paint's filled region, the whole display less it, and the part between the in-order
        strips at its edges; kept to reuse their storage. */
    juce::Path filledRegion;
    juce::Path unfilledRegion;
    juce::Path betweenStrips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralDisplay)
};
