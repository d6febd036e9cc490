/*
 * Checks the correlation display's settings menu and its mouse handling. It covers the menu's
 * items, order and ticks for given settings, and what each result changes and reports through
 * onSettingsChanged or onIssueLogAction. It checks that Reset Display restores the defaults but
 * keeps the measured data, and which clicks restore the range preset after a wheel zoom. Results
 * go straight to menuResultHandler or to the callback from makeMenuCallback, so no menu is ever
 * shown. Reports records each callback call, and watchRepaints counts repaints.
 */
#include "DisplayTestSupport.h"
#include "MouseTestSupport.h"
#include "editor/MivraCorrelationDisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace nolt::mivra
{

using namespace displayTest;
using namespace mouseTest;

namespace
{
using Display = MivraCorrelationDisplay;
using Id = Display::MenuItemId;

std::unique_ptr<Display> makeDisplay()
{
    auto d = std::make_unique<Display>();
    // Gives the display a real size, so that mouse positions such as (400, 100) fall inside it.
    d->setSize (718, 240);
    return d;
}

/** What the display reported through its two callbacks. */
struct Reports
{
    struct SettingsCall
    {
        int range, scale;
        bool invert;
        float hold;
        int mode;
    };
    std::vector<SettingsCall> settings;
    std::vector<IssueLogAction> issueLog;

    // Replaces both callbacks. Each settings call keeps all five values, so tests can compare
    // every one of them.
    void attach (Display& d)
    {
        d.onSettingsChanged = [this] (int r, int s, bool i, float h, int m) { settings.push_back ({ r, s, i, h, m }); };
        d.onIssueLogAction = [this] (IssueLogAction a) { issueLog.push_back (a); };
    }
};

/** Every item of a menu, sub-menus included: id to (text, ticked). */
std::map<int, std::pair<juce::String, bool>> itemsOf (const juce::PopupMenu& menu)
{
    std::map<int, std::pair<juce::String, bool>> items;
    // The second argument makes the iterator walk into sub-menus, so the items of all four
    // sub-menus land in one map.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Entries with id 0, such as separators, are skipped.
        if (item.itemID != 0)
            items[item.itemID] = { item.text, item.isTicked };
    }
    return items;
}

std::vector<int> tickedIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    // The map is ordered by id, so the ticked ids come back sorted.
    for (const auto& [id, item] : itemsOf (menu))
        if (item.second)
            ids.push_back (id);
    return ids;
}
} // namespace

TEST (CorrelationDisplayMenu, HoldTicks)
{
    // Whole-second hold times and values near them tick their item: 3.4 ticks 3 s and 29.5 ticks
    // Infinite. 2.5 and 29.4 tick nothing, and 5 s matches no item. With peak hold off, only Off
    // is ticked, whatever the seconds.
    struct Case
    {
        bool hold;
        float seconds;
        std::optional<Id> ticked;
    };
    // clang-format off
    const Case cases[] = {
        { true, 3.0f, Id::hold3s },
        { true, 3.4f, Id::hold3s },
        { true, 2.5f, std::nullopt },
        { true, 5.0f, std::nullopt },
        { true, 10.4f, Id::hold10s },
        { true, 29.5f, Id::holdInfinite },
        { true, 30.0f, Id::holdInfinite },
        { true, 29.4f, std::nullopt },
        { false, 3.0f, Id::holdOff },
        { false, 30.0f, Id::holdOff },
        { false, 0.0f, Id::holdOff },
    };
    // clang-format on
    const Id holdIds[] = { Id::holdOff, Id::hold3s, Id::hold10s, Id::holdInfinite };

    for (const auto& c : cases)
    {
        Display::Settings s;
        s.peakHold = c.hold;
        s.holdSeconds = c.seconds;
        for (auto id : holdIds)
            EXPECT_EQ (Display::isMenuItemTicked (id, s), c.ticked == id)
                << "hold " << c.hold << " " << c.seconds << " item " << (int) id;
    }
}

TEST (CorrelationDisplayMenu, MenuHoldsEveryItemWithItsTextAndTicks)
{
    auto d = makeDisplay();
    // Seventeen items, with one hundreds digit per group: range 1xx, scale 2xx, hold 3xx and so
    // on.
    const auto items = itemsOf (d->createSettingsMenu());

    // clang-format off
    const std::map<int, const char*> texts = {
        { 101, "LOW (<500 Hz)" },
        { 102, "FULL (20-20k)" },
        { 103, "HIGH (>2 kHz)" },
        { 201, "-1 to +1" },
        { 202, "-0.5 to +1" },
        { 203, "0 to +1" },
        { 301, "Off" },
        { 302, "3 seconds" },
        { 303, "10 seconds" },
        { 304, "Infinite" },
        { 401, "Zone Colors" },
        { 402, "Invert Display" },
        { 501, "Reset Display" },
        { 601, "Curve" },
        { 602, "Bars" },
        { 701, "Show Issue Log" },
        { 702, "Reset Issue Log" },
    };
    // clang-format on
    ASSERT_EQ (items.size(), texts.size());
    for (const auto& [id, text] : texts)
        EXPECT_EQ (items.at (id).first, juce::String (text)) << id;

    // Defaults: FULL, -1..+1, 3 s, curve, zone colours.
    EXPECT_EQ (tickedIds (d->createSettingsMenu()), (std::vector<int> { 102, 201, 302, 401, 601 }));

    // Range mode 5 matches no range item, so none of 101..103 is ticked afterwards.
    d->setRangeMode (5);
    d->setScaleMode (2);
    d->setHoldSeconds (0.0f);
    d->zoneColours = false;
    d->invert = true;
    d->setDisplayMode (1);
    d->showIssueLog = true;
    EXPECT_EQ (tickedIds (d->createSettingsMenu()), (std::vector<int> { 203, 301, 402, 602, 701 }));
}

TEST (CorrelationDisplayMenu, TopLevelOrderWithFourSubMenus)
{
    auto d = makeDisplay();
    const auto menu = d->createSettingsMenu();

    std::vector<juce::String> entries;
    // Without the recursive flag the iterator stays at the top level, so each sub-menu appears
    // once as a single entry.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back (item.isSeparator          ? juce::String ("--")
                           : item.subMenu != nullptr ? "[" + item.text + "]"
                                                     : item.text);
    }

    const std::vector<juce::String> expected = {
        "[Range]",     "[Scale]",        "--", "[Peak Hold]",    "[Display mode]",
        "Zone Colors", "Invert Display", "--", "Show Issue Log", "Reset Issue Log",
        "--",          "Reset Display"
    };
    EXPECT_EQ (entries, expected);
}

TEST (CorrelationDisplayMenu, EachResultChangesItsSettingAndReportsAllOfThem)
{
    struct Case
    {
        int result;
        int range, scale;
        bool invert;
        float hold;
        int mode;
        bool peakHold, zones;
        float lo, hi;
    };
    // Starting from the defaults: FULL, -1..+1, no inversion, 3 s, curve, zone colours.
    const Case cases[] = {
        { 101, 0, 0, false, 3.0f, 0, true, true, 20.0f, 500.0f },
        { 102, 1, 0, false, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 103, 2, 0, false, 3.0f, 0, true, true, 2000.0f, 20000.0f },
        { 201, 1, 0, false, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 202, 1, 1, false, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 203, 1, 2, false, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 301, 1, 0, false, 0.0f, 0, false, true, 20.0f, 20000.0f },
        { 302, 1, 0, false, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 303, 1, 0, false, 10.0f, 0, true, true, 20.0f, 20000.0f },
        { 304, 1, 0, false, 30.0f, 0, true, true, 20.0f, 20000.0f },
        { 401, 1, 0, false, 3.0f, 0, true, false, 20.0f, 20000.0f },
        { 402, 1, 0, true, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 601, 1, 0, false, 3.0f, 0, true, true, 20.0f, 20000.0f },
        { 602, 1, 0, false, 3.0f, 1, true, true, 20.0f, 20000.0f },
    };

    for (const auto& c : cases)
    {
        auto d = makeDisplay();
        Reports reports;
        reports.attach (*d);
        d->minFreq = 300.0f; // a wheel zoom, which only range choices undo
        d->maxFreq = 3000.0f;

        // From the defaults, each result changes its one setting. Off (301) also clears peakHold
        // and sets the hold time to 0.
        d->menuResultHandler (c.result);

        EXPECT_EQ (d->rangeMode, c.range) << c.result;
        EXPECT_EQ (d->scaleMode, c.scale) << c.result;
        EXPECT_EQ (d->invert, c.invert) << c.result;
        EXPECT_EQ (d->holdSeconds, c.hold) << c.result;
        EXPECT_EQ (d->displayMode, c.mode) << c.result;
        EXPECT_EQ (d->peakHold, c.peakHold) << c.result;
        EXPECT_EQ (d->zoneColours, c.zones) << c.result;
        // Results 101..103 are the range choices, and only they replace the zoomed 300..3000 with
        // their preset: 103 gives 2000..20000.
        const auto rangeChoice = c.result / 100 == 1;
        EXPECT_EQ (d->minFreq, rangeChoice ? c.lo : 300.0f) << c.result;
        EXPECT_EQ (d->maxFreq, rangeChoice ? c.hi : 3000.0f) << c.result;

        // There is exactly one settings report per result, even for 302 and 601, which leave the
        // settings as they were.
        ASSERT_EQ (reports.settings.size(), 1u) << c.result;
        const auto& call = reports.settings.front();
        EXPECT_EQ (call.range, c.range);
        EXPECT_EQ (call.scale, c.scale);
        EXPECT_EQ (call.invert, c.invert);
        EXPECT_EQ (call.hold, c.hold);
        EXPECT_EQ (call.mode, c.mode);
        EXPECT_TRUE (reports.issueLog.empty());
    }
}

TEST (CorrelationDisplayMenu, TogglesFlipBackAndForth)
{
    auto d = makeDisplay();
    // Each call flips the current value, starting from zone colours on and inversion off.
    for (bool expected : { false, true, false })
    {
        d->menuResultHandler ((int) Id::zoneColours);
        EXPECT_EQ (d->zoneColours, expected);
    }
    for (bool expected : { true, false })
    {
        d->menuResultHandler ((int) Id::invertDisplay);
        EXPECT_EQ (d->invert, expected);
    }
}

TEST (CorrelationDisplayMenu, ResetDisplayRestoresTheDefaultsAndKeepsTheData)
{
    auto d = makeDisplay();
    Reports reports;
    reports.attach (*d);

    float values[Display::kNumBands];
    // The same -0.25 fills the correlation, held values and band frequencies, so it shows which
    // arrays the reset touches.
    for (int i = 0; i < Display::kNumBands; ++i)
        values[i] = -0.25f;
    d->setCorrelation (values);
    d->setHeldCorrelation (values);
    d->setBandFrequencies (values);
    d->setRangeMode (2);
    d->setScaleMode (2);
    d->invert = true;
    d->setHoldSeconds (0.0f);
    d->zoneColours = false;
    d->setDisplayMode (1);
    d->showIssueLog = true;

    // Reset restores every display setting and the full 20..20000 range, but leaves showIssueLog
    // as it was.
    d->menuResultHandler ((int) Id::resetDisplay);

    EXPECT_EQ (d->rangeMode, 1);
    EXPECT_EQ (d->scaleMode, 0);
    EXPECT_FALSE (d->invert);
    EXPECT_TRUE (d->peakHold);
    EXPECT_EQ (d->holdSeconds, 3.0f);
    EXPECT_TRUE (d->zoneColours);
    EXPECT_EQ (d->displayMode, 0);
    EXPECT_EQ (d->minFreq, 20.0f);
    EXPECT_EQ (d->maxFreq, 20000.0f);
    EXPECT_TRUE (d->showIssueLog);
    EXPECT_EQ (d->numBands, 40);
    for (int i = 0; i < Display::kNumBands; ++i)
    {
        // Held values return to 1, while the live correlation and band frequencies keep their
        // -0.25.
        EXPECT_EQ (d->held[i], 1.0f);
        EXPECT_EQ (d->correlation[i], -0.25f);
        EXPECT_EQ (d->bandHz[i], -0.25f);
    }

    ASSERT_EQ (reports.settings.size(), 1u);
    const auto& call = reports.settings.front();
    EXPECT_EQ (call.range, 1);
    EXPECT_EQ (call.scale, 0);
    EXPECT_FALSE (call.invert);
    EXPECT_EQ (call.hold, 3.0f);
    EXPECT_EQ (call.mode, 0);
    EXPECT_TRUE (reports.issueLog.empty());
}

TEST (CorrelationDisplayMenu, IssueLogItemsReachOnlyTheIssueLogCallback)
{
    struct Case
    {
        int result;
        IssueLogAction action;
    };
    // Result 701 reports the toggle action and 702 the reset action.
    for (const auto c : { Case { 701, IssueLogAction::toggleIssueLog }, Case { 702, IssueLogAction::resetIssueLog } })
    {
        auto d = makeDisplay();
        Reports reports;
        reports.attach (*d);
        const auto before = d->currentSettings();

        d->menuResultHandler (c.result);
        ASSERT_EQ (reports.issueLog.size(), 1u);
        EXPECT_EQ (reports.issueLog.front(), c.action);
        EXPECT_TRUE (reports.settings.empty());
        // The display does not flip its own showIssueLog; the action only goes out through the
        // callback.
        EXPECT_EQ (d->showIssueLog, before.showIssueLog);

        // Without handlers nothing happens at all.
        d->onIssueLogAction = nullptr;
        d->onSettingsChanged = nullptr;
        d->menuResultHandler (c.result);
    }
    // The two actions have the fixed values 0 and 1.
    EXPECT_EQ ((int) IssueLogAction::toggleIssueLog, 0);
    EXPECT_EQ ((int) IssueLogAction::resetIssueLog, 1);
}

TEST (CorrelationDisplayMenu, DismissedAndUnknownResultsChangeNothing)
{
    // 0 is what a dismissed JUCE popup menu returns. The other values sit next to real ids in each
    // group or far outside them.
    for (int result : { 0, -1, 100, 104, 305, 403, 502, 603, 703, 99999 })
    {
        auto d = makeDisplay();
        Reports reports;
        reports.attach (*d);
        d->minFreq = 300.0f;
        d->menuResultHandler (result);
        EXPECT_TRUE (reports.settings.empty()) << result;
        EXPECT_TRUE (reports.issueLog.empty()) << result;
        EXPECT_EQ (d->minFreq, 300.0f);
        EXPECT_EQ (d->rangeMode, 1);
    }
}

TEST (CorrelationDisplayMenu, UnsetSettingsCallbackIsSkipped)
{
    auto d = makeDisplay();
    // No settings callback is attached, yet the display mode still changes.
    d->menuResultHandler ((int) Id::displayBars);
    EXPECT_EQ (d->displayMode, 1);
}

TEST (CorrelationDisplayMenu, AResultAfterTheDisplayIsGoneIsIgnored)
{
    auto d = makeDisplay();
    Reports reports;
    reports.attach (*d);

    // The callback outlives the display. Once the display is destroyed, calling it must neither
    // change anything nor report.
    auto callback = d->makeMenuCallback();
    callback ((int) Id::displayBars);
    EXPECT_EQ (d->displayMode, 1);
    EXPECT_EQ (reports.settings.size(), 1u);

    d.reset();
    callback ((int) Id::displayCurve);
    callback ((int) Id::showIssueLog);
    EXPECT_EQ (reports.settings.size(), 1u);
    EXPECT_TRUE (reports.issueLog.empty());
}

TEST (CorrelationDisplayMouse, LeftClickAndDoubleClickRestoreTheRangePreset)
{
    struct Case
    {
        int rangeMode;
        float lo, hi;
    };
    for (const auto c : { Case { 0, 20.0f, 500.0f }, Case { 1, 20.0f, 20000.0f }, Case { 2, 2000.0f, 20000.0f } })
    {
        auto d = makeDisplay();
        d->setRangeMode (c.rangeMode);

        // A wheel turn zooms the range, so the click that follows has something to restore.
        d->mouseWheelMove (mouseEvent (*d, 400.0f, 100.0f, {}), wheel (1.0f));
        ASSERT_NE (d->maxFreq - d->minFreq, c.hi - c.lo);
        d->mouseDown (mouseEvent (*d, 400.0f, 100.0f, leftButton));
        EXPECT_EQ (d->minFreq, c.lo);
        EXPECT_EQ (d->maxFreq, c.hi);

        d->mouseWheelMove (mouseEvent (*d, 400.0f, 100.0f, {}), wheel (1.0f));
        // A double click restores the preset with any button, unlike a single middle-button press.
        d->mouseDoubleClick (mouseEvent (*d, 400.0f, 100.0f, middleButton, 2));
        EXPECT_EQ (d->minFreq, c.lo);
        EXPECT_EQ (d->maxFreq, c.hi);
    }
}

TEST (CorrelationDisplayMouse, DraggingAndTheMiddleButtonMoveNothing)
{
    auto d = makeDisplay();
    d->mouseWheelMove (mouseEvent (*d, 400.0f, 100.0f, {}), wheel (1.0f));
    const auto zoomedLo = d->minFreq, zoomedHi = d->maxFreq;

    // A middle-button press keeps the zoom.
    d->mouseDown (mouseEvent (*d, 400.0f, 100.0f, middleButton));
    EXPECT_EQ (d->minFreq, zoomedLo);
    EXPECT_EQ (d->maxFreq, zoomedHi);

    d->mouseDown (mouseEvent (*d, 400.0f, 100.0f, leftButton));
    // The left press restores the preset, and the drag that follows does not move it, so the range
    // ends at the default 20..20000.
    d->mouseDrag (mouseEvent (*d, 100.0f, 100.0f, leftButton));
    d->mouseUp (mouseEvent (*d, 100.0f, 100.0f, {}));
    EXPECT_EQ (d->minFreq, 20.0f);
    EXPECT_EQ (d->maxFreq, 20000.0f);
}

TEST (CorrelationDisplayMenu, SettingsChoicesRepaintAndOthersDoNot)
{
    struct Case
    {
        int result;
        int repaints;
    };
    // Settings choices (401, 102, 501) repaint once; issue-log items and a dismissed menu do not
    // repaint.
    for (const auto c :
         { Case { 401, 1 }, Case { 102, 1 }, Case { 501, 1 }, Case { 701, 0 }, Case { 702, 0 }, Case { 0, 0 } })
    {
        auto d = makeDisplay();
        Reports reports;
        reports.attach (*d);
        auto& repaints = watchRepaints (*d);
        d->menuResultHandler (c.result);
        EXPECT_EQ (repaints.count, c.repaints) << c.result;
    }

    // Result 402 without a settings callback shows that the repaint does not depend on the
    // callback.
    auto d = makeDisplay(); // without a settings callback the repaint still happens
    auto& repaints = watchRepaints (*d);
    d->menuResultHandler (402);
    EXPECT_EQ (repaints.count, 1);
}

// A click that restores the range preset repaints at once; one that changes nothing does not.
TEST (CorrelationDisplayMenu, ClicksRepaintAtOnceWhenTheyChangeTheRange)
{
    auto d = makeDisplay();
    auto& repaints = watchRepaints (*d);
    // Setting a zoomed range and running the timer tick costs one repaint.
    const auto showZoomed = [&]
    {
        d->minFreq = 500.0f;
        d->maxFreq = 5000.0f;
        d->timerCallback();
    };

    showZoomed();
    EXPECT_EQ (repaints.count, 1);
    // The first left click restores the preset and repaints at once. The second finds the preset
    // already in place and repaints nothing.
    d->mouseDown (mouseEvent (*d, 10.0f, 10.0f, leftButton));
    EXPECT_EQ (repaints.count, 2);
    d->mouseDown (mouseEvent (*d, 10.0f, 10.0f, leftButton));
    EXPECT_EQ (repaints.count, 2);

    showZoomed();
    // The double click restores the preset for a fourth repaint, and repeating it adds none.
    d->mouseDoubleClick (mouseEvent (*d, 10.0f, 10.0f, leftButton, 2));
    EXPECT_EQ (repaints.count, 4);
    d->mouseDoubleClick (mouseEvent (*d, 10.0f, 10.0f, leftButton, 2));
    EXPECT_EQ (repaints.count, 4);

    showZoomed();
    // A middle-button press leaves the zoom, so the count stays at the 5 reached by showZoomed.
    d->mouseDown (mouseEvent (*d, 10.0f, 10.0f, middleButton));
    EXPECT_EQ (repaints.count, 5);
}

} // namespace nolt::mivra
