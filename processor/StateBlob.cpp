#include "processor/PluginProcessor.h"
#include "processor/StateBlob.h"
#include "processor/StateSave.h"

namespace nolt::mivra
{

namespace
{
juce::StringArray parameterIdsOf (const juce::AudioProcessor& processor)
{
    juce::StringArray ids;
    for (auto* param : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (param))
            ids.add (withId->paramID);
    return ids;
}
} // namespace

void MivraProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // JUCE writes a value into the tree only once it has changed there, so a parameter left at
    // the value a restore gave it may have none; every parameter's child gets its value, so the
    // bytes depend on the values alone and not on what the instance held before.
    std::vector<stateBlob::SavedValue> values;
    for (const auto& id : parameterIdsOf (*this))
        values.push_back ({ id, (double) apvts.getRawParameterValue (id)->load() });

    const auto tree = stateBlob::treeToSave (apvts.copyState(), (double) uiScaleFactor.load(), values);
    if (auto xml = tree.createXml())
        stateBlob::write (*xml, destData);
}

void MivraProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Everything is read and checked before anything changes; the live tree is not read here,
    // since the A/B switch may replace it on the message thread meanwhile. A state whose save
    // this restore would refuse is refused now, so that no save loses it later.
    auto state = stateBlob::restoredState (data, sizeInBytes);
    if (! state || ! stateBlob::savesWithinLimits (*state, parameterIdsOf (*this)))
        return;

    uiScaleFactor = state->uiScaleFactor;
    apvts.replaceState (state->tree);
}

} // namespace nolt::mivra
