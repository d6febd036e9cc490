#include "editor/PluginEditor.h"

#include "editor/ControlBindings.h"
#include "editor/EditorLayout.h"
#include "shared/NoltPalette.h"

#include <cmath>
#include <cstring>

namespace nolt::mivra
{

MivraEditor::MivraEditor (MivraProcessor& owner) : juce::AudioProcessorEditor (owner), processorRef (owner)
{
    // Read before anything below: applying the size limits already resizes the window, and
    // resized() overwrites the stored scale.
    const float storedScale = processorRef.uiScaleFactor;

    const char* const tickIDs[] = { "show_issue_log", "weight", "display_mode", "zoom",
                                    "range",          "hold",   "scale",        "invert" };
    for (size_t i = 0; i < tickValues.size(); ++i)
        tickValues[i] = { tickIDs[i], processorRef.apvts.getRawParameterValue (tickIDs[i]) };

    lookAndFeel.setAccentColour (NoltPalette::kAccent);
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (content);
    content.onPaint = [this] (juce::Graphics& g) { paintContent (g); };
    content.onMouseDown = [this] (const juce::MouseEvent& e)
    {
        if (! issueLogPanel.handleIssueLogPanelClick (e))
            handleContentClick (e);
    };

    setUpControls();
    // The first paint shows the whole canvas; later ticks repaint what changed since.
    shownPicture = canvasPicture();

    startTimer (33);
    applyInitialWindowSize (storedScale);
}

MivraEditor::~MivraEditor()
{
    stopTimer();
    dismissOwnMenus();
    setLookAndFeel (nullptr);
}

void MivraEditor::dismissOwnMenus()
{
    // An open menu window is a desktop component drawn with our look-and-feel, which goes with
    // the members. JUCE dismisses menus only all at once; at most one menu is open at a time, so
    // when ours is open it is the one.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        auto* window = desktop.getComponent (i);
        if (window != nullptr && window != this && &window->getLookAndFeel() == &lookAndFeel)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            return;
        }
    }
}

void MivraEditor::applyInitialWindowSize (float storedScale)
{
    setResizable (true, true);
    getConstrainer()->setFixedAspectRatio (editorLayout::aspectRatio);
    setResizeLimits (editorLayout::minWidth, editorLayout::minHeight, editorLayout::maxWidth, editorLayout::maxHeight);

    const auto size = editorLayout::initialWindowSize (storedScale);
    setSize (size.x, size.y);
}

void MivraEditor::paint (juce::Graphics& g)
{
    // The scaled canvas paints every pixel it covers fully and opaquely; only the slivers it may
    // leave at the window's edges need the background.
    const auto canvas = content.getBounds().toFloat().transformedBy (content.getTransform());
    g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom (
        (int) std::ceil (canvas.getX()), (int) std::ceil (canvas.getY()), (int) std::floor (canvas.getRight()),
        (int) std::floor (canvas.getBottom())));
    if (! g.isClipEmpty())
        g.fillAll (NoltPalette::kBg);
}

void MivraEditor::resized()
{
    const auto s = editorLayout::scaleForWindowSize (getWidth(), getHeight());
    content.setTransform (juce::AffineTransform::scale (s));
    content.setBounds (0, 0, editorLayout::canvasWidth, editorLayout::canvasHeight);
    processorRef.uiScaleFactor = s;

    const auto r = editorLayout::layoutFor (content.getLocalBounds());
    display.setBounds (r.display);
    bypassButton.setBounds (r.bypassButton);
    abComparison.setBounds (r.abComparison);
    monoButton.setBounds (r.monoButton);
    sideButton.setBounds (r.sideButton);
    speedKnob.setBounds (r.speedKnob);
    focusKnob.setBounds (r.focusKnob);
    bassKnob.setBounds (r.bassKnob);
    zoomKnob.setBounds (r.zoomKnob);
    cpuLabel.setBounds (r.cpuLabel);
    issueLogPanel.overlay().setBounds (r.issueLogOverlay);
    makerWordBounds = r.makerWord;
    productWordBounds = r.productWord;
}

float MivraEditor::rawValue (const char* parameterID) const
{
    // The refresh tick reads a few values thirty times a second: resolved once, not looked up.
    for (const auto& [id, value] : tickValues)
        if (id != nullptr && std::strcmp (id, parameterID) == 0)
            return value != nullptr ? value->load() : 0.0f;
    return controlBindings::rawParameterValue (processorRef.apvts, parameterID);
}

} // namespace nolt::mivra
