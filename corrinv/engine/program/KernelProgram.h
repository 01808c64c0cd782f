/*
 * Declares the abstract model through which callers read and edit module parameters and
 * connections, program by program. A change lands in the stored words or connection data, then
 * leaves as a KernelMessage through the virtual Post(), which a subclass can override to observe
 * or redirect the traffic. Each program's words, block pointers, connections and connection
 * manager sit together in a ProgramData, while the top level has a word vector of its own.
 * ReadProgram() and WriteProgram() move a program between this state and a preset stream.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Connection.h"
#include "engine/ConnectionManager.h"
#include "engine/KernelBase.h"
#include "engine/KernelMessage.h"
#include "engine/program/ModuleBlockLayout.h"
#include "engine/program/NKSHostNotifier.h"
#include "engine/program/PresetStreams.h"

namespace corrinv
{

class SoftwareKernel;

// The caller-side copy of everything the kernel plays. Every change is stored here first
// and then posted to the kernel. Programs are numbered 1..4, 0 is the top level.
class SoftwareKernelProgram
{
public:
    explicit SoftwareKernelProgram(SoftwareKernel* kernel);
    virtual ~SoftwareKernelProgram();
    // A memberwise copy would carry over the raw block pointers in ProgramData unchanged, leaving
    // the copy aimed at the source's storage.
    SoftwareKernelProgram(const SoftwareKernelProgram&) = delete;
    SoftwareKernelProgram& operator=(const SoftwareKernelProgram&) = delete;

    // Kept apart from the constructor because a virtual call made there would not reach the
    // subclass, so it has to be called once the object is complete.
    virtual void Initialize() = 0;

    // Only the pointer is stored, so the notifier must outlive its use here. Until this is called
    // Notifier() returns null.
    void SetNotifier(Quindel::NKSHostNotifier* notifier) { mNotifier = notifier; }
    // The kernel the model posts to (may be null): its tune, detune and test-tone settings are
    // plain stores that callers set directly.
    SoftwareKernel* GetKernel() const { return mKernel; }
    void Reset(int variant);
    int Variant() const { return mVariant; }

    // Hands out the stored words for editing in place. Writing through the pointer posts nothing,
    // so follow a batch of edits with SendModule() to bring the kernel up to date.
    int16_t* GetModuleParameters(int prog, int instance, int* count);
    const int16_t* GetModuleParameters(int prog, int instance, int* count) const;
    int GetModuleParameter(int prog, int instance, int index) const;
    float GetModuleParameterFloat(int prog, int instance, int index) const;
    int SetModuleParameter(int prog, int instance, int index, int16_t value, int slot = -1, int extra = -1);
    int SetModuleParameterFloat(int prog, int instance, int index, float value, int slot = -1, int extra = -1);
    void SendModule(int prog, int instance);

    int FindConnection(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput) const;
    int GetConnectionAmount(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput) const;
    int AddConnection(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput, int16_t amount,
                      int16_t amount2, int mode);
    int RemoveConnection(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput);
    int RerouteConnection(int prog, int oldSrc, int oldSrcOutput, int newSrc, int newSrcOutput, int subIndex, int dst,
                          int dstInput, int16_t amount, int16_t amount2, int mode);
    int SetConnectionAmount(int prog, int src, int srcOutput, int subIndex, int dst, int dstInput, int16_t amount);
    void SendConnectionList(int prog, const Connection* list, int n);
    // The program's connection manager (programs 1..4), null otherwise.
    const ConnectionManager* Connections(int prog) const;

    void StopPart(int part);
    void StartPart(int part);
    void DisablePart(int part);
    void EnablePart(int part);

    int ReadProgram(int prog, PresetInputStream& stream);
    int WriteProgram(int prog, PresetOutputStream& stream);
    void WriteModule(int prog, int instance, PresetOutputStream& stream);
    void DumpPrograms() const;

protected:
    void InitModuleBlock(int prog, int instance);
    void InitTopLevel(int variant);
    // Every command the model sends goes through here.
    virtual void Post(const KernelMessage& message);
    // Null when the model was built without a kernel, so subclasses must check before using it.
    SoftwareKernel* Kernel() const { return mKernel; }
    Quindel::NKSHostNotifier* Notifier() const { return mNotifier; }

private:
    struct ProgramData
    {
        std::vector<int16_t> words;
        // All null at first. A pointer into a vector goes stale when the vector reallocates, so
        // words must have its final size before addresses in it are stored here.
        int16_t* blocks[kProgramLevelInstanceCount] = {};
        Connection connections[kMaxConnections];
        ConnectionManager manager;
    };

    void BuildInstanceTable(int programIndex);
    ProgramData* Data(int prog);
    const ProgramData* Data(int prog) const;
    int16_t* TopBlock(int instance);
    void PostPartCommand(KernelOpcode opcode, int part);
    void PostChunks(int prog, const Connection* list, int n);
    int ReadConnections(int prog, int n, PresetInputStream& stream);
    void LoadAndPostChunk(int prog, const KernelMessage& chunk, int n);
    int WriteConnectionBlock(int prog, PresetOutputStream& stream);

    SoftwareKernel* mKernel;
    Quindel::NKSHostNotifier* mNotifier = nullptr;
    std::vector<int16_t> mTopWords;
    ProgramData mPrograms[kProgramCount];
    // Stays -1 until a variant is set, which keeps "none yet" distinct from variant 0.
    int mVariant = -1;
};

} // namespace corrinv
