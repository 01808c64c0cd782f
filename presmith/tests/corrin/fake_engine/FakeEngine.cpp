// A stand-in for the Corrin engine library: it implements the processor
// interface, records every call in the file named by CORRIN_FAKE_ENGINE_LOG
// and derives its parameter values from the state it was handed.
//
// State: the sections' 'mult' and 'prog' payloads are lists of (u32 index,
// float value) pairs overriding the default 0.5. 'mult' indices are absolute;
// 'prog' indices are those of part 1 and are moved to the part the section
// stands for. CORRIN_FAKE_ENGINE_MODE=late applies each state only at the next
// SetState; =never ignores them.
#include "corrinv/IProcessorFactory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace Quindel::Processor;

constexpr uint32_t kParameterCount = 1158;
constexpr uint32_t kMagic = 0x6163686B;
constexpr uint32_t kEnd = 0x656E6420;
constexpr uint32_t kMult = 0x6D756C74;
constexpr uint32_t kProg = 0x70726F67;

// Opens, appends and closes the log for each line, so what was recorded is already in the file if
// the process ends abruptly. With the variable unset, or the file not to be opened, the line is
// dropped silently.
void Record(const std::string& line)
{
    const char* const path = std::getenv("CORRIN_FAKE_ENGINE_LOG");
    if (path == nullptr)
        return;
    if (FILE* file = std::fopen(path, "a"))
    {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// The variable is read at each call, so a test can switch the mode between two SetState calls. An
// unset one gives an empty string, as std::string must not be built from null.
std::string Mode()
{
    const char* const mode = std::getenv("CORRIN_FAKE_ENGINE_MODE");
    return mode != nullptr ? mode : "";
}

// Index of part 1's parameter in part p (0 or 1), or the index itself.
uint32_t MoveToPart(uint32_t index, int part)
{
    if (part == 0)
        return index;
    // Three blocks of parameters exist once per part, each with its own distance to part 2's copy:
    // 5 becomes 97, 211 becomes 222 and 249 becomes 610. Any other index falls through unchanged.
    if (index < 92)
        return index + 92;
    if (index >= 211 && index <= 221)
        return index + 11;
    if (index >= 249 && index <= 609)
        return index + 361;
    return index;
}

// Part (0 or 1) owning the index, or -1 for the multi's own parameters.
int PartOf(uint32_t index)
{
    if (index < 184)
        return index < 92 ? 0 : 1;
    // Each block is split into two equal halves, part 1's first: 11 + 11 here, 361 + 361 below.
    // The limits must agree with MoveToPart and PartOneIndex.
    if (index >= 211 && index <= 232)
        return index <= 221 ? 0 : 1;
    if (index >= 249 && index <= 970)
        return index <= 609 ? 0 : 1;
    return -1;
}

// The part-1 index of a part parameter.
uint32_t PartOneIndex(uint32_t index)
{
    // Undoes MoveToPart for part 2, so 97 gives 5 and 970 gives 609; a part 1 index passes
    // through.
    if (index >= 92 && index < 184)
        return index - 92;
    if (index >= 222 && index <= 232)
        return index - 11;
    if (index >= 610 && index <= 970)
        return index - 361;
    return index;
}

std::string NameOf(uint32_t index)
{
    if (index == 184)
        return "MasDTune";
    if (index == 185)
        return "SplitKey";
    // 611 is part 2's copy of 250 (250 + 361). The test must come before the part lookup, which
    // would name them PROG1_P250 and PROG2_P250.
    if (index == 250 || index == 611)
        return "AB"; // too short to carry a part prefix
    const int part = PartOf(index);
    if (part >= 0)
        return "PROG" + std::to_string(part + 1) + "_P" + std::to_string(PartOneIndex(index));
    return "Multi_" + std::to_string(index);
}

// A cursor over bytes it does not own, so the buffer must outlive it. mPos never passes mSize,
// which keeps the unsigned difference mSize - mPos from wrapping.
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool U32(uint32_t& value)
    {
        if (mSize - mPos < 4)
            return false;
        std::memcpy(&value, mData + mPos, 4);
        mPos += 4;
        return true;
    }
    bool Bytes(size_t count, const uint8_t*& bytes)
    {
        if (mSize - mPos < count)
            return false;
        bytes = mData + mPos;
        mPos += count;
        return true;
    }
    bool SkipString()
    {
        while (mPos < mSize)
            if (mData[mPos++] == 0)
                return true;
        return false;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

class FakeProcessor : public IProcessor
{
public:
    FakeProcessor() : mState{'i', 'n', 'i', 't'}, mValues(kParameterCount, 0.5f) {}
    ~FakeProcessor() override { Record("Destroy"); }

    ProcessorInfo* GetInfo() override
    {
        Record("GetInfo");
        return &mInfo;
    }

    bool Process(ProcessData& data) override
    {
        // Looks at the buffers before they are filled below, to log whether the caller passed them
        // zeroed. One non-zero sample, or a null outputs pointer, gives "dirty".
        bool silent = data.outputs != nullptr;
        for (uint32_t c = 0; silent && c < data.outputCount; ++c)
            for (uint32_t f = 0; f < data.frames; ++f)
                silent = silent && data.outputs[c][f] == 0.0f;
        Record("Process frames=" + std::to_string(data.frames) + " rate=" + std::to_string(int(data.sampleRate)) +
               " tempo=" + std::to_string(int(data.tempo)) + " out=" + std::to_string(data.outputCount) +
               " in=" + std::to_string(data.inputCount) + " inputs=" + (data.inputs ? "set" : "null") +
               " events=" + std::to_string(data.midiCount + data.parameterChangeCount + data.dataParameterCount) +
               (silent ? " zeroed" : " dirty"));
        if (!mInitialized)
            return false;
        for (uint32_t c = 0; c < data.outputCount; ++c)
            for (uint32_t f = 0; f < data.frames; ++f)
                data.outputs[c][f] = 0.25f;
        return true;
    }

    bool Setup(const ProcessSetup&) override
    {
        Record("Setup");
        return true;
    }

    bool Initialize(IProcessorHost* host) override
    {
        Record(host == nullptr ? "Initialize null" : "Initialize host");
        mInfo = {kParameterCount, 2, 0, host};
        mInitialized = true;
        return true;
    }

    bool Terminate() override
    {
        Record("Terminate");
        mInitialized = false;
        return true;
    }

    bool SetState(const void* data, uint32_t size) override
    {
        Record("SetState " + std::to_string(size));
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Copied because late mode keeps the state beyond this call, when the caller's buffer may
        // be gone.
        std::vector<uint8_t> state(bytes, bytes + size);
        const std::string mode = Mode();
        if (mode == "never")
            return true;
        if (mode == "late")
        {
            // The pending state must be applied before it is overwritten. After SetState A then B,
            // the values and GetState give A, and B waits for a third call.
            if (mHasPending)
                Apply(mPending);
            mPending = state;
            mHasPending = true;
            return true;
        }
        Apply(state);
        return true;
    }

    bool GetState(void* data, uint32_t* size) override
    {
        Record("GetState " + std::to_string(*size));
        const auto n = static_cast<uint32_t>(mState.size());
        // Size 0 asks for the length and succeeds; any other wrong size fails but still reports
        // the length. With the initial four-byte state, 0 gives 4 and true, 10 gives 4 and false.
        if (*size == 0 || *size != n)
        {
            const bool query = *size == 0;
            *size = n;
            return query;
        }
        std::memcpy(data, mState.data(), n);
        return true;
    }

    bool GetParameter(uint32_t index, float* value) override
    {
        Record("GetParameter " + std::to_string(index));
        if (index >= kParameterCount)
            return false;
        *value = mValues[index];
        return true;
    }

    bool SetParameter(uint32_t index, float value) override
    {
        Record("SetParameter " + std::to_string(index));
        return false;
    }

    bool GetParameterName(uint32_t index, ParameterInfo* info) override
    {
        // Checks that the caller passed the structure with its expected initial values. One reused
        // after a successful call is logged as dirty, because its name is filled.
        const bool clean =
            info->reserved0 == 0 && info->reserved1 == 1.0f && info->stepCount == 0 && info->reserved2 == 0 &&
            info->reserved3 == 1 && info->reserved4 == 0 &&
            std::all_of(info->name, info->name + ParameterInfo::kNameSize, [](char c) { return c == 0; });
        Record("GetParameterName " + std::to_string(index) + (clean ? "" : " dirty"));
        if (index >= kParameterCount)
            return false;
        std::snprintf(info->name, sizeof(info->name), "%s", NameOf(index).c_str());
        return true;
    }

private:
    // Sections by position: multi, part 2, part 1.
    void Apply(const std::vector<uint8_t>& state)
    {
        // Stored before parsing, so GetState returns these bytes even if they turn out malformed.
        // The values go back to 0.5 so that no override of an earlier state survives.
        mState = state;
        std::fill(mValues.begin(), mValues.end(), 0.5f);
        Reader reader(state.data(), state.size());
        uint32_t version = 0;
        if (!reader.U32(version))
            return;
        const int parts[] = {-1, 1, 0};
        for (const int part : parts)
        {
            if (!reader.SkipString() || !ApplySection(reader, part))
                return;
            uint32_t count = 0;
            if (!reader.U32(count))
                return;
        }
    }

    bool ApplySection(Reader& reader, int part)
    {
        for (;;)
        {
            uint32_t magic = 0, id = 0, size = 0;
            const uint8_t* payload = nullptr;
            // The order matters: size has to be read before Bytes uses it. A wrong magic or a cut
            // chunk ends the whole parse, but pairs from earlier chunks stay.
            if (!reader.U32(magic) || magic != kMagic || !reader.U32(id) || !reader.U32(size) ||
                !reader.Bytes(size, payload))
                return false;
            if (id == kEnd)
                return true;
            if ((part < 0 && id == kMult) || (part >= 0 && id == kProg))
                ApplyPairs(payload, size, part);
        }
    }

    void ApplyPairs(const uint8_t* payload, uint32_t size, int part)
    {
        // Takes whole pairs: a size of 20 gives pairs at 0 and 8 and leaves the last 4 bytes
        // unread. A later pair for the same target wins.
        for (uint32_t at = 0; at + 8 <= size; at += 8)
        {
            uint32_t index = 0;
            float value = 0;
            std::memcpy(&index, payload + at, 4);
            std::memcpy(&value, payload + at + 4, 4);
            const uint32_t target = part < 0 ? index : MoveToPart(index, part);
            if (target < kParameterCount)
                mValues[target] = value;
        }
    }

    ProcessorInfo mInfo;
    bool mInitialized = false;
    std::vector<uint8_t> mState;
    std::vector<uint8_t> mPending;
    // Separate from mPending because an empty state can be pending too.
    bool mHasPending = false;
    std::vector<float> mValues;
};

class FakeFactory : public IProcessorFactory
{
public:
    FakeFactory() : IProcessorFactory("?.?.?", "Quindel", "CorrinV") {}
    ~FakeFactory() override { Record("DeleteFactory"); }

    uint32_t GetInterfaceVersion() override { return 2; }
    IProcessor* CreateProcessor() override
    {
        Record("CreateProcessor");
        // The factory keeps no pointer to it, so deleting the factory leaves the processor alive.
        return new FakeProcessor;
    }
};
} // namespace

CORRINV_EXPORT IProcessorFactory* GetProcessorFactory()
{
    Record("GetProcessorFactory");
    return new FakeFactory;
}
