#pragma once

namespace nolt::mivra
{

/** The commands the correlation display's settings menu gives the issue log: show or hide its
    panel, or restart it. The values are fixed; any other value is no command. */
enum class IssueLogAction : int
{
    toggleIssueLog = 0,
    resetIssueLog = 1
};

} // namespace nolt::mivra
