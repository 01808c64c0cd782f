#pragma once

#include <cstdint>

namespace corrinv
{

enum ModuleScope : int
{
    kScopeVoice = 0,
    kScopeProgram = 1,
    kScopeTop = 2,
    kScopeHosted = 3
};

constexpr int kInstanceCount = 41;
constexpr int kProgramLevelInstanceCount = 32; // instances 0..31 have states in a program
constexpr int kVoiceInstanceCount = 20;        // instances 0..19
constexpr int kInputPortCount = 201;
constexpr int kSequencerInstance = 24;
constexpr int kPgHdInstance = 27;
constexpr int kConnInstance = 28;
constexpr int kAmplitudeEnvelopeInstance = 6;

// The fixed patch of 41 instances, as parallel columns indexed by instance number.
struct PatchInstanceTable
{
    static const uint8_t kType[kInstanceCount];
    static const uint8_t kIndex[kInstanceCount];
    static const uint8_t kScope[kInstanceCount];
    static const int16_t kFirstInput[kInstanceCount];
    static const int32_t kParameterCount[kInstanceCount];
};

bool IsValidInstance(int instance);
int InstanceType(int instance);
int InstanceIndex(int instance);
int InstanceScope(int instance);
int InstanceFirstInput(int instance);     // -1 when it has no input port
int InstanceInputPortCount(int instance); // 0 when it has none

// Instance number for (scope, type, index), or -1; any scope above 1 is the top level.
int FindModuleInstance(int scope, int type, int index);

} // namespace corrinv
