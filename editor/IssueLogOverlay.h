#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nolt::mivra
{

class IssueLogPanel;

/** The transparent component over the canvas that carries the issue-log panel: it paints the
    panel and takes the clicks and wheel turns inside it, and lets everything else through. */
class IssueLogOverlay : public juce::Component
{
public:
    /** The overlay of the given panel, which must outlive it. */
    explicit IssueLogOverlay (IssueLogPanel& panel);
    ~IssueLogOverlay() override = default;

    /** Passes the press to the panel's click rules. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Scrolls the panel by whole rows; the event goes no further, even without a step. */
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** Only the panel box answers, so the components beneath keep the rest of the canvas. */
    bool hitTest (int x, int y) override;

    /** Paints the panel. */
    void paint (juce::Graphics& g) override;

    IssueLogPanel* owner;
    float wheelAccumulator = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IssueLogOverlay)
};

} // namespace nolt::mivra
