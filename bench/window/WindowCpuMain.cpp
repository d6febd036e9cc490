// The open window's cost on the message thread, against a bare JUCE window of the same size that
// repaints itself whole 30 times a second: both in a real window (run under xvfb-run), with a
// paced audio thread playing noise into the processor or with nothing playing.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/mivra_window_cpu [--warm-up 3] [--seconds 10]
//       [--rounds 1] [--scales 1.0,1.5] [--audio both|on|off] [--windows both|plugin|bare]
//       [--kept-images on|off]
#include "CpuSchedule.h"
#include "shared/DevicePixels.h"
#include "tools/HostXErrors.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace
{
using nolt::mivra::windowCpu::Config;
using nolt::mivra::windowCpu::CpuSchedule;

struct Options
{
    double warmUpSeconds = 3.0;
    double measuredSeconds = 10.0;
    int rounds = 1;
    juce::Array<float> scales { 1.0f, 1.5f };
    juce::Array<bool> audio { true, false };
    /** Which windows run: false is the plug-in's, true the bare one; both by default, one for profiling. */
    juce::Array<bool> bare { false, true };
    /** Off: the window draws everything directly, to show what its kept images save. */
    bool keptImages = true;
};

/** Reads "both" or one of two names into the flags they select: `whenFirst` for the first name,
    its opposite for the second, both in that order for "both". False for any other value. */
bool parseEither (const juce::String& value, const char* first, const char* second, bool whenFirst,
                  juce::Array<bool>& flags)
{
    if (value != "both" && value != first && value != second)
        return false;

    flags.clear();
    if (value != second)
        flags.add (whenFirst);
    if (value != first)
        flags.add (! whenFirst);
    return true;
}

bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (argv[i + 1]);
        if (key == "--warm-up")
            options.warmUpSeconds = value.getDoubleValue();
        else if (key == "--seconds")
            options.measuredSeconds = value.getDoubleValue();
        else if (key == "--rounds")
            options.rounds = value.getIntValue();
        else if (key == "--scales")
        {
            options.scales.clear();
            for (const auto& s : juce::StringArray::fromTokens (value, ",", {}))
                options.scales.add (s.getFloatValue());
        }
        else if (key == "--audio" && parseEither (value, "on", "off", true, options.audio))
            continue;
        else if (key == "--kept-images" && (value == "on" || value == "off"))
            options.keptImages = value == "on";
        else if (key == "--windows" && parseEither (value, "plugin", "bare", false, options.bare))
            continue;
        else
            return false;
    }

    const auto scalesUsable =
        std::all_of (options.scales.begin(), options.scales.end(), [] (float s) { return s >= 0.75f && s <= 1.5f; });
    return argc % 2 == 1 && options.warmUpSeconds >= 0.0 && options.measuredSeconds >= 1.0 && options.rounds >= 1
           && ! options.scales.isEmpty() && scalesUsable;
}

/** The configurations in running order: the two windows of one scale and audio state next to
    each other, so that a slow spell of the machine touches both alike. */
std::vector<Config> configsFor (const Options& options)
{
    std::vector<Config> configs;
    for (int round = 0; round < options.rounds; ++round)
        for (auto scale : options.scales)
            for (auto audio : options.audio)
                for (auto bare : options.bare)
                    configs.push_back ({ scale, audio, bare });
    return configs;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]));
}

/** The system's load average over 1 and 5 minutes, as "1.23 4.56". */
juce::String loadAverage()
{
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/loadavg").loadFileAsString(), " ", {});
    return fields.size() >= 2 ? fields[0] + " " + fields[1] : juce::String ("unknown");
}

void printTable (const Options& options, const CpuSchedule& schedule, const juce::String& loadBefore)
{
    // Per scale and audio state: the window's and the bare window's figures over the rounds.
    std::map<std::tuple<float, bool, bool>, std::vector<double>> messageThread, audioThread;
    for (size_t i = 0; i < schedule.configs().size(); ++i)
    {
        const auto& c = schedule.configs()[i];
        messageThread[{ c.scale, c.audio, c.bare }].push_back (schedule.results()[i].messageThread);
        audioThread[{ c.scale, c.audio, c.bare }].push_back (schedule.results()[i].audioThread);
    }

    std::printf (
        "\nMessage thread's CPU in %% of one core, median of %d round(s), each %.0f s after %.0f s of warm-up%s.\n",
        options.rounds, options.measuredSeconds, options.warmUpSeconds,
        options.keptImages ? "" : ", the window's kept images off");
    std::printf ("Load average (1 and 5 min) before: %s, after: %s.\n\n", loadBefore.toRawUTF8(),
                 loadAverage().toRawUTF8());
    std::printf ("| size | audio | window (%%) | bare JUCE window, 30 Hz (%%) | ratio | goal | audio thread (%%) |\n");
    std::printf ("|---|---|---|---|---|---|---|\n");
    for (auto scale : options.scales)
    {
        for (auto audio : options.audio)
        {
            const auto window = median (messageThread[{ scale, audio, false }]);
            const auto bare = median (messageThread[{ scale, audio, true }]);
            const auto goal = audio ? 1.25 : 1.0;
            const auto ratio = bare > 0.0 ? window / bare : 0.0;
            std::printf ("| %.1fx (%d x %d) | %s | %.2f | %.2f | %.2f | %s %.2f | %.2f |\n", (double) scale,
                         juce::roundToInt (750.0f * scale), juce::roundToInt (420.0f * scale), audio ? "noise" : "none",
                         window, bare, ratio, ratio <= goal ? "met, <=" : "NOT met, <=", goal,
                         median (audioThread[{ scale, audio, false }]));
        }
    }
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
    {
        std::fprintf (stderr,
                      "usage: %s [--warm-up S] [--seconds S] [--rounds N] [--scales 1.0,1.5] [--audio both|on|off]"
                      " [--windows both|plugin|bare] [--kept-images on|off]\n",
                      argv[0]);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceGui;
    nolt::mivra::installHostXErrorHandler();
    nolt::devicePixels::setKeptImagesEnabled (options.keptImages);
    const auto loadBefore = loadAverage();

    CpuSchedule schedule (configsFor (options), options.warmUpSeconds, options.measuredSeconds,
                          [] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::callAsync ([&schedule] { schedule.start(); });
    juce::MessageManager::getInstance()->runDispatchLoop();

    printTable (options, schedule, loadBefore);
    return 0;
}
