#pragma once

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "DeclarativeUI/Parameters/IParameterControllerGenerator.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Makes BasicParameterControllers, as the default builder does.
class BasicControllers : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent* owner,
                                                                    DeclarativeUI::IViewControlled* view) override;
};

// A view over BasicParameterControllers that records which parameters it
// heard of and which ids it was asked to format (formatting as the views do).
class RecordingView : public DeclarativeUI::IViewControlled
{
public:
    explicit RecordingView(const std::vector<std::int32_t>& paramIds, DeclarativeUI::SmartComponent* owner = nullptr);

    void OnParameterChanged(std::int32_t paramId) override;
    std::string FormatValue(std::int32_t paramId) override;

    std::vector<std::int32_t> mChanged;
    std::vector<std::int32_t> mFormatted;
    std::function<void(std::int32_t)> mOnChanged;

private:
    static BasicControllers sControllers;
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

// Declares "PROG<n>_Cutoff" of part n - 1 (the prefix of the instrument with
// parts 7) for n = 1 to 4, with the id firstId + n - 1 and the value n / 10.
void DeclarePartCutoffs(std::int32_t firstId);
} // namespace Quindel::JuceQuindelLib::Testing
