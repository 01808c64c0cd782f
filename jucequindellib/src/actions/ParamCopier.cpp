/*
 * Records parameters of selected sections into storage sized up front and writes them back onto
 * other sections. Create expands the short id list of the XML node into the full one the
 * constructor expects: selectors, section parameters, destination. CopyData packs the selected
 * sections one after the other through Record, and mRecordedCount tells PasteData how many entries
 * are valid. PasteData reads the destination parameter at that moment and sends the entries out
 * through Write. A paste thus depends on the last copy and can be repeated.
 */
#include "actions/ParamCopier.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "core/CException.h"

#include <cstring>
#include <limits>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kParamCopierLocation = "jucequindellib/src/actions/ParamCopier";
constexpr const char* kParamCopierCreatePlace = "Quindel::JuceQuindelLib::ParamCopier::Create";
constexpr const char* kSelectorsCountAttribute = "selectors_count";
constexpr const char* kIsDataAttribute = "is_data";
constexpr const char* kResetAttribute = "reset";
constexpr const char* kCopySignal = "CopySignal";
constexpr const char* kPasteSignal = "PasteSignal";
constexpr const char* kCopySlot = "Copy";
constexpr const char* kPasteSlot = "Paste";
// The section parameters one copier may bind: its storage is made for all of
// them at once, so a description cannot ask for gigabytes.
constexpr std::int64_t kMaxValueParameters = 100000;
// Far lower than the limit for values because each data parameter gets its own buffer: 4096
// buffers of 4096 bytes make 16 MiB, while 100000 floats take 400000 bytes.
constexpr std::int64_t kMaxDataParameters = 4096;

// The place and line come from the caller, so the exception points at the check that failed there.
// A count of 0 passes and gives a copier with no sections.
void CheckShape(std::int64_t selectorCount, std::int64_t blockSize, bool isData, const char* place, int line)
{
    if (selectorCount < 0)
        throw CException("[ParamCopier] negative " + std::string(kSelectorsCountAttribute) + " " +
                             std::to_string(selectorCount),
                         place, line);
    if (blockSize < 1)
        throw CException("[ParamCopier] the last parameter of section 0 comes before its first (block size " +
                             std::to_string(blockSize) + ")",
                         place, line);
    const std::int64_t limit = isData ? kMaxDataParameters : kMaxValueParameters;
    // Multiplied in 64 bits: the product of two 32-bit counts could wrap round and slip under the
    // limit.
    if (selectorCount * blockSize > limit)
        throw CException("[ParamCopier] too many section parameters " + std::to_string(selectorCount * blockSize) +
                             " (at most " + std::to_string(limit) + ")",
                         place, line);
}
} // namespace

ParamCopier::ParamCopier(const std::string& name, IParameterControllerGenerator* generator,
                         const std::vector<std::int32_t>& paramIds, std::int32_t selectorCount, std::int32_t blockSize,
                         bool isData, bool reset)
    : IViewControlled(generator, paramIds, nullptr), ISmartComponentListener(name), mIsData(isData), mReset(reset),
      mSelectorCount(selectorCount), mBlockSize(blockSize), mParamIds(paramIds)
{
    // Must come before the casts below, where a negative count would turn into a huge unsigned
    // size.
    CheckShape(selectorCount, blockSize, isData, kParamCopierLocation, __LINE__);
    const auto sectionParameters = static_cast<std::size_t>(selectorCount) * static_cast<std::size_t>(blockSize);
    // For 3 selectors and blocks of 5 this asks for 3 + 15 + 1 = 19 ids. SectionParamId and the
    // use of mParamIds.back() as the destination rely on it.
    if (paramIds.size() != static_cast<std::size_t>(selectorCount) + sectionParameters + 1)
        throw CException("[ParamCopier] " + std::to_string(paramIds.size()) + " parameters do not make " +
                             std::to_string(selectorCount) + " sections of " + std::to_string(blockSize),
                         kParamCopierLocation, __LINE__);
    RegisterSignal(kCopySignal, kSignalInt, &mCopySignal);
    RegisterSignal(kPasteSignal, kSignalInt, &mPasteSignal);
    // The slot returns nothing, so the result of CopyData is dropped here; code that needs it has
    // to call CopyData directly.
    RegisterSlot(kCopySlot, kSignalVoid, Slot<void()>([this]() { CopyData(); }));
    RegisterSlot(kPasteSlot, kSignalVoid, Slot<void()>([this]() { PasteData(); }));
    if (mIsData)
    {
        mDataBuffers.reserve(sectionParameters);
        mDataSlots.reserve(sectionParameters);
        for (std::size_t i = 0; i < sectionParameters; ++i)
        {
            // The buffers are separate heap arrays owned by mDataBuffers, so the addresses kept in
            // the slots hold for the copier's whole life. Record changes a slot's size and
            // contents, not its pointer.
            mDataBuffers.push_back(std::make_unique<char[]>(kDataBufferSize));
            mDataSlots.push_back({mDataBuffers.back().get(), 0});
        }
    }
    else
        mRecordedValues.assign(sectionParameters, 0.0f);
}

ParamCopier::~ParamCopier()
{
    mCopySignal.disconnect_all_slots();
    mPasteSignal.disconnect_all_slots();
}

std::unique_ptr<ParamCopier> ParamCopier::Create(const Ground::XmlNode& node, const std::string& name,
                                                 const UIBuildContext& context)
{
    const ParametersAttributes parameters = GetParametersAttributes(node, name, context);
    const std::vector<std::int32_t> list =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    const std::int32_t selectorCount = reader.LeadingInteger(kSelectorsCountAttribute, 0);
    const bool isData = reader.LeadingInteger(kIsDataAttribute, 0) == 1;
    const bool reset = reader.LeadingInteger(kResetAttribute, 0) == 1;
    // Checked ahead of the cast to an unsigned size. The block size is not known yet, so 1 stands
    // in and just the count can fail.
    if (selectorCount < 0)
        CheckShape(selectorCount, 1, isData, kParamCopierCreatePlace, __LINE__);
    const auto s = static_cast<std::size_t>(selectorCount);
    // The list holds the selectors, the first and last parameter of section 0, and the
    // destination. With 3 selectors, 10 11 12 100 104 50 is complete.
    if (list.size() != s + 3)
        throw CException("[ParamCopier] invalid number of parameters :" + std::to_string(list.size()),
                         kParamCopierCreatePlace, __LINE__);
    const std::int64_t first = list[s];
    // Both ends count: 100 to 104 is a block of 5. The subtraction is done in 64 bits, as distant
    // ids would overflow 32.
    const std::int64_t blockSize = static_cast<std::int64_t>(list[s + 1]) - first + 1;
    CheckShape(selectorCount, blockSize, isData, kParamCopierCreatePlace, __LINE__);
    // Guards the narrowing cast in the loop below. In the example the last id is 100 + 15 - 1 =
    // 114.
    if (first + selectorCount * blockSize - 1 > std::numeric_limits<std::int32_t>::max())
        throw CException("[ParamCopier] the sections pass the last parameter id", kParamCopierCreatePlace, __LINE__);

    std::vector<std::int32_t> ids(list.begin(), list.begin() + selectorCount);
    for (std::int64_t id = first; id < first + selectorCount * blockSize; ++id)
        ids.push_back(static_cast<std::int32_t>(id));
    ids.push_back(list[s + 2]);
    return std::make_unique<ParamCopier>(name, context.mGenerator, ids, selectorCount,
                                         static_cast<std::int32_t>(blockSize), isData, reset);
}

std::int32_t ParamCopier::SectionParamId(std::int32_t section, std::int32_t j) const
{
    // Skips the selectors, then whole blocks: with 3 selectors and blocks of 5, parameter 1 of
    // section 2 is at index 3 + 10 + 1 = 14. Nothing is checked here, so callers keep section and
    // j in range.
    return mParamIds[static_cast<std::size_t>(mSelectorCount) +
                     static_cast<std::size_t>(section) * static_cast<std::size_t>(mBlockSize) +
                     static_cast<std::size_t>(j)];
}

bool ParamCopier::CopyData()
{
    // The previous recording is given up even if no section turns out to be selected; a paste then
    // does nothing.
    mRecordedCount = 0;
    for (std::int32_t section = 0; section < mSelectorCount; ++section)
    {
        if (GetParameterController(mParamIds[static_cast<std::size_t>(section)])->GetValue() != 1.0f)
            continue;
        for (std::int32_t j = 0; j < mBlockSize; ++j)
        {
            if (!Record(SectionParamId(section, j)))
                return false;
            // Runs the connected slots in the middle of the copy, after the entry has been stored
            // and counted.
            mCopySignal(section);
        }
    }
    return true;
}

bool ParamCopier::Record(std::int32_t paramId)
{
    const IParameterController* controller = GetParameterController(paramId);
    // A data parameter in value mode, or the reverse, ends the copy before anything is stored for
    // it.
    if (controller->IsData() != mIsData)
        return false;
    const auto entry = static_cast<std::size_t>(mRecordedCount);
    // With reset on, a later paste puts the source sections' defaults onto the destination. Data
    // mode has no such choice and records the current block.
    if (!mIsData)
        mRecordedValues[entry] = mReset ? controller->GetDefaultValue() : controller->GetValue();
    else
    {
        const DataBlock block = controller->GetData();
        // Tested before the memcpy; the limit of 1024 bytes keeps each block well inside its
        // 4096-byte buffer.
        if (block.mSize > kMaxDataSize)
        {
            CSingleton<CLog>::GetInstance()->LogError(
                Ground::kParametersLog, "[Param Copier] : param data is bigger than max allowed : ", block.mSize);
            return false;
        }
        char* buffer = mDataBuffers[entry].get();
        // A block without data is recorded as zeros of its size, so nothing from an earlier copy
        // shows through.
        if (block.mData != nullptr)
            std::memcpy(buffer, block.mData, block.mSize);
        else
            std::memset(buffer, 0, block.mSize);
        mDataSlots[entry].mSize = block.mSize;
    }
    ++mRecordedCount;
    return true;
}

void ParamCopier::PasteData()
{
    if (mRecordedCount < mBlockSize)
        return;
    // Rounds down, so a section cut short by a failed Record is left out: 12 entries in blocks of
    // 5 give 2 sections. The constructor guarantees a block size of at least 1.
    const std::int32_t sections = mRecordedCount / mBlockSize;
    const std::int64_t firstSection =
        static_cast<std::int64_t>(GetParameterController(mParamIds.back())->GetStepIndex()) - 1;
    // Gaps between the copied sections close up: sections 0 and 2, pasted with the destination at
    // step 3, land on sections 2 and 3. Those past the last section are dropped. At step 0 the
    // first recorded section is skipped and the second goes to section 0.
    for (std::int32_t k = 0; k < sections; ++k)
    {
        const std::int64_t section = firstSection + k;
        if (section >= mSelectorCount)
            break;
        // A destination before section 0 would write onto the selectors.
        if (section < 0)
            continue;
        for (std::int32_t j = 0; j < mBlockSize; ++j)
            Write(k * mBlockSize + j, SectionParamId(static_cast<std::int32_t>(section), j));
        mPasteSignal(static_cast<int>(section));
    }
}

void ParamCopier::Write(std::int32_t entry, std::int32_t paramId)
{
    const auto index = static_cast<std::size_t>(entry);
    if (mIsData)
        GetParameterController(paramId)->SetData(mDataSlots[index], true);
    else
        SetParamValue(paramId, mRecordedValues[index], true);
}
} // namespace Quindel::JuceQuindelLib
