#include "Converters/Corrin/CorrinConverter.h"

#include "Conversion/ConverterConstants.h"
#include "Converters/Corrin/CorrinEngineState.h"
#include "Converters/Corrin/CorrinValueTransforms.h"
#include "Converters/Corrin/QuindelPresetFormat.h"
#include "Log/CLog.h"
#include "Preset/PresetProducts.h"
#include "Resources/Resources.h"
#include "corrinv/IProcessorFactory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace Quindel
{
namespace
{
namespace fs = std::filesystem;
using JuceQuindelLib::PresetData;
using Processor::IProcessor;
using Processor::IProcessorFactory;
using Processor::ParameterInfo;
using Processor::ProcessData;

constexpr const char* kDefaultProgramId = "U_1173462144337";
constexpr const char* kEngineFileName = "veroz.dll";
constexpr const char* kDevEngineFolder = "../../project/res/";
constexpr uint32_t kProgramParameters = 92;
constexpr uint32_t kBlockFrames = 32;

// Inclusive index ranges of the engine's parameter table.
struct IndexRange
{
    uint32_t first;
    uint32_t last;
};
constexpr std::array<IndexRange, 3> kMultiRanges = {{{184, 210}, {233, 248}, {971, 1010}}};

std::array<IndexRange, 3> ProgramRanges(unsigned p)
{
    return {{{211 + 11 * p, 221 + 11 * p},
             {249 + 361 * p, 609 + 361 * p},
             {kProgramParameters * p, kProgramParameters * p + kProgramParameters - 1}}};
}

CLog& Log()
{
    return *CSingleton<CLog>::GetInstance();
}

std::string Narrow(const std::wstring& path)
{
    return fs::path(path).string();
}

juce::File FileOf(const std::string& path)
{
    return juce::File(juce::String::fromUTF8(path.c_str()));
}

std::string AttributeOr(const QuindelPreset& preset, const char* name, const std::string& fallback)
{
    const std::string value = preset.GetAttribute(name).toStdString();
    return value.empty() ? fallback : value;
}

std::string SameName(const std::string& name)
{
    return name;
}

std::string LowerCase(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool StartsWithProgramPrefix(const std::string& name)
{
    return name.compare(0, 6, "PROG1_") == 0;
}

std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string> SortedUnion(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const std::vector<std::string> left = Sorted(a);
    const std::vector<std::string> right = Sorted(b);
    std::vector<std::string> merged;
    std::set_union(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(merged));
    return merged;
}

// The sound designer of a converted multi: its project, cleaned.
std::string CorrinMultiBank(const QuindelPreset& multi)
{
    std::string bank = AttributeOr(multi, "Project", "Default");
    RemoveNonFileNameCharacters(bank);
    return bank;
}

// The name a conversion gives multi (named) when the names of used are taken;
// it joins them.
std::string CorrinUniqueMultiName(const QuindelPreset& multi, std::vector<std::pair<std::string, std::string>>& used)
{
    std::string name = multi.GetName().toStdString();
    RemoveNonFileNameCharacters(name);
    return MakeUniqueName(CorrinMultiBank(multi), name, used, SameName);
}
} // namespace

std::map<std::string, float>& CorrinWrongValues()
{
    static std::map<std::string, float> wrongValues;
    return wrongValues;
}

void RemoveNonFileNameCharacters(std::string& text)
{
    static const std::string allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == 0 || allowed.find(c) == std::string::npos; }),
        text.end());
}

std::string MakeUniqueName(const std::string& bank, const std::string& name,
                           std::vector<std::pair<std::string, std::string>>& used,
                           std::string (*key)(const std::string&))
{
    const auto isUsed = [&](const std::string& candidate)
    { return std::find(used.begin(), used.end(), std::make_pair(bank, key(candidate))) != used.end(); };
    std::string candidate = name;
    for (int i = 1; isUsed(candidate); ++i)
        candidate = name + " Copy" + (i >= 2 ? " " + std::to_string(i) : std::string());
    used.emplace_back(bank, key(candidate));
    return candidate;
}

CorrinConverter::CorrinConverter(const std::wstring& sourceRoot, const std::wstring& destinationRoot,
                                 const std::string& enginePath)
    : IConverter(sourceRoot, destinationRoot)
{
    const std::string devEngine =
        CSingleton<Resources>::GetInstance()->GetResourcesFolder() + kDevEngineFolder + kEngineFileName;
    std::error_code error;
    if (fs::exists(devEngine, error))
    {
        Log().LogInfo("preset", "Using dev engine : ", devEngine);
        LoadEngine(devEngine);
    }
    else if (fs::exists(enginePath, error))
    {
        LoadEngine(enginePath);
    }
    else
    {
        Log().LogError("preset", enginePath, " doesn't exist");
    }
}

CorrinConverter::~CorrinConverter()
{
    if (mProcessor != nullptr)
        mProcessor->Terminate();
    mVersionText.clear();
    mProgramFiles.clear();
    // The processor's code lives in the library: delete it first.
    mProcessor.reset();
    mEngineLibrary.Unload();
    mProgramCache.clear();
    mUsedMultiNames.clear();
    mUsedProgramNames.clear();
}

void CorrinConverter::LoadEngine(const std::string& path)
{
    if (!mEngineLibrary.LoadLibrary(path.c_str(), false))
    {
        Log().LogError("preset", "Failed to load library : ", path);
        return;
    }
    const auto getFactory =
        mEngineLibrary.GetFunction<Processor::GetProcessorFactoryFunction>(Processor::kGetProcessorFactoryName);
    if (!getFactory)
    {
        Log().LogError("preset", "Failed to load Processor factory");
        return;
    }
    std::unique_ptr<IProcessorFactory> factory(getFactory());
    std::unique_ptr<IProcessor> processor(factory != nullptr ? factory->CreateProcessor() : nullptr);
    if (processor == nullptr)
    {
        Log().LogError("preset", "Failed to create the engine's processor from ", path);
        return;
    }
    mProcessor = std::move(processor);
    mProcessor->Initialize(nullptr);
    factory.reset();
}

void CorrinConverter::RenderBlock()
{
    std::array<float, kBlockFrames> left{};
    std::array<float, kBlockFrames> right{};
    std::array<float*, 2> outputs = {left.data(), right.data()};
    ProcessData data;
    data.outputs = outputs.data();
    data.inputs = nullptr;
    data.inputCount = 0;
    data.outputCount = 2;
    data.frames = kBlockFrames;
    mProcessor->Process(data);
}

void CorrinConverter::Scan()
{
    if (mProcessor == nullptr)
        return;
    ClearPresets();
    const std::string oldProduct = Narrow(mSourceRoot) + "/" + GetOldProductName();
    const std::string userFolder = oldProduct + "/Save/User";
    if (!fs::exists(userFolder) || !fs::exists(Narrow(mDestinationRoot) + "/" + GetNewProductName()))
        return;
    ScanFolder(userFolder, true);
    const std::string factoryFolder = oldProduct + "/Save/Factory";
    if (!GetPresets().empty() && fs::exists(factoryFolder))
        ScanFolder(factoryFolder, false);
}

void CorrinConverter::ScanFolder(const std::string& folder, bool withMultis)
{
    QuindelPresetManagerInterface listener;
    // The names a first conversion of every multi found gives them, for the
    // files the scan plans.
    UsedNames plannedNames;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        const fs::path& path = entry.path();
        const std::string extension = path.extension().string();
        const bool isProgram = extension == ".kpr";
        if (!entry.is_regular_file() || (!isProgram && extension != ".kmu") || (!isProgram && !withMultis) ||
            path.filename().string().rfind('.', 0) == 0)
            continue;
        try
        {
            const juce::File file = FileOf(path.string());
            if (QuindelPresetFormat::IsSkippedByScan(file))
                continue;
            if (isProgram)
            {
                mProgramFiles[path.stem().string()] = path.string();
                continue;
            }
            const QuindelPreset multi(&listener, file, "CorrinMulti");
            ConvertedPreset record;
            record.mName = multi.GetName().toStdString();
            // The same pack as the saved file gets, so that the history matches.
            record.mBank = AttributeOr(multi, "Project", kDefaultPack);
            record.mSourcePath = path.wstring();
            // An unnamed multi fails its conversion: it takes no name.
            AddPreset(record, record.mName.empty() ? record.mName : CorrinUniqueMultiName(multi, plannedNames));
        }
        catch (const std::exception& e)
        {
            std::cout << "Exception: " << path.string() << " " << e.what() << std::endl;
        }
    }
}

void CorrinConverter::Convert()
{
    if (mProcessor == nullptr)
        return;
    mConversionTime = static_cast<uint64_t>(JuceQuindelLib::GetCurrentTimeSeconds());
    const std::string versionText = std::to_string(JuceQuindelLib::GetProductMajorVersion(kInstrumentId));
    const std::string productFolder = Narrow(mDestinationRoot) + "/" + GetNewProductName();
    if (!fs::exists(productFolder))
        return;
    for (size_t i = 0; i < GetPresets().size(); ++i)
    {
        ConvertedPreset record = GetPresets()[i];
        record.mStatus = kStatusNotConverted;
        std::error_code error;
        if (record.mSelected && fs::exists(record.mSourcePath, error))
        {
            const std::string source = Narrow(record.mSourcePath);
            Log().LogInfo("preset", "Converting  ", record.mName);
            try
            {
                ConvertPreset(source, productFolder, &record, mConversionTime, versionText);
                if (record.mStatus == kStatusNotConverted)
                    record.mStatus = kStatusConverted;
            }
            catch (const std::exception& e)
            {
                record.mStatus = kStatusFailed;
                Log().LogError("preset",
                               "Failed to convert " + source + " (" + record.mName + ") with error : " + e.what());
            }
        }
        SetPresetStatus(i, record.mStatus);
    }
    for (const auto& [name, value] : CorrinWrongValues())
        Log().LogError("preset", "Corrix parameter with wrong value :: ", name, " : ", value);
}

void CorrinConverter::ConvertPreset(const std::string& path, const std::string& productFolder, ConvertedPreset* record,
                                    uint64_t saveTime, const std::string& versionText)
{
    mVersionText = std::to_string(JuceQuindelLib::GetProductMajorVersion(kInstrumentId));
    if (!fs::exists(path))
        return;
    QuindelPresetManagerInterface listener;
    QuindelPreset multi(&listener, FileOf(path), "CorrinMulti");
    std::vector<uint8_t> chunks;
    multi.LoadAndNotify(&chunks);
    const std::vector<uint8_t> multiChunks = chunks;
    const QuindelPreset program1 = LoadProgramOfMulti("Program1", multi, chunks, listener);
    const std::vector<uint8_t> program1Chunks = chunks;
    QuindelPreset program2 = LoadProgramOfMulti("Program2", multi, chunks, listener);
    std::vector<uint8_t> program2Chunks = chunks;
    if (program2Chunks.empty())
        program2 = LoadDefaultProgram(program2Chunks, listener);

    ApplyEngineState(BuildEngineState(multiChunks, program2Chunks, program1Chunks));
    ReadAllParameters();
    RenderBlock();

    const PresetData program1Data = BuildProgramPreset(0, program1, record);
    const PresetData program2Data = BuildProgramPreset(1, program2, record);

    mPresetData = PresetData();
    mPresetData.mId.mSaveTime = saveTime;
    mPresetData.mId.mVersion = versionText;
    FillPresetInfo(multi);

    std::string name = multi.GetName().toStdString();
    if (name.empty())
    {
        // Reported as a failure: nothing is written for this record.
        record->mStatus = kStatusFailed;
        Log().LogError("preset", "Multi without a name in ", path, ": nothing saved");
        return;
    }
    const std::string bank = CorrinMultiBank(multi);
    name = CorrinUniqueMultiName(multi, mUsedMultiNames);

    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mName = name;
    id.mSoundDesigner = bank;
    id.mIsFactory = false;
    id.mType = AttributeOr(multi, "Type", "None");
    id.mMode = 1;
    mPresetData.mSlotPresets.push_back(program1Data.mId);
    mPresetData.mSlotPresets.push_back(program2Data.mId);

    for (const IndexRange& range : kMultiRanges)
        for (uint32_t index = range.first; index <= range.last; ++index)
        {
            const std::string parameterName = GetParameterName(index);
            const float value = CorrinValueTransforms::TransformMultiValue(index, GetParameter(index));
            SetParameterChecked(parameterName, value, record);
        }
    CopyProgramIntoMulti(record, program1Data, 1);
    CopyProgramIntoMulti(record, program2Data, 2);

    id.mCharacteristics = SortedUnion(SortedUnion(program1Data.mId.mCharacteristics, program2Data.mId.mCharacteristics),
                                      id.mCharacteristics);
    mPresetData.mParamValues["SplitKey"] = 0.5f;
    id.mSaveTime = mConversionTime;

    const int result = SaveConvertedPreset(productFolder, *record);
    record->mStatus = record->mStatus == kStatusModified && result == kStatusConverted ? kStatusModified : result;
}

QuindelPreset CorrinConverter::LoadProgramOfMulti(const std::string& key, const QuindelPreset& multi,
                                                  std::vector<uint8_t>& chunks, QuindelPresetManagerInterface& listener)
{
    std::string id = multi.GetAttribute(key).toStdString();
    if (id == "Default")
        id = kDefaultProgramId;
    const auto found = mProgramFiles.find(id);
    if (found == mProgramFiles.end())
        return LoadDefaultProgram(chunks, listener);
    QuindelPreset program(&listener, FileOf(found->second), "CorrinProgram");
    program.LoadAndNotify(&chunks);
    return program;
}

QuindelPreset CorrinConverter::LoadDefaultProgram(std::vector<uint8_t>& chunks, QuindelPresetManagerInterface& listener)
{
    const auto found = mProgramFiles.find(kDefaultProgramId);
    if (found == mProgramFiles.end())
        throw std::runtime_error("Failed to find Default preset");
    QuindelPreset program(&listener, FileOf(found->second), "CorrinProgram");
    program.LoadAndNotify(&chunks);
    return program;
}

void CorrinConverter::ApplyEngineState(const std::vector<uint8_t>& state)
{
    // The parameters are read right after, so the state must be in force by
    // then. The state goes over once under a stamp of its own and once as it
    // is, and the engine must report each version word at once: presets that
    // give equal engine states pass, an engine that loads late or never fails.
    HandOverState(StampEngineState(state, ++mStateStamps));
    HandOverState(state);
}

void CorrinConverter::HandOverState(const std::vector<uint8_t>& state)
{
    mProcessor->SetState(state.data(), static_cast<uint32_t>(state.size()));
    if (!HasVersionWordOf(GetEngineState(), state))
        throw std::runtime_error("The engine did not apply the preset's state before its parameters were read");
}

std::vector<uint8_t> CorrinConverter::GetEngineState()
{
    uint32_t size = 0;
    if (!mProcessor->GetState(nullptr, &size) || size == 0)
        return {};
    std::vector<uint8_t> state(size);
    if (!mProcessor->GetState(state.data(), &size) || size != state.size())
        return {};
    return state;
}

void CorrinConverter::ReadAllParameters()
{
    const uint32_t count = mProcessor->GetInfo()->parameterCount;
    for (uint32_t index = 0; index < count; ++index)
    {
        GetParameter(index);
        GetParameterName(index);
    }
}

std::string CorrinConverter::GetParameterName(uint32_t index)
{
    ParameterInfo info;
    mProcessor->GetParameterName(index, &info);
    return std::string(info.name, strnlen(info.name, sizeof(info.name)));
}

float CorrinConverter::GetParameter(uint32_t index)
{
    float value = 0.0f;
    mProcessor->GetParameter(index, &value);
    return value;
}

PresetData CorrinConverter::BuildProgramPreset(unsigned p, const QuindelPreset& program, ConvertedPreset* record)
{
    mPresetData = PresetData();
    const std::string presetId = program.GetPresetId().toStdString();
    const auto cached = mProgramCache.find(presetId);
    if (cached != mProgramCache.end())
        return cached->second;

    mPresetData.mId.mMode = 0;
    FillPresetInfo(program);
    std::string name = program.GetName().toStdString();
    if (name.empty())
        return mPresetData;
    std::string bank = AttributeOr(program, "Project", "PROGRAMS");
    RemoveNonFileNameCharacters(bank);
    RemoveNonFileNameCharacters(name);
    name = MakeUniqueName(bank, name, mUsedProgramNames, LowerCase);

    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mName = "PROG__" + name;
    id.mSoundDesigner = bank;
    id.mInstrumentId = kInstrumentId;
    id.mIsFactory = false;
    id.mType = program.GetAttribute("Type").toStdString();

    for (const IndexRange& range : ProgramRanges(p))
        for (uint32_t index = range.first; index <= range.last; ++index)
        {
            std::string parameterName = GetParameterName(index);
            // Both parts are stored under part 1's prefix.
            if (parameterName.size() >= 5 && parameterName[4] == '2')
                parameterName[4] = '1';
            const float value = CorrinValueTransforms::TransformProgramValue(index, GetParameter(index));
            SetParameterChecked(parameterName, value, record);
        }
    mProgramCache[presetId] = mPresetData;
    return mPresetData;
}

void CorrinConverter::FillPresetInfo(const QuindelPreset& preset)
{
    JuceQuindelLib::PresetDataId& id = mPresetData.mId;
    id.mPack = AttributeOr(preset, "Project", kDefaultPack);
    id.mSoundDesigner = id.mPack;
    id.mComment = kDefaultComment;
    id.mIsFactory = false;
    id.mInstrumentId = kInstrumentId;
    id.mVersion = mVersionText;
    juce::StringArray characteristics;
    preset.GetAttributeValues("Characteristics", characteristics);
    for (const juce::String& characteristic : characteristics)
        id.mCharacteristics.push_back(characteristic.toStdString());
    id.mSaveTime = mConversionTime;
}

void CorrinConverter::CopyProgramIntoMulti(ConvertedPreset* record, const PresetData& program, int n)
{
    const std::string prefix = "PROG" + std::to_string(n) + "_";
    for (const auto& [name, value] : program.mParamValues)
    {
        const std::string newName = prefix + name.substr(std::min<size_t>(6, name.size()));
        if (StartsWithProgramPrefix(name) && mPresetData.mParamValues.count(newName) == 0)
            SetParameterChecked(newName, value, record);
    }
    for (const auto& [name, text] : program.mTextValues)
    {
        const std::string newName = prefix + name.substr(std::min<size_t>(6, name.size()));
        if (StartsWithProgramPrefix(name) && mPresetData.mTextValues.count(newName) == 0)
            mPresetData.mTextValues[newName] = text;
    }
}

void CorrinConverter::SetParameterChecked(const std::string& name, float value, ConvertedPreset* record)
{
    if (TrySetNormalizedValue(name, value))
        return;
    if (name == "MasDTune" && value < 0.0f)
    {
        SetNormalizedValue(name, 0.0f);
        return;
    }
    SetNormalizedValue(name, std::clamp(value, 0.0f, 1.0f));
    CorrinWrongValues()[name] = value;
    record->mStatus = kStatusModified;
}
} // namespace Quindel
