/*
 * Provides the life cycle and block handling on which a concrete processor builds. Initialize sets
 * up the buffers and lists; Process then checks the outputs, applies data parameters and lets
 * Rebufferize call ProcessCallback for completed blocks. That callback applies parameter changes,
 * then events, then renders, through virtual methods a derived class overrides. After the audio,
 * Process collects the derived class's reports and hands their arrays to the caller. Terminate
 * releases the lists, and Process refuses to run until Initialize succeeds again.
 */
#pragma once

#include "corrinv/IProcessor.h"
#include "corrinv/IProcessorHost.h"
#include "platform/FloatingPoint.h"
#include "processor/Rebufferize.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Quindel::Processor
{
// The generic half of a processor: life cycle, channel checks, the cutting of
// caller blocks into fixed blocks and the per-block callback. The order of the
// virtual operations after IProcessor's continues the binary interface.
template <int InputCount, int OutputCount, int BlockFrames>
class IHighLevelProcessor : public IProcessor
{
    // Rebufferize is written for one fixed layout, so another set of template arguments must fail
    // to compile.
    static_assert(InputCount == static_cast<int>(kRebufferizeInputCount) &&
                      OutputCount == static_cast<int>(kRebufferizeOutputCount) &&
                      BlockFrames == kRebufferizeBlockFrames,
                  "the re-buffering serves this channel layout and block length");

public:
    // The callback captures this, which is why copying is deleted: a copied callback would still
    // call into the first object.
    IHighLevelProcessor() : mCallback([this](const ProcessData& block) { return ProcessCallback(block); }) {}
    IHighLevelProcessor(const IHighLevelProcessor&) = delete;
    IHighLevelProcessor& operator=(const IHighLevelProcessor&) = delete;

    ProcessorInfo* GetInfo() override { return &mInfo; }

    bool Process(ProcessData& data) override
    {
        // Fails before Initialize, after Terminate and after an OnInitialize that returned false;
        // the block lists may not exist then.
        if (!mInitialised || data.outputs == nullptr)
        {
            Warn("Ctor failed or no output channel");
            return false;
        }
        for (uint32_t i = 0; i < data.outputCount; ++i)
        {
            if (data.outputs[i] == nullptr)
            {
                Warn("Output channel " + std::to_string(i) + " empty (" + std::to_string(data.outputCount) +
                     " should have been allocated)");
                return false;
            }
        }
        // Data parameters take effect at once, ahead of the audio of this call, and aren't tied to
        // a block. The local size keeps the callee from changing the caller's entry.
        for (uint32_t i = 0; i < data.dataParameterCount; ++i)
        {
            uint32_t size = data.dataParameters[i].size;
            SetDataParameter(data.dataParameters[i].id, data.dataParameters[i].data, &size);
        }
        // A caller's block needn't be a multiple of BlockFrames; mBlockPosition keeps the place
        // between calls.
        const bool result = Rebufferize(data, mSubBlock, mBlock, mBlockPosition, mCallback);
        // Reports are fetched once per call, after the audio, so they include its effects.
        // Parameter changes come first because a derived class may queue output events while
        // answering. The pointers are passed on without copying, so the arrays must outlive this
        // call. A false result leaves the caller's fields untouched.
        ParameterChange* changes = nullptr;
        uint32_t changeCount = 0;
        if (GetParameterChanges(&changes, &changeCount))
        {
            data.outParameterChanges = changes;
            data.outParameterChangeCount = changeCount;
        }
        DataParameter* dataChanges = nullptr;
        uint32_t dataChangeCount = 0;
        if (GetDataParameterChanges(&dataChanges, &dataChangeCount))
        {
            data.outDataParameters = dataChanges;
            data.outDataParameterCount = dataChangeCount;
        }
        ProcessorEvent* events = nullptr;
        uint32_t eventCount = 0;
        if (GetOutputEvents(&events, &eventCount))
        {
            data.outEvents = events;
            data.outEventCount = eventCount;
        }
        return result;
    }

    bool Initialize(IProcessorHost* host) override
    {
        mInfo.host = host;
        // Asked here and not in the constructor, where the derived class's override couldn't be
        // reached yet.
        mInfo.parameterCount = GetParameterCount();
        mInfo.outputCount = OutputCount;
        mInfo.inputCount = InputCount;

        // The vectors get their final size before data() is taken; resizing one later would leave
        // the block pointing at freed memory.
        mSubBlockInputs.assign(InputCount, nullptr);
        mSubBlockOutputs.assign(OutputCount, nullptr);
        mSubBlock.inputs = mSubBlockInputs.data();
        mSubBlock.outputs = mSubBlockOutputs.data();
        // The lists are filled to capacity up front and their counts start at 0, so entries can be
        // written in place without allocating during audio.
        mSubBlockMidi.assign(kRebufferizeListCapacity, ProcessorEvent{});
        mSubBlockChanges.assign(kRebufferizeListCapacity, ParameterChange{~0u, 0, 0.0f});
        mSubBlockData.assign(kRebufferizeListCapacity, DataParameter{~0u, 0, nullptr});
        mSubBlock.midi = mSubBlockMidi.data();
        mSubBlock.parameterChanges = mSubBlockChanges.data();
        mSubBlock.dataParameters = mSubBlockData.data();
        mSubBlock.midiCount = 0;
        mSubBlock.parameterChangeCount = 0;
        mSubBlock.dataParameterCount = 0;

        mBlockOutputs.assign(OutputCount, nullptr);
        mBlockBuffers.assign(OutputCount, std::vector<float>(BlockFrames, 0.0f));
        for (int channel = 0; channel < OutputCount; ++channel)
            mBlockOutputs[channel] = mBlockBuffers[channel].data();
        mBlock.outputs = mBlockOutputs.data();
        mBlockPosition = 0;

        // Comes last, so a derived class finds the buffers ready, and its result decides whether
        // Process may run.
        mInitialised = OnInitialize();
        return mInitialised;
    }

    bool Terminate() override
    {
        // Cleared first, so that Process refuses to run once the lists are gone.
        mInitialised = false;
        Release(mSubBlockMidi);
        Release(mSubBlockChanges);
        Release(mSubBlockData);
        Release(mSubBlockInputs);
        Release(mSubBlockOutputs);
        Release(mBlockOutputs);
        // Drops the pointers into the lists just released.
        mSubBlock = ProcessData();
        mBlock.outputs = nullptr;
        return OnTerminate();
    }

    // By default a processor has no state: both calls fail, and GetState reports a size of 0.
    bool SetState(const void*, uint32_t) override { return false; }
    bool GetState(void*, uint32_t* size) override
    {
        *size = 0;
        return false;
    }
    bool GetDataParameter(uint32_t, void*, uint32_t*) override { return false; }
    bool SetDataParameter(uint32_t, const void*, uint32_t*) override { return false; }

    virtual uint32_t GetParameterCount() = 0;
    virtual bool OnInitialize() { return true; }
    virtual bool OnTerminate() { return true; }
    virtual void RenderAudio(float** inputs, float** outputs, uint32_t frames, const ProcessData& block) {}
    // A derived class can override this for the whole block or just RenderAudio for the channels;
    // this default passes RenderAudio's work off as successful.
    virtual bool ProcessAudio(const ProcessData& block)
    {
        RenderAudio(block.inputs, block.outputs, block.frames, block);
        return true;
    }
    virtual bool BeginBlock(const ProcessData& block) { return true; }
    virtual bool EndParameterChanges(const ProcessData& block) { return true; }
    virtual int ProcessEvents(const ProcessorEventList& events) { return 0; }

    // Wraps one event into a one-entry list; a note-on without velocity
    // becomes a note-off with the usual release velocity.
    virtual bool ProcessMidiEvent(const ProcessorEvent& event)
    {
        ProcessorEventEntry entry;
        entry.type = 1;
        entry.kind = static_cast<int32_t>(event.kind);
        entry.sampleOffset = event.sampleOffset;
        entry.flags = 1;
        // The message is packed with its status lowest: 0x403C90 is status 0x90, key 60, velocity
        // 64.
        uint8_t status = event.midi & 0xFF;
        const uint8_t data1 = (event.midi >> 8) & 0xFF;
        const uint8_t data2 = (event.midi >> 16) & 0xFF;
        const bool noteOn = (status & 0xF0) == 0x90;
        if (noteOn && data2 == 0)
        {
            // Keeps the channel, so 0x92 becomes 0x82. The release velocity of 64 travels in
            // noteOffVelocity, while the third MIDI byte stays 0.
            status = static_cast<uint8_t>(0x80 | (status & 0x0F));
            entry.noteOffVelocity = 64;
        }
        else if (noteOn)
            entry.noteOffVelocity = 0;
        else if ((status & 0x10) == 0)
            entry.noteOffVelocity = data2;
        entry.midiData[0] = status;
        entry.midiData[1] = data1;
        entry.midiData[2] = data2;
        ProcessorEventList list;
        list.count = 1;
        // The list points at a local entry, so ProcessEvents must not keep the pointer after it
        // returns.
        list.entries[0] = &entry;
        ProcessEvents(list);
        return true;
    }

    // This default and the two below return true with an empty list, which makes Process clear the
    // matching output fields.
    virtual bool GetParameterChanges(ParameterChange** list, uint32_t* count)
    {
        *list = nullptr;
        *count = 0;
        return true;
    }
    virtual bool GetDataParameterChanges(DataParameter** list, uint32_t* count)
    {
        *list = nullptr;
        *count = 0;
        return true;
    }
    virtual bool GetOutputEvents(ProcessorEvent** list, uint32_t* count)
    {
        *list = nullptr;
        *count = 0;
        return true;
    }

protected:
    // To the host at level 2, or to standard output without one.
    void Warn(const std::string& text)
    {
        if (mInfo.host != nullptr)
            mInfo.host->Log(text.c_str(), 2);
        else
            std::printf("%s\n Warning: Processor Handler not initialized\n", text.c_str());
    }

    // One completed block: its parameter changes and events take effect, then
    // it is rendered, with denormals flushed meanwhile.
    bool ProcessCallback(const ProcessData& block)
    {
        // Restores the previous floating-point mode when the callback returns.
        const Platform::ScopedFlushDenormals flushDenormals;
        BeginBlock(block);
        // Changes come before events so that a note in this block starts with the new values.
        // Positions inside the block play no part here: a change takes effect from its first
        // frame.
        for (uint32_t i = 0; i < block.parameterChangeCount; ++i)
            SetParameter(block.parameterChanges[i].index, block.parameterChanges[i].value);
        EndParameterChanges(block);
        for (uint32_t i = 0; i < block.midiCount; ++i)
            ProcessMidiEvent(block.midi[i]);
        return ProcessAudio(block);
    }

private:
    template <typename T>
    static void Release(std::vector<T>& list)
    {
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<T>().swap(list);
    }

    bool mInitialised = false;
    ProcessorInfo mInfo;
    std::vector<std::vector<float>> mBlockBuffers;
    std::vector<float*> mBlockOutputs;
    ProcessData mBlock;
    std::vector<float*> mSubBlockInputs;
    std::vector<float*> mSubBlockOutputs;
    std::vector<ProcessorEvent> mSubBlockMidi;
    std::vector<ParameterChange> mSubBlockChanges;
    std::vector<DataParameter> mSubBlockData;
    ProcessData mSubBlock;
    int mBlockPosition = 0;
    BlockCallback mCallback;
};
} // namespace Quindel::Processor
