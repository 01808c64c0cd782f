/*
 * Renders instrument output for tests with a repeatable clock. UseBlockStartClock points the
 * kernel's counter callback at BlockStartCounter and remembers that kernel's context in a
 * thread-local pointer, from which the callback reads. Render installs the clock again, then feeds
 * the processor block by block and returns left and right samples interleaved.
 */
#include "ProcessorRig.h"

#include <algorithm>

namespace Quindel::Processor::Test
{
namespace
{
// The context whose block-start counter the clock answers.
thread_local const corrinv::ModuleContext* gClockContext = nullptr;

int64_t BlockStartCounter()
{
    // The pointer is per thread, so a thread that never installed the clock reads 0.
    return gClockContext != nullptr ? gClockContext->performanceCounter : 0;
}
} // namespace

void UseBlockStartClock(CorrinVProcessor& processor)
{
    corrinv::ModuleContext& context = processor.GetAudioFilter().GetKernel()->MutableContext();
    context.readPerformanceCounter = &BlockStartCounter;
    gClockContext = &context;
}

std::unique_ptr<CorrinVProcessor> MakeProcessor()
{
    auto processor = std::make_unique<CorrinVProcessor>();
    processor->Initialize(nullptr);
    UseBlockStartClock(*processor);
    return processor;
}

std::vector<float> Render(CorrinVProcessor& processor, uint32_t totalFrames, uint32_t blockFrames,
                          const std::vector<ProcessorEvent>& events)
{
    // The pointer holds just the latest processor's context, so a processor made since would
    // otherwise supply the counter.
    UseBlockStartClock(processor);
    std::vector<float> rendered;
    for (uint32_t start = 0; start < totalFrames; start += blockFrames)
    {
        // The last block may be shorter: 100 frames in blocks of 32 give 32, 32, 32 and 4.
        const uint32_t frames = std::min(blockFrames, totalFrames - start);
        CallerBlock block(frames);
        std::vector<ProcessorEvent> inBlock;
        // Offsets become block-relative: with blocks of 32, an event at frame 40 arrives in the
        // second block at 8.
        for (const ProcessorEvent& event : events)
            if (event.sampleOffset >= static_cast<int32_t>(start) &&
                event.sampleOffset < static_cast<int32_t>(start + frames))
                inBlock.push_back(ProcessorEvent{event.midi, event.sampleOffset - static_cast<int32_t>(start), 0});
        block.SetMidi(inBlock);
        processor.Process(block.data);
        for (uint32_t i = 0; i < frames; ++i)
        {
            rendered.push_back(block.left[i]);
            rendered.push_back(block.right[i]);
        }
    }
    return rendered;
}
} // namespace Quindel::Processor::Test
