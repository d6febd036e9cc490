#pragma once

#include "shared/SpectralAxis.h"
#include "shared/SpectralBackdrop.h"
#include "shared/SpectrumFrameQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nolt
{

/** Base class of the kit's displays drawn over a logarithmic frequency axis.

    The owner pushes magnitude frames into a lock-free queue; a 16 ms timer takes the newest,
    smooths it per bin (fast attack, frequency-dependent release), keeps a spectral-flux envelope
    and a decaying peak hold and lets the derived class refresh its own data. It repaints when
    the visible range, label colour or level grid changed, and when hasNewPicture says the drawing
    did: for the base's own drawing that is every tick once a frame has arrived, as the peaks decay
    on each; a derived drawing that compares its own data repaints once for each change, all of
    the display or the part its changedArea names. The user
    zooms with a right click or the wheel, pans with a left drag while zoomed and resets with a
    double click. Everything lives in the object: a tick allocates nothing. */
class SpectralDisplay : public juce::Component,
                        public juce::Timer
{
public:
    /** Bins 0..8192: enough for a transform of 16384 points, and as many as a queued frame holds. */
    static constexpr int kMaxBins = SpectrumFrameQueue::maxValues;
    /** One curve point per pixel column, at most this many columns. */
    static constexpr int kMaxPoints = 2048;
    /** Overlay curve entries. */
    static constexpr int kMaxOverlay = 40;
    /** Inside this inset from its edges the display paints every pixel opaquely, whatever lies
        beneath: there the frame's rounded corners and border no longer reach. Its parent need
        not paint there. */
    static constexpr int kOpaqueInset = 8;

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

protected:
    /** Hook run once per tick; returning true forces smoothing and a repaint. */
    virtual bool processOverlayData() { return false; }
    /** Whether the drawing has something new to show since the last call. `framesMoved` says
        whether the tick moved the base's curves, which the base draws, so by default that is the
        answer: true on every tick once a frame has arrived, as the peaks decay on each. A derived
        drawing that reads other data compares that instead. Called by repaintIfChanged. */
    virtual bool hasNewPicture (bool framesMoved) { return framesMoved; }
    /** The part of the display to repaint for a new picture that hasNewPicture reported: all of
        it by default. */
    virtual juce::Rectangle<int> changedArea() const { return getLocalBounds(); }
    /** Hook drawn last in paint. */
    virtual void drawOverlays (juce::Graphics&) {}
    /** Draws the smoothed spectrum; called by paint before drawOverlays. */
    virtual void drawSpectrum (juce::Graphics& g);

public:
    /** One 16 ms step: takes the newest frames, smooths, decays the peaks and repaints if that
        or anything else changed what the display shows. */
    void timerCallback() override;

    /** Repaints once when what the display shows changed since it was last repainted this way:
        the visible range, the label colour, the level grid, or what hasNewPicture reports. */
    void repaintIfChanged();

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

protected:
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
    /** What paint draws from the base's own settings. */
    struct View
    {
        float minFreq = 20.0f;
        float maxFreq = 20000.0f;
        juce::Colour labelColour { 0xff6a6560 };
        bool showDbGrid = true;

        bool operator== (const View& o) const noexcept
        {
            return minFreq == o.minFreq && maxFreq == o.maxFreq && labelColour == o.labelColour
                   && showDbGrid == o.showDbGrid;
        }
    };
    /** The view as of the last repaint through repaintIfChanged. */
    View shownView;

    void repaintIfChanged (bool framesMoved);
    void updateSmoothingCoefficients() noexcept;
    void takeMainFrame (const float* values, int count) noexcept;
    void takeSecondaryFrame (const float* values, int count) noexcept;
    void decayTowardsFloor() noexcept;
    void zoomAboutCursor (int x, float factor);

    void paintOverlay (juce::Graphics& g, float w, float h);
    void buildColumnCurve (juce::Path& target, const float* values, float w);
    void drawFlatSpectrum (juce::Graphics& g, float w, float h);

    /** The frame (its pieces kept per size and scale), grids and labels. */
    SpectralBackdrop backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralDisplay)
};

} // namespace nolt
