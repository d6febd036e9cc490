#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace nolt
{

/** A small A/B switch over a plug-in's parameter state: each press stores the live state in the active
    slot and restores the other one, while excluded parameters keep their live values. */
class ABComparison : public juce::Component
{
public:
    /** Both slots start as the state now; slot A is active. The state must outlive the component. */
    explicit ABComparison (juce::AudioProcessorValueTreeState& state);
    ~ABComparison() override;

    /** Keeps the parameter's live value across switches; an ID already listed is not added again. */
    void addExcludedParameter (const juce::String& parameterID);

    /** The switch, on any mouse button. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** "A" and "B", the active one lit. */
    void paint (juce::Graphics& g) override;

    juce::AudioProcessorValueTreeState& apvts;
    bool showingB = false;
    juce::ValueTree snapshotA;
    juce::ValueTree snapshotB;
    juce::StringArray excludedIDs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ABComparison)
};

} // namespace nolt
