#include "HostWindow.h"

#include "HostedPlugin.h"

HostWindow::Frame::Frame()
    : juce::DocumentWindow ("NOLT MIVRA host test", juce::Colours::black, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
}

HostWindow::HostWindow (juce::AudioPluginInstance& plugin)
    : hostedEditor (plugin.createEditorIfNeeded())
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
    frame.clearContentComponent();
    frame.setVisible (false);
    hostedEditor.reset();
    hosted::pumpMessages (10);
}

juce::Rectangle<int> HostWindow::resizeTo (int width, int height)
{
    if (hostedEditor == nullptr)
        return {};

    hostedEditor->setSize (width, height);
    hosted::pumpMessages (40);
    return hostedEditor->getLocalBounds();
}
