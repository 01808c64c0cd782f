#pragma once

#include "Conversion/IConverter.h"
#include "Converters/Corrin/QuindelPreset.h"
#include "corrinv/IProcessor.h"
#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel
{
// Converts the multis of the previous Corrin edition: each multi's and its two
// programs' engine state is handed to the instrument's own engine, whose
// parameters are then read back by index and name.
class CorrinConverter : public IConverter
{
public:
    CorrinConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot, const std::string& enginePath);
    ~CorrinConverter();
    CorrinConverter(const CorrinConverter&) = delete;
    CorrinConverter& operator=(const CorrinConverter&) = delete;

    void Scan() override;
    void Convert() override;
    std::string GetOldProductName() const override { return "Corrin V2"; }
    int GetInstrumentId() const override { return kInstrumentId; }
    std::string GetNewProductName() const override { return "Corrix V3"; }

    bool HasProcessor() const { return mProcessor != nullptr; }

    static constexpr int kInstrumentId = 7;

private:
    using UsedNames = std::vector<std::pair<std::string, std::string>>;

    void LoadEngine(const std::string& path);
    void RenderBlock();
    void ScanFolder(const std::string& folder, bool withMultis);
    void ConvertPreset(const std::string& path, const std::string& productFolder, ConvertedPreset* record,
                       uint64_t saveTime, const std::string& versionText);
    QuindelPreset LoadProgramOfMulti(const std::string& key, const QuindelPreset& multi, std::vector<uint8_t>& chunks,
                                     QuindelPresetManagerInterface& listener);
    QuindelPreset LoadDefaultProgram(std::vector<uint8_t>& chunks, QuindelPresetManagerInterface& listener);
    void ApplyEngineState(const std::vector<uint8_t>& state);
    void HandOverState(const std::vector<uint8_t>& state);
    std::vector<uint8_t> GetEngineState();
    void ReadAllParameters();
    std::string GetParameterName(uint32_t index);
    float GetParameter(uint32_t index);
    JuceQuindelLib::PresetData BuildProgramPreset(unsigned p, const QuindelPreset& program, ConvertedPreset* record);
    void FillPresetInfo(const QuindelPreset& preset);
    void CopyProgramIntoMulti(ConvertedPreset* record, const JuceQuindelLib::PresetData& program, int n);
    void SetParameterChecked(const std::string& name, float value, ConvertedPreset* record);

    UsedNames mUsedMultiNames;
    UsedNames mUsedProgramNames;
    std::map<std::string, JuceQuindelLib::PresetData> mProgramCache;
    Platform::DynamicLibrary mEngineLibrary;
    std::unique_ptr<Processor::IProcessor> mProcessor;
    std::map<std::string, std::string> mProgramFiles;
    std::string mVersionText;
    uint64_t mConversionTime = 0;
    // Stamps handed to the engine so far, one per preset.
    uint32_t mStateStamps = 0;
};

// Parameter name -> the last value outside 0..1 the engine gave for it, for
// the whole run.
std::map<std::string, float>& CorrinWrongValues();

// Erases every character outside the file-name character set.
void RemoveNonFileNameCharacters(std::string& text);

// The name itself or the first of name + " Copy", name + " Copy 2", ... whose
// (bank, key(name)) is not used yet; that pair is then recorded as used.
std::string MakeUniqueName(const std::string& bank, const std::string& name,
                           std::vector<std::pair<std::string, std::string>>& used,
                           std::string (*key)(const std::string&));
} // namespace Quindel
