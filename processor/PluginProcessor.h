#pragma once

#include "processor/MivraAnalyzer.h"
#include "processor/RelaxedAtomic.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** The plug-in's audio processor: stereo buses, the twelve host parameters, the correlation
    analysis on the audio thread, the mono/side fold-down, the CPU figure and the state blob. */
class MivraProcessor : public juce::AudioProcessor
{
public:
    /** Builds the buses and the parameter state; nothing is read or started here. */
    MivraProcessor();
    ~MivraProcessor() override;

    /** The plug-in's name, "NOLT MIVRA". */
    const juce::String getName() const override { return "NOLT MIVRA"; }

    /** Sets the analyzer up for the sample rate; the block size is not used. */
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;

    /** Clears the running analysis; the FFT engine and the band table stay. */
    void releaseResources() override;

    /** Feeds the analysis, folds the output down when asked and measures the block's cost. */
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    /** The "bypass" parameter, so the host's bypass switch and the parameter are one. */
    juce::AudioProcessorParameter* getBypassParameter() const override;

    /** Builds the plug-in window. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** A short name for the single program: hosts list it and reject unnamed programs. */
    const juce::String getProgramName (int index) override { return index == 0 ? "Default" : ""; }
    void changeProgramName (int, const juce::String&) override {}

    /** Writes the parameter state and the editor scale as a state blob. */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /** Restores from a state blob, or ignores a blob it cannot trust and keeps the state. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Stereo in and stereo out only. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** The twelve host parameters in host order (built in ParameterLayout.cpp). */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState apvts;
    MivraAnalyzer analyzer;
    RelaxedAtomic<float> uiScaleFactor { 1.0f };
    RelaxedAtomic<float> cpuLoadPercent { 0.0f };

private:
    /** The raw values the audio thread reads, resolved once so no block looks a name up. */
    struct RawParameters
    {
        std::atomic<float>* smooth = nullptr;
        std::atomic<float>* hold = nullptr;
        std::atomic<float>* mono = nullptr;
        std::atomic<float>* side = nullptr;
        std::atomic<float>* bypass = nullptr;
    };

    RawParameters raw;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MivraProcessor)
};

} // namespace nolt::mivra
