#include "HostWindow.h"

#include "HostedPlugin.h"

namespace nolt::mivra
{

HostWindow::Frame::Frame()
    : juce::DocumentWindow ("NOLT MIVRA host test", juce::Colours::black, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
}

HostWindow::HostWindow (juce::AudioPluginInstance& plugin) : hostedEditor (plugin.createEditorIfNeeded())
{
    if (hostedEditor == nullptr)
        return;

    frame.setContentNonOwned (hostedEditor.get(), true);
    frame.setTopLeftPosition (40, 40);
    frame.setVisible (true);
    hosted::pumpMessages (50);
}

HostWindow::~HostWindow()
{
    // JUCE's X11 embedding answers a resize of the plug-in's window with an asynchronous call
    // that holds a raw pointer to the embedding component, so every pending event is handled
    // while that component still exists: before it is taken off the window and before it goes.
    hosted::pumpMessages (20);
    frame.clearContentComponent();
    frame.setVisible (false);
    hosted::pumpMessages (20);
    hostedEditor.reset();
}

juce::Rectangle<int> HostWindow::resizeTo (int width, int height)
{
    if (hostedEditor == nullptr)
        return {};

    hostedEditor->setSize (width, height);
    hosted::pumpMessages (40);
    return hostedEditor->getLocalBounds();
}

} // namespace nolt::mivra
