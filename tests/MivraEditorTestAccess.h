#pragma once

#include "editor/PluginEditor.h"

#include "IssueLogPanelTestAccess.h"

namespace nolt::mivra
{

/** The editor's parts, as the tests and benchmarks drive and read them. The editor keeps them to
    itself; this view, a friend of the class, names each one for code that stands in for a user,
    a host or the refresh timer. */
struct MivraEditorTestAccess
{
    explicit MivraEditorTestAccess (MivraEditor& e)
        : content (e.content), lookAndFeel (e.lookAndFeel), backgroundLayer (e.backgroundLayer), display (e.display),
          speedKnob (e.speedKnob), focusKnob (e.focusKnob), bassKnob (e.bassKnob), zoomKnob (e.zoomKnob),
          zoomCentreHz (e.zoomCentreHz), monoButton (e.monoButton), sideButton (e.sideButton),
          abComparison (e.abComparison), cpuLabel (e.cpuLabel), monoScore (e.monoScore),
          smoothedOverallCorrelation (e.smoothedOverallCorrelation), zoneText (e.zoneText), zoneColour (e.zoneColour),
          advice (e.advice), fastCorrelation (e.fastCorrelation), slowCorrelation (e.slowCorrelation),
          slowOverallCorrelation (e.slowOverallCorrelation), issueLogPanel (e.issueLogPanel),
          issueLog (IssueLogPanelTestAccess (e.issueLogPanel).issueLog),
          logTicks (IssueLogPanelTestAccess (e.issueLogPanel).logTicks), adviceBounds (e.adviceBounds),
          hasAudio (e.hasAudio), bypassButton (e.bypassButton), makerWordBounds (e.makerWordBounds),
          productWordBounds (e.productWordBounds), showVersion (e.showVersion), editor (e)
    {}

    /** The display menu's report of its settings, as the menu delivers it. */
    void displaySettingsChanged (int rangeMode, int scaleMode, bool invert, float holdSeconds, int displayMode)
    {
        editor.displaySettingsChanged (rangeMode, scaleMode, invert, holdSeconds, displayMode);
    }

    NoltContentWrapper& content;
    NoltLookAndFeel& lookAndFeel;
    PixelLayerCache& backgroundLayer;
    MivraCorrelationDisplay& display;
    NoltKnob &speedKnob, &focusKnob, &bassKnob, &zoomKnob;
    float& zoomCentreHz;
    NoltToggleButton &monoButton, &sideButton;
    ABComparison& abComparison;
    juce::Label& cpuLabel;
    float& monoScore;
    float& smoothedOverallCorrelation;
    juce::String& zoneText;
    juce::Colour& zoneColour;
    AdviceState& advice;
    float (&fastCorrelation)[refreshRules::numBands];
    float (&slowCorrelation)[refreshRules::numBands];
    float& slowOverallCorrelation;
    IssueLogPanel& issueLogPanel;
    IssueLog& issueLog; ///< the panel's log
    int& logTicks;      ///< the panel's clock
    juce::Rectangle<int>& adviceBounds;
    bool& hasAudio;
    NoltBypassButton& bypassButton;
    juce::Rectangle<int>&makerWordBounds, &productWordBounds;
    bool& showVersion;

private:
    MivraEditor& editor;
};

/** The parts of an editor. */
inline MivraEditorTestAccess parts (MivraEditor& editor)
{
    return MivraEditorTestAccess (editor);
}

} // namespace nolt::mivra
