// The editor's controls: their settings, attachments and the handlers that write parameters
// themselves (the FOCUS knob and the display's settings menu), through ControlBindings.
#include "editor/ControlBindings.h"
#include "editor/PluginEditor.h"

namespace nolt::mivra
{

void MivraEditor::setUpControls()
{
    auto& state = processorRef.apvts;

    display.setTraceColour (NoltPalette::kAccent);
    display.labelColour = juce::Colour (0xff6a6560);

    content.addAndMakeVisible (display);
    content.addAndMakeVisible (speedKnob);
    content.addAndMakeVisible (focusKnob);
    content.addAndMakeVisible (bassKnob);
    content.addAndMakeVisible (zoomKnob);

    // SPEED, BASS and ZOOM are bound through attachments to "smooth", "weight" and "zoom". FOCUS
    // has no attachment: its handler writes "range" by hand.
    speedAttachment = std::make_unique<SliderAttachment> (state, "smooth", speedKnob);
    bassAttachment = std::make_unique<SliderAttachment> (state, "weight", bassKnob);
    zoomAttachment = std::make_unique<SliderAttachment> (state, "zoom", zoomKnob);

    focusKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 16);
    // FOCUS has three positions, 0, 1 and 2, in steps of 1, and its value is the range mode index.
    // setRange must come before setValue so that 1.0 lies inside the range.
    focusKnob.setRange (0.0, 2.0, 1.0);
    focusKnob.textFromValueFunction = controlBindings::focusTextFromValue;
    // There is no notification, and the handler is attached only on the next line, so setting the
    // start index writes nothing to "range".
    focusKnob.setValue (1.0, juce::dontSendNotification);
    focusKnob.onValueChange = [this] { focusValueChanged(); };

    // It reads scale, invert and display mode from the parameters into the display. Any
    // display-mode value other than 1 shows mode 0, so 2 gives 0.
    applyInitialDisplayState();

    // Each returned attachment must be kept by the caller, because destroying it ends the button's
    // binding.
    const auto setUpToggle = [&] (NoltToggleButton& button, const char* parameterID)
    {
        button.setColour (juce::TextButton::buttonOnColourId, NoltPalette::kAccent);
        button.setColour (juce::TextButton::textColourOnId, NoltPalette::kBg);
        content.addAndMakeVisible (button);
        return std::make_unique<ButtonAttachment> (state, parameterID, button);
    };
    monoAttachment = setUpToggle (monoButton, "mono");
    sideAttachment = setUpToggle (sideButton, "side");

    display.onSettingsChanged = [this] (int rangeMode, int scaleMode, bool invert, float holdSeconds, int displayMode)
    { displaySettingsChanged (rangeMode, scaleMode, invert, holdSeconds, displayMode); };

    // The display takes the hold time as the parameter's raw value, and displaySettingsChanged
    // turns seconds back into 0..1 with convertTo0to1.
    display.setHoldSeconds (rawValue ("hold"));

    // These display and log parameters are registered with abComparison as excluded.
    for (const auto* id : { "display_mode", "scale", "invert", "hold", "range", "show_issue_log" })
        abComparison.addExcludedParameter (id);

    display.onIssueLogAction = [this] (IssueLogAction action) { issueLogPanel.handleIssueLogAction (action); };

    content.addAndMakeVisible (abComparison);

    cpuLabel.setFont (FontOptions (10.0f));
    cpuLabel.setColour (juce::Label::textColourId, juce::Colour (0x99ffffff));
    cpuLabel.setJustificationType (juce::Justification::centredRight);
    content.addAndMakeVisible (cpuLabel);

    content.addAndMakeVisible (bypassButton);
    bypassButton.setAlwaysOnTop (true);
    bypassAttachment = std::make_unique<ButtonAttachment> (state, "bypass", bypassButton);

    // The overlay starts hidden and on top of the other children. applyIssueLogSwitch shows it
    // later from the "show_issue_log" parameter.
    auto& overlay = issueLogPanel.overlay();
    content.addAndMakeVisible (overlay);
    overlay.setVisible (false);
    overlay.setAlwaysOnTop (true);
}

void MivraEditor::applyInitialDisplayState()
{
    display.setScaleMode ((int) rawValue ("scale"));
    display.invert = rawValue ("invert") > 0.5f;
    display.setDisplayMode ((int) rawValue ("display_mode") == 1 ? 1 : 0);
}

void MivraEditor::focusValueChanged()
{
    using namespace controlBindings;
    // Because the step is 1, the cast gives 0, 1 or 2. The same index is written to "range"
    // through rangeNormalisedFor and then given to the display's range mode.
    const auto index = (int) focusKnob.getValue();
    writeParameterNotifyingHost (processorRef.apvts, "range", rangeNormalisedFor (index));
    display.setRangeMode (index);
}

// The display menu's settings go back to the parameters, each through writeParameterNotifyingHost.
void MivraEditor::displaySettingsChanged (int rangeMode, int scaleMode, bool invert, float holdSeconds, int displayMode)
{
    using namespace controlBindings;
    auto& state = processorRef.apvts;

    // A change of the knob writes "range" through its own handler, inside this call.
    focusKnob.setValue ((double) rangeMode, juce::sendNotificationSync);

    writeParameterNotifyingHost (state, "scale", scaleNormalisedFor (scaleMode));
    writeParameterNotifyingHost (state, "invert", invert ? 1.0f : 0.0f);

    // Seconds are converted to the parameter's 0..1 range and clamped, so a hold outside that
    // range writes the nearer end. Without a "hold" parameter nothing is written.
    if (auto* hold = state.getParameter ("hold"))
        writeParameterNotifyingHost (state, "hold", juce::jlimit (0.0f, 1.0f, hold->convertTo0to1 (holdSeconds)));

    // display_mode is passed as the plain index cast to float, unlike scale, which goes through
    // scaleNormalisedFor.
    writeParameterNotifyingHost (state, "display_mode", (float) displayMode);
}

} // namespace nolt::mivra
