#include "processor/StateSave.h"

#include "processor/StateBlobReader.h"

namespace nolt::mivra::stateBlob
{

juce::ValueTree treeToSave (const juce::ValueTree& state, const juce::var& scale, const std::vector<SavedValue>& values)
{
    const juce::Identifier idName (idAttribute.data()), valueName (valueAttribute.data());
    auto tree = state.createCopy();
    tree.setProperty (scaleAttribute.data(), scale, nullptr);

    for (const auto& v : values)
    {
        bool found = false;
        for (auto child : tree)
        {
            if (child.getProperty (idName).toString() == v.id)
            {
                child.setProperty (valueName, v.value, nullptr);
                found = true;
            }
        }
        if (! found)
            tree.appendChild (juce::ValueTree (paramTag.data(), { { idName, v.id }, { valueName, v.value } }), nullptr);
    }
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
