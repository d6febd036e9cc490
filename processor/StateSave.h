#pragma once

#include "processor/StateBlob.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** What a save writes for a state tree, and whether the restore will accept every save of it. */
namespace nolt::mivra::stateBlob
{
/** Longest text JUCE writes for a float widened to double, the form of every number a save
    writes. */
constexpr int maxSavedNumberLength = 24;

/** One parameter's ID and the value a save writes for it. */
struct SavedValue
{
    juce::String id;
    juce::var value;
};

/** The tree a save writes for a state tree: a copy with the root's "uiScaleFactor" set to scale
    and, on every "PARAM" child whose "id" is one of the values' IDs, "value" set to that value;
    an ID without such a child gets a new one at the end. Attributes keep their places; new ones
    come last. */
juce::ValueTree treeToSave (const juce::ValueTree& state, const juce::var& scale,
                            const std::vector<SavedValue>& values);

/** Whether the restore accepts every blob a save of the restored state may write, whatever
    values its parameters and the scale take after it: the limits hold for the state saved with
    each of those numbers at the longest text a save writes for one. The parameters named are
    the ones whose "PARAM" children a save fills in or adds. */
bool savesWithinLimits (const RestoredState& state, const juce::StringArray& parameterIds);
} // namespace nolt::mivra::stateBlob
