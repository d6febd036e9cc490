// Presses on the canvas outside every child: the maker word, the product word, the status strip.
#include "editor/CanvasRules.h"
#include "editor/ControlBindings.h"
#include "editor/PluginEditor.h"

namespace nolt::mivra
{

void MivraEditor::handleContentClick (const juce::MouseEvent& e)
{
    switch (canvasRules::clickTargetAt (e.getPosition(), makerWordBounds, productWordBounds, adviceBounds))
    {
        case canvasRules::ClickTarget::makerWord:
            juce::URL (canvasRules::makerWebsiteUrl).launchInDefaultBrowser();
            break;

        case canvasRules::ClickTarget::productWord:
            showVersion = ! showVersion;
            repaintChangedRegions();
            showVersionForAWhile();
            break;

        case canvasRules::ClickTarget::statusStrip: toggleIssueLogParameter(); break;

        case canvasRules::ClickTarget::none: break;
    }
}

void MivraEditor::showVersionForAWhile()
{
    // Every press schedules one more hide; a callback that outlives the window finds it gone.
    juce::Component::SafePointer<MivraEditor> safeThis (this);
    juce::Timer::callAfterDelay (canvasRules::versionDisplayMs,
                                 [safeThis]
                                 {
                                     if (auto* editor = safeThis.getComponent())
                                     {
                                         editor->showVersion = false;
                                         editor->repaintChangedRegions();
                                     }
                                 });
}

void MivraEditor::toggleIssueLogParameter()
{
    controlBindings::toggleParameterNotifyingHost (processorRef.apvts, "show_issue_log");
}

} // namespace nolt::mivra
