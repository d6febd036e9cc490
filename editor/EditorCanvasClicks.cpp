// Presses on the canvas outside every child: the maker word, the product word, the status strip.
#include "editor/CanvasClickTargets.h"
#include "editor/ControlBindings.h"
#include "editor/PluginEditor.h"

namespace nolt::mivra
{

void MivraEditor::handleContentClick (const juce::MouseEvent& e)
{
    switch (canvasClickTargets::clickTargetAt (e.getPosition(), makerWordBounds, productWordBounds, adviceBounds))
    {
        case canvasClickTargets::ClickTarget::makerWord:
            juce::URL (canvasClickTargets::makerWebsiteUrl).launchInDefaultBrowser();
            break;

        case canvasClickTargets::ClickTarget::productWord:
            showVersion = ! showVersion;
            repaintChangedRegions();
            showVersionForAWhile();
            break;

        case canvasClickTargets::ClickTarget::statusStrip: toggleIssueLogParameter(); break;

        case canvasClickTargets::ClickTarget::none: break;
    }
}

void MivraEditor::showVersionForAWhile()
{
    // Every press schedules one more hide; a callback that outlives the window finds it gone.
    juce::Component::SafePointer<MivraEditor> safeThis (this);
    juce::Timer::callAfterDelay (canvasClickTargets::versionDisplayMs,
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
