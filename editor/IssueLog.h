#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace nolt::mivra
{

/** The editor's time-stamped list of accepted advice texts: a quick repeat of the newest
    situation raises its count instead of adding a row, and the oldest entries make room. */
class IssueLog
{
public:
    /** One logged situation. */
    struct Entry
    {
        int32_t time = 0;  // whole seconds since the log started, at creation or the last merge
        uint8_t key = 255; // advice key; compared as a whole byte
        int32_t count = 1; // appends this entry stands for
        juce::String text; // the text of the append that created the entry
    };

    /** Most entries the log holds; the oldest is dropped beyond this. */
    static constexpr size_t maxEntries = 100;

    /** Longest gap, in seconds, over which a repeat of the newest entry's key merges into it. */
    static constexpr uint32_t mergeWindowSeconds = 9;

    /** Adds one accepted advice, merging it into the newest entry when that has the same key
        and is at most nine seconds older. */
    void append (uint8_t key, const juce::String& text, int time);

    /** Oldest first; read directly by the panel, emptied by its reset. */
    std::vector<Entry> entries;
};

} // namespace nolt::mivra
