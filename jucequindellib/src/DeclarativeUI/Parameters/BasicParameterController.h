#pragma once

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "DeclarativeUI/Parameters/ParameterDescriptor.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class IViewControlled;
}

namespace Quindel::JuceQuindelLib
{
// The controller over one entry of BasicParametersDescriptors. Its view is
// registered for the parameter while the controller lives.
class BasicParameterController : public IParameterController
{
public:
    BasicParameterController(std::int32_t paramId, DeclarativeUI::IViewControlled* owner);
    ~BasicParameterController() override;

    float GetValue() const override;
    DataBlock GetData() const override;
    std::string GetDataAsString() const override;
    bool IsValid() const override;
    bool IsDiscrete() const override;
    int GetNbSteps() const override;
    // min(n - 1, trunc(n * value)), 0 without steps.
    int GetStepIndex() const override;
    bool IsResettable() const override;
    float GetDefaultValue() const override;
    std::string GetName() const override;
    // The step's name, else the view's formatting, a blank and the unit.
    std::string GetValueText() const override;
    std::string GetUnit() const override;
    std::vector<std::string> GetTextArray() const override;
    MappingTools::Mapping GetMapping() const override;
    bool IsMidiAssignable() const override { return true; }
    bool IsData() const override;
    bool BeginEdit() override { return true; }
    bool EndEdit() override { return true; }
    bool HandleMouseDown(bool) override { return false; }
    void SetValue(float value, bool notify) override;
    void SetData(const DataBlock& block, bool notify) override;

private:
    ParameterDescriptor Descriptor() const;

    DeclarativeUI::IViewControlled* mOwner;
};
} // namespace Quindel::JuceQuindelLib
