/*
 * A plain reference editor run by a 33 ms timer: each tick bumps the frame count and asks for a
 * whole repaint, and paint draws from that count alone, so every frame costs about the same while
 * the curve still moves.
 */
#include "BareEditor.h"

#include "shared/FontOptions.h"

#include <cmath>

namespace nolt::mivra::windowCpu
{

BareEditor::BareEditor (juce::AudioProcessor& p, int width, int height) : juce::AudioProcessorEditor (p)
{
    setOpaque (true);
    setSize (width, height);
    startTimer (33);
}

BareEditor::~BareEditor()
{
    stopTimer();
}

void BareEditor::timerCallback()
{
    ++frame;
    repaint();
}

void BareEditor::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff1d1c1b), 0.0f, juce::Colour (0xff0e0d0c), h));
    g.fillAll();

    g.setColour (juce::Colour (0xff2b2a28));
    // Lines at tenths of the width, from 0.1w to 0.9w: at 750 px, x = 75, 150, ... 675.
    for (int i = 1; i <= 9; ++i)
        g.drawVerticalLine (juce::roundToInt (w * (float) i / 10.0f), 0.0f, h);

    juce::Path curve;
    for (int i = 0; i < 40; ++i)
    {
        const auto x = w * (float) i / 39.0f;
        // The phase moves 0.1 radian a frame; y stays between 0.2h and 0.8h.
        const auto y = h * (0.5f - 0.3f * std::sin ((float) i * 0.35f + (float) frame * 0.1f));
        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
    g.setColour (juce::Colour (0xff66dfba));
    g.strokePath (curve, juce::PathStrokeType (2.0f));

    g.setColour (juce::Colour (0xffe2dfdd));
    g.setFont (FontOptions (14.0f));
    g.drawText ("frame " + juce::String (frame), juce::Rectangle<float> (16.0f, 8.0f, 200.0f, 20.0f),
                juce::Justification::centredLeft, false);
}

} // namespace nolt::mivra::windowCpu
