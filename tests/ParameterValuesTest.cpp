#include "ProcessorTestSupport.h"
#include "StateBlobTestSupport.h"
#include "processor/HostParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nolt::mivra
{

using namespace processorTest;

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float largest = std::numeric_limits<float>::max();

/** A processor with every parameter on a legal value away from its default and both ends. */
void setAwayFromDefaults (MivraProcessor& p)
{
    // clang-format off
    const struct
    {
        const char* id;
        float raw;
    } settings[] = {
        { "smooth", 1234.0f },
        { "range", 2.0f },
        { "weight", 12.3f },
        { "zoom", 45.6f },
        { "scale", 1.0f },
        { "hold", 7.7f },
        { "invert", 1.0f },
        { "display_mode", 1.0f },
        { "mono", 1.0f },
        { "side", 0.0f },
        { "bypass", 1.0f },
        { "show_issue_log", 1.0f },
    };
    // clang-format on
    for (const auto& s : settings)
        setRaw (p, s.id, s.raw);
    p.uiScaleFactor = 1.25f;
}

bool isIn0to1 (float v)
{
    return v >= 0.0f && v <= 1.0f;
}
} // namespace

TEST (ParameterValues, HostValuesMapIntoTheRange)
{
    // clang-format off
    const struct
    {
        float sent;
        std::optional<float> taken;
    } cases[] = {
        { 0.0f, 0.0f },
        { 0.25f, 0.25f },
        { 1.0f, 1.0f },
        { -1.0f, 0.0f },
        { 2.0f, 1.0f },
        { inf, 1.0f },
        { -inf, 0.0f },
        { largest, 1.0f },
        { -largest, 0.0f },
        { 1.0e-40f, 1.0e-40f },
        { nan, std::nullopt },
        { -nan, std::nullopt },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (hostParameters::normalisedFromHost (c.sent), c.taken) << c.sent;

    // clang-format off
    const struct
    {
        float normalised, toggle;
    } toggles[] = {
        { 0.0f, 0.0f },
        { 0.49999997f, 0.0f },
        { 0.5f, 1.0f },
        { 0.755f, 1.0f },
        { 1.0f, 1.0f },
    };
    // clang-format on
    for (const auto& t : toggles)
        EXPECT_EQ (hostParameters::toggleValue (t.normalised), t.toggle) << t.normalised;
}

// What a host may send to any parameter: NaN keeps the setting, anything else outside 0..1 goes
// to the nearest end, and the raw value the analysis reads follows.
TEST (ParameterValues, EveryParameterTakesOnlyValuesInItsRange)
{
    enum Outcome
    {
        keeps,
        start,
        end
    };
    // clang-format off
    const struct
    {
        float sent;
        Outcome outcome;
    } cases[] = {
        { nan, keeps },
        { -nan, keeps },
        { inf, end },
        { -inf, start },
        { -1.0f, start },
        { 2.0f, end },
        { largest, end },
        { -largest, start },
    };
    // clang-format on

    MivraProcessor p, reference;
    for (auto* param : p.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*param);
        auto& same = *reference.apvts.getParameter (ranged.paramID);
        const auto* raw = p.apvts.getRawParameterValue (ranged.paramID);
        const auto* referenceRaw = reference.apvts.getRawParameterValue (ranged.paramID);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (ranged.paramID + " sent " + juce::String (c.sent));
            ranged.setValueNotifyingHost (0.7f);
            same.setValueNotifyingHost (c.outcome == keeps ? 0.7f : c.outcome == start ? 0.0f : 1.0f);

            ranged.setValueNotifyingHost (c.sent);
            EXPECT_EQ (ranged.getValue(), same.getValue());
            EXPECT_EQ (raw->load(), referenceRaw->load());
            EXPECT_TRUE (isIn0to1 (ranged.getValue()));
            EXPECT_EQ (ranged.getCurrentValueAsText(), same.getCurrentValueAsText());
        }
    }
}

// Texts a user may type into a host's parameter box: none gives a value outside 0..1, and a text
// that reads as no number (NaN) keeps the current value.
TEST (ParameterValues, TextsGiveOnlyValuesInTheRange)
{
    const char* const texts[] = { "nan",  "NaN",   "-nan", "NAN ms", "inf", "-inf", "Infinity",
                                  "1e99", "-1e99", "",     "On",     "x",   "-1",   "1e-50" };
    const char* const keepingTexts[] = { "nan", "NaN", "-nan", "NAN ms" };

    MivraProcessor p;
    setAwayFromDefaults (p);
    for (auto* param : p.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*param);
        const auto current = ranged.getValue();
        for (const auto* text : texts)
        {
            const auto v = ranged.getValueForText (text);
            EXPECT_TRUE (isIn0to1 (v)) << ranged.paramID << " from \"" << text << "\": " << v;
        }

        // Only the floats read numbers; they keep their value where the number is NaN.
        if (ranged.isDiscrete())
            continue;
        for (const auto* text : keepingTexts)
            EXPECT_EQ (ranged.getValueForText (text), current) << ranged.paramID << " from \"" << text << "\"";
    }
}

// A toggle holds exactly what it shows, so it reads back the same after a save and a reload.
TEST (ParameterValues, TogglesHoldExactlyOffOrOn)
{
    // clang-format off
    const struct
    {
        float sent, held;
    } cases[] = {
        { 0.755f, 1.0f },
        { 0.5f, 1.0f },
        { 0.49999997f, 0.0f },
        { 0.2f, 0.0f },
        { 1.0f, 1.0f },
        { 0.0f, 0.0f },
    };
    // clang-format on

    for (const auto* id : { "invert", "mono", "side", "bypass", "show_issue_log" })
    {
        for (const auto& c : cases)
        {
            MivraProcessor p;
            auto& toggle = *p.apvts.getParameter (id);
            toggle.setValueNotifyingHost (c.sent);
            EXPECT_EQ (toggle.getValue(), c.held) << id << " sent " << c.sent;
            EXPECT_EQ (p.apvts.getRawParameterValue (id)->load(), c.held) << id << " sent " << c.sent;

            const auto saved = savedBlob (p);
            MivraProcessor reloaded;
            reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
            EXPECT_EQ (reloaded.apvts.getParameter (id)->getValue(), toggle.getValue()) << id << " sent " << c.sent;
        }
    }
}

// A NaN from a host, sent or typed, reaches no saved state: the project reopens with every setting.
TEST (ParameterValues, ANaNFromTheHostLosesNoSetting)
{
    for (int index = 0; index < 12; ++index)
    {
        for (const bool typed : { false, true })
        {
            MivraProcessor p;
            setAwayFromDefaults (p);
            const auto before = normalisedStateOf (p);
            auto& param = *p.getParameters()[index];
            if (typed && param.isDiscrete())
                continue; // a choice or a toggle reads no number from a text
            SCOPED_TRACE (param.getName (100) + (typed ? " typed \"nan\"" : " sent NaN"));

            param.setValueNotifyingHost (typed ? param.getValueForText ("nan") : nan);
            EXPECT_EQ (normalisedStateOf (p), before);

            const auto saved = savedBlob (p);
            EXPECT_EQ (textOf (saved).find ("nan"), std::string::npos);
            MivraProcessor reopened;
            reopened.setStateInformation (saved.getData(), (int) saved.getSize());
            EXPECT_EQ (normalisedStateOf (reopened), before);
        }
    }
}

} // namespace nolt::mivra
