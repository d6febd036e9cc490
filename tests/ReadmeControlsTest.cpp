// The README's table of controls against the plug-in: every host parameter in one row with its
// host name, range and default as the layout has them, and every window word the table quotes
// drawn by the window, each control so named driving its row's parameter.
#include "editor/MivraCorrelationDisplay.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace nolt::mivra
{

namespace
{
/** One row of the README's control table, its cells trimmed. */
struct ControlRow
{
    int line = 0;
    std::string onScreen, hostName, range, defaultValue;

    std::string where() const { return "README.md line " + std::to_string (line) + " (" + onScreen + ")"; }
};

const std::string tableHeader = "| On screen | Host parameter | Range | Default | What it changes |";

/** The rows of the table under the header above; empty when there is no such table. */
std::vector<ControlRow> readControlTable()
{
    const auto lines = juce::StringArray::fromLines (juce::File (MIVRA_README_FILE).loadFileAsString());
    const auto headerIndex = lines.indexOf (tableHeader.c_str());
    std::vector<ControlRow> rows;

    if (headerIndex < 0)
        return rows;

    // The header, then the separator row, then one row per line until the table ends.
    for (int i = headerIndex + 2; i < lines.size() && lines[i].startsWith ("|"); ++i)
    {
        auto cells = juce::StringArray::fromTokens (lines[i].trim().substring (1).dropLastCharacters (1), "|", "");
        cells.trim();
        ControlRow row;
        row.line = i + 1;
        if (cells.size() == 5)
        {
            row.onScreen = cells[0].toStdString();
            row.hostName = cells[1].toStdString();
            row.range = cells[2].toStdString();
            row.defaultValue = cells[3].toStdString();
        }
        rows.push_back (row);
    }
    return rows;
}

/** The texts in double quotes within a cell. */
std::vector<std::string> quotedTexts (const std::string& cell)
{
    std::vector<std::string> texts;
    const std::regex quoted ("\"([^\"]+)\"");
    for (std::sregex_iterator it (cell.begin(), cell.end(), quoted), end; it != end; ++it)
        texts.push_back ((*it)[1].str());
    return texts;
}

/** A number and the unit after it: "300 ms" gives 300 and "ms". */
struct Quantity
{
    bool valid = false;
    float value = 0.0f;
    std::string unit;
};

Quantity quantity (const std::string& text)
{
    std::smatch m;
    if (! std::regex_match (text, m, std::regex (R"(\s*(-?[0-9]+(?:\.[0-9]+)?)\s*(.*?)\s*)")))
        return {};
    return { true, std::stof (m[1].str()), m[2].str() };
}

bool sameNumber (float a, float b)
{
    return std::abs (a - b) <= 1e-4f * std::max (1.0f, std::abs (b));
}

/** Checks a float parameter's row: "START to END unit" and "DEFAULT unit"; the unit, where the
    host's own text shows one, is that unit. */
void checkFloatRow (const ControlRow& row, const juce::RangedAudioParameter& p)
{
    const auto& range = p.getNormalisableRange();
    const auto defaultPlain = range.convertFrom0to1 (p.getDefaultValue());
    const auto hostUnit = quantity (p.getText (p.getDefaultValue(), 100).toStdString()).unit;

    std::smatch m;
    const std::regex rangePattern (R"((-?[0-9.]+)\s*to\s*(-?[0-9.]+)\s*(.*))");
    ASSERT_TRUE (std::regex_match (row.range, m, rangePattern))
        << row.where() << ": the range should read \"START to END unit\", it reads \"" << row.range << "\"";

    const auto start = std::stof (m[1].str()), end = std::stof (m[2].str());
    EXPECT_TRUE (sameNumber (start, range.start) && sameNumber (end, range.end))
        << row.where() << ": the range says " << start << " to " << end << ", but " << p.getName (100) << " runs from "
        << range.start << " to " << range.end;

    const auto d = quantity (row.defaultValue);
    ASSERT_TRUE (d.valid) << row.where() << ": the default should be a number, it reads \"" << row.defaultValue << "\"";
    EXPECT_TRUE (sameNumber (d.value, defaultPlain)) << row.where() << ": the default says " << d.value << ", but "
                                                     << p.getName (100) << " starts at " << defaultPlain;

    if (! hostUnit.empty())
    {
        EXPECT_EQ (m[3].str(), hostUnit) << row.where() << ": the range's unit is not the host's";
        EXPECT_EQ (d.unit, hostUnit) << row.where() << ": the default's unit is not the host's";
    }
}

/** Checks a choice or switch row: its range lists the parameter's texts in order, and its
    default is the default's text, both as the host shows them. */
void checkListRow (const ControlRow& row, const juce::RangedAudioParameter& p, const juce::StringArray& texts)
{
    const auto expectedRange = texts.joinIntoString (", ").toStdString();
    const auto expectedDefault = p.getText (p.getDefaultValue(), 100).toStdString();

    EXPECT_EQ (row.range, expectedRange) << row.where() << ": the range should list " << p.getName (100)
                                         << "'s values as the host shows them";
    EXPECT_EQ (row.defaultValue, expectedDefault)
        << row.where() << ": the default should be " << p.getName (100) << "'s default as the host shows it";
}

/** Checks the row of one parameter, by the parameter's kind as the host sees it. */
void checkRangeAndDefault (const ControlRow& row, const juce::RangedAudioParameter& p)
{
    if (p.isBoolean())
        checkListRow (row, p, { p.getText (0.0f, 100), p.getText (1.0f, 100) });
    else if (p.isDiscrete())
        checkListRow (row, p, p.getAllValueStrings());
    else
        checkFloatRow (row, p);
}

/** Every component under root, depth first. */
void collectComponents (juce::Component& root, std::vector<juce::Component*>& out)
{
    for (auto* child : root.getChildren())
    {
        out.push_back (child);
        collectComponents (*child, out);
    }
}

/** The window's words a user can find: knob names, button texts and the display's menu entries. */
struct WindowWords
{
    std::map<std::string, juce::Slider*> knobs;
    std::map<std::string, juce::Button*> buttons;
    std::vector<std::string> menuEntries;

    bool contains (const std::string& word) const
    {
        return knobs.count (word) > 0 || buttons.count (word) > 0
               || std::find (menuEntries.begin(), menuEntries.end(), word) != menuEntries.end();
    }
};

WindowWords windowWords (juce::Component& editor)
{
    WindowWords words;
    std::vector<juce::Component*> all;
    collectComponents (editor, all);

    for (auto* c : all)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (c))
            words.knobs[slider->getName().toStdString()] = slider;
        else if (auto* button = dynamic_cast<juce::Button*> (c);
                 button != nullptr && button->getButtonText().isNotEmpty())
            words.buttons[button->getButtonText().toStdString()] = button;
        else if (auto* display = dynamic_cast<MivraCorrelationDisplay*> (c))
        {
            const auto menu = display->createSettingsMenu();
            for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
                if (it.getItem().text.isNotEmpty())
                    words.menuEntries.push_back (it.getItem().text.toStdString());
        }
    }
    return words;
}

juce::RangedAudioParameter* parameterNamed (MivraProcessor& processor, const std::string& name)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            ranged && ranged->getName (100) == name.c_str())
            return ranged;
    return nullptr;
}
} // namespace

TEST (ReadmeControls, TableGivesEveryParameterOnceWithItsHostNameRangeAndDefault)
{
    const auto rows = readControlTable();
    ASSERT_FALSE (rows.empty()) << "README.md (" << MIVRA_README_FILE << ") has no table headed\n  " << tableHeader;

    MivraProcessor processor;
    std::map<std::string, int> rowsPerParameter;

    for (const auto& row : rows)
    {
        ASSERT_FALSE (row.hostName.empty()) << row.where() << ": a row of the table needs five cells";

        auto* p = parameterNamed (processor, row.hostName);
        if (p == nullptr)
        {
            ADD_FAILURE() << row.where() << ": no host parameter is named \"" << row.hostName << "\"";
            continue;
        }
        ++rowsPerParameter[row.hostName];
        checkRangeAndDefault (row, *p);
    }

    for (auto* p : processor.getParameters())
    {
        const auto name = p->getName (100).toStdString();
        EXPECT_EQ (rowsPerParameter[name], 1)
            << "README.md's control table should give the host parameter \"" << name << "\" in exactly one row";
    }
}

TEST (ReadmeControls, QuotedWindowWordsAreTheWindowsAndTheirControlsDriveTheRowsParameter)
{
    const auto rows = readControlTable();
    ASSERT_FALSE (rows.empty()) << "README.md has no table headed\n  " << tableHeader;

    MivraProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const auto words = windowWords (*editor);

    for (const auto& row : rows)
    {
        auto* p = parameterNamed (processor, row.hostName);
        const auto quoted = quotedTexts (row.onScreen);

        for (const auto& word : quoted)
        {
            EXPECT_TRUE (words.contains (word))
                << row.where() << ": \"" << word << "\" is neither a knob, a button nor a menu entry of the window";

            if (p == nullptr)
                continue;

            // A knob turned to its end, or a button switched on, sets the row's parameter to its top.
            p->setValueNotifyingHost (0.0f);
            if (auto knob = words.knobs.find (word); knob != words.knobs.end())
                knob->second->setValue (knob->second->getMaximum(), juce::sendNotificationSync);
            else if (auto button = words.buttons.find (word); button != words.buttons.end())
                button->second->setToggleState (true, juce::sendNotificationSync);
            else
                continue;

            EXPECT_EQ (p->getValue(), 1.0f)
                << row.where() << ": the control \"" << word << "\" does not drive " << row.hostName;
        }
    }
}

} // namespace nolt::mivra
