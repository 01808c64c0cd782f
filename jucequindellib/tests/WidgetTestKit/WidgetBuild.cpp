/*
 * Turns inline descriptions into built widgets: Build writes the XML to a file in the widget
 * environment and passes its path to the builder, whose parameter controllers come from the
 * recording model. Builder, root and model belong to the fixture, and a test may build several
 * times with StartOver in between.
 */
#include "WidgetBuild.h"

#include "TestSupport/FileBytes.h"

namespace Quindel::JuceQuindelLib::Testing
{
using DeclarativeUI::ElementFactoryInput;
using DeclarativeUI::SmartComponent;

KitBuilder::KitBuilder(IMidiAssignmentManager& midi, SmartComponent& root, RecordingParameterModel& model,
                       IPresetManager* presetManager)
    : TestBuilder(midi, root, presetManager), mModel(model)
{
    GetElementRegistry().Register("probe", {[](const ElementFactoryInput& input) -> std::unique_ptr<SmartComponent>
                                            { return std::make_unique<ProbeComponent>(input.mTitle); },
                                            true});
}

std::unique_ptr<IParameterController> KitBuilder::CreateParameterController(std::int32_t paramId, SmartComponent* owner,
                                                                            DeclarativeUI::IViewControlled* view)
{
    return mModel.CreateParameterController(paramId, owner, view);
}

WidgetBuildTest::WidgetBuildTest()
{
    mRoot.setSize(200, 100);
    mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
}

WidgetBuildTest::~WidgetBuildTest()
{
    // The builder is released while the root's children still exist.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}

bool WidgetBuildTest::Build(const std::string& components, const std::string& actions, const std::string& sections)
{
    // Kept for ErrorMessage, which needs the path of the latest build and so makes sense only
    // after Build.
    mMainPath = mWidgets.PathOf("main.xml");
    Quindel::Testing::WriteFile(
        mMainPath, DeclarativeUI::Testing::Description(components, sections + "<actions>" + actions + "</actions>"));
    return mBuilder->BuildUI(mMainPath, "");
}

void WidgetBuildTest::StartOver()
{
    // Replaces only the builder, the root's children and the log; parameters and journal in mModel
    // stay, so a table of cases has to reset those itself if they matter.
    mBuilder = std::make_unique<KitBuilder>(mMidi, mRoot, mModel);
    mRoot.ClearSmartChildren();
    mWidgets.mEnvironment.mLog.mLines.clear();
}

std::string WidgetBuildTest::ErrorMessage() const
{
    return DeclarativeUI::Testing::SingleErrorMessage(mWidgets.mEnvironment.mLog, mMainPath);
}
} // namespace Quindel::JuceQuindelLib::Testing
