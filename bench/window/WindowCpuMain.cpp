// The open window's cost on the message thread, against a bare JUCE window of the same size that
// repaints itself whole 30 times a second: both in a real window (run under xvfb-run), with a
// paced audio thread playing noise into the processor or with nothing playing.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/mivra_window_cpu [--warm-up 3] [--seconds 10]
//       [--rounds 1] [--scales 0.75,1.0,1.25,1.33,1.5,1.0@1.25] [--audio both|on|off]
//       [--windows both|plugin|bare] [--kept-images on|off]
//
// Each scale is the window's, of 750 x 420; "@d" opens it on a desktop of scale d (a display's
// 125 % is 1.25).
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

/** A window size: its scale of 750 x 420 and the desktop's scale. */
struct Size
{
    float scale = 1.0f;
    float desktopScale = 1.0f;
};

struct Options
{
    double warmUpSeconds = 3.0;
    double measuredSeconds = 10.0;
    int rounds = 1;
    std::vector<Size> sizes { { 0.75f, 1.0f }, { 1.0f, 1.0f }, { 1.25f, 1.0f },
                              { 1.33f, 1.0f }, { 1.5f, 1.0f }, { 1.0f, 1.25f } };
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
            options.sizes.clear();
            for (const auto& s : juce::StringArray::fromTokens (value, ",", {}))
                options.sizes.push_back (
                    { s.upToFirstOccurrenceOf ("@", false, false).getFloatValue(),
                      s.contains ("@") ? s.fromFirstOccurrenceOf ("@", false, false).getFloatValue() : 1.0f });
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

    const auto sizesUsable =
        std::all_of (options.sizes.begin(), options.sizes.end(),
                     [] (const Size& s) {
                         return s.scale >= 0.75f && s.scale <= 1.5f && s.desktopScale >= 1.0f && s.desktopScale <= 2.0f;
                     });
    return argc % 2 == 1 && options.warmUpSeconds >= 0.0 && options.measuredSeconds >= 1.0 && options.rounds >= 1
           && ! options.sizes.empty() && sizesUsable;
}

/** The configurations in running order: the two windows of one scale and audio state next to
    each other, so that a slow spell of the machine touches both alike. */
std::vector<Config> configsFor (const Options& options)
{
    std::vector<Config> configs;
    for (int round = 0; round < options.rounds; ++round)
        for (const auto& size : options.sizes)
            for (auto audio : options.audio)
                for (auto bare : options.bare)
                    configs.push_back ({ size.scale, size.desktopScale, audio, bare });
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

/** "1.0x (750 x 420)", with the desktop's scale and the device pixels where it is not 1. */
juce::String sizeName (const Size& size)
{
    const auto width = juce::roundToInt (750.0f * size.scale);
    const auto height = juce::roundToInt (420.0f * size.scale);
    auto name = juce::String (size.scale, 2) + "x (" + juce::String (width) + " x " + juce::String (height) + ")";
    if (size.desktopScale != 1.0f)
        name << " on a " << juce::String (size.desktopScale, 2) << " desktop ("
             << juce::String ((float) width * size.desktopScale, 1) << " x "
             << juce::String ((float) height * size.desktopScale, 1) << " device px)";
    return name;
}

void printTable (const Options& options, const CpuSchedule& schedule, const juce::String& loadBefore,
                 const juce::String& command)
{
    // Per size and audio state: each window's figures over the rounds, and the load as each ended.
    using Key = std::tuple<float, float, bool, bool>;
    std::map<Key, std::vector<double>> messageThread, audioThread;
    std::map<std::tuple<float, float, bool>, std::vector<double>> load;
    for (size_t i = 0; i < schedule.configs().size(); ++i)
    {
        const auto& c = schedule.configs()[i];
        const auto& r = schedule.results()[i];
        messageThread[{ c.scale, c.desktopScale, c.audio, c.bare }].push_back (r.messageThread);
        audioThread[{ c.scale, c.desktopScale, c.audio, c.bare }].push_back (r.audioThread);
        load[{ c.scale, c.desktopScale, c.audio }].push_back (r.loadAverage);
    }

    std::printf (
        "\nMessage thread's CPU in %% of one core, median of %d round(s), each %.0f s after %.0f s of warm-up%s.\n",
        options.rounds, options.measuredSeconds, options.warmUpSeconds,
        options.keptImages ? "" : ", the window's kept images off");
    std::printf ("Load average (1 and 5 min) at the start: %s, at the end: %s (8 cores shared).\n",
                 loadBefore.toRawUTF8(), loadAverage().toRawUTF8());
    std::printf ("Command: %s\n\n", command.toRawUTF8());
    std::printf ("| size | audio | window (%%) | bare JUCE window, 30 Hz (%%) | ratio | goal | load (1 min) | audio "
                 "thread (%%) |\n");
    std::printf ("|---|---|---|---|---|---|---|---|\n");
    for (const auto& size : options.sizes)
    {
        for (auto audio : options.audio)
        {
            const auto window = median (messageThread[{ size.scale, size.desktopScale, audio, false }]);
            const auto bare = median (messageThread[{ size.scale, size.desktopScale, audio, true }]);
            const auto& loads = load[{ size.scale, size.desktopScale, audio }];
            const auto goal = audio ? 1.25 : 1.0;
            const auto ratio = bare > 0.0 ? window / bare : 0.0;
            std::printf ("| %s | %s | %.2f | %.2f | %.2f | %s %.2f | %.1f-%.1f | %.2f |\n", sizeName (size).toRawUTF8(),
                         audio ? "noise" : "none", window, bare, ratio, ratio <= goal ? "met, <=" : "NOT met, <=", goal,
                         *std::min_element (loads.begin(), loads.end()), *std::max_element (loads.begin(), loads.end()),
                         median (audioThread[{ size.scale, size.desktopScale, audio, false }]));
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
                      "usage: %s [--warm-up S] [--seconds S] [--rounds N] [--scales 0.75,1.0,1.0@1.25,...]"
                      " [--audio both|on|off]"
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

    juce::StringArray command;
    for (int i = 0; i < argc; ++i)
        command.add (argv[i]);
    printTable (options, schedule, loadBefore, command.joinIntoString (" "));
    return 0;
}
