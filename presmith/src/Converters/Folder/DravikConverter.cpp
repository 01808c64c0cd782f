#include "Converters/Folder/DravikConverter.h"

#include "Converters/Folder/LegacyInstrumentTables.h"

namespace Quindel
{
DravikConverter::DravikConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot)
    : ILegacyConverter(sourceRoot, destinationRoot, GetDravikTables())
{
}

bool DravikConverter::IsRawSectionStart(const std::string& name) const
{
    return name == "DEBUT_LIGNE1_NON_AUTO";
}
} // namespace Quindel

#include <boost/filesystem.hpp>
#include <boost/locale/encoding_utf.hpp>

#include <algorithm>

namespace Quindel
{
namespace
{
constexpr int kPatchCount = 8;

void FillPartIdentity(JuceQuindelLib::PresetDataId& part, const std::string& patchName)
{
    part.mName = patchName;
    part.mType = "TYPE";
    part.mPack = "PACK";
    part.mSoundDesigner = "SD";
    part.mIsFactory = true;
}
} // namespace

// The hook gives the preset eight part identities and the multi mode; the
// base's stamping afterwards saves every folder preset as a single (mode 0),
// so the parts and their prefixed parameters travel inside a single preset.
bool DravikConverter::ReadExtraLines(const std::wstring& parametresPath)
{
    namespace fs = boost::filesystem;
    const fs::path folder = fs::path(boost::locale::conv::utf_to_utf<char>(parametresPath)).parent_path();
    bool found = false;
    for (int n = 1; n <= kPatchCount; ++n)
    {
        const std::string patchName = "Patch" + std::to_string(n);
        const fs::path patchPath = folder / patchName;
        boost::system::error_code error;
        const fs::file_status status = fs::status(patchPath, error);
        if (error || !fs::exists(status))
            continue;
        auto& parts = mPresetData.mSlotPresets;
        if (!found)
        {
            found = true;
            mPresetData.mId.mMode = 1;
            parts.resize(kPatchCount);
            for (auto& part : parts)
                FillPartIdentity(part, patchName);
        }
        else
            FillPartIdentity(parts[static_cast<std::size_t>(n - 1)], patchName);
        std::vector<std::string> texts;
        if (!ReadTextLines(boost::locale::conv::utf_to_utf<wchar_t>(patchPath.string()), texts))
            return false;
        for (auto& text : texts)
        {
            RemoveTrailingNul(text);
            std::string line = patchName + "_" + text;
            // Patch files were written with the user's decimal comma.
            std::replace(line.begin(), line.end(), ',', '.');
            mLines.push_back(SplitWords(line));
        }
    }
    return true;
}
} // namespace Quindel
