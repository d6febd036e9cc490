// The editor's refresh loop: 30 ticks a second, the only place analysis results enter the window.
#include "editor/ControlBindings.h"
#include "editor/PluginEditor.h"

#include <algorithm>

namespace nolt::mivra
{

namespace
{
constexpr int numBands = refreshRules::numBands;
constexpr float fastSmoothing = 0.2f;
constexpr float zoomCentreSmoothing = 0.05f;
constexpr int maxSpectrumValues = MivraAnalyzer::maxNumBins;

void copyBands (const std::array<MivraAnalyzer::SharedFloat, numBands>& source, float* dest) noexcept
{
    for (int i = 0; i < numBands; ++i)
        dest[i] = source[(size_t) i].load();
}

/** Copies the published magnitude spectrum; returns its number of values, 0 before the first frame. */
int copySpectrum (const MivraAnalyzer& analyzer, float* dest) noexcept
{
    const int n = std::clamp ((int) analyzer.publishedNumBins, 0, maxSpectrumValues);
    for (int i = 0; i < n; ++i)
        dest[i] = analyzer.magnitudeSpectrum[(size_t) i].load();
    return n;
}
} // namespace

void MivraEditor::timerCallback()
{
    auto& analyzer = processorRef.analyzer;

    // 1. Snapshot: the rest of the tick works on these copies.
    float band[numBands], held[numBands], hz[numBands];
    copyBands (analyzer.bandCorrelation, band);
    copyBands (analyzer.heldBandCorrelation, held);
    copyBands (analyzer.bandCentreHz, hz);
    const float overall = analyzer.overallCorrelation;
    float spectrum[maxSpectrumValues];
    const int spectrumBins = copySpectrum (analyzer, spectrum);

    // The window judges only analysed signal, in either channel: before the first frame and
    // while the input is silent the bands read 0 because of the analyzer's guard, not because
    // the channels differ. After a reset or a silence it waits until the analysis has settled.
    const float signalSeconds = analyzer.signalSeconds;
    const bool signal = signalSeconds > 0.0f;
    const bool settled = refreshRules::hasSettled (signalSeconds);
    const bool onset = signal && ! hadSignal;
    hadSignal = signal;

    // 2. Fast smoothing for drawing.
    if (! fastInitialised)
    {
        std::copy (band, band + numBands, fastCorrelation);
        fastInitialised = true;
    }
    else
    {
        for (int i = 0; i < numBands; ++i)
            fastCorrelation[i] = refreshRules::approach (fastCorrelation[i], band[i], fastSmoothing);
    }

    // 3 to 6. Feed the display.
    feedDisplay (held, hz, spectrum, spectrumBins);

    // 7. Visible range.
    updateVisibleRange (held, hz);

    // 8. Audio detection. Signal starting restarts the slow smoothing, which gathers the
    // analysis while it settles; the window shows its first verdict once it has.
    if (! hasAudio && onset)
        slowWeight = 0.0f;
    const bool scoring = hasAudio ? settled : signal;
    hasAudio = hasAudio || settled;

    // 9 to 11. Slow smoothing, mono score and zone. Silence, and the settling after it, leave
    // them as they stand once a verdict is shown, so the smoothing carries on from there.
    if (scoring)
        updateScore (band, hz, overall);

    // 12. The issue-log switch, applied here only; 13. the log's clock.
    issueLogPanel.applyIssueLogSwitch (rawValue ("show_issue_log") > 0.5f);
    display.showIssueLog = issueLogPanel.isShown();
    issueLogPanel.advanceClock();

    // 14. Advice; every accepted text goes into the log.
    float currentHz[numBands];
    copyBands (analyzer.bandCentreHz, currentHz);
    if (hasAudio && ! settled)
        advice.holdAdvice();
    else if (advice.updateAdvice (hasAudio, slowCorrelation, currentHz, monoScore))
        issueLogPanel.recordAdvice (advice.lastAdviceKey, advice.adviceText);

    // 15. CPU label; 16. the canvas.
    updateCpuLabel();
    repaintChangedRegions();
}

void MivraEditor::updateScore (const float* band, const float* hz, float overall)
{
    // From its (re)start the slow smoothing is an average of the values it has taken, each
    // weighted as the filled 2 s smoothing weighs it: the first value is copied, and no single
    // value of the start outweighs the ones after it.
    const bool seeding = slowWeight == 0.0f;
    slowWeight = refreshRules::slowStartWeight (slowWeight, refreshRules::slowCoefficient (slowTimeConstant));
    if (seeding)
    {
        std::copy (band, band + numBands, slowCorrelation);
        slowOverallCorrelation = overall;
    }
    else
    {
        const auto c = 1.0f / slowWeight;
        for (int i = 0; i < numBands; ++i)
            slowCorrelation[i] = refreshRules::approach (slowCorrelation[i], band[i], c);
        slowOverallCorrelation = refreshRules::approach (slowOverallCorrelation, overall, c);
    }

    monoScore = refreshRules::monoScoreFor (slowCorrelation, hz, rawValue ("weight"));
    smoothedOverallCorrelation = slowOverallCorrelation;
    auto zone = refreshRules::zoneFor (monoScore, slowOverallCorrelation);
    zoneText = std::move (zone.text);
    zoneColour = zone.colour;
}

void MivraEditor::feedDisplay (const float* held, const float* hz, const float* spectrum, int spectrumBins)
{
    auto& analyzer = processorRef.analyzer;

    display.setCorrelation (fastCorrelation);
    display.setHeldCorrelation (held);
    display.setBandFrequencies (hz);

    display.setSampleRate (processorRef.getSampleRate());
    display.setFFTSize (analyzer.fftSize);

    display.setDisplayMode ((int) rawValue ("display_mode") == 1 ? 1 : 0);

    if (spectrumBins > 0)
        display.pushSpectrum (spectrum, spectrumBins);
}

void MivraEditor::updateVisibleRange (const float* held, const float* hz)
{
    const auto z = rawValue ("zoom") / 100.0f;
    const auto rangeIndex = (int) rawValue ("range");

    if (z > 0.001f)
    {
        if (! hasAudio)
            return;

        const auto target = hz[refreshRules::lowestHeldIndex (held)];
        zoomCentreHz = refreshRules::approach (zoomCentreHz, target, zoomCentreSmoothing);
        const auto preset = MivraCorrelationDisplay::rangePreset (rangeIndex);
        const auto range = refreshRules::autoZoomRangeHz (zoomCentreHz, z, preset);
        display.minFreq = range.getStart();
        display.maxFreq = range.getEnd();
        return;
    }

    display.setRangeMode (rangeIndex);
}

void MivraEditor::updateCpuLabel()
{
    if (! refreshRules::advanceCpuMeter (processorRef.cpuLoadPercent, cpuSmoothed, cpuPeak, cpuPeakTicks,
                                         cpuLabelTicks))
        return;

    cpuLabel.setColour (juce::Label::textColourId, refreshRules::cpuLabelColour (cpuPeak));
    cpuLabel.setText (refreshRules::cpuLabelText (cpuSmoothed), juce::dontSendNotification);
}

} // namespace nolt::mivra
