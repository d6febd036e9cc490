// Restoring state blobs as a host loading projects does: one processor, one blob after another,
// in one process. For each kind of crafted 1 MiB state, ten different ones in turn (each with
// names of its own, new to the process), against an ordinary state padded to 1 MiB with a
// comment, timed just before them; times are the thread's CPU time. Prints a table.
#include "processor/PluginProcessor.h"
#include "processor/StateBlobReader.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace
{
using nolt::mivra::MivraProcessor;
namespace stateBlob = nolt::mivra::stateBlob;

const std::string rootStart = "<NOLT_MIVRA_PARAMS uiScaleFactor=\"1.25\">";
const std::string rootEnd = "</NOLT_MIVRA_PARAMS>";

/** The scale every benchmark state carries, so a load shows whether it was accepted. */
constexpr float markScale = 1.25f;

constexpr auto perElement = (size_t) stateBlob::maxAttributesPerElement;

/** Magic number, length word, the text and a zero byte. */
juce::MemoryBlock blobOf (const std::string& text)
{
    juce::MemoryBlock b ("VC2!", 4);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());
    b.append (&length, 4);
    b.append (text.c_str(), text.size() + 1);
    return b;
}

/** The text with a comment before the root's end tag that brings it to the text limit. */
std::string paddedWithComment (std::string text)
{
    const std::string open = "<!-- ", close = " -->";
    const auto end = text.rfind ("</");
    text.insert (end,
                 open + std::string (stateBlob::maxTextBytes - text.size() - open.size() - close.size(), 'x') + close);
    return text;
}

/** A real state, every parameter at its default, padded with a comment to the text limit. */
std::string ordinaryState()
{
    MivraProcessor p;
    p.uiScaleFactor = markScale;
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    return paddedWithComment (std::string (static_cast<const char*> (saved.getData()) + 8, saved.getSize() - 9));
}

/** The n-th name of a series: ':' (which sorts before every letter, so each new name lands at the
    front of JUCE's sorted pool of names), the padding, and five characters that differ for
    every n below 2^30. */
std::string nameNumber (int n, size_t padding = 0)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_.";
    std::string s = ":" + std::string (padding, 'n');
    for (int i = 0; i < 5; ++i, n >>= 6)
        s += digits[n & 63];
    return s;
}

/** The first name of the index-th crafted state: each state has names of its own. */
int firstName (int index)
{
    return index << 17;
}

/** As many PARAM elements as fit, each with 32 attributes of new names and empty values; with
    lastValueBad, a last PARAM whose value is not a number, so that the whole is refused. */
std::string paramsWithNewNames (int index, bool lastValueBad)
{
    const std::string bad = "<PARAM value=\"x\"/>";
    const auto elementBytes = 6 + perElement * 10 + 2;
    auto text = rootStart;
    int next = firstName (index);
    while (text.size() + elementBytes + bad.size() + rootEnd.size() <= stateBlob::maxTextBytes)
    {
        text += "<PARAM";
        for (size_t i = 0; i < perElement; ++i)
            text += " " + nameNumber (next++) + "=\"\"";
        text += "/>";
    }
    return text + (lastValueBad ? bad : std::string()) + rootEnd;
}

/** As many attributes of new names as a state may carry besides its own, on PARAM elements,
    each name with namePadding characters more, their values built of the piece so that the
    text is full. */
std::string newNamesUpToTheLimit (int index, size_t namePadding, const std::string& piece)
{
    // Each attribute is a blank, a name of six characters and the padding, '="', the value, '"'.
    const auto names = (size_t) stateBlob::maxUnknownAttributes;
    const auto elements = (names + perElement - 1) / perElement;
    const auto valueBytes =
        (stateBlob::maxTextBytes - rootStart.size() - rootEnd.size() - elements * 8) / names - 10 - namePadding;
    std::string value;
    while (value.size() + piece.size() <= valueBytes)
        value += piece;

    auto text = rootStart;
    int next = firstName (index);
    for (size_t i = 0; i < names; ++i)
    {
        text += (i % perElement == 0 ? "<PARAM " : " ") + nameNumber (next++, namePadding) + "=\"" + value + "\"";
        if (i % perElement == perElement - 1 || i == names - 1)
            text += "/>";
    }
    return text + rootEnd;
}

/** Text between the elements, references up to the text limit, after a comment of new names. */
std::string textOfReferences (int index)
{
    auto text = rootStart + "<!--" + nameNumber (firstName (index)) + "-->";
    while (text.size() + 5 + rootEnd.size() <= stateBlob::maxTextBytes)
        text += "&amp;";
    return text + rootEnd;
}

/** As many PARAM elements as a text may hold, each with an id of new names and a value, and a
    comment. */
std::string manyParams (int index)
{
    auto text = rootStart;
    for (int i = 1; i < stateBlob::maxElements; ++i)
        text += "<PARAM id=\"" + nameNumber (firstName (index) + i) + "\" value=\"" + std::to_string (i) + ".5\"/>";
    return paddedWithComment (text + rootEnd);
}

/** One restore: its time in milliseconds, the pages the process touched for the first time
    meanwhile, and whether the processor took the state. */
struct Load
{
    double ms = 0;
    long freshPages = 0;
    bool accepted = false;
};

/** The CPU time of this thread in milliseconds: what the restore costs, without the time the
    machine gives to other work meanwhile. */
double threadMilliseconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

/** The page faults this thread has met so far that needed no disk: mostly memory the process
    touches for the first time. */
long minorFaults()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

Load restore (MivraProcessor& p, const juce::MemoryBlock& blob)
{
    p.uiScaleFactor = 1.0f;
    const auto faults = minorFaults();
    const auto start = threadMilliseconds();
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    const auto ms = threadMilliseconds() - start;
    return { ms, minorFaults() - faults, p.uiScaleFactor == markScale };
}

/** The median time of nine loads of the blob, and whether every one was accepted. */
Load medianOfNine (MivraProcessor& p, const juce::MemoryBlock& blob)
{
    std::vector<double> times;
    bool accepted = true;
    for (int i = 0; i < 9; ++i)
    {
        const auto load = restore (p, blob);
        times.push_back (load.ms);
        accepted = accepted && load.accepted;
    }
    std::sort (times.begin(), times.end());
    Load median;
    median.ms = times[times.size() / 2];
    median.accepted = accepted;
    return median;
}

/** A kind of crafted state: its name in the table, and the text of its index-th state. */
struct Kind
{
    const char* name;
    std::string (*text) (int index);
};

/** For each kind, the ordinary state (median of nine loads), then a series of crafted states
    of the kind, all into one processor. */
void printRestoreTable (int seriesLength)
{
    const Kind kinds[] = {
        { "PARAMs with 32 new names each", [] (int i) { return paramsWithNewNames (i, false); } },
        { "the same, the last value not a number", [] (int i) { return paramsWithNewNames (i, true); } },
        { "new names up to the limit, long values", [] (int i) { return newNamesUpToTheLimit (i, 0, "v"); } },
        { "the longest new names up to the limit",
          [] (int i) { return newNamesUpToTheLimit (i, stateBlob::maxNameLength - 6, "v"); } },
        { "new names up to the limit, values of references",
          [] (int i) { return newNamesUpToTheLimit (i, 0, "&#x1F600;&amp;"); } },
        { "text of references", textOfReferences },
        { "as many PARAMs as a text may hold, with id and value", manyParams },
    };

    MivraProcessor p;
    const auto ordinary = blobOf (ordinaryState());
    restore (p, ordinary);

    std::printf ("\nRestoring 1 MiB states into one processor, one after another. Limits: %d attributes besides\n"
                 "the state's own, names of %d bytes, %d elements. For each kind, the ordinary state (a real state\n"
                 "and a comment, median of nine loads), then %d different crafted states in turn\n\n",
                 stateBlob::maxUnknownAttributes, (int) stateBlob::maxNameLength, stateBlob::maxElements, seriesLength);
    std::printf ("| crafted state | ordinary (ms) | crafted, in turn (ms) | highest ratio to the ordinary | most fresh "
                 "pages in a load | outcome |\n"
                 "|---|---|---|---|---|---|\n");

    const char* only = std::getenv ("MIVRA_BENCH_ONLY");
    int index = 0;
    for (const auto& kind : kinds)
    {
        if (only != nullptr && std::string (kind.name).find (only) == std::string::npos)
            continue;

        const auto ordinaryLoad = medianOfNine (p, ordinary);
        std::string each;
        double highest = 0;
        long freshPages = 0;
        int accepted = 0;
        for (int i = 0; i < seriesLength; ++i)
        {
            const auto blob = blobOf (kind.text (index++));
            const auto load = restore (p, blob);
            each += (i > 0 ? " " : "") + juce::String (load.ms, 2).toStdString();
            highest = std::max (highest, load.ms);
            freshPages = std::max (freshPages, load.freshPages);
            accepted += load.accepted ? 1 : 0;
        }
        std::printf ("| %s | %.2f%s | %s | %.2f | %ld | %s |\n", kind.name, ordinaryLoad.ms,
                     ordinaryLoad.accepted ? "" : " (REFUSED)", each.c_str(), highest / ordinaryLoad.ms, freshPages,
                     accepted == seriesLength ? "accepted"
                     : accepted == 0          ? "refused"
                                              : "MIXED");
    }
    std::printf ("\n");
}
} // namespace

/** Prints the table; "--series N" sets the length of each series (10 by default), and
    MIVRA_BENCH_ONLY=<text> runs only the kinds whose name holds the text. */
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceGui;

    int seriesLength = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string (argv[i]) == "--series")
            seriesLength = std::clamp (std::atoi (argv[i + 1]), 1, 1000);

    printRestoreTable (seriesLength);
    return 0;
}
