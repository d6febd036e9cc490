#include "processor/StateSave.h"

#include "processor/StateBlobReader.h"

namespace nolt::mivra::stateBlob
{

juce::ValueTree treeToSave (const juce::ValueTree& state, const juce::var& scale, const std::vector<SavedValue>& values)
{
    const juce::Identifier idName (idAttribute.data()), valueName (valueAttribute.data());
    auto tree = state.createCopy();
    tree.setProperty (scaleAttribute.data(), scale, nullptr);

    // One pass over the children, each ID read once: a state may hold thousands of them.
    std::vector<bool> found (values.size(), false);
    for (auto child : tree)
    {
        const auto id = child.getProperty (idName).toString();
        for (size_t i = 0; i < values.size(); ++i)
        {
            if (values[i].id == id)
            {
                child.setProperty (valueName, values[i].value, nullptr);
                found[i] = true;
            }
        }
    }

    for (size_t i = 0; i < values.size(); ++i)
        if (! found[i])
            tree.appendChild (
                juce::ValueTree (paramTag.data(), { { idName, values[i].id }, { valueName, values[i].value } }),
                nullptr);
    return tree;
}

bool savesWithinLimits (const RestoredState& state, const juce::StringArray& parameterIds)
{
    // A plain decimal as long as any number a save writes, standing for each number a save
    // may write differently from now on.
    const juce::var longest ("0." + juce::String::repeatedString ("0", maxSavedNumberLength - 3) + "1");

    std::vector<SavedValue> values;
    for (const auto& id : parameterIds)
        values.push_back ({ id, longest });

    const auto xml = treeToSave (state.tree, longest, values).createXml();
    if (xml == nullptr)
        return false;

    juce::MemoryBlock blob;
    write (*xml, blob);
    return restoredState (blob.getData(), (int) blob.getSize()).has_value();
}

} // namespace nolt::mivra::stateBlob
