#pragma once

#include "RiffBytes.h"

#include <array>
#include <string>
#include <vector>

// Writers of old chunk-file presets, byte for byte as the previous edition
// stored them: a "RIFF" root with "PRUI" and a preset container holding
// "VSTP" and "PROC".
namespace RiffTest
{
struct CurveBlock
{
    std::uint32_t count = 0;
    std::vector<float> points = std::vector<float>(95, 0.0f);
};

struct VarnetValues
{
    std::vector<float> vst; // 155 numbers
    std::string type;
    std::array<CurveBlock, 6> curves;
    std::vector<float> processor; // 55 numbers: indexes 0..35 and 42..60
    std::array<Bytes, 6> blocks;  // 512 bytes each

    static VarnetValues Example();
};

struct FeldonValues
{
    std::vector<float> vst; // 102 numbers
    std::string type;
    std::vector<float> processor; // 27 numbers

    static FeldonValues Example();
};

Bytes CurveBlockBytes(const CurveBlock& curve);

Bytes VarnetPrui(const VarnetValues& values);
Bytes VarnetVstp(const VarnetValues& values);
Bytes VarnetProc(const VarnetValues& values);
Bytes FeldonPrui(const FeldonValues& values);
Bytes FeldonVstp(const FeldonValues& values);
Bytes FeldonProc(const FeldonValues& values);

// A preset file around the three sub-chunks; form is "PLAI", "ZIPP", "ZIYP"
// or "CRYP".
Bytes PresetFile(const Bytes& prui, const Bytes& vstp, const Bytes& proc, const std::string& form);

void WriteFile(const std::string& path, const Bytes& bytes);
} // namespace RiffTest
