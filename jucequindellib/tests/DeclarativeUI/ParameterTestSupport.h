#pragma once

#include "DeclarativeUI/BasicParametersDescriptors.h"
#include "DeclarativeUI/IViewControlled.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A view that records which parameters it heard of and which id it was asked
// to format; it formats as the views do by default (six decimals).
class RecordingView : public DeclarativeUI::IViewControlled
{
public:
    void OnParameterChanged(std::int32_t paramId) override;
    std::string FormatValue(std::int32_t paramId) override;

    std::vector<std::int32_t> mChanged;
    std::vector<std::int32_t> mFormatted;
    float mFormattedValue = 0.5f;
    std::function<void(std::int32_t)> mOnChanged;
};

// An empty descriptor table before and after each test.
class ParameterTableTest : public ::testing::Test
{
protected:
    ParameterTableTest() { CSingleton<BasicParametersDescriptors>::Kill(); }
    ~ParameterTableTest() override { CSingleton<BasicParametersDescriptors>::Kill(); }

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }
};

// A descriptor with a name, a part and optionally step names.
ParameterDescriptor MakeDescriptor(const std::string& name, std::int32_t presetSlot = -1,
                                   const std::vector<std::string>& steps = {});
} // namespace Quindel::JuceQuindelLib::Testing
