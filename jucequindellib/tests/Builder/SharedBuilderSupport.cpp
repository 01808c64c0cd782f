/*
 * Gives builder tests one shared parameter table that is empty at the start of each test and
 * dropped at its end. A test declares its steps in that table before it builds, and afterwards
 * reads back through Value what the builder wrote. The builder made here takes its display from
 * the test and makes a basic controller for each parameter it is asked for.
 */
#include "SharedBuilderSupport.h"

#include "DeclarativeUI/Parameters/BasicParameterController.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
std::unique_ptr<IParameterController> DisplayBuilder::CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                                IViewControlled* view)
{
    return std::make_unique<BasicParameterController>(paramId, view);
}

SharedBuilderTest::SharedBuilderTest()
{
    CSingleton<BasicParametersDescriptors>::Kill();
    mBuilder = std::make_unique<DisplayBuilder>(mMidi, mRoot);
}

SharedBuilderTest::~SharedBuilderTest()
{
    // The builder goes first, then the components, then the table, so the descriptors still exist
    // while the other two are torn down.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    CSingleton<BasicParametersDescriptors>::Kill();
}

void SharedBuilderTest::DeclareSteps(std::int32_t id, const std::vector<std::string>& texts, float value)
{
    ParameterDescriptor descriptor;
    descriptor.mName = "Size";
    descriptor.mIsDiscrete = true;
    descriptor.mTextArray = texts;
    descriptor.mValue = value;
    CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(id, descriptor);
}

float SharedBuilderTest::Value(std::int32_t id)
{
    return CSingleton<BasicParametersDescriptors>::GetInstance()->GetDescriptor(id).mValue;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
