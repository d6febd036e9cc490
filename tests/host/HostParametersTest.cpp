#include "HostState.h"
#include "HostWindow.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <limits>

namespace nolt::mivra
{

namespace
{
/** One parameter as the host's generic parameter list shows it. */
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float defaultNormalised;
    const char* defaultText;
    int steps; // 0 for a continuous parameter
};

// 300 ms sits in the middle of the skewed "smooth" range; "hold" 3 s is a tenth of 30 s.
// clang-format off
const ExpectedParameter kParameters[] = {
    { "smooth", "Smooth", 0.5f, "300 ms", 0 },
    { "range", "Range", 0.5f, "FULL", 3 },
    { "weight", "Weight", 0.7f, "70%", 0 },
    { "zoom", "Zoom", 0.0f, "0%", 0 },
    { "scale", "Scale", 0.0f, "-1/+1", 3 },
    { "hold", "Hold", 0.1f, "3.0", 0 },
    { "invert", "Invert", 0.0f, "Off", 2 },
    { "display_mode", "Display Mode", 0.0f, "Curve", 2 },
    { "mono", "Mono", 0.0f, "Off", 2 },
    { "side", "Side", 0.0f, "Off", 2 },
    { "bypass", "Bypass", 0.0f, "Off", 2 },
    { "show_issue_log", "Show Issue Log", 0.0f, "Off", 2 },
};
// clang-format on

constexpr int kBypassIndex = 10;

} // namespace

TEST (HostParameters, TwelveInOrderWithNamesDefaultsAndTexts)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    ASSERT_EQ (p->getParameters().size(), (int) std::size (kParameters));

    for (int i = 0; i < (int) std::size (kParameters); ++i)
    {
        const auto& e = kParameters[i];
        auto& param = hosted::parameter (*p, i);
        SCOPED_TRACE (e.id);

        EXPECT_EQ (param.getName (100), e.name);
        EXPECT_EQ (param.getLabel(), "");
        EXPECT_EQ (hosted::vst3ParameterId (e.id),
                   dynamic_cast<juce::HostedAudioProcessorParameter&> (param).getParameterID());
        EXPECT_NEAR (param.getDefaultValue(), e.defaultNormalised, 1.0e-5f);
        EXPECT_NEAR (param.getValue(), e.defaultNormalised, 1.0e-5f);
        EXPECT_EQ (param.getText (param.getDefaultValue(), 128), e.defaultText);
        EXPECT_EQ (param.getCurrentValueAsText(), e.defaultText);
        EXPECT_TRUE (param.isAutomatable());
        if (e.steps > 0)
        {
            EXPECT_EQ (param.getNumSteps(), e.steps);
        }
    }
}

TEST (HostParameters, HostBypassIsTheBypassParameter)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    auto* bypass = p->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, &hosted::parameter (*p, kBypassIndex));
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (dynamic_cast<juce::HostedAudioProcessorParameter*> (bypass)->getParameterID(),
               hosted::vst3ParameterId ("bypass"));
}

TEST (HostParameters, ValuesToTextsAsTheHostShowsThem)
{
    struct Case
    {
        int index;
        float normalised;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        { 0, 0.0f, "50 ms" },
        { 0, 1.0f, "2000 ms" },
        { 1, 0.0f, "LOW" },
        { 1, 1.0f, "HIGH" },
        { 2, 0.6994f, "69%" }, // 69.9: truncated, never rounded up
        { 2, 1.0f, "100%" },
        { 3, 0.255f, "25%" },
        { 4, 0.5f, "-0.5/+1" },
        { 4, 1.0f, "0/+1" },
        { 5, 0.0f, "0.0" },
        { 5, 1.0f, "30.0" },
        { 5, 0.5f, "15.0" },
        { 6, 1.0f, "On" },
        { 7, 1.0f, "Bars" },
        { 8, 1.0f, "On" },
        { 9, 1.0f, "On" },
        { 10, 1.0f, "On" },
        { 11, 1.0f, "On" },
    };
    // clang-format on

    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    for (const auto& c : cases)
        EXPECT_EQ (hosted::parameter (*p, c.index).getText (c.normalised, 128), c.text)
            << kParameters[c.index].id << " at " << c.normalised;
}

TEST (HostParameters, TextsTypedIntoTheHostBecomeValues)
{
    struct Case
    {
        int index;
        const char* text;
        float normalised;
    };
    const Case cases[] = {
        { 0, "1200 ms", hosted::smoothNormalised (1200.0f) },
        { 0, "1200", hosted::smoothNormalised (1200.0f) },
        { 0, "fast", 0.0f }, // no leading number reads as 0, limited to 50 ms
        { 2, "42%", 0.42f },
        { 3, "  12.5 %", 0.125f },
        { 5, "12.5", 12.5f / 30.0f },
        { 1, "HIGH", 1.0f },
        { 4, "0/+1", 1.0f },
        { 7, "Bars", 1.0f },
        { 8, "On", 1.0f },
        { 10, "Off", 0.0f },
        // A text that reads as no number keeps the current value, here the default.
        { 0, "nan", 0.5f },
        { 2, "NaN", 0.7f },
        { 3, "nan %", 0.0f },
        { 5, "-nan", 0.1f },
    };

    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    for (const auto& c : cases)
        EXPECT_NEAR (hosted::parameter (*p, c.index).getValueForText (c.text), c.normalised, 1.0e-5f)
            << kParameters[c.index].id << " from \"" << c.text << "\"";
}

// What a host may send through the VST3 client, from its controller and with the audio: NaN
// keeps the setting, anything else outside 0..1 goes to the nearest end. The project saved
// afterwards holds plain numbers and reopens with every setting.
TEST (HostParameters, ValuesOutsideTheRangeLoseNoSetting)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // clang-format off
    const struct
    {
        float sent;
        float expected; // NaN: the value as it was
    } cases[] = {
        { nan, nan },
        { -nan, nan },
        { inf, 1.0f },
        { -inf, 0.0f },
        { -1.0f, 0.0f },
        { 2.0f, 1.0f },
    };
    // clang-format on
    // Every parameter away from its default and both ends, on a legal step.
    const std::vector<float> known {
        hosted::smoothNormalised (1200.0f), 0.5f, 0.42f, 0.25f, 0.5f, 12.5f / 30.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f
    };

    auto source = hosted::create();
    ASSERT_NE (source, nullptr);
    for (int i = 0; i < (int) known.size(); ++i)
        hosted::parameter (*source, i).setValue (known[(size_t) i]);
    const auto knownState = hostState::save (*source);

    auto target = hosted::create();
    ASSERT_NE (target, nullptr);
    target->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int index = 0; index < (int) known.size(); ++index)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (kParameters[index].id + std::string (" sent ") + std::to_string (c.sent));
            target->setStateInformation (knownState.getData(), (int) knownState.getSize());
            hosted::parameter (*target, index).setValue (c.sent);
            buffer.clear();
            target->processBlock (buffer, midi);

            const auto module = hostState::moduleBlob (hostState::save (*target));
            const auto text =
                juce::String::fromUTF8 (static_cast<const char*> (module.getData()) + 8, (int) module.getSize() - 9);
            EXPECT_FALSE (text.containsIgnoreCase ("nan") || text.containsIgnoreCase ("inf")) << text;

            auto reopened = hosted::create();
            ASSERT_NE (reopened, nullptr);
            const auto state = hostState::save (*target);
            reopened->setStateInformation (state.getData(), (int) state.getSize());
            auto expected = known;
            if (! std::isnan (c.expected))
                expected[(size_t) index] = c.expected;
            const auto values = hostState::values (*reopened);
            ASSERT_EQ (values.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR (values[i], expected[i], 1.0e-4f) << "parameter " << i;
        }
    }
}

// The host's view of a parameter is what the parameter holds, at once and after reopening the
// project: a toggle or a choice sent a value between its steps reads back the step it took, and a
// NaN reads back the value it kept (JUCE's VST3 client would otherwise show what the host sent
// until the project is reopened). The plug-in tells the host from its message thread, which on
// Linux is the host's own once the window is open, as it always is on Windows and macOS.
TEST (HostParameters, TheHostReadsBackWhatAParameterHolds)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    const struct
    {
        int index;
        float before, sent, held;
    } cases[] = {
        { 6, 0.0f, 0.755f, 1.0f },   // invert
        { 8, 1.0f, 0.2f, 0.0f },     // mono
        { 11, 0.0f, 0.5f, 1.0f },    // show_issue_log
        { 1, 0.0f, 0.3337f, 0.5f },  // range: FULL
        { 7, 0.0f, 0.9f, 1.0f },     // display_mode: Bars
        { 2, 0.42f, nan, 0.42f },    // weight keeps its value
        { 9, 1.0f, nan, 1.0f },      // side keeps its value
    };
    // clang-format on

    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    HostWindow window (*p);
    ASSERT_NE (window.editor(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (kParameters[c.index].id);
        auto& param = hosted::parameter (*p, c.index);
        param.setValue (c.before);
        hosted::pumpMessages (100);
        param.setValue (c.sent);
        hosted::pumpMessages (200);
        EXPECT_NEAR (param.getValue(), c.held, 1.0e-6f);

        const auto state = hostState::save (*p);
        auto reopened = hosted::create();
        ASSERT_NE (reopened, nullptr);
        reopened->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_NEAR (hosted::parameter (*reopened, c.index).getValue(), param.getValue(), 1.0e-6f);
    }
}

} // namespace nolt::mivra
