#include "editor/IssueLog.h"

namespace nolt::mivra
{

void IssueLog::append (uint8_t key, const juce::String& text, int time)
{
    if (! entries.empty())
    {
        auto& newest = entries.back();

        // An unsigned difference, so an append stamped before the newest entry never merges.
        const auto gap = static_cast<uint32_t> (time) - static_cast<uint32_t> (newest.time);

        if (newest.key == key && gap <= mergeWindowSeconds)
        {
            ++newest.count;
            newest.time = time;
            return;
        }
    }

    if (entries.size() >= maxEntries)
        entries.erase (entries.begin());

    entries.push_back ({ time, key, 1, text });
}

} // namespace nolt::mivra
