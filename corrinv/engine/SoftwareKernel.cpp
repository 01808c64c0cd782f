/*
 * Renders the instrument one block at a time and turns MIDI events into two-word commands for the
 * parts. Process claims the kernel, takes over the settings, runs messages and arpeggiator, then
 * the program modules around the voices, and finally writes the master pair and gives back
 * finished voices. The setters for rate, tempo and tuning only store atomics, which the next block
 * copies into the context. The Handle methods execute their commands at once on the calling
 * thread, while PostPitchBend goes through PostMessage.
 */
#include "engine/SoftwareKernel.h"

#include <chrono>
#include <cmath>

namespace corrinv
{

namespace
{

// Shared by every kernel of the process, as the test tone's phase is.
std::atomic<uint64_t> gTestToneSamples{0};

constexpr int kPartTargets = 8;
constexpr int kPartsWithTargets = kRenderTargetCount / kPartTargets;

} // namespace

SoftwareKernel::SoftwareKernel() = default;

SoftwareKernel::~SoftwareKernel() = default;

uint8_t* SoftwareKernel::AllocNotificationBytes(int size)
{
    return mNotifications.Reserve(size);
}

bool SoftwareKernel::IsPartEnabledInMulti(int) const
{
    return false;
}

void SoftwareKernel::TopTriggerOn() {}

void SoftwareKernel::TopTriggerOff() {}

void SoftwareKernel::SetSampleRate(double rate)
{
    // A rate of zero or less is dropped and the last good one stays in force.
    if (rate > 0.0)
        mPendingSampleRate.store(rate, std::memory_order_relaxed);
}

void SoftwareKernel::SetTempo(float bpm)
{
    mPendingTempo.store(bpm, std::memory_order_relaxed);
}

float SoftwareKernel::GetTempo() const
{
    return mPendingTempo.load(std::memory_order_relaxed);
}

void SoftwareKernel::SetMasterTune(float hz)
{
    mPendingMasterTune.store(hz, std::memory_order_relaxed);
}

float SoftwareKernel::GetMasterTune() const
{
    return mPendingMasterTune.load(std::memory_order_relaxed);
}

void SoftwareKernel::SetMasterDetune(float position)
{
    // Three straight lines in dB that meet at the breakpoints: position 0 gives -100 dB, 0.05
    // gives -80, 0.5 gives -12 and 1 gives +12. What is stored is the linear gain, so 0 dB at
    // position 0.75 becomes 1.0.
    double db;
    if (position < 0.05f)
        db = 400.0 * position - 100.0;
    else if (position < 0.5f)
        db = 151.11111 * position - 87.55556;
    else
        db = 48.0 * position - 36.0;
    mPendingMasterDetune.store(static_cast<float>(std::pow(10.0, db * 0.05)), std::memory_order_relaxed);
}

float SoftwareKernel::GetMasterDetune() const
{
    const float amount = mPendingMasterDetune.load(std::memory_order_relaxed);
    // Before the first setting there is no level to invert: it reads as 0 dB.
    const double db = amount > 0.0f ? 20.0 * std::log10(static_cast<double>(amount)) : 0.0;
    // The limits are the dB values at which the setter changes lines, so each branch inverts the
    // line that produced the value. Change both methods together.
    if (db < -80.0)
        return static_cast<float>((db + 100.0) / 400.0);
    if (db < -12.0)
        return static_cast<float>((db + 87.55556) / 151.11111);
    return static_cast<float>((db + 36.0) / 48.0);
}

void SoftwareKernel::ApplyPendingSettings()
{
    const double rate = mPendingSampleRate.load(std::memory_order_relaxed);
    // The context's rate is set anew only when it really changes; the other fields are plain
    // copies and are written each block.
    if (static_cast<float>(rate) != mContext.sampleRate)
        mContext.SetSampleRate(rate);
    mContext.bufferPool = mBufferPool.get();
    mContext.tempo = mPendingTempo.load(std::memory_order_relaxed);
    mContext.masterTune = mPendingMasterTune.load(std::memory_order_relaxed);
    mContext.masterDetune = mPendingMasterDetune.load(std::memory_order_relaxed);
}

void SoftwareKernel::ClaimKernel()
{
    // Spins until the flag was clear. The acquire pairs with the release in ReleaseKernel, so the
    // new holder sees what the last one wrote. The claim does not nest: taking it twice on one
    // thread would wait forever.
    while (mKernelClaimed.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
}

void SoftwareKernel::ReleaseKernel()
{
    mKernelClaimed.store(false, std::memory_order_release);
}

void SoftwareKernel::Process(const float* const*, int, int outputCount, float** outputs, int frames)
{
    ClaimKernel();
    mRenderThread.store(std::this_thread::get_id(), std::memory_order_release);
    const int n = frames < 0 ? 0 : frames;
    mContext.performanceCounter = std::chrono::steady_clock::now().time_since_epoch().count();
    ApplyPendingSettings();
    // The whole requested length is cleared, while at most one block of 32 frames is copied in
    // later. With 48 frames the last 16 therefore stay silent.
    for (int c = 0; c < outputCount; ++c)
        if (outputs != nullptr && outputs[c] != nullptr)
            for (int i = 0; i < n; ++i)
                outputs[c][i] = 0.0f;

    ProcessMessages(kCommandsPerBlock);
    PreRender();
    ClockArpeggiator();

    // The first program pass runs before the voices, which can read program-level outputs as
    // sources; the second follows once the voices have rendered into the targets.
    for (int i = 0; i < kProgramCount; ++i)
        if (mPrograms[i] && mPrograms[i]->Started())
            mPrograms[i]->RunModules(0);

    float* const* targets = GetRenderTargets();
    // Cleared even when no voice sounds, so nothing of the previous block is left for the second
    // program pass.
    if (targets != nullptr)
        for (int t = 0; t < kRenderTargetCount; ++t)
            if (targets[t] != nullptr)
                for (int i = 0; i < kBlockSize; ++i)
                    targets[t][i] = 0.0f;
    // A part's voices render two by two, in their order; one left over renders alone.
    Voice* waiting[kProgramCount] = {};
    // Each part owns eight consecutive targets, so owner 2 starts at target 16. An owner past the
    // last full group gets null, and its voices then render without targets.
    const auto partTargets = [&](int owner)
    { return targets != nullptr && owner < kPartsWithTargets ? targets + owner * kPartTargets : nullptr; };
    for (Voice& voice : mVoices)
    {
        const int state = voice.GetState();
        const int owner = voice.Owner();
        if ((state != Voice::kSounding && state != Voice::kReleasing) || owner >= kProgramCount)
            continue;
        if (!mPrograms[owner] || !mPrograms[owner]->Started())
            continue;
        // The first voice of a part waits here until a second one turns up. With voices 3, 7 and 9
        // on one part, 3 and 7 render together and 9 is picked up by the loop below.
        if (waiting[owner] == nullptr)
        {
            waiting[owner] = &voice;
            continue;
        }
        Voice::RenderPair(*waiting[owner], voice, partTargets(owner));
        waiting[owner] = nullptr;
    }
    for (int owner = 0; owner < kProgramCount; ++owner)
        if (waiting[owner] != nullptr)
            waiting[owner]->Render(partTargets(owner));

    for (int i = 0; i < kProgramCount; ++i)
        if (mPrograms[i] && mPrograms[i]->Started())
            mPrograms[i]->RunModules(1);
    PostRender();

    const int copied = n < kBlockSize ? n : kBlockSize;
    float* const masters[2] = {mMasterLeft, mMasterRight};
    for (int c = 0; c < 2; ++c)
    {
        if (masters[c] == nullptr)
            continue;
        // The gain, about +9 dB, is applied in place to the full master block, whether or not the
        // host supplied a channel to copy it to.
        for (int i = 0; i < kBlockSize; ++i)
            masters[c][i] *= kOutputGain;
        if (c < outputCount && outputs != nullptr && outputs[c] != nullptr)
            for (int i = 0; i < copied; ++i)
                outputs[c][i] = masters[c][i];
    }

    if (mTestTone.load(std::memory_order_relaxed))
    {
        // The addition returns the count before this call, so the sine carries on from where the
        // counter stood instead of restarting its phase at each block.
        const uint64_t first = gTestToneSamples.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
        for (int i = 0; i < n; ++i)
        {
            const double phase = static_cast<double>(first + static_cast<uint64_t>(i)) * 6.283 * 440.0 *
                                 static_cast<double>(mContext.invSampleRate);
            const float v = static_cast<float>(0.2 * std::sin(phase));
            for (int c = 0; c < outputCount && c < 2; ++c)
                if (outputs != nullptr && outputs[c] != nullptr)
                    outputs[c][i] += v;
        }
    }

    // Voices are given back only now, after both program passes, because rendering marks them
    // finished in the middle of the block.
    for (Voice& voice : mVoices)
        if (voice.GetState() == Voice::kFinished && voice.Program() != nullptr)
            voice.Program()->ReleaseVoice(voice);

    PublishNotifications();
    mBlocksRendered.fetch_add(1, std::memory_order_release);
    ReleaseKernel();
}

void SoftwareKernel::HandleNote(int status, int key, int velocity)
{
    for (int i = 0; i < kProgramCount; ++i)
    {
        CorrinVProgram* program = mPrograms[i].get();
        if (program == nullptr || !program->Enabled() || !program->Started())
            continue;
        // The channel nibble is replaced by the part index, so the note reaches each enabled and
        // started part whatever channel it came in on. The second word holds the key low and the
        // velocity high: key 60 at velocity 100 gives 0x643C.
        const uint16_t command[2] = {CommandWord(KernelOpcode::kMidi, (status & 0xF0) | i),
                                     static_cast<uint16_t>((key & 0xFF) | ((velocity & 0xFF) << 8))};
        HoldQueue& queue = mPartQueue[i];
        if ((status & 0xF0) == 0x90 && velocity > 0)
        {
            // Only note-ons are checked against the key range. A release passes even if the range
            // was changed while the key was down, so no note is left hanging.
            if (key < program->Settings().lowKey || key > program->Settings().highKey)
                continue;
            // In hold state 2 a new note first takes the newest command back off the queue and
            // executes it, then starts itself.
            if (mPartHold[i].load(std::memory_order_relaxed) == 2 && !queue.Empty())
            {
                queue.write = (queue.write + kHoldQueueSlots - 1) % kHoldQueueSlots;
                ExecuteCommandPair(queue.entries[queue.write]);
            }
            ExecuteCommands(command, 2);
            continue;
        }
        if (mPartHold[i].load(std::memory_order_relaxed) == 0)
        {
            ExecuteCommands(command, 2);
            continue;
        }
        // One slot stays empty so that a full queue can be told from an empty one, which leaves
        // 127 usable. When they are taken, the oldest held command is executed to make room.
        if (queue.Size() == kHoldQueueSlots - 1)
        {
            ExecuteCommandPair(queue.entries[queue.read]);
            queue.read = (queue.read + 1) % kHoldQueueSlots;
        }
        // The first word goes into the low half, as ExecuteCommandPair expects when it unpacks the
        // entry.
        queue.entries[queue.write] = static_cast<uint32_t>(command[0]) | (static_cast<uint32_t>(command[1]) << 16);
        queue.write = (queue.write + 1) % kHoldQueueSlots;
    }
}

void SoftwareKernel::ExecuteCommandPair(uint32_t packed)
{
    const uint16_t command[2] = {static_cast<uint16_t>(packed & 0xFFFF), static_cast<uint16_t>(packed >> 16)};
    ExecuteCommands(command, 2);
}

void SoftwareKernel::HandlePressure(int status, int data1, int data2)
{
    const int kind = status & 0xF0;
    if (kind != 0xD0 && kind != 0xA0)
        return;
    for (int i = 0; i < kProgramCount; ++i)
    {
        CorrinVProgram* program = mPrograms[i].get();
        // Unlike notes, pressure reaches only the parts whose own channel matches the status byte.
        if (program == nullptr || !program->Enabled() || !program->Started() ||
            program->MidiChannel() != (status & 0x0F))
            continue;
        uint16_t command[2];
        if (kind == 0xD0)
        {
            command[0] = CommandWord(KernelOpcode::kChannelPressure, i);
            // Channel pressure has no key, so 0xFF fills the low byte where the polyphonic form
            // carries one; the amount sits in the high byte in both.
            command[1] = static_cast<uint16_t>(0xFF | ((data1 & 0xFF) << 8));
        }
        else
        {
            command[0] = CommandWord(KernelOpcode::kPolyPressure, i);
            command[1] = static_cast<uint16_t>((data1 & 0xFF) | ((data2 & 0xFF) << 8));
        }
        ExecuteCommands(command, 2);
    }
}

void SoftwareKernel::HandlePitchBend(int, int lsb, int msb)
{
    // The two 7-bit halves form 0..16383, centred on 8192. The command word scales this to 0 at
    // the bottom, 16384 at the centre and 32766 at the top.
    const int16_t v = static_cast<int16_t>(msb * 128 + lsb - 8192);
    const uint16_t value = static_cast<uint16_t>(static_cast<int>((v / 8192.0 + 1.0) * 16384.0));
    for (int part = 1; part <= 2; ++part)
    {
        const uint16_t command[2] = {CommandWord(KernelOpcode::kPitchBend, part), value};
        ExecuteCommands(command, 2);
    }
}

void SoftwareKernel::PostPitchBend(float value)
{
    // Uses the same scale as HandlePitchBend: -1 gives 0, 0 gives 16384 and 1 gives 32768, which
    // still fits the unsigned word.
    const uint16_t word = static_cast<uint16_t>(static_cast<int>((value + 1.0) * 16384.0));
    for (int part = 1; part <= 2; ++part)
    {
        KernelMessage message(KernelOpcode::kPitchBend, part);
        const uint16_t command[2] = {message.words[0], word};
        PostMessage(KernelMessage(command, 1, 2));
    }
}

void SoftwareKernel::AllNotesOff()
{
    for (int i = 0; i < kProgramCount; ++i)
    {
        // Controller 123 is MIDI's all notes off. It goes to each part, enabled or not, so a part
        // switched off while sounding is reached too.
        const uint16_t command[2] = {CommandWord(KernelOpcode::kMidi, 0xB0 | i), 123};
        ExecuteCommands(command, 2);
    }
}

} // namespace corrinv
