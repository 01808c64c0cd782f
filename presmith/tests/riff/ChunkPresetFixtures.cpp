/*
 * Builds the sample values and serialises them into the bytes of an old preset file. Example fills
 * a values struct, the Prui, Vstp and Proc writers each turn part of it into a payload, and
 * PresetFile wraps the three payloads in chunks. Tests compare saved presets with the same struct,
 * so the order of the parts here defines the layout they expect.
 */
#include "ChunkPresetFixtures.h"

#include "TestSupport/FileBytes.h"

#include <cmath>

namespace RiffTest
{
namespace
{
// Distinct values inside 0..1, exact in binary.
std::vector<float> Ramp(size_t count, float offset)
{
    std::vector<float> values;
    // Steps of 1/1024 keep every sum exact, so tests can compare floats with ==. The Varnet vst
    // and processor ramps start at 0.5/1024 and 0.25/1024 and therefore share no value.
    for (size_t i = 0; i < count; ++i)
        values.push_back(offset + static_cast<float>(i) / 1024.0f);
    return values;
}

Bytes Payload(const std::vector<Bytes>& parts)
{
    // These four bytes come before the values in every payload, so the first value lies at offset
    // 4.
    std::vector<Bytes> all{Uint32(0xDEADBEEF)};
    all.insert(all.end(), parts.begin(), parts.end());
    return Concat(all);
}
} // namespace

VarnetValues VarnetValues::Example()
{
    VarnetValues v;
    v.vst = Ramp(155, 0.5f / 1024.0f);
    v.type = "Brass Lead";
    for (size_t c = 0; c < v.curves.size(); ++c)
    {
        v.curves[c].count = static_cast<std::uint32_t>(c * 5);
        v.curves[c].points = Ramp(95, static_cast<float>(c) / 8.0f);
    }
    // Replaces two of the regular counts 0, 5, 10 and so on with one above the limit of 31 and one
    // exactly on it.
    v.curves[1].count = 40;
    v.curves[2].count = 31;
    v.curves[3].points[0] = -0.5f;
    v.curves[3].points[94] = std::nanf("");
    v.processor = Ramp(55, 0.25f / 1024.0f);
    for (size_t b = 0; b < v.blocks.size(); ++b)
    {
        v.blocks[b] = Bytes(512, 0);
        // Filling every third byte leaves zeros in between, which would cut short any copy that
        // stops at a zero byte. The cast wraps above 255: block 5 at i = 510 gives 590, stored as
        // 78.
        for (size_t i = 0; i < 512; i += 3)
            v.blocks[b][i] = static_cast<std::uint8_t>(b * 16 + i);
    }
    return v;
}

FeldonValues FeldonValues::Example()
{
    FeldonValues v;
    v.vst = Ramp(102, 1.0f / 1024.0f);
    v.type = "Electric";
    v.processor = Ramp(27, 3.0f / 1024.0f);
    v.processor[0] = 7.0f; // ignored entries may hold anything
    v.processor[1] = -2.0f;
    return v;
}

Bytes CurveBlockBytes(const CurveBlock& curve)
{
    return Concat({Uint32(curve.count), Floats(curve.points)});
}

Bytes VarnetPrui(const VarnetValues& values)
{
    std::vector<Bytes> parts{Utf16Name(values.type, 0x01)};
    for (const CurveBlock& curve : values.curves)
        parts.push_back(CurveBlockBytes(curve));
    return Payload(parts);
}

Bytes VarnetVstp(const VarnetValues& values)
{
    return Payload({Floats(values.vst)});
}

Bytes VarnetProc(const VarnetValues& values)
{
    // The six blocks lie between number 35 and number 36, so the numbers have to be split there to
    // match the stored order.
    const std::vector<float> before(values.processor.begin(), values.processor.begin() + 36);
    const std::vector<float> after(values.processor.begin() + 36, values.processor.end());
    std::vector<Bytes> parts{Floats(before)};
    parts.insert(parts.end(), values.blocks.begin(), values.blocks.end());
    parts.push_back(Floats(after));
    return Payload(parts);
}

Bytes FeldonPrui(const FeldonValues& values)
{
    return Payload({Utf16Name(values.type)});
}

Bytes FeldonVstp(const FeldonValues& values)
{
    return Payload({Floats(values.vst)});
}

Bytes FeldonProc(const FeldonValues& values)
{
    return Payload({Floats(values.processor)});
}

Bytes PresetFile(const Bytes& prui, const Bytes& vstp, const Bytes& proc, const std::string& form)
{
    const std::vector<Bytes> children{Leaf("VSTP", vstp), Leaf("PROC", proc)};
    const Bytes preset = form == "PLAI" ? Container("LIST", "PLAI", children) : Packed(form, children, form != "CRYP");
    const Bytes head = Concat({Leaf("PRUI", prui), Leaf("JUNK", Text("other"))});
    // The root's size counts the packed container's unpacked size.
    const auto size = static_cast<std::int32_t>(4 + head.size() + 12 + Concat(children).size());
    return RawChunk("RIFF", size, Concat({Text("PRST"), head, preset}));
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    Quindel::Testing::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}
} // namespace RiffTest
