#pragma once

#include "Conversion/IConverter.h"

#include <boost/filesystem/path.hpp>

#include <optional>
#include <string>

namespace Quindel
{
// Converter of the instruments whose previous edition already saved its
// presets as preset data files under <old product>/"preset"/"User": each file
// is read, stamped with the new product's identity and saved again; a multi
// also takes in the parameters of its voice presets.
class SDKV1Converter : public IConverter
{
public:
    SDKV1Converter(const std::wstring& sourceRoot, const std::wstring& destinationRoot);

    void Scan() override;
    void Convert() override;

    // Changes a freshly loaded preset in place, before its multi handling.
    virtual void AdaptPresetData(JuceQuindelLib::PresetData& data);

protected:
    ~SDKV1Converter() = default;

private:
    // <source root>/<old product>/"preset".
    boost::filesystem::path GetOldPresetRoot() const;
    // Converts the record at index; returns its new status.
    std::int32_t ConvertPreset(const ConvertedPreset& record, std::uint64_t saveTime, const std::string& version);
    // Pulls the "Voice1_" values of every voice preset into the preset being
    // built; kStatusFailed when a voice cannot be found or read.
    std::int32_t PullInVoices();
    // The voice's file under "User", else under "Factory"; nothing when
    // neither exists or the voice's texts do not name a plain file.
    std::optional<boost::filesystem::path> FindVoiceFile(const JuceQuindelLib::PresetDataId& voice) const;
};
} // namespace Quindel
