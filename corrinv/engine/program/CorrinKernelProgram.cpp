/*
 * Turns the instrument's settings into words of 16-bit module blocks and posts those blocks to the
 * kernel. The setters for multi mode, poly mode, arpeggio and voices store a member first and then
 * run ApplyMultiSettings, which works out both parts' play modes, the arpeggiator switches and the
 * hold state from all of them together. Volume, balance and effect types have no member: the block
 * itself is the storage and the getters read it back. Initialize has to run first, because it
 * builds the program block table and fills the headers.
 */
#include "engine/program/CorrinKernelProgram.h"

#include <algorithm>
#include <initializer_list>

#include "engine/KernelMessage.h"
#include "engine/ModuleTypes.h"
#include "engine/PatchInstanceTable.h"
#include "engine/SoftwareKernel.h"
#include "engine/program/DefaultProgram.h"

namespace corrinv
{

namespace
{

constexpr int kMultInstance = 33;
constexpr int kMixerInstance = 34;
constexpr int kFirstSlotInstance = 35;
constexpr int kSlotCount = 3;
// A slot block carries a complete hosted block, header included, from word 10 on. Hosted word 1,
// the type word, is therefore slot word 11.
constexpr int kHostedOffset = 10;
constexpr int kEfftLength = 40;
constexpr int kPart1LowKey = 15;
constexpr int kPart2LowKey = 25;
constexpr int kPart1Level = 7;
constexpr int kPart2Level = 11;
constexpr int kMasterVolume = 28;
// 16384 stands for 1.0, so a 16-bit word spans -2.0 to just under 2.0.
constexpr float kUnit = 16384.0f;

// Indexes count from the pointer given, which lets SetEffectType use the hosted block's own
// numbering. There is no range check, so they must lie inside the block.
void Put(int16_t* block, std::initializer_list<BlockWord> words)
{
    for (const BlockWord& w : words)
        block[w.index] = w.value;
}

// Truncates towards zero: 0.5 gives 8192. The value must stay below 2.0, since 32768 does not fit
// the word.
int16_t Scaled(float value)
{
    return static_cast<int16_t>(static_cast<int>(value * kUnit));
}

} // namespace

CorrinKernelProgram::CorrinKernelProgram(SoftwareKernel* kernel) : SoftwareKernelProgram(kernel) {}

CorrinKernelProgram::~CorrinKernelProgram() = default;

void CorrinKernelProgram::Initialize()
{
    // Must come first: it zeroes the blocks and writes their headers, and the next three calls lay
    // the defaults over them.
    Reset(kVariant);
    WriteTopLevelDefaults();
    SetDefaultProgram(0);
    SetDefaultProgram(1);
    StopPart(1);
    SendProgram(1);
    SendProgram(2);
    for (int instance : {33, 34, 35, 36, 37, kArpeggiatorInstance})
        SendModule(0, instance);
    StartPart(1);
    StartPart(2);
    // Part 1 on and part 2 off matches the initial multi mode 0.
    EnablePart(1);
    DisablePart(2);
}

void CorrinKernelProgram::WriteTopLevelDefaults()
{
    int count = 0;
    int16_t* mult = GetModuleParameters(0, kMultInstance, &count);
    Put(mult, {{7, 1},
               {10, 8},
               {11, 12288},
               {16, 127},
               {17, 1},
               {20, 8},
               {21, 12288},
               {26, 127},
               {29, 1},
               {30, 32},
               {31, 12000},
               {36, 127},
               {39, 1},
               {40, 32},
               {41, 12000},
               {46, 127}});
    int16_t* mixer = GetModuleParameters(0, kMixerInstance, &count);
    // Words 7 and 11 at 1.0 make GetBalance report the middle, 0.5; word 28 starts the master
    // volume at 0.5.
    Put(mixer, {{7, 16384}, {8, 16384}, {11, 16384}, {12, 16384}, {23, 16384}, {24, 16384}, {27, 16384}, {28, 8192}});
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        int16_t* efft = GetModuleParameters(0, kFirstSlotInstance + slot, &count);
        // Each slot starts out hosting a bypass, with the hosted type in the high byte of word 11
        // and the slot number in the low byte.
        Put(efft, {{7, 2},
                   {8, 1},
                   {kHostedOffset, 0x1FF},
                   {kHostedOffset + 1, static_cast<int16_t>(kTypeByps * 256 + slot)},
                   {kHostedOffset + 2, static_cast<int16_t>(HostedBlockLength(kTypeByps))},
                   {kHostedOffset + 3, static_cast<int16_t>(kUnbuiltBlock)}});
    }
    Put(GetModuleParameters(0, kArpeggiatorInstance, &count), {{13, 11468}});
}

// programIndex counts from 0, block addressing from 1, because program 0 means the top level. Only
// block memory changes here; SendProgram passes it on.
void CorrinKernelProgram::SetDefaultProgram(int programIndex)
{
    const int prog = programIndex + 1;
    for (int instance = 0; instance < kProgramLevelInstanceCount; ++instance)
    {
        int count = 0;
        int16_t* block = GetModuleParameters(prog, instance, &count);
        if (block == nullptr)
            continue;
        const DefaultBlock& defaults = DefaultProgramBlock(instance);
        std::fill(block, block + count, 0);
        // Header: scope with 2 in the high byte, then type and index packed into one word, then
        // the length in words, header included.
        block[0] = static_cast<int16_t>(InstanceScope(instance) | (2 << 8));
        block[1] = static_cast<int16_t>(InstanceType(instance) * 256 + InstanceIndex(instance));
        block[2] = static_cast<int16_t>(count);
        if (count > 3)
            block[3] = defaults.variant;
        // A table word beyond this block's length is dropped, as it would land in the neighbouring
        // block.
        for (const BlockWord& w : defaults.words)
            if (w.index < count)
                block[w.index] = w.value;
    }
}

// The patch goes out as a connection list and is also loaded into the program's own connection
// manager. That is why the connection instance is left out of the block loop.
void CorrinKernelProgram::SendProgram(int prog)
{
    const std::vector<Connection> patch = FixedVoicePatch();
    SendConnectionList(prog, patch.data(), static_cast<int>(patch.size()));
    for (int instance = 0; instance < kProgramLevelInstanceCount; ++instance)
        if (instance != kConnInstance)
            SendModule(prog, instance);
}

// Program 0 makes ReadProgram place the blocks in the top-level storage.
int CorrinKernelProgram::ReadMulti(PresetInputStream& stream)
{
    ReadProgram(0, stream);
    return 0;
}

int CorrinKernelProgram::WriteMulti(PresetOutputStream& stream)
{
    for (int instance : {33, 34, 35, 36, 37, kArpeggiatorInstance})
        WriteModule(0, instance, stream);
    return 0;
}

void CorrinKernelProgram::SendMultModule()
{
    SendModule(0, kMultInstance);
}

bool CorrinKernelProgram::IsHold(int partIndex) const
{
    return partIndex >= 0 && partIndex < kProgramCount && mHold[partIndex];
}

float CorrinKernelProgram::GetVolume() const
{
    return static_cast<float>(GetModuleParameter(0, kMixerInstance, kMasterVolume)) / kUnit;
}

// Inverse of SetBalance for positions 0 to 1. A part 2 level of exactly 1.0, stored as 16384
// without rounding, marks the lower half. Position 0.25 stores 0.5 and 1.0 and reads back 0.5 / 2;
// position 0.75 stores 1.0 and 0.5 and reads back (2 - 0.5) / 2.
float CorrinKernelProgram::GetBalance() const
{
    const float level1 = static_cast<float>(GetModuleParameter(0, kMixerInstance, kPart1Level)) / kUnit;
    const float level2 = static_cast<float>(GetModuleParameter(0, kMixerInstance, kPart2Level)) / kUnit;
    return level2 == 1.0f ? level1 / 2.0f : (2.0f - level2) / 2.0f;
}

int CorrinKernelProgram::GetEffectType(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 0;
    // The unsigned cast keeps a type of 128 or more from turning negative in the shift.
    const int hosted = static_cast<uint16_t>(GetModuleParameter(0, kFirstSlotInstance + slot, kHostedOffset + 1)) >> 8;
    switch (hosted)
    {
    case kTypeChor: return 1;
    case kTypeDlay: return 2;
    case kTypeFRev: return 3;
    case kTypeADPh: return 4;
    default: return 0;
    }
}

// Low and high key are neighbouring words: 15 and 16 for part 1, 25 and 26 for part 2. Nothing is
// sent here; the callers post the block once the ranges are complete.
void CorrinKernelProgram::SetKeyRange(int part, int low, int high)
{
    int count = 0;
    int16_t* mult = GetModuleParameters(0, kMultInstance, &count);
    const int first = part == 1 ? kPart1LowKey : kPart2LowKey;
    mult[first] = static_cast<int16_t>(low);
    mult[first + 1] = static_cast<int16_t>(high);
}

// Part 1 takes the split key and above, part 2 the keys below: a split at 60 gives 60..127 and
// 0..59. Both parts are disabled until the new ranges have been posted.
void CorrinKernelProgram::WriteSplitRanges()
{
    DisablePart(1);
    DisablePart(2);
    SetKeyRange(1, mSplitKey, 127);
    SetKeyRange(2, 0, mSplitKey - 1);
    SendModule(0, kMultInstance);
    EnablePart(1);
    EnablePart(2);
}

// Mode 0 plays part 1 alone, mode 1 layers both parts over the whole keyboard and mode 2 splits
// it.
void CorrinKernelProgram::SetMultiMode(int mode)
{
    mMultiMode = mode;
    if (mode == 0 || mode == 1)
    {
        if (mSplitKey < 0 || mSplitKey > 127)
            mSplitKey = 60;
        DisablePart(1);
        DisablePart(2);
        SetKeyRange(1, 0, 127);
        if (mode == 1)
            SetKeyRange(2, 0, 127);
        SendModule(0, kMultInstance);
        EnablePart(1);
        if (mode == 1)
            EnablePart(2);
    }
    else if (mode == 2)
    {
        WriteSplitRanges();
        // In a split the arpeggiator takes part 2 only, so part 1 needs a poly mode of its own
        // again. Modes 0 and 3 write the same voice words but differ in HoldState.
        if (mPolyMode == 0)
            mPolyMode = 3;
    }
    // Tests the mode just stored: outside the split an active arpeggiator takes over part 1.
    if (mArpeggioMode > 0 && mMultiMode != 2)
        mPolyMode = 0;
    ApplyMultiSettings();
    UpdateKeyColours();
}

void CorrinKernelProgram::SetSplitKey(int key)
{
    mSplitKey = static_cast<int16_t>(key);
    // Outside the split the key is only remembered; SetMultiMode(2) applies it later.
    if (mMultiMode != 2)
        return;
    WriteSplitRanges();
    UpdateKeyColours();
}

void CorrinKernelProgram::SetArpeggioMode(int mode)
{
    mArpeggioMode = mode;
    if (mode >= 1 && mMultiMode != 2)
        mPolyMode = 0;
    ApplyMultiSettings();
}

// A poly mode above 0 switches the arpeggiator off, in the split as well.
void CorrinKernelProgram::SetPolyMode(int mode)
{
    mPolyMode = mode;
    if (mode > 0)
        mArpeggioMode = 0;
    ApplyMultiSettings();
}

void CorrinKernelProgram::SetPolyphony(int voices)
{
    mPolyphony = voices;
    ApplyMultiSettings();
}

void CorrinKernelProgram::SetPlayPriority(int priority)
{
    mPlayPriority = priority;
    ApplyMultiSettings();
}

void CorrinKernelProgram::SetUnisonVoices(int voices)
{
    mUnisonVoices = voices;
    ApplyMultiSettings();
}

// The value for a held part; SetHold uses 0 for a released one.
int CorrinKernelProgram::HoldState() const
{
    return mPolyMode == 0 || mPolyMode == 4 ? 2 : 1;
}

void CorrinKernelProgram::ApplyMultiSettings()
{
    // The arpeggiator drives part 1 in mode 0, both parts in mode 1 and part 2 in mode 2.
    const bool arpeggio1 = mArpeggioMode != 0 && mMultiMode != 2;
    const bool arpeggio2 = mArpeggioMode != 0 && mMultiMode != 0;
    // The member counts from 1 with 0 as off, while the arpeggiator's word 10 counts from 0.
    if ((arpeggio1 || arpeggio2) && mArpeggioMode >= 1)
        SetModuleParameter(0, kArpeggiatorInstance, 10, static_cast<int16_t>(mArpeggioMode - 1));
    if (Notifier() != nullptr)
        Notifier()->SendByte(mArpeggioMode != 0 ? 1 : 0);
    ApplyPlayMode(1, arpeggio1 ? 0 : mPolyMode);
    SetModuleParameter(0, kArpeggiatorInstance, 7, arpeggio1 ? 1 : 0);
    ApplyPlayMode(2, arpeggio2 ? 0 : mPolyMode);
    SetModuleParameter(0, kArpeggiatorInstance, 8, arpeggio2 ? 1 : 0);
    SendModule(0, kMultInstance);
    // The hold value depends on the poly mode, so parts already held are given the new one.
    for (int partIndex = 0; partIndex < 2; ++partIndex)
        if (mHold[partIndex] && Kernel() != nullptr)
            Kernel()->SetPartHold(partIndex, HoldState());
}

void CorrinKernelProgram::ApplyPlayMode(int part, int mode)
{
    int count = 0;
    int16_t* head = GetModuleParameters(part, kPgHdInstance, &count);
    if (head == nullptr)
        return;
    // An assignment of -1 marks an unknown mode, which leaves the header words as they are.
    int assignment = -1, first = 0, second = 0;
    switch (mode)
    {
    case 0:
        assignment = 0;
        first = 1;
        second = mPolyphony;
        break;
    case 1:
        // One voice whatever the polyphony; the initial priority 2 gives assignment 6.
        assignment = mPlayPriority + 4;
        first = 1;
        second = 1;
        break;
    case 2:
        assignment = 1;
        first = mUnisonVoices;
        second = mPolyphony;
        break;
    case 3:
        assignment = 0;
        first = 1;
        second = mPolyphony;
        break;
    case 4:
        assignment = 1;
        first = 1;
        second = mPolyphony;
        break;
    default: break;
    }
    if (assignment >= 0)
    {
        head[3] = static_cast<int16_t>(assignment);
        head[15] = static_cast<int16_t>(first);
        head[17] = static_cast<int16_t>(second);
    }
    // Parts count from 1 here and from 0 in this message. It is posted ahead of the block that
    // changes the voice assignment.
    Post(KernelMessage::MakeAllNotesOff(part - 1));
    SendModule(part, kPgHdInstance);
}

void CorrinKernelProgram::UpdateKeyColours()
{
    Quindel::NKSHostNotifier* notifier = Notifier();
    if (notifier == nullptr)
        return;
    for (int key = 0; key < kKeyCount; ++key)
    {
        int colour = 16;
        // With a split at 60, keys 0..59 get 1 and keys 60..127 get 6.
        if (mMultiMode == 2)
            colour = key < mSplitKey ? 1 : 6;
        notifier->SetKeyColour(key, colour);
    }
}

void CorrinKernelProgram::SetHold(int partIndex, bool on)
{
    if (partIndex < 0 || partIndex >= kProgramCount)
        return;
    mHold[partIndex] = on;
    if (Kernel() != nullptr)
        Kernel()->SetPartHold(partIndex, on ? HoldState() : 0);
}

void CorrinKernelProgram::SetPitchWheel(float position)
{
    mPitchWheel = position;
    // Maps 0..1 to -1..1, so the rest position 0.5 means no bend.
    if (Kernel() != nullptr)
        Kernel()->PostPitchBend(2.0f * position - 1.0f);
}

void CorrinKernelProgram::SetVolume(float volume)
{
    int count = 0;
    GetModuleParameters(0, kMixerInstance, &count)[kMasterVolume] = Scaled(volume);
    SendModule(0, kMixerInstance);
}

void CorrinKernelProgram::SetBalance(float balance)
{
    // Only one side is lowered at a time; in the middle both levels are 1.0.
    const float level1 = balance < 0.5f ? 2.0f * balance : 1.0f;
    const float level2 = balance < 0.5f ? 1.0f : 2.0f * (1.0f - balance);
    int count = 0;
    int16_t* mixer = GetModuleParameters(0, kMixerInstance, &count);
    mixer[kPart1Level] = Scaled(level1);
    mixer[kPart2Level] = Scaled(level2);
    SendModule(0, kMixerInstance);
}

void CorrinKernelProgram::SetEffectType(int slot, int type)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    const int instance = kFirstSlotInstance + slot;
    int count = 0;
    int16_t* efft = GetModuleParameters(0, instance, &count);
    // Cleared whole, so no parameter of the previous effect survives in a word the new one leaves
    // unset.
    std::fill(efft, efft + count, 0);
    // An unknown code hosts the bypass, so the slot stays a valid empty slot.
    const int code = HostedEffectType(type) < 0 ? 0 : type;
    const int hostedType = HostedEffectType(code);
    const int hostedLength = HostedBlockLength(hostedType);
    Put(efft, {{0, 0x102},
               {1, static_cast<int16_t>(kTypeEfft * 256 + slot)},
               {2, kEfftLength},
               {3, kVariant},
               {7, static_cast<int16_t>(type)},
               {8, 1}});
    int16_t* hosted = efft + kHostedOffset;
    Put(hosted, {{0, 0x103},
                 {1, static_cast<int16_t>(hostedType * 256 + slot)},
                 {2, static_cast<int16_t>(hostedLength)},
                 {3, static_cast<int16_t>(kUnbuiltBlock)}});
    // The tables start at word 7, clear of the header. Their highest index, 28, lands on slot word
    // 38 of 40.
    for (const BlockWord& w : HostedEffectDefaults(code))
        hosted[w.index] = w.value;
    SendModule(0, instance);
}

} // namespace corrinv
