/*
 * Checks ABComparison against the live MivraProcessor parameter tree. Each press, with any button,
 * swaps to the other slot, and slot B first holds the state from when the comparison was
 * constructed. Excluded IDs keep their live value across a swap and are written back with a host
 * notification. The slots stay separate copies of the tree, and the active slot's letter is
 * painted bright. Helpers set normalised values as a host would and read a fixed list of IDs.
 */
#include "processor/PluginProcessor.h"
#include "shared/ABComparison.h"

#include "KitTestSupport.h"
#include "MouseTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace nolt::mivra
{

namespace
{
using Values = std::map<juce::String, float>;

// Every ID must exist in the processor, because read dereferences getParameter's result without a
// check.
const char* const kIds[] = { "smooth", "range",        "weight", "zoom", "scale",  "hold",
                             "invert", "display_mode", "mono",   "side", "bypass", "show_issue_log" };

void set (MivraProcessor& p, const juce::String& id, float normalised)
{
    p.apvts.getParameter (id)->setValueNotifyingHost (normalised);
}

Values read (MivraProcessor& p)
{
    Values values;
    for (const auto* id : kIds)
        values[id] = p.apvts.getParameter (id)->getValue();
    return values;
}

void press (ABComparison& ab, juce::ModifierKeys mods = mouseTest::leftButton)
{
    ab.mouseDown (mouseTest::mouseEvent (ab, 5.0f, 5.0f, mods));
}

// Only the IDs listed in expected are compared.
void expectValues (const Values& actual, const Values& expected, const char* when)
{
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (actual.at (id), value, 1.0e-4f) << id << " " << when;
}

/** Counts host notifications per parameter index. */
struct HostRecorder : juce::AudioProcessorListener
{
    // The map keeps the last value per index, so count() tells whether an index was notified, not
    // how many times.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes[index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    std::map<int, float> changes;
};
} // namespace

TEST (ABComparison, SwitchingRestoresTheOtherSlotAndKeepsExcludedValues)
{
    MivraProcessor p;
    set (p, "smooth", 0.2f);
    set (p, "hold", 0.1f);
    const auto atConstruction = read (p);
    ABComparison ab (p.apvts);
    ab.addExcludedParameter ("hold");
    ab.addExcludedParameter ("range");
    EXPECT_EQ (ab.getWidth(), 60);
    EXPECT_EQ (ab.getHeight(), 24);

    // Edits in A, then the first press: everything back to construction but the excluded ones.
    set (p, "smooth", 0.6f);
    // mono reads 0 in B, its value at construction; range is excluded, so its edit to 0 survives
    // the swap.
    set (p, "mono", 1.0f);
    set (p, "hold", 0.5f);
    set (p, "range", 0.0f);
    const auto editsInA = read (p);
    // The first press stores the live edits in A and loads B, which still holds the construction
    // state.
    press (ab);
    EXPECT_TRUE (ab.showingB);
    expectValues (read (p),
                  { { "smooth", atConstruction.at ("smooth") },
                    { "mono", 0.0f },
                    { "hold", editsInA.at ("hold") },
                    { "range", 0.0f } },
                  "in B");

    // Edits in B, then back to A: A's edits return, the excluded ones keep their live values.
    set (p, "smooth", 0.9f);
    // hold is excluded, so this B-side edit is what A shows after the next press.
    set (p, "hold", 0.8f);
    const auto editsInB = read (p);
    press (ab);
    EXPECT_FALSE (ab.showingB);
    expectValues (
        read (p),
        { { "smooth", editsInA.at ("smooth") }, { "mono", 1.0f }, { "hold", editsInB.at ("hold") }, { "range", 0.0f } },
        "back in A");

    // A third press loads the B edits stored by the second press.
    press (ab);
    expectValues (read (p),
                  { { "smooth", editsInB.at ("smooth") }, { "mono", 0.0f }, { "hold", editsInB.at ("hold") } },
                  "in B again");
}

TEST (ABComparison, TwoPressesBringBackTheStateOnAnyButton)
{
    // Left, right and middle buttons, and no button at all, must each toggle.
    const juce::ModifierKeys buttons[] = { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                           juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                           juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier),
                                           juce::ModifierKeys() };

    for (const auto& mods : buttons)
    {
        MivraProcessor p;
        ABComparison ab (p.apvts);
        set (p, "weight", 0.3f);
        set (p, "zoom", 0.7f);
        const auto before = read (p);

        press (ab, mods);
        EXPECT_TRUE (ab.showingB) << mods.getRawFlags();
        // 0.7 is the weight held when ab was built, before the 0.3 edit.
        EXPECT_NEAR (p.apvts.getParameter ("weight")->getValue(), 0.7f, 1.0e-4f) << "weight at construction";

        press (ab, mods);
        EXPECT_FALSE (ab.showingB);
        expectValues (read (p), before, "after two presses");
    }
}

TEST (ABComparison, WithoutExclusionsEveryParameterIsRestored)
{
    MivraProcessor p;
    ABComparison ab (p.apvts);
    const auto atConstruction = read (p);

    // Every listed parameter is moved to its maximum, so one press must restore each of them.
    for (const auto* id : kIds)
        set (p, id, 1.0f);
    press (ab);
    expectValues (read (p), atConstruction, "in B");
}

TEST (ABComparison, SlotsNeverBecomeTheLiveTree)
{
    MivraProcessor p;
    ABComparison ab (p.apvts);
    press (ab);

    // ValueTree == compares identity, so these check that the slots are copies and not the live
    // tree.
    EXPECT_FALSE (p.apvts.state == ab.snapshotA);
    EXPECT_FALSE (p.apvts.state == ab.snapshotB);

    // Editing the live state after a restore leaves the slot as it was.
    const auto slotSmooth = ab.snapshotB.getChildWithProperty ("id", "smooth").getProperty ("value");
    set (p, "smooth", 1.0f);
    EXPECT_EQ (ab.snapshotB.getChildWithProperty ("id", "smooth").getProperty ("value"), slotSmooth);
}

TEST (ABComparison, ExcludedWritesNotifyTheHostAndUnknownIdsAreIgnored)
{
    MivraProcessor p;
    ABComparison ab (p.apvts);
    ab.addExcludedParameter ("hold");
    ab.addExcludedParameter ("hold");
    ab.addExcludedParameter ("Hold");
    ab.addExcludedParameter ("no_such_parameter");
    // A repeated ID is kept once, IDs are case-sensitive, and an unknown ID is stored without
    // error.
    EXPECT_EQ (ab.excludedIDs.joinIntoString (","), "hold,Hold,no_such_parameter");

    set (p, "hold", 0.25f);
    const auto live = p.apvts.getParameter ("hold")->getValue();
    HostRecorder host;
    // The listener is attached only around the press, so only the swap's notifications are
    // recorded.
    p.addListener (&host);
    press (ab);
    p.removeListener (&host);

    auto* hold = dynamic_cast<juce::AudioProcessorParameterWithID*> (p.apvts.getParameter ("hold"));
    ASSERT_NE (hold, nullptr);
    // The excluded hold is written back once with its live value, and the host hears of it.
    ASSERT_EQ (host.changes.count (hold->getParameterIndex()), 1u);
    EXPECT_FLOAT_EQ (host.changes[hold->getParameterIndex()], live);
    EXPECT_FLOAT_EQ (hold->getValue(), live);
}

TEST (ABComparison, ActiveLetterIsLit)
{
    MivraProcessor p;
    ABComparison ab (p.apvts);

    auto brightness = [&] (bool leftHalf)
    {
        const auto image = kitTest::paintImage (60, 24, [&] (juce::Graphics& g) { ab.paint (g); });
        // A's letter is checked in the left 30 pixels and B's in the right 30.
        return kitTest::maxBrightness (image, leftHalf ? juce::Rectangle<int> (0, 0, 30, 24)
                                                       : juce::Rectangle<int> (30, 0, 30, 24));
    };

    // Lit letters reach white; dimmed ones stay near 0x4c over the surface.
    EXPECT_GT (brightness (true), 3 * 0xf0);
    EXPECT_LT (brightness (false), 3 * 0x70);

    press (ab);
    EXPECT_LT (brightness (true), 3 * 0x70);
    EXPECT_GT (brightness (false), 3 * 0xf0);
}

} // namespace nolt::mivra
