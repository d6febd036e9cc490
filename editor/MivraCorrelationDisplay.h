#pragma once

#include "editor/IssueLogAction.h"
#include "processor/MivraAnalyzer.h"
#include "shared/SpectralDisplay.h"

#include <functional>
#include <optional>

namespace nolt::mivra
{

/** The editor's large graph: the phase correlation of the 40 analysis bands against frequency.

    Drawn as a filled curve with coloured segments and a thin held (minimum) curve, or as one bar
    per band, under translucent zone bands, a value grid with labels, the title, a scale caption
    and the zone names. It keeps the base's log-frequency axis, timer, queue and frame painting and
    replaces the two drawing hooks; a right click opens its settings menu, whose choices reach the
    editor through the two callbacks. */
class MivraCorrelationDisplay : public SpectralDisplay
{
public:
    /** The bands drawn: the analyzer's. */
    static constexpr int kNumBands = MivraAnalyzer::numBands;

    /** The issue-log commands of the settings menu, which belong to the issue log. */
    using IssueLogAction = mivra::IssueLogAction;

    /** The ids of the settings menu's items. */
    enum class MenuItemId : int
    {
        rangeLow = 101,
        rangeFull = 102,
        rangeHigh = 103,
        scaleFull = 201,
        scaleHalf = 202,
        scalePositive = 203,
        holdOff = 301,
        hold3s = 302,
        hold10s = 303,
        holdInfinite = 304,
        zoneColours = 401,
        invertDisplay = 402,
        resetDisplay = 501,
        displayCurve = 601,
        displayBars = 602,
        showIssueLog = 701,
        resetIssueLog = 702
    };

    /** The settings the menu shows and changes. */
    struct Settings
    {
        int rangeMode = 1;
        int scaleMode = 0;
        bool invert = false;
        bool peakHold = true;
        float holdSeconds = 3.0f;
        bool zoneColours = true;
        int displayMode = 0;
        bool showIssueLog = false;
    };

    /** What a menu result asks of the display. */
    enum class MenuOutcome
    {
        nothing,
        settingsChanged,
        rangeChanged,
        displayReset,
        toggleIssueLog,
        resetIssueLog
    };

    /** One translucent band of the value axis. */
    struct ZoneBand
    {
        float lo;
        float hi;
        juce::Colour colour;
    };

    /** The zone bands a scale shows, in drawing order. */
    struct ZoneList
    {
        ZoneBand bands[4];
        int count = 0;
    };

    /** The grid values a scale shows, from the bottom of the scale up. */
    struct GridValues
    {
        float values[6];
        int count = 0;
    };

    /** Sets up the colours and the starting settings; the range is 20 Hz to 20 kHz. */
    MivraCorrelationDisplay();
    ~MivraCorrelationDisplay() override;

    /** A popup-menu click opens the settings menu; a left click restores the range preset. */
    void mouseDown (const juce::MouseEvent& e) override;
    /** Restores the range preset of the current range mode. */
    void mouseDoubleClick (const juce::MouseEvent& e) override;

protected:
    /** Draws the zone bands, the value grid and its labels, the title, scale caption and zone names. */
    void drawOverlays (juce::Graphics& g) override;
    /** Draws the bands as bars or as the coloured curve with its fill and held curve. */
    void drawSpectrum (juce::Graphics& g) override;
    /** Whether the bands or a drawn setting changed since the last call; the frames the base
        takes are never drawn here. */
    bool hasNewPicture (bool framesMoved) override;
    /** The rows the last new picture changed, across the whole width, or all of the display. */
    juce::Rectangle<int> changedArea() const override;

public:
    /** Copies 40 band correlations and marks all 40 bands valid. */
    void setCorrelation (const float* values);
    /** Copies 40 held (minimum) correlations. */
    void setHeldCorrelation (const float* values);
    /** Copies 40 band centre frequencies in Hz. */
    void setBandFrequencies (const float* values);
    /** Chooses the vertical scale, clamped to 0..2. */
    void setScaleMode (int mode);
    /** Chooses the frequency range preset and shows its range. */
    void setRangeMode (int mode);
    /** Sets the hold time; a positive time turns the held curve on. */
    void setHoldSeconds (float seconds);
    /** Chooses Curve (any value but 1) or Bars (1); repaints only on a change. */
    void setDisplayMode (int mode);

    /** y of a correlation value at the current scale and inversion, in the given height. */
    float valueToY (float value, float height) const noexcept;
    /** y of a correlation value for a scale and inversion; values off the scale are not clamped. */
    static float valueToY (float value, float height, int scaleMode, bool invert) noexcept;
    /** Bottom of a scale: -1, -0.5 or 0. */
    static float scaleMinimum (int scaleMode) noexcept;
    /** Green from 0.3, amber from 0, red below 0 and for a NaN. */
    static juce::Colour colourForCorrelation (float value) noexcept;
    /** The frequency range of a range preset; unknown presets give the full range. */
    static spectralAxis::FrequencyRange rangePreset (int rangeMode) noexcept;
    /** The zone bands of a scale. */
    static ZoneList zoneBandsFor (int scaleMode) noexcept;
    /** The grid values of a scale. */
    static GridValues gridValuesFor (int scaleMode) noexcept;
    /** The text of a grid label. */
    static juce::String gridLabelText (float value);
    /** Top edge of a grid label at row y, kept inside a height h. */
    static int gridLabelTop (float y, float height) noexcept;

    /** The bar of a band in Bars mode, or nothing when the band is not drawable. */
    std::optional<juce::Rectangle<float>> barBounds (int band) const noexcept;

    /** Whether a menu item carries a tick for these settings. */
    static bool isMenuItemTicked (MenuItemId id, const Settings& settings) noexcept;
    /** Applies a menu result to the settings and says what else it asks for. */
    static MenuOutcome applyMenuResult (int result, Settings& settings) noexcept;

    /** The settings as they stand. */
    Settings currentSettings() const noexcept;
    /** Builds the settings menu for the current settings, with the display's look-and-feel. */
    juce::PopupMenu createSettingsMenu() const;
    /** Handles a menu result: changes the settings and reports them, or passes on an issue-log command. */
    void menuResultHandler (int result);
    /** The menu's callback; it does nothing once this display is gone. */
    std::function<void (int)> makeMenuCallback();

    /** Called after each settings choice of the menu with the settings as they now stand. */
    std::function<void (int rangeMode, int scaleMode, bool invert, float holdSeconds, int displayMode)>
        onSettingsChanged;
    /** Called for the two issue-log items of the menu. */
    std::function<void (IssueLogAction)> onIssueLogAction;

    // What the editor feeds and sets; every paint reads it afresh.
    float correlation[kNumBands] {}; ///< band correlation to draw, -1..+1
    float held[kNumBands] {};        ///< held (minimum) correlation per band
    float bandHz[kNumBands] {};      ///< band centres in Hz; bands at 0 Hz or below are not drawn
    int numBands = 0;                ///< valid bands; 40 once fed
    int scaleMode = 0;               ///< 0: -1..+1, 1: -0.5..+1, 2: 0..+1
    int rangeMode = 1;               ///< 0 LOW, 1 FULL, 2 HIGH
    bool invert = false;             ///< +1 at the bottom
    bool peakHold = true;            ///< draw the held curve (Curve mode)
    float holdSeconds = 3.0f;        ///< hold time shown in the menu; 30 stands for infinite
    bool zoneColours = true;         ///< draw the zone bands and names
    int displayMode = 0;             ///< 1 Bars, anything else Curve
    bool showIssueLog = false;       ///< the issue log's visibility, for the menu tick

    /** Captions of the three scales. */
    static constexpr const char* scaleLabels[3] = { "-1 / +1", "-0.5 / +1", "0 / +1" };

private:
    bool isDrawable (int band) const noexcept;
    float yForValue (float value, float h) const noexcept;
    void applyRangePreset();
    void applySettings (const Settings& settings) noexcept;
    void drawBars (juce::Graphics& g);
    void drawCurve (juce::Graphics& g, float h);
    static juce::ColourGradient fillGradient (float h);
    void drawZoneBands (juce::Graphics& g, float w, float h) const;
    void drawGrid (juce::Graphics& g, float w, float h) const;
    void drawCaptions (juce::Graphics& g, float w, float h) const;

    /** Everything the two drawing hooks read besides the visible range, which the base compares. */
    struct Picture
    {
        float correlation[kNumBands] {};
        float held[kNumBands] {};
        float bandHz[kNumBands] {};
        int numBands = 0;
        int scaleMode = 0;
        bool invert = false;
        bool peakHold = true;
        bool zoneColours = true;
        int displayMode = 0;
    };
    /** The picture as of the last call of hasNewPicture. */
    Picture shownPicture;
    Picture currentPicture() const noexcept;
    /** What the last call of hasNewPicture found changed. */
    juce::Rectangle<int> lastChange;
    /** The rows that differ between a picture shown before and the current one. */
    juce::Rectangle<int> rowsChangedSince (const Picture& before) const;

    juce::Path curveFillPath;
    juce::Path segmentPath;
    juce::Path heldPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MivraCorrelationDisplay)
};

} // namespace nolt::mivra
