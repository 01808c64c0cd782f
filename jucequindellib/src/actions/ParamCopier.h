#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/DataBlock.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Copies and pastes whole sections of a panel of S equal sections whose
// parameters follow each other by id. Its slot "Copy" records the parameters
// of every section whose selector stands exactly at 1 (values, default values
// with "reset", or data blocks with "is_data"), emitting "CopySignal" with the
// section per recorded parameter; "Paste" writes the recorded sections onto
// consecutive sections from the destination parameter's step minus one on,
// emitting "PasteSignal" per written section. All storage is made at
// construction, so Copy and Paste allocate nothing of their own.
class ParamCopier : public DeclarativeUI::IViewControlled,
                    public DeclarativeUI::ISmartComponentListener,
                    public DeclarativeUI::Signals,
                    public DeclarativeUI::Slots
{
public:
    static constexpr const char* kElementName = "param_copier";
    // The largest data block Copy records, and the size of each slot's buffer.
    static constexpr std::uint32_t kMaxDataSize = 1024;
    static constexpr std::uint32_t kDataBufferSize = 4096;

    // A recorded data block: mData points into the slot's own buffer.
    using DataSlot = DataBlock;

    // paramIds: the S selectors, the S x B section parameters, section after
    // section, then the destination. Throws CException when they are not
    // S + S x B + 1, or for a negative S or a block size below 1.
    ParamCopier(const std::string& name, IParameterControllerGenerator* generator,
                const std::vector<std::int32_t>& paramIds, std::int32_t selectorCount, std::int32_t blockSize,
                bool isData, bool reset);
    ~ParamCopier() override;

    // The factory of "param_copier". Throws CException for a parameter list
    // of other than "selectors_count" + 3 ids, a negative count, or a last
    // parameter of section 0 below its first.
    static std::unique_ptr<ParamCopier> Create(const Ground::XmlNode& node, const std::string& name,
                                               const DeclarativeUI::UIBuildContext& context);

    // True when every selected section was recorded; false when a parameter
    // of the wrong kind, or a block over kMaxDataSize bytes, stopped it (what
    // was recorded before stays).
    bool CopyData();
    void PasteData();

    void OnParameterChanged(std::int32_t) override {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}

    std::int32_t GetSelectorCount() const { return mSelectorCount; }
    std::int32_t GetBlockSize() const { return mBlockSize; }
    bool IsDataMode() const { return mIsData; }
    bool IsResetMode() const { return mReset; }
    std::int32_t GetRecordedCount() const { return mRecordedCount; }
    const std::vector<std::int32_t>& GetParamIds() const { return mParamIds; }

private:
    // The id of parameter j of section i.
    std::int32_t SectionParamId(std::int32_t section, std::int32_t j) const;
    // Records one parameter; false when it stops Copy.
    bool Record(std::int32_t paramId);
    void Write(std::int32_t entry, std::int32_t paramId);

    bool mIsData;
    bool mReset;
    std::int32_t mSelectorCount;
    std::int32_t mBlockSize;
    std::vector<std::int32_t> mParamIds;
    std::vector<float> mRecordedValues;
    std::vector<DataSlot> mDataSlots;
    // The buffers the data slots point into, kDataBufferSize bytes each.
    std::vector<std::unique_ptr<char[]>> mDataBuffers;
    std::int32_t mRecordedCount = 0;
    DeclarativeUI::Signal<void(int)> mCopySignal;
    DeclarativeUI::Signal<void(int)> mPasteSignal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParamCopier)
};
} // namespace Quindel::JuceQuindelLib
