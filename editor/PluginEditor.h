#pragma once

#include "editor/AdviceState.h"
#include "editor/CanvasChangeAreas.h"
#include "editor/IssueLogPanel.h"
#include "editor/MivraCorrelationDisplay.h"
#include "editor/RefreshRules.h"
#include "processor/PluginProcessor.h"
#include "shared/ABComparison.h"
#include "shared/NoltBypassButton.h"
#include "shared/NoltContentWrapper.h"
#include "shared/NoltKnob.h"
#include "shared/NoltLookAndFeel.h"
#include "shared/NoltPalette.h"
#include "shared/NoltToggleButton.h"
#include "shared/PixelLayerCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <utility>

namespace nolt::mivra
{

/** The plug-in's window: one fixed 750 x 420 canvas holding every control, scaled as a whole to
    the window size, fed from the analyzer 30 times a second.

    Members are declared in the order they must be built; attachments follow the controls they
    bind so they go first, and the canvas and look-and-feel precede every child. Message thread
    only. */
class MivraEditor : public juce::AudioProcessorEditor,
                    public juce::Timer
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    /** Builds the window on the processor's parameters, at the processor's stored scale. */
    explicit MivraEditor (MivraProcessor& owner);

    /** Stops the refresh loop, closes an open settings menu and detaches the look-and-feel
        before any member goes. */
    ~MivraEditor() override;

    /** Fills the window with the background; the canvas paints over it. */
    void paint (juce::Graphics& g) override;

    /** Scales the canvas to the window, lays out the children and stores the scale. */
    void resized() override;

    /** One refresh tick: pulls the analyzer's snapshot and steers everything the window shows. */
    void timerCallback() override;

    /** Draws the canvas: background, header, status strip, score block, knob captions. */
    void paintContent (juce::Graphics& g);

    /** A press on the canvas outside every child: the maker word, product word or status strip. */
    void handleContentClick (const juce::MouseEvent& e);

private:
    friend struct MivraEditorTestAccess;

    /** The canvas's background and grain where the display does not cover the canvas, copied
        from the kept image, or drawn directly when kept images are off or the canvas is not
        placed on whole device pixels (then under the display too, when the whole canvas is
        painted). */
    void paintBackground (juce::Graphics& g);

    /** The header's words and the line above the status strip, where the clip reaches them. */
    void paintHeaderAndLine (juce::Graphics& g);

    /** What the canvas paints from the editor's state, as it stands. */
    canvasChangeAreas::Picture canvasPicture() const;

    /** Repaints the canvas areas whose picture changed since they were last repainted, and the
        display when what it shows changed: the last step of every refresh tick. */
    void repaintChangedRegions();

    /** The FOCUS knob's change handler: writes "range" and sets the display's range at once. */
    void focusValueChanged();

    /** The display menu's report of its settings: writes them back to the parameters. */
    void displaySettingsChanged (int rangeMode, int scaleMode, bool invert, float holdSeconds, int displayMode);

    MivraProcessor& processorRef;
    NoltContentWrapper content;
    NoltLookAndFeel lookAndFeel;
    /** The canvas's background and grain on the device's pixel grid, copied unscaled. */
    PixelLayerCache backgroundLayer;
    MivraCorrelationDisplay display;
    NoltKnob speedKnob { "SPEED" }, focusKnob { "FOCUS" }, bassKnob { "BASS" }, zoomKnob { "ZOOM" };
    std::unique_ptr<SliderAttachment> speedAttachment, bassAttachment, zoomAttachment;
    float zoomCentreHz = 1000.0f;
    NoltToggleButton monoButton { "MONO" }, sideButton { "SIDE" };
    std::unique_ptr<ButtonAttachment> monoAttachment, sideAttachment;
    ABComparison abComparison { processorRef.apvts };
    juce::Label cpuLabel;
    float cpuSmoothed = 0.0f, cpuPeak = 0.0f;
    int cpuPeakTicks = 0, cpuLabelTicks = 0;
    float monoScore = 50.0f;
    float smoothedOverallCorrelation = 0.0f;
    juce::String zoneText { "MONO SAFE" };
    juce::Colour zoneColour { NoltPalette::kGreen };
    /** The advice on show (text, dot colour, key) and its hysteresis counters. */
    AdviceState advice;
    float fastCorrelation[refreshRules::numBands] {};
    bool fastInitialised = false;
    float slowTimeConstant = 2.0f;
    float slowCorrelation[refreshRules::numBands] {};
    float slowOverallCorrelation = 0.0f;
    /** The summed weight of the values the slow smoothing has taken since it (re)started; 0:
        the next one seeds it. */
    float slowWeight = 0.0f;
    /** The issue log, its clock, scroll position, panel geometry, visibility and overlay. */
    IssueLogPanel issueLogPanel { processorRef.apvts, advice, *this };
    juce::Rectangle<int> adviceBounds;
    bool hasAudio = false;
    /** Whether the last tick found analysed signal: its start restarts the slow smoothing. */
    bool hadSignal = false;
    NoltBypassButton bypassButton;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    juce::Rectangle<int> makerWordBounds, productWordBounds;
    bool showVersion = false;
    /** The canvas picture as of the last repaint of its changed areas. */
    canvasChangeAreas::Picture shownPicture;

    /** Closes a popup menu of this window that is still open: it draws with the look-and-feel. */
    void dismissOwnMenus();
    /** Settings, bindings and canvas order of every child, in the order they must happen. */
    void setUpControls();
    /** The display's scale, inversion and mode from the parameters. */
    void applyInitialDisplayState();
    /** Resizability, aspect, limits and the opening size from the stored scale. */
    void applyInitialWindowSize (float storedScale);
    /** Hands one tick's bands, rate, FFT size, mode and spectrum to the display. */
    void feedDisplay (const float* held, const float* hz, const float* spectrum, int spectrumBins);
    /** Slow smoothing of one tick's analysed bands, then the mono score and the zone. */
    void updateScore (const float* band, const float* hz, float overall);
    /** The range preset, or the auto-zoom once the window has judged audio (hasAudio). */
    void updateVisibleRange (const float* held, const float* hz);
    /** Smooths the CPU figure and rewrites the label every 15 ticks. */
    void updateCpuLabel();
    /** Schedules the version's hide three seconds on. */
    void showVersionForAWhile();
    /** Flips "show_issue_log" as the host would see it; the next tick shows or hides the panel. */
    void toggleIssueLogParameter();
    /** The current plain value of a parameter. */
    float rawValue (const char* parameterID) const;

    /** The parameters the refresh tick and the display settings read, resolved once. */
    std::array<std::pair<const char*, std::atomic<float>*>, 8> tickValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MivraEditor)
};

} // namespace nolt::mivra
