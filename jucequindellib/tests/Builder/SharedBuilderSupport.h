#pragma once

#include "BuilderTestSupport.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// A builder over the default parameter model whose display is chosen.
class DisplayBuilder : public TestBuilder
{
public:
    using TestBuilder::TestBuilder;

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent* owner,
                                                                    IViewControlled* view) override;
    RootDisplay FindRootDisplay() const override { return mDisplay; }
    int GetWindowFrameHeight() const override { return mFrameHeight; }

    RootDisplay mDisplay{{0, 0, 4000, 4000}, 1.0};
    int mFrameHeight = 0;
};

// The builder test over a DisplayBuilder and an empty parameter table.
class SharedBuilderTest : public BuilderTest
{
protected:
    SharedBuilderTest();
    ~SharedBuilderTest() override;

    DisplayBuilder& Builder() { return static_cast<DisplayBuilder&>(*mBuilder); }
    // A discrete parameter whose step texts are given.
    static void DeclareSteps(std::int32_t id, const std::vector<std::string>& texts, float value = 0.0f);
    static float Value(std::int32_t id);
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
