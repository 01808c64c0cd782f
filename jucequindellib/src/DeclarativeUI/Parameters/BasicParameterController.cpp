/*
 * Connects one view to one entry of the shared parameter table. The controller stores only the id
 * and a plain pointer to the view; every read fetches a fresh copy of the descriptor, so it sees
 * the latest write from anywhere. Writes go to the table, which calls the registered views back
 * when asked to notify, this controller's own view included. The view is not owned and must
 * outlive the controller, whose destructor still passes its pointer on.
 */
#include "DeclarativeUI/Parameters/BasicParameterController.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"

namespace Quindel::JuceQuindelLib
{
BasicParameterController::BasicParameterController(std::int32_t paramId, DeclarativeUI::IViewControlled* owner)
    : IParameterController(paramId), mOwner(owner)
{
    // The table drops a listener for an id it does not know, so the parameter has to be declared
    // before its controller is built for the view to hear of changes.
    BasicParametersDescriptors::GetInstance()->AddListener(paramId, owner);
}

BasicParameterController::~BasicParameterController()
{
    // Without this a destroyed view would still be called.
    BasicParametersDescriptors::GetInstance()->RemoveListener(mParamId, mOwner);
}

ParameterDescriptor BasicParameterController::Descriptor() const
{
    return BasicParametersDescriptors::GetInstance()->GetDescriptor(mParamId);
}

float BasicParameterController::GetValue() const
{
    return Descriptor().mValue;
}

DataBlock BasicParameterController::GetData() const
{
    return Descriptor().GetData();
}

std::string BasicParameterController::GetDataAsString() const
{
    return Descriptor().GetDataAsString();
}

bool BasicParameterController::IsValid() const
{
    // The table answers an unknown id with an empty name, so a declared parameter needs a name to
    // count as valid.
    return !Descriptor().mName.empty();
}

bool BasicParameterController::IsDiscrete() const
{
    return Descriptor().mIsDiscrete;
}

int BasicParameterController::GetNbSteps() const
{
    return static_cast<int>(Descriptor().mTextArray.size());
}

int BasicParameterController::GetStepIndex() const
{
    // One copy supplies both the value and the step count, so the two belong together. With 4
    // steps a value of 0.5 gives step 2, and 1.0 gives 3 instead of 4.
    const ParameterDescriptor descriptor = Descriptor();
    return DeclarativeUI::NormalizedToIndex(descriptor.mValue, static_cast<int>(descriptor.mTextArray.size()));
}

bool BasicParameterController::IsResettable() const
{
    return Descriptor().mIsResettable;
}

float BasicParameterController::GetDefaultValue() const
{
    return Descriptor().mDefaultValue;
}

std::string BasicParameterController::GetName() const
{
    return Descriptor().mName;
}

std::string BasicParameterController::GetValueText() const
{
    const ParameterDescriptor descriptor = Descriptor();
    const int steps = static_cast<int>(descriptor.mTextArray.size());
    const int index = DeclarativeUI::NormalizedToIndex(descriptor.mValue, steps);
    // Without steps the index is 0 and names nothing, and since the table does not clamp, a
    // negative value can give a negative index. Both cases go on to the view's formatting.
    if (steps >= 1 && index >= 0 && index < steps)
        return descriptor.mTextArray[static_cast<std::size_t>(index)];
    if (mOwner != nullptr)
        return mOwner->FormatValue(0) + " " + descriptor.mUnit;
    // Neither a step name nor a view to format the value: the text is empty.
    return {};
}

std::string BasicParameterController::GetUnit() const
{
    return Descriptor().mUnit;
}

std::vector<std::string> BasicParameterController::GetTextArray() const
{
    return Descriptor().mTextArray;
}

MappingTools::Mapping BasicParameterController::GetMapping() const
{
    return Descriptor().mMapping;
}

bool BasicParameterController::IsData() const
{
    return Descriptor().mIsData;
}

void BasicParameterController::SetValue(float value, bool notify)
{
    // The table refuses a value that is not finite, so GetValue may still return the former one
    // afterwards.
    BasicParametersDescriptors::GetInstance()->SetValue(mParamId, value, notify);
}

void BasicParameterController::SetData(const DataBlock& block, bool notify)
{
    BasicParametersDescriptors::GetInstance()->SetData(mParamId, block, notify);
}
} // namespace Quindel::JuceQuindelLib
