/*
 * Keeps a local copy of the module blocks and connection lists and mirrors it to the kernel
 * through messages. The top-level blocks share one word array and are addressed as program 0; each
 * program has its own array and is addressed from 1. Editing a single word or connection changes
 * the copy first and then posts the change, and a stream is loaded block by block in the same
 * order. Reset must run before program blocks are used, because it builds their pointer table.
 * Connections are posted by position, so the local list and the kernel's must keep the same order.
 */
#include "engine/program/KernelProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/EffectSlotModule.h"
#include "engine/KernelMessage.h"
#include "engine/ModuleTypes.h"
#include "engine/PatchInstanceTable.h"
#include "engine/SoftwareKernel.h"

namespace corrinv
{

namespace
{

constexpr int kConnectionBytes = 2 * Connection::kStoredWords;
// A longer list is cut into chunks of this size, one message each.
constexpr int kChunkConnections = 31;
constexpr int kChunkListStart = 2;    // the chunk as the connection manager reads it
constexpr int kFirstChunkRecords = 7; // opcode, 0x3201, size, flags and three header words
constexpr int kLaterChunkRecords = 4;

constexpr int kSlotHostedTypeWord = 11;

// A slot block from a stream that names a type no slot can host is loaded as a bypass.
void RepairSlotBlock(int16_t* block, int length)
{
    // Too short to hold a type word, so there is nothing to repair.
    if (length <= kSlotHostedTypeWord)
        return;
    const int named = HostedTypeOfSlotWord(block[kSlotHostedTypeWord]);
    if (IsHostableEffectType(named))
        return;
    std::printf("Effect slot %d: type %d cannot be hosted, bypass loaded instead\n", (block[1] & 0xFF) + 1, named);
    // Only the type byte changes; the slot number in the low byte stays.
    block[kSlotHostedTypeWord] = static_cast<int16_t>((kTypeByps << 8) | (block[kSlotHostedTypeWord] & 0xFF));
}

// Blocks lie one after another in instance order, so an offset is the sum of the lengths before
// it. Called with kInstanceCount it gives the total size, which the constructor uses for its
// array.
int TopBlockOffset(int instance)
{
    int offset = 0;
    for (int i = kFirstTopBlockInstance; i < instance; ++i)
        offset += ModuleBlockLength(i);
    return offset;
}

// Scope in the low byte, version in the high byte: scope 1 with version 2 gives 0x0201.
uint16_t HeaderScopeWord(int scope, int version)
{
    return static_cast<uint16_t>((scope & 0xFF) | (version << 8));
}

// Low byte first whatever the host's byte order, as ReadConnections expects: 0x1234 is stored as
// 0x34, 0x12.
void EncodeBytes(const Connection& connection, uint8_t* bytes)
{
    uint16_t words[Connection::kStoredWords] = {};
    connection.Encode(words, 0);
    for (int i = 0; i < Connection::kStoredWords; ++i)
    {
        bytes[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
}

// The count goes negative when a header claims fewer than its own three words: 2 words give 2 * 2
// - 6 = -2. Nothing is skipped then.
void SkipBytes(PresetInputStream& stream, int n)
{
    if (n > 0)
        stream.Skip(n);
}

} // namespace

SoftwareKernelProgram::SoftwareKernelProgram(SoftwareKernel* kernel)
    : mKernel(kernel), mTopWords(static_cast<size_t>(TopBlockOffset(kInstanceCount)), 0)
{
    for (ProgramData& data : mPrograms)
    {
        data.words.assign(static_cast<size_t>(ProgramBlockWords()), 0);
        // The manager works in place on data.connections, so a position it returns can index that
        // array directly.
        data.manager.InstallList(data.connections, 0);
    }
}

SoftwareKernelProgram::~SoftwareKernelProgram() = default;

// The pointers lead into data.words and hold only as long as that vector is not resized. An
// instance of length 0 gets null, which callers test for.
void SoftwareKernelProgram::BuildInstanceTable(int programIndex)
{
    ProgramData& data = mPrograms[programIndex];
    for (int i = 0; i < kProgramLevelInstanceCount; ++i)
        data.blocks[i] = ModuleBlockLength(i) > 0 ? data.words.data() + ProgramBlockOffset(i) : nullptr;
}

void SoftwareKernelProgram::Reset(int variant)
{
    for (int p = 0; p < kProgramCount; ++p)
    {
        std::fill(std::begin(mPrograms[p].blocks), std::end(mPrograms[p].blocks), nullptr);
        BuildInstanceTable(p);
    }
    // Set before the loop below, since InitModuleBlock reads it. Reset posts nothing and leaves
    // the connection lists alone.
    mVariant = variant;
    InitTopLevel(variant);
    for (int p = 1; p <= kProgramCount; ++p)
        for (int i = 0; i < kProgramLevelInstanceCount; ++i)
            if (i != kConnInstance)
                InitModuleBlock(p, i);
}

void SoftwareKernelProgram::InitTopLevel(int variant)
{
    std::fill(mTopWords.begin(), mTopWords.end(), 0);
    for (int instance = kFirstTopBlockInstance; instance < kInstanceCount; ++instance)
    {
        int16_t* block = TopBlock(instance);
        if (block == nullptr)
            continue;
        const int type = InstanceType(instance);
        // Effect slots and the arpeggiator carry scope 2, the other top-level blocks scope 0xFF,
        // both with version 1.
        const bool effectSide = type == kTypeEfft || type == kTypeArpe;
        block[0] = static_cast<int16_t>(effectSide ? 0x102 : 0x1FF);
        block[1] = static_cast<int16_t>(type * 256 + InstanceIndex(instance));
        block[2] = static_cast<int16_t>(ModuleBlockLength(instance));
        if (type == kTypeKTrg)
            WriteEmptyDefaults(type, block, ModuleBlockLength(instance));
        // Written after the defaults, so the variant wins if they touch word 3.
        block[3] = static_cast<int16_t>(variant);
    }
}

void SoftwareKernelProgram::InitModuleBlock(int prog, int instance)
{
    int count = 0;
    int16_t* block = GetModuleParameters(prog, instance, &count);
    if (block == nullptr)
        return;
    std::fill(block, block + count, 0);
    block[0] = static_cast<int16_t>(InstanceScope(instance));
    block[1] = static_cast<int16_t>(InstanceType(instance) * 256 + InstanceIndex(instance));
    block[2] = static_cast<int16_t>(count);
    WriteEmptyDefaults(InstanceType(instance), block, count);
    // A header-only block (FkDs) has no variant word.
    if (count > 3)
        block[3] = static_cast<int16_t>(mVariant);
    // Word 0 is completed last, so it ends up with version 2 whatever the defaults did to it.
    block[0] = static_cast<int16_t>(HeaderScopeWord(InstanceScope(instance), 2));
}

// Turns a program number from 1 into an array index. Program 0 gives null, which is how the
// connection methods refuse the top level.
SoftwareKernelProgram::ProgramData* SoftwareKernelProgram::Data(int prog)
{
    return prog >= 1 && prog <= kProgramCount ? &mPrograms[prog - 1] : nullptr;
}

const SoftwareKernelProgram::ProgramData* SoftwareKernelProgram::Data(int prog) const
{
    return prog >= 1 && prog <= kProgramCount ? &mPrograms[prog - 1] : nullptr;
}

int16_t* SoftwareKernelProgram::TopBlock(int instance)
{
    if (instance < kFirstTopBlockInstance || instance >= kInstanceCount || ModuleBlockLength(instance) == 0)
        return nullptr;
    return mTopWords.data() + TopBlockOffset(instance);
}

// Hands out the live block: what a caller writes through the pointer reaches the kernel only with
// a later SendModule. On null the count is set to 0, so a loop over it does nothing.
int16_t* SoftwareKernelProgram::GetModuleParameters(int prog, int instance, int* count)
{
    int16_t* block = nullptr;
    if (prog == 0)
        block = TopBlock(instance);
    else if (ProgramData* data = Data(prog); data != nullptr && instance >= 0 && instance < kProgramLevelInstanceCount)
        block = data->blocks[instance];
    if (count != nullptr)
        *count = block != nullptr ? ModuleBlockLength(instance) : 0;
    return block;
}

const int16_t* SoftwareKernelProgram::GetModuleParameters(int prog, int instance, int* count) const
{
    // The other overload only looks things up, so casting const away changes no state.
    return const_cast<SoftwareKernelProgram*>(this)->GetModuleParameters(prog, instance, count);
}

// A missing block or an index out of range reads as 0, which cannot be told from a stored 0.
int SoftwareKernelProgram::GetModuleParameter(int prog, int instance, int index) const
{
    int count = 0;
    const int16_t* block = GetModuleParameters(prog, instance, &count);
    return block != nullptr && index >= 0 && index < count ? block[index] : 0;
}

float SoftwareKernelProgram::GetModuleParameterFloat(int prog, int instance, int index) const
{
    // The factor is 1 / 16384, so 8192 reads as 0.5.
    return static_cast<float>(GetModuleParameter(prog, instance, index)) * 6.1035156e-5f;
}

int SoftwareKernelProgram::SetModuleParameter(int prog, int instance, int index, int16_t value, int slot, int extra)
{
    int count = 0;
    int16_t* block = GetModuleParameters(prog, instance, &count);
    // With a slot other than -1 the value is stored in that word, while the message still carries
    // index. The range check therefore applies to the slot.
    const int target = slot != -1 ? slot : index;
    // A word outside the block would write into its neighbour: refuse it.
    if (block == nullptr || target < 0 || target >= count)
        return -1;
    block[target] = value;
    Post(KernelMessage::MakeModuleParameter(prog, instance, index, value, extra));
    return 0;
}

int SoftwareKernelProgram::SetModuleParameterFloat(int prog, int instance, int index, float value, int slot, int extra)
{
    // Saturate instead of converting an out-of-range or NaN product (undefined behaviour).
    const double scaled = std::trunc(static_cast<double>(value) * 16384.0);
    // 0.75 becomes 12288, and 2.0 would be 32768 and saturates to 32767. NaN needs its own test
    // because clamp passes it through.
    const int16_t word = std::isnan(scaled) ? int16_t{0} : static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
    return SetModuleParameter(prog, instance, index, word, slot, extra);
}

// Posts the whole block, header included. The connection instance is refused because its content
// travels through SendConnectionList.
void SoftwareKernelProgram::SendModule(int prog, int instance)
{
    int count = 0;
    const int16_t* block = GetModuleParameters(prog, instance, &count);
    if (block == nullptr || instance == kConnInstance)
        return;
    Post(KernelMessage::MakeModuleBlock(prog, instance, block, count));
}

const ConnectionManager* SoftwareKernelProgram::Connections(int prog) const
{
    const ProgramData* data = Data(prog);
    return data != nullptr ? &data->manager : nullptr;
}

// Searches by key alone, so the probe needs no amounts. The position found holds only until the
// list changes.
int SoftwareKernelProgram::FindConnection(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput) const
{
    const ProgramData* data = Data(prog);
    if (data == nullptr)
        return -1;
    Connection probe;
    probe.key = Connection::MakeKey(InstanceScope(dst), 0, src, srcOutput, 0, dst, dstInput, subIndex);
    for (int i = 0; i < data->manager.Count(); ++i)
        if (data->connections[i].SameConnection(probe))
            return i;
    return -1;
}

int SoftwareKernelProgram::GetConnectionAmount(int prog, int src, int srcOutput, int subIndex, int dst,
                                               int dstInput) const
{
    const int i = FindConnection(prog, src, srcOutput, subIndex, dst, dstInput);
    return i < 0 ? 0 : Data(prog)->connections[i].amount;
}

int SoftwareKernelProgram::AddConnection(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput,
                                         int16_t amount, int16_t amount2, int mode)
{
    ProgramData* data = Data(prog);
    if (data == nullptr)
        return -1;
    // Adding a connection twice creates no duplicate: the old position comes back, the amounts
    // passed in are ignored and nothing is posted. SetConnectionAmount is the way to change an
    // existing one.
    const int existing = FindConnection(prog, src, srcOutput, subIndex, dst, dstInput);
    if (existing >= 0)
        return existing;
    const int position = data->manager.AddConnection(src, srcOutput, subIndex, dst, dstInput, amount, amount2, mode);
    if (position < 0)
        return position;
    Post(KernelMessage::MakeAddConnection(prog, position, data->connections[position]));
    return position;
}

int SoftwareKernelProgram::RemoveConnection(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput)
{
    ProgramData* data = Data(prog);
    if (data == nullptr)
        return -1;
    const int position = data->manager.RemoveConnection(src, srcOutput, subIndex, dst, dstInput);
    // The message names only the position, which is why it is posted just for a removal that took
    // place here.
    if (position >= 0)
        Post(KernelMessage::MakeRemoveConnection(prog, position));
    return position;
}

int SoftwareKernelProgram::RerouteConnection(int prog, int oldSrc, int oldSrcOutput, int newSrc, int newSrcOutput,
                                             int subIndex, int dst, int dstInput, int16_t amount, int16_t amount2,
                                             int mode)
{
    ProgramData* data = Data(prog);
    if (data == nullptr)
        return -1;
    const int position = data->manager.RerouteConnection(oldSrc, oldSrcOutput, newSrc, newSrcOutput, subIndex, dst,
                                                         dstInput, amount, amount2, mode);
    // A rerouted connection goes out as a replacement at its position, read from the list after
    // the manager has changed it.
    if (position >= 0)
        Post(KernelMessage::MakeReplaceConnection(prog, position, data->connections[position]));
    return position;
}

int SoftwareKernelProgram::SetConnectionAmount(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput,
                                               int16_t amount)
{
    const int position = FindConnection(prog, src, srcOutput, subIndex, dst, dstInput);
    if (position < 0)
        return -1;
    // Only the first amount changes; amount2 is left as it is.
    Data(prog)->connections[position].amount = amount;
    Post(KernelMessage::MakeConnectionAmount(prog, position, amount));
    return position;
}

// Loads the local list from the message's own words, so both sides decode the same data. The
// program number is not checked here; SendConnectionList and ReadProgram do that beforehand.
void SoftwareKernelProgram::LoadAndPostChunk(int prog, const KernelMessage& chunk, int n)
{
    ProgramData* data = Data(prog);
    data->manager.LoadConnections(chunk.words + kChunkListStart, n, data->connections);
    Post(chunk);
}

void SoftwareKernelProgram::SendConnectionList(int prog, const Connection* list, int n)
{
    if (Data(prog) == nullptr || list == nullptr)
        return;
    for (int start = 0, k = 0; start < n; start += kChunkConnections, ++k)
    {
        const int remaining = n - start;
        const int size = std::min(remaining, kChunkConnections);
        // Below 32 means this chunk takes all that remains. The 45 default connections go out as
        // 31 with last 0 and then 14 with last 1; exactly 31 make one closing chunk. An empty list
        // sends no message at all.
        const uint8_t last = remaining < 32 ? 1 : 0;
        LoadAndPostChunk(
            prog, KernelMessage::MakeConnectionList(prog, list + start, size, last, static_cast<uint8_t>(k)), size);
    }
}

int SoftwareKernelProgram::ReadConnections(int prog, int n, PresetInputStream& stream)
{
    for (int start = 0, k = 0; start < n; start += kChunkConnections, ++k)
    {
        const int remaining = n - start;
        const int size = std::min(remaining, kChunkConnections);
        Connection chunk[kChunkConnections];
        // Counts accepted records and can lag behind i: a rejected one is overwritten by the next,
        // so the chunk has no gaps.
        int decoded = 0;
        int error = 0;
        for (int i = 0; i < size; ++i)
        {
            uint8_t bytes[kConnectionBytes];
            error = stream.Read(bytes, kConnectionBytes);
            if (error != 0)
                break;
            uint16_t words[Connection::kStoredWords];
            for (int w = 0; w < Connection::kStoredWords; ++w)
                words[w] = static_cast<uint16_t>(bytes[2 * w] | (bytes[2 * w + 1] << 8));
            // A record naming an unknown module or port would be dropped by every list anyway.
            if (chunk[decoded].Decode(words, 0))
                ++decoded;
        }
        // A stream that ends inside the list closes it with the connections read in full.
        const uint8_t last = (remaining < 32 || error != 0) ? 1 : 0;
        LoadAndPostChunk(prog, KernelMessage::MakeConnectionList(prog, chunk, decoded, last, static_cast<uint8_t>(k)),
                         decoded);
        // Returned only after the partial chunk has been loaded and posted.
        if (error != 0)
            return error;
    }
    return 0;
}

int SoftwareKernelProgram::WriteConnectionBlock(int prog, PresetOutputStream& stream)
{
    const ProgramData* data = Data(prog);
    const int n = data->manager.Count();
    stream.WriteShort(static_cast<int16_t>(0x0101));
    stream.WriteShort(static_cast<int16_t>(kTypeConn * 256));
    // Length in words: three for the header and eight for each connection, without a variant word.
    // 45 connections give 363, and the reader gets (363 - 3) / 8 = 45 back.
    stream.WriteShort(static_cast<int16_t>(8 * n + 3));
    for (int i = 0; i < n; ++i)
    {
        uint8_t bytes[kConnectionBytes];
        EncodeBytes(data->connections[i], bytes);
        if (const int result = stream.Write(bytes, kConnectionBytes); result != 0)
            return result;
    }
    return 0;
}

void SoftwareKernelProgram::WriteModule(int prog, int instance, PresetOutputStream& stream)
{
    int count = 0;
    const int16_t* block = GetModuleParameters(prog, instance, &count);
    // A block marked as unbuilt in its variant word is left out of the stream.
    if (block == nullptr || (count > 3 && static_cast<uint16_t>(block[3]) == kUnbuiltBlock))
        return;
    for (int i = 0; i < count; ++i)
        stream.WriteShort(block[i]);
}

int SoftwareKernelProgram::WriteProgram(int prog, PresetOutputStream& stream)
{
    if (prog == 0)
    {
        for (int instance = kFirstTopBlockInstance; instance < kInstanceCount; ++instance)
            WriteModule(0, instance, stream);
        return 0;
    }
    if (Data(prog) == nullptr)
        return -1;
    // Blocks are written in instance order, with the connection list standing in for the
    // connection instance's block.
    for (int instance = 0; instance < kProgramLevelInstanceCount; ++instance)
    {
        if (instance != kConnInstance)
        {
            WriteModule(prog, instance, stream);
            continue;
        }
        if (const int result = WriteConnectionBlock(prog, stream); result != 0)
            return result;
    }
    return 0;
}

// Each block names its own module and length, so blocks may come in any order and unknown ones can
// be stepped over. StopPart and StartPart enclose the load.
int SoftwareKernelProgram::ReadProgram(int prog, PresetInputStream& stream)
{
    StopPart(prog);
    while (!stream.IsExhausted())
    {
        int16_t w0 = 0, w1 = 0, w2 = 0;
        if (int error = stream.ReadShort(w0); error != 0)
            return error;
        if (int error = stream.ReadShort(w1); error != 0)
            return error;
        if (int error = stream.ReadShort(w2); error != 0)
            return error;
        const int type = static_cast<uint16_t>(w1) >> 8;
        // The high byte of the first word, the version, plays no part in the lookup.
        const int instance = FindModuleInstance(w0 & 0xFF, type, w1 & 0xFF);
        // Bytes left after the header: the length counts the three words already read, so 40 words
        // leave 2 * 40 - 6 = 74.
        const int rest = 2 * w2 - 6;
        if (instance < 0)
        {
            SkipBytes(stream, rest);
            continue;
        }
        if (type == kTypeConn)
        {
            if (Data(prog) == nullptr)
            {
                SkipBytes(stream, rest);
                continue;
            }
            // A length of 20 holds (20 - 3) / 8 = 2 connections and leaves one word, skipped below
            // as 2 bytes.
            if (int error = ReadConnections(prog, w2 > 3 ? (w2 - 3) / 8 : 0, stream); error != 0)
                return error;
            // Words after the last whole connection belong to the block.
            SkipBytes(stream, w2 > 3 ? 2 * ((w2 - 3) % 8) : 0);
            continue;
        }
        int length = 0;
        int16_t* block = GetModuleParameters(prog, instance, &length);
        if (block == nullptr)
        {
            SkipBytes(stream, rest);
            continue;
        }
        // These blocks are reset first, so words that a shorter stored block lacks take their
        // defaults. Other types keep what they held.
        if (type == kTypeKbFw)
            InitModuleBlock(prog, instance);
        // Reading starts at word 3, so the header in memory is kept and not taken from the stream.
        // Words beyond this module's length are skipped below, which leaves the stream at the next
        // header.
        const int carried = std::min<int>(w2, length);
        for (int i = 3; i < carried; ++i)
            if (int error = stream.ReadShort(block[i]); error != 0)
                return error;
        if (w2 > length)
            SkipBytes(stream, 2 * (w2 - length));
        // Has to happen before the block is sent, so the kernel is not given a type that no slot
        // can host.
        if (type == kTypeEfft)
            RepairSlotBlock(block, length);
        SendModule(prog, instance);
    }
    StartPart(prog);
    return 0;
}

// Without a kernel the message is dropped, so the local copy can still be edited and stored.
void SoftwareKernelProgram::Post(const KernelMessage& message)
{
    if (mKernel != nullptr)
        mKernel->PostMessage(message);
}

void SoftwareKernelProgram::PostPartCommand(KernelOpcode opcode, int part)
{
    const KernelMessage head(opcode, part);
    // Built only to get the encoded first word; the command itself is that word followed by a
    // zero.
    const uint16_t command[2] = {head.words[0], 0};
    Post(KernelMessage(command, 1, 2));
}

void SoftwareKernelProgram::StopPart(int part)
{
    PostPartCommand(KernelOpcode::kStopPart, part);
}
void SoftwareKernelProgram::StartPart(int part)
{
    PostPartCommand(KernelOpcode::kStartPart, part);
}
void SoftwareKernelProgram::DisablePart(int part)
{
    PostPartCommand(KernelOpcode::kDisablePart, part);
}
void SoftwareKernelProgram::EnablePart(int part)
{
    PostPartCommand(KernelOpcode::kEnablePart, part);
}

void SoftwareKernelProgram::DumpPrograms() const
{
    for (int d = 0; d < kProgramCount; ++d)
    {
        // Numbered from 0 here, so PROG 0 is the program addressed as 1 elsewhere.
        std::printf("##################### PROG %d #######################\n", d);
        mPrograms[d].manager.DumpConnections();
    }
}

} // namespace corrinv
