#pragma once

#include "PacedAudio.h"
#include "processor/PluginProcessor.h"

#include <functional>
#include <memory>
#include <vector>

namespace nolt::mivra::windowCpu
{
/** One measurement: which window, at which scale of 750 x 420 and on a desktop of which scale
    (a display's 125 % is 1.25), with or without audio playing. */
struct Config
{
    float scale = 1.0f;
    float desktopScale = 1.0f;
    bool audio = true;
    bool bare = false;
};

/** What one measurement found, in % of one core, and the machine's load as it ended. */
struct Measurement
{
    double messageThread = 0.0;
    double audioThread = 0.0;
    /** The load average over the last minute when the measurement ended. */
    double loadAverage = 0.0;
};

/** The system's load average over the last minute, or -1 where it can't be read. */
double loadAverageNow();

/** Runs the measurements one after another on the running message loop: each opens its window
    on the desktop on a freshly prepared processor, starts the paced audio when asked, lets it
    warm up, reads the message thread's CPU time over the measured span, closes the window and
    stops the audio. Calls `onDone` on the message thread after the last. */
class CpuSchedule
{
public:
    CpuSchedule (std::vector<Config> configs, double warmUpSeconds, double measuredSeconds,
                 std::function<void()> onDone);
    ~CpuSchedule();

    /** Begins the first measurement; the message loop must run for the rest. */
    void start();

    /** The configurations, in the order they run. */
    const std::vector<Config>& configs() const noexcept { return order; }
    /** One result per configuration, filled as they finish. */
    const std::vector<Measurement>& results() const noexcept { return found; }

private:
    void open (size_t index);
    void beginMeasuring();
    void endMeasuring();
    void close();

    std::vector<Config> order;
    std::vector<Measurement> found;
    const int warmUpMs;
    const int measuredMs;
    std::function<void()> onDone;

    size_t current = 0;
    std::unique_ptr<MivraProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<PacedAudio> audio;
    double cpuAtStart = 0.0, audioCpuAtStart = 0.0, wallAtStart = 0.0;

    JUCE_DECLARE_NON_COPYABLE (CpuSchedule)
};
} // namespace nolt::mivra::windowCpu
