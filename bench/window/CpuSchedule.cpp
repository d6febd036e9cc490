/*
 * Runs each configuration as a chain of one-shot timers on the message thread: open builds a
 * prepared processor, an editor and optional paced audio, the warm-up delay leads to
 * beginMeasuring, the measured delay to endMeasuring, which stores the result, tears everything
 * down and, after a pause, opens the next index. Only one configuration is live at a time, and
 * start must come first, since it sizes the results that endMeasuring writes into.
 */
#include "CpuSchedule.h"

#include "BareEditor.h"
#include "ThreadCpu.h"
#include "editor/PluginEditor.h"

namespace nolt::mivra::windowCpu
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
/** Between two measurements, so that the last window's closing has settled. */
constexpr int pauseMs = 500;

double wallSeconds()
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}
} // namespace

double loadAverageNow()
{
    const auto text = juce::File ("/proc/loadavg").loadFileAsString();
    // Takes the first field of /proc/loadavg, the one-minute average; an empty or unreadable file
    // gives -1.
    return text.isEmpty() ? -1.0 : text.upToFirstOccurrenceOf (" ", false, false).getDoubleValue();
}

CpuSchedule::CpuSchedule (std::vector<Config> configs, double warmUpSeconds, double measuredSeconds,
                          std::function<void()> done)
    : order (std::move (configs)), warmUpMs (juce::roundToInt (warmUpSeconds * 1000.0)),
      measuredMs (juce::roundToInt (measuredSeconds * 1000.0)), onDone (std::move (done))
{}

CpuSchedule::~CpuSchedule()
{
    close();
}

void CpuSchedule::start()
{
    found.assign (order.size(), {});
    open (0);
}

void CpuSchedule::open (size_t index)
{
    current = index;
    // Past the last configuration the chain ends here, with nothing left open.
    if (current >= order.size())
    {
        onDone();
        return;
    }

    const auto& config = order[current];
    processor = std::make_unique<MivraProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    // The desktop's scale applies to windows opened after it is set, as a display's own would.
    juce::Desktop::getInstance().setGlobalScaleFactor (config.desktopScale);
    // At scale 1.5 the window is 1125 x 630.
    const auto width = juce::roundToInt (750.0f * config.scale);
    const auto height = juce::roundToInt (420.0f * config.scale);
    if (config.bare)
        editor = std::make_unique<BareEditor> (*processor, width, height);
    else
        editor = std::make_unique<MivraEditor> (*processor);
    // Sizes both kinds alike, since the plug-in's editor takes no size in its constructor.
    editor->setSize (width, height);
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);

    if (config.audio)
        audio = std::make_unique<PacedAudio> (*processor, sampleRate, blockSize);

    // The lambdas capture this, so the schedule must outlive its pending timers.
    juce::Timer::callAfterDelay (warmUpMs, [this] { beginMeasuring(); });
}

void CpuSchedule::beginMeasuring()
{
    cpuAtStart = threadCpuSeconds();
    audioCpuAtStart = audio != nullptr ? audio->cpuSeconds() : 0.0;
    wallAtStart = wallSeconds();
    juce::Timer::callAfterDelay (measuredMs, [this] { endMeasuring(); });
}

void CpuSchedule::endMeasuring()
{
    const auto cpu = threadCpuSeconds() - cpuAtStart;
    const auto audioCpu = audio != nullptr ? audio->cpuSeconds() - audioCpuAtStart : 0.0;
    const auto wall = wallSeconds() - wallAtStart;
    // CPU time over wall time in percent: 2.5 s of CPU over 10 s gives 25 % of one core.
    found[current] = { 100.0 * cpu / wall, 100.0 * audioCpu / wall, loadAverageNow() };

    close();
    // current still holds this index, so the next open gets index + 1 after the pause.
    juce::Timer::callAfterDelay (pauseMs, [this] { open (current + 1); });
}

void CpuSchedule::close()
{
    // The audio thread goes first: it feeds the processor the window reads.
    audio.reset();
    editor.reset();
    processor.reset();
    // Also runs from the destructor; resetting pointers that are already empty has no effect.
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
}

} // namespace nolt::mivra::windowCpu
