#pragma once

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include "IssueLogPanelTestAccess.h"
#include "MivraEditorTestAccess.h"
#include "ProcessorTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
// JUCE's own message pump step (juce_events); modal loops are off in this build, so tests that
// need delayed callbacks to fire pump the queue with it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace nolt::mivra::editorTest
{
/** Runs the message loop for about the given time, so timers and async callbacks fire. */
inline void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

/** The plain value of a parameter. */
inline float rawValue (MivraProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}

/** The normalised value of a parameter. */
inline float normalisedValue (MivraProcessor& p, const char* id)
{
    return p.apvts.getParameter (id)->getValue();
}

/** Sets a parameter's normalised value as a host would. */
inline void setNormalised (MivraProcessor& p, const char* id, float value)
{
    p.apvts.getParameter (id)->setValueNotifyingHost (value);
}

/** A processor and an editor on it, built as a host builds them. */
struct EditorRig
{
    explicit EditorRig (float storedScale = 1.0f, double sampleRate = 48000.0)
    {
        processor = std::make_unique<MivraProcessor>();
        processor->uiScaleFactor = storedScale;
        processor->setPlayConfigDetails (2, 2, sampleRate, 512);
        processor->prepareToPlay (sampleRate, 512);
        editor.reset (static_cast<MivraEditor*> (processor->createEditor()));
    }

    ~EditorRig()
    {
        editor.reset();
        processor->releaseResources();
    }

    /** Calls the refresh loop n times, as its timer would. */
    void tick (int n = 1)
    {
        for (int i = 0; i < n; ++i)
            editor->timerCallback();
    }

    /** Writes a snapshot into the analyzer as a frame analysis of a playing signal would publish
        it: the values given and a spectrum well above the silence floor. */
    void publish (float bandValue, float heldValue, float overall)
    {
        auto& a = processor->analyzer;
        for (int i = 0; i < MivraAnalyzer::numBands; ++i)
        {
            a.bandCorrelation[(size_t) i] = bandValue;
            a.heldBandCorrelation[(size_t) i] = heldValue;
        }
        a.overallCorrelation = overall;
        publishLevel (1.0f);
    }

    /** Writes a snapshot as the analysis of digital silence publishes it: every value 0 and the
        spectrum at the analyzer's guard, below the silence floor. */
    void publishSilence()
    {
        publish (0.0f, 0.0f, 0.0f);
        publishLevel (1.0e-5f);
    }

    /** Publishes the input's level as the analyzer does: a magnitude spectrum of 1025 bins, all
        of the given magnitude, and the signal time that goes with it: a minute of settled
        signal when the magnitude, as a level, reaches the silence floor, none below it. */
    void publishLevel (float magnitude)
    {
        auto& a = processor->analyzer;
        a.magnitudeSpectrum.fill (magnitude);
        const bool signal = MivraAnalyzer::carriesSignal (magnitude * magnitude, magnitude * magnitude);
        a.signalSeconds = signal ? MivraAnalyzer::maxSignalSeconds : 0.0f;
        a.publishedNumBins = 1025;
    }

    std::unique_ptr<MivraProcessor> processor;
    std::unique_ptr<MivraEditor> editor;
};
} // namespace nolt::mivra::editorTest
