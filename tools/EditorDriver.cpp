/*
 * Runs a processor and its editor without a host. Audio goes through processBlock a block at a
 * time, and the editor's timers are called by hand between blocks. render then paints the result
 * offscreen.
 */
#include "tools/EditorDriver.h"

namespace nolt::mivra::editorDriver
{
namespace
{
void tickTree (juce::Component& component)
{
    // Any component that also derives from juce::Timer has its callback called directly, whether
    // or not the timer is running.
    if (auto* timer = dynamic_cast<juce::Timer*> (&component))
        timer->timerCallback();

    for (auto* child : component.getChildren())
        tickTree (*child);
}
} // namespace

void tick (juce::Component& editor)
{
    tickTree (editor);
}

void play (juce::AudioProcessor& processor, TestSignal& signal, double seconds, juce::Component& editor)
{
    constexpr int blockSize = 512;
    const auto sampleRate = processor.getSampleRate();
    const auto samplesPerTick = sampleRate * 0.033;
    const auto total = (juce::int64) (seconds * sampleRate);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    double untilTick = samplesPerTick;

    // Whole blocks are run, so the total can go past `total`: 1 s at 48 kHz is 94 blocks, which is
    // 48128 samples.
    for (juce::int64 done = 0; done < total; done += blockSize)
    {
        signal.fill (buffer);
        processor.processBlock (buffer, midi);

        // At 48 kHz there are 1584 samples per tick: three blocks leave 48, the fourth reaches
        // -464 and ticks, and 1120 is carried over.
        for (untilTick -= blockSize; untilTick <= 0.0; untilTick += samplesPerTick)
            tick (editor);
    }
}

juce::Image render (juce::Component& editor, float scale)
{
    const auto width = juce::roundToInt ((float) editor.getWidth() * scale);
    const auto height = juce::roundToInt ((float) editor.getHeight() * scale);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    // The scale transform makes the editor paint at its own size into the larger image.
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paintEntireComponent (g, true);
    return image;
}
} // namespace nolt::mivra::editorDriver
