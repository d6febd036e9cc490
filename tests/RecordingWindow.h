#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace nolt::kitTest
{
/** A desktop window for tests: its peer records every area JUCE asks it to repaint, in the
    window's coordinates, as a real window would collect them for its next paint, and keeps a
    model of the screen into which only those areas are painted. */
class RecordingWindow : public juce::Component
{
public:
    /** Every repaint asked for since the last clear, in the order asked. */
    std::vector<juce::Rectangle<int>> repaints;

    /** What the screen shows: the window's pixels as the paints so far have left them. */
    juce::Image screen;

    /** One paint of the window as a desktop window does it: the areas asked to repaint since the
        last paint (all of the window at the first) painted onto the screen, clipped to them,
        every other pixel kept as it was. */
    void paintPendingAreas()
    {
        const auto bounds = getLocalBounds();
        if (screen.getBounds() != bounds)
        {
            screen =
                juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
            pending = bounds;
        }
        pending.clipTo (bounds);
        for (const auto& r : pending)
            screen.clear (r);

        if (! pending.isEmpty())
        {
            juce::Graphics g (screen);
            g.reduceClipRegion (pending);
            paintEntireComponent (g, true);
        }
        pending.clear();
    }

    /** The union of the recorded repaints. */
    juce::RectangleList<int> repaintedArea() const
    {
        juce::RectangleList<int> area;
        for (const auto& r : repaints)
            area.add (r);
        return area;
    }

    juce::ComponentPeer* createNewPeer (int windowStyle, void*) override { return new Peer (*this, windowStyle); }

private:
    /** The areas to paint at the next paint of the screen. */
    juce::RectangleList<int> pending;

    /** The window's side of the desktop, reduced to what the component tree asks of it. */
    class Peer : public juce::ComponentPeer
    {
    public:
        Peer (RecordingWindow& w, int windowStyle) : juce::ComponentPeer (w, windowStyle), window (w) {}

        void repaint (const juce::Rectangle<int>& area) override
        {
            window.repaints.push_back (area);
            window.pending.add (area);
        }

        void* getNativeHandle() const override { return nullptr; }
        void setVisible (bool) override {}
        void setTitle (const juce::String&) override {}
        void setBounds (const juce::Rectangle<int>&, bool) override {}
        juce::Rectangle<int> getBounds() const override { return window.getBounds(); }
        juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + window.getPosition().toFloat(); }
        juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - window.getPosition().toFloat(); }
        using juce::ComponentPeer::globalToLocal;
        using juce::ComponentPeer::localToGlobal;
        void setMinimised (bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen (bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon (const juce::Image&) override {}
        bool contains (juce::Point<int> p, bool) const override { return window.getLocalBounds().contains (p); }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop (bool) override { return false; }
        void toFront (bool) override {}
        void toBehind (juce::ComponentPeer*) override {}
        bool isFocused() const override { return false; }
        void grabFocus() override {}
        void performAnyPendingRepaintsNow() override {}
        void setAlpha (float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return {}; }
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    private:
        RecordingWindow& window;
    };
};
} // namespace nolt::kitTest
