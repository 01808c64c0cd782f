#include "Preset/PresetProducts.h"

#include "platform/Clock.h"

#include <array>

namespace Quindel::JuceQuindelLib
{
namespace
{
struct ProductRow
{
    const char* mDisplayName;
    unsigned mMajorVersion;
};

// Indexed by instrument id.
constexpr std::array<ProductRow, 20> kProducts{{
    {"", 0},        {"Tonarium", 2}, {"Quorran", 3}, {"Pellow", 3}, {"Dravik", 3}, {"Ombrel", 3},     {"Tessaly", 3},
    {"Corrix", 3},  {"Varn", 2},     {"Feldi", 2},   {"Nimbre", 0}, {"Brisko", 2}, {"Ilvane", 2},     {"Sollex", 2},
    {"Castrel", 1}, {"Orlun", 1},    {"Harlune", 1}, {"Pembra", 1}, {"Orvane", 1}, {"Dummy Vst3", 1},
}};

constexpr std::int64_t kTicksPerSecond = 10000000;
} // namespace

std::string GetInstrumentDisplayName(std::int32_t instrumentId)
{
    if (instrumentId < 0 || static_cast<std::size_t>(instrumentId) >= kProducts.size())
        return {};
    return kProducts[static_cast<std::size_t>(instrumentId)].mDisplayName;
}

std::int32_t GetInstrumentIdFromDisplayName(const std::string& displayName)
{
    for (std::size_t id = 1; id < kProducts.size(); ++id)
        if (displayName == kProducts[id].mDisplayName)
            return static_cast<std::int32_t>(id);
    return 0;
}

unsigned GetProductMajorVersion(unsigned instrumentId)
{
    return instrumentId < kProducts.size() ? kProducts[instrumentId].mMajorVersion : 0;
}

std::int64_t GetCurrentTimeSeconds()
{
    return Platform::GetWallClockTicks() / kTicksPerSecond;
}
} // namespace Quindel::JuceQuindelLib
