#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra::windowCpu
{
/** What the window is measured against: a plain JUCE editor that repaints itself whole 30 times
    a second, drawing a vertical gradient, nine grid lines, a moving 40-point curve stroked 2 px
    wide and one line of text. */
class BareEditor : public juce::AudioProcessorEditor,
                   private juce::Timer
{
public:
    /** An editor of the given size on the processor, repainting from now on. */
    BareEditor (juce::AudioProcessor& processor, int width, int height);
    ~BareEditor() override;

    /** The gradient, grid, curve and text. */
    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    int frame = 0;

    JUCE_DECLARE_NON_COPYABLE (BareEditor)
};
} // namespace nolt::mivra::windowCpu
