#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace nolt::mivra
{

/** A plug-in window as a host opens it: the hosted editor in a real desktop window. */
class HostWindow
{
public:
    /** Asks the plug-in for its editor and shows it in a new top-level window. */
    explicit HostWindow (juce::AudioPluginInstance&);

    /** Closes the window and destroys the editor, as a host does when the user closes it. */
    ~HostWindow();

    /** The host's view of the editor (null when the plug-in gave none). */
    juce::AudioProcessorEditor* editor() const { return hostedEditor.get(); }

    /** Resizes the editor through the host, lets the plug-in answer, and returns the size it got. */
    juce::Rectangle<int> resizeTo (int width, int height);

private:
    struct Frame : juce::DocumentWindow
    {
        Frame();
        void closeButtonPressed() override {}
    };

    std::unique_ptr<juce::AudioProcessorEditor> hostedEditor;
    Frame frame;
};

} // namespace nolt::mivra
