/*
 * Answers questions about instruments from one constant table whose row position is the instrument
 * id. Lookups by id check the range first, and lookups by name scan the rows and fall back to 0.
 * Folder names are computed from a row rather than stored, so the reverse lookup rebuilds each one
 * and compares.
 */
#include "Preset/PresetProducts.h"

#include "platform/Clock.h"

#include <array>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Row order is part of the data: inserting or moving a row changes the id of each row after it,
// and the ids written as numbers in the functions below would no longer match.
struct ProductRow
{
    const char* mIdentifier;
    const char* mDisplayName;
    unsigned mMajorVersion;
};

// Indexed by instrument id.
constexpr std::array<ProductRow, 20> kProducts{{
    {"", "", 0},
    {"tonarium2", "Tonarium", 2},
    {"quorranv", "Quorran", 3},
    {"pellowv", "Pellow", 3},
    {"dravikv", "Dravik", 3},
    {"ombrelv", "Ombrel", 3},
    {"tessalyv", "Tessaly", 3},
    {"corrinv", "Corrix", 3},
    {"varnet", "Varn", 2},
    {"feldon", "Feldi", 2},
    {"nimbre", "Nimbre", 0},
    {"brisko", "Brisko", 2},
    {"ilvane", "Ilvane", 2},
    {"sollex", "Sollex", 2},
    {"castrel", "Castrel", 1},
    {"orlun", "Orlun", 1},
    {"harlune", "Harlune", 1},
    {"pembra", "Pembra", 1},
    {"orvanev", "Orvane", 1},
    {"dummyvst3", "Dummy Vst3", 1},
}};

constexpr std::int32_t kPartsInstrument = 13;
constexpr std::int64_t kTicksPerSecond = 10000000;

// The negative test comes before the cast, which would otherwise turn -1 into a huge index.
// Callers must handle the null result.
const ProductRow* FindRow(std::int32_t instrumentId)
{
    if (instrumentId < 0 || static_cast<std::size_t>(instrumentId) >= kProducts.size())
        return nullptr;
    return &kProducts[static_cast<std::size_t>(instrumentId)];
}
} // namespace

std::string GetInstrumentIdentifier(std::int32_t instrumentId)
{
    const ProductRow* row = FindRow(instrumentId);
    return row != nullptr ? row->mIdentifier : "";
}

std::string GetInstrumentDisplayName(std::int32_t instrumentId)
{
    const ProductRow* row = FindRow(instrumentId);
    return row != nullptr ? row->mDisplayName : "";
}

std::int32_t GetInstrumentIdFromDisplayName(const std::string& displayName)
{
    for (std::size_t id = 1; id < kProducts.size(); ++id)
        if (displayName == kProducts[id].mDisplayName)
            return static_cast<std::int32_t>(id);
    return 0;
}

// The parameter is unsigned, so a negative id passed in wraps to a large value and answers 0.
unsigned GetProductMajorVersion(unsigned instrumentId)
{
    return instrumentId < kProducts.size() ? kProducts[instrumentId].mMajorVersion : 0;
}

// Id 1 gives "Tonarium 2", id 2 "Quorran V3", and id 14, whose version is 1, "Castrel V". An id
// outside the table gives " V".
std::string GetProductFolderName(std::int32_t instrumentId)
{
    if (instrumentId == 0)
        return {};
    const ProductRow* row = FindRow(instrumentId);
    const unsigned version = row != nullptr ? row->mMajorVersion : 0;
    const std::string versionText = version >= 2 ? UIntToString(version) : "";
    const std::string displayName = row != nullptr ? row->mDisplayName : "";
    if (instrumentId == kMultiInstrument || instrumentId == 19)
        return versionText.empty() ? displayName : displayName + " " + versionText;
    return displayName + " V" + versionText;
}

std::int32_t GetInstrumentIdFromFolderName(const std::string& folderName)
{
    // Starts at 0, whose folder name is empty, so an empty text matches there at once.
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(kProducts.size()); ++id)
        if (GetProductFolderName(id) == folderName)
            return id;
    return 0;
}

unsigned GetMultiSlotCount(std::int32_t instrumentId)
{
    if (instrumentId == kPartsInstrument)
        return 12;
    if (instrumentId == kMultiInstrument)
        return 2;
    return 0;
}

bool IsInstrumentProduct(std::int32_t instrumentId)
{
    return instrumentId != 0 && instrumentId != kMultiInstrument && instrumentId != 10 && instrumentId != 19;
}

std::int32_t GetCurrentInstrumentId()
{
    return 0;
}

std::int64_t GetCurrentTimeSeconds()
{
    // Integer division drops the fraction: 25,000,000 ticks give 2 seconds.
    return Platform::GetWallClockTicks() / kTicksPerSecond;
}

std::string UIntToString(unsigned n)
{
    return std::to_string(n);
}
} // namespace Quindel::JuceQuindelLib
