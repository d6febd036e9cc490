/*
 * Builds the display's right-click settings menu and turns its results into settings changes. The
 * menu is built from one Settings snapshot, with each item ticked by isMenuItemTicked. The
 * asynchronous result reaches menuResultHandler through a callback that drops it once the display
 * is gone. applyMenuResult works only on a copy of the settings; the handler then copies it back,
 * reapplies the range preset where asked, reports through onSettingsChanged and repaints. The two
 * issue-log items change no settings here and go to onIssueLogAction.
 */
#include "editor/MivraCorrelationDisplay.h"

#include <cmath>

namespace nolt::mivra
{

namespace
{
using MenuItemId = MivraCorrelationDisplay::MenuItemId;

// The enum value becomes the PopupMenu item id, so the result handed back to applyMenuResult is
// that same number; every item is enabled.
void addItem (juce::PopupMenu& menu, MenuItemId id, const char* text, const MivraCorrelationDisplay::Settings& settings)
{
    menu.addItem ((int) id, text, true, MivraCorrelationDisplay::isMenuItemTicked (id, settings));
}
} // namespace

// Ticks depend on the settings alone, so a menu built from any Settings snapshot shows exactly
// that snapshot's state.
bool MivraCorrelationDisplay::isMenuItemTicked (MenuItemId id, const Settings& s) noexcept
{
    switch (id)
    {
        case MenuItemId::rangeLow: return s.rangeMode == 0;
        case MenuItemId::rangeFull: return s.rangeMode == 1;
        case MenuItemId::rangeHigh: return s.rangeMode == 2;
        case MenuItemId::scaleFull: return s.scaleMode == 0;
        case MenuItemId::scaleHalf: return s.scaleMode == 1;
        case MenuItemId::scalePositive: return s.scaleMode == 2;
        case MenuItemId::holdOff: return ! s.peakHold;
        // Hold times match within 0.5 s, so 3.2 s still ticks the 3-second item while 5 s ticks
        // none of the times; no time is ticked while the hold is off.
        case MenuItemId::hold3s: return s.peakHold && std::abs (s.holdSeconds - 3.0f) < 0.5f;
        case MenuItemId::hold10s: return s.peakHold && std::abs (s.holdSeconds - 10.0f) < 0.5f;
        // 30 s stands for infinite, so any time from 29.5 s up ticks this item.
        case MenuItemId::holdInfinite: return s.peakHold && s.holdSeconds >= 29.5f;
        case MenuItemId::displayCurve: return s.displayMode == 0;
        case MenuItemId::displayBars: return s.displayMode == 1;
        case MenuItemId::zoneColours: return s.zoneColours;
        case MenuItemId::invertDisplay: return s.invert;
        case MenuItemId::showIssueLog: return s.showIssueLog;
        // These two are commands rather than states, so they never carry a tick.
        case MenuItemId::resetIssueLog:
        case MenuItemId::resetDisplay: return false;
    }

    // Reached only for a value outside the enum, since every enumerator returns inside the switch.
    return false;
}

// Works on the Settings passed in and touches no display state. Any result that is not an item id
// gives nothing; this includes 0, which JUCE passes when the menu is dismissed.
MivraCorrelationDisplay::MenuOutcome MivraCorrelationDisplay::applyMenuResult (int result, Settings& s) noexcept
{
    switch (result)
    {
        case (int) MenuItemId::rangeLow:
        case (int) MenuItemId::rangeFull:
        case (int) MenuItemId::rangeHigh:
            // Ids within a group are consecutive, so the offset from the first id is the mode:
            // rangeHigh gives 103 - 101 = 2.
            s.rangeMode = result - (int) MenuItemId::rangeLow;
            return MenuOutcome::rangeChanged;

        case (int) MenuItemId::scaleFull:
        case (int) MenuItemId::scaleHalf:
        case (int) MenuItemId::scalePositive:
            s.scaleMode = result - (int) MenuItemId::scaleFull;
            return MenuOutcome::settingsChanged;

        case (int) MenuItemId::holdOff:
            // Off clears the time as well as the flag, so none of the time items shows a tick
            // afterwards.
            s.holdSeconds = 0.0f;
            s.peakHold = false;
            return MenuOutcome::settingsChanged;

        case (int) MenuItemId::hold3s:
        case (int) MenuItemId::hold10s:
        case (int) MenuItemId::holdInfinite:
            // Infinite is stored as 30 s, the value that the tick test and the holdSeconds field
            // read as infinite.
            s.holdSeconds = result == (int) MenuItemId::hold3s    ? 3.0f
                            : result == (int) MenuItemId::hold10s ? 10.0f
                                                                  : 30.0f;
            s.peakHold = true;
            return MenuOutcome::settingsChanged;

        case (int) MenuItemId::zoneColours: s.zoneColours = ! s.zoneColours; return MenuOutcome::settingsChanged;

        case (int) MenuItemId::invertDisplay: s.invert = ! s.invert; return MenuOutcome::settingsChanged;

        // Every setting returns to its default except the issue log's visibility, which this
        // display only mirrors for the menu tick.
        case (int) MenuItemId::resetDisplay:
        {
            const auto keepIssueLog = s.showIssueLog;
            s = Settings {};
            s.showIssueLog = keepIssueLog;
            return MenuOutcome::displayReset;
        }

        case (int) MenuItemId::displayCurve:
        case (int) MenuItemId::displayBars:
            // displayBars gives 602 - 601 = 1, Bars; displayCurve gives 0, Curve.
            s.displayMode = result - (int) MenuItemId::displayCurve;
            return MenuOutcome::settingsChanged;

        // No setting changes here; the handler forwards these two to the issue log.
        case (int) MenuItemId::showIssueLog: return MenuOutcome::toggleIssueLog;
        case (int) MenuItemId::resetIssueLog: return MenuOutcome::resetIssueLog;
        default: return MenuOutcome::nothing;
    }
}

// The values are listed in the order Settings declares its fields, because the braces initialise
// them by position.
MivraCorrelationDisplay::Settings MivraCorrelationDisplay::currentSettings() const noexcept
{
    return { rangeMode, scaleMode, invert, peakHold, holdSeconds, zoneColours, displayMode, showIssueLog };
}

// showIssueLog is not copied: the display only mirrors it, and the menu never changes it.
void MivraCorrelationDisplay::applySettings (const Settings& s) noexcept
{
    rangeMode = s.rangeMode;
    scaleMode = s.scaleMode;
    invert = s.invert;
    peakHold = s.peakHold;
    holdSeconds = s.holdSeconds;
    zoneColours = s.zoneColours;
    displayMode = s.displayMode;
}

// Every tick comes from one snapshot of the settings taken when the menu is built.
juce::PopupMenu MivraCorrelationDisplay::createSettingsMenu() const
{
    const auto s = currentSettings();

    juce::PopupMenu range;
    addItem (range, MenuItemId::rangeLow, "LOW (<500 Hz)", s);
    addItem (range, MenuItemId::rangeFull, "FULL (20-20k)", s);
    addItem (range, MenuItemId::rangeHigh, "HIGH (>2 kHz)", s);

    juce::PopupMenu scale;
    addItem (scale, MenuItemId::scaleFull, "-1 to +1", s);
    addItem (scale, MenuItemId::scaleHalf, "-0.5 to +1", s);
    addItem (scale, MenuItemId::scalePositive, "0 to +1", s);

    juce::PopupMenu hold;
    addItem (hold, MenuItemId::holdOff, "Off", s);
    addItem (hold, MenuItemId::hold3s, "3 seconds", s);
    addItem (hold, MenuItemId::hold10s, "10 seconds", s);
    addItem (hold, MenuItemId::holdInfinite, "Infinite", s);

    juce::PopupMenu mode;
    addItem (mode, MenuItemId::displayCurve, "Curve", s);
    addItem (mode, MenuItemId::displayBars, "Bars", s);

    juce::PopupMenu menu;
    // The menu windows then draw with the display's look-and-feel rather than the default one.
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addSubMenu ("Range", range);
    menu.addSubMenu ("Scale", scale);
    menu.addSeparator();
    menu.addSubMenu ("Peak Hold", hold);
    menu.addSubMenu ("Display mode", mode);
    addItem (menu, MenuItemId::zoneColours, "Zone Colors", s);
    addItem (menu, MenuItemId::invertDisplay, "Invert Display", s);
    menu.addSeparator();
    addItem (menu, MenuItemId::showIssueLog, "Show Issue Log", s);
    addItem (menu, MenuItemId::resetIssueLog, "Reset Issue Log", s);
    menu.addSeparator();
    addItem (menu, MenuItemId::resetDisplay, "Reset Display", s);
    return menu;
}

std::function<void (int)> MivraCorrelationDisplay::makeMenuCallback()
{
    // The menu may outlive the display (the window closes while it is open): the result is then dropped.
    return [safeThis = juce::Component::SafePointer<MivraCorrelationDisplay> (this)] (int result)
    {
        if (auto* display = safeThis.getComponent())
            display->menuResultHandler (result);
    };
}

// The result is applied to a fresh copy of the current settings, so the display itself changes
// only after the outcome is known.
void MivraCorrelationDisplay::menuResultHandler (int result)
{
    auto s = currentSettings();
    const auto outcome = applyMenuResult (result, s);

    switch (outcome)
    {
        case MenuOutcome::nothing: return;

        case MenuOutcome::toggleIssueLog:
        case MenuOutcome::resetIssueLog:
            // When no listener is set, the issue-log items do nothing.
            if (onIssueLogAction)
                onIssueLogAction (outcome == MenuOutcome::toggleIssueLog ? IssueLogAction::toggleIssueLog
                                                                         : IssueLogAction::resetIssueLog);
            return;

        case MenuOutcome::displayReset:
            // Every held value is set to +1, the top of the correlation range, so the held curve
            // starts again from the top.
            std::fill (std::begin (held), std::end (held), 1.0f);
            applySettings (s);
            // Only a reset or a range choice moves the visible frequency range to the preset;
            // every other choice leaves the range as it stands.
            applyRangePreset();
            break;

        case MenuOutcome::rangeChanged:
            applySettings (s);
            applyRangePreset();
            break;

        case MenuOutcome::settingsChanged: applySettings (s); break;
    }

    // Calling onSettingsChanged may lead to this display being deleted, so the SafePointer is
    // checked afterwards and a deleted display is never repainted.
    const juce::Component::SafePointer<MivraCorrelationDisplay> safeThis (this);

    if (onSettingsChanged)
        onSettingsChanged (rangeMode, scaleMode, invert, holdSeconds, displayMode);

    if (safeThis != nullptr)
        repaintIfChanged();
}

void MivraCorrelationDisplay::mouseDown (const juce::MouseEvent& e)
{
    // The popup test comes first, so a right click, or the platform's equivalent, opens the menu
    // instead of resetting the range.
    if (e.mods.isPopupMenu())
    {
        createSettingsMenu().showMenuAsync (juce::PopupMenu::Options(), makeMenuCallback());
        return;
    }

    // A plain left click undoes any change to the range and shows the preset of the current range
    // mode again.
    if (e.mods.isLeftButtonDown())
    {
        applyRangePreset();
        repaintIfChanged();
    }
}

void MivraCorrelationDisplay::mouseDoubleClick (const juce::MouseEvent&)
{
    applyRangePreset();
    repaintIfChanged();
}

} // namespace nolt::mivra
