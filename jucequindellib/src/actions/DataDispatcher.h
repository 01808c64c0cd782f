#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Forwards what one source parameter holds to other parameters. Step mode
// (an element without children): one discrete target follows the source's
// step index plus an offset, optionally only while it stands on a given step.
// Data mode ("data_block" children): the source's data block is cut into
// consecutive pieces, each written to its target as a float (4 bytes) or as
// a data block; skip blocks pass over bytes.
class DataDispatcher : public DeclarativeUI::IViewControlled, public DeclarativeUI::ISmartComponentListener
{
public:
    struct DataBlock
    {
        // kSkipBlock: no target.
        std::int32_t mTargetId;
        std::int32_t mSize;
    };
    static constexpr std::int32_t kSkipBlock = -1;
    // "if_dest_equals" when the element sets no condition.
    static constexpr float kNoCondition = -1.0f;

    // paramIds: the source first, then the targets of the blocks that are not
    // skip blocks.
    DataDispatcher(const std::string& name, IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds, std::vector<DataBlock> blocks, bool dataMode,
                   float ifDestEquals, float destOffset);

    // The factory of "data_dispatcher". Throws CException on a malformed
    // element, std::invalid_argument "invalid stof argument" or
    // std::out_of_range "stof argument out of range" for a float attribute
    // that does not read.
    static std::unique_ptr<DataDispatcher> Create(const Ground::XmlNode& node, const std::string& name,
                                                  const DeclarativeUI::UIBuildContext& context);
    // Appends the element's blocks. Throws CException for a child other than
    // "data_block" or a negative size.
    static void GetDispatchDataBlocks(const Ground::XmlNode& node, const DeclarativeUI::UIBuildContext& context,
                                      std::vector<DataBlock>& blocks);

    void OnParameterChanged(std::int32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}

    const std::vector<DataBlock>& GetBlocks() const { return mBlocks; }
    bool IsDataMode() const { return mDataMode; }

private:
    void DispatchStep();
    void DispatchData();
    void ReportUnreachableStep(double want, int nbSteps);

    std::int32_t mSourceId;
    bool mDataMode;
    std::vector<DataBlock> mBlocks;
    float mIfDestEquals;
    float mDestOffset;
    // A target step that does not exist is reported once until a reachable
    // one comes again.
    bool mUnreachableReported = false;
    // A change is being dispatched: the changes its own writes notify (of
    // the source or a target) are not dispatched again inside it, so a step
    // target that is its own source moves one step, not every step, and a
    // data block written back to the source is not cut a second time.
    bool mDispatching = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DataDispatcher)
};
} // namespace Quindel::JuceQuindelLib
