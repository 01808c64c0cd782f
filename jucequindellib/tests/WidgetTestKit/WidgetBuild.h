#pragma once

#include "ProbeComponent.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include "BuilderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// The real builder with the element table, over the recording parameter
// model (a parameter's name in a description is its id in decimal), with
// the probe element "probe" added.
class KitBuilder : public DeclarativeUI::Testing::TestBuilder
{
public:
    KitBuilder(IMidiAssignmentManager& midi, DeclarativeUI::SmartComponent& root, RecordingParameterModel& model,
               IPresetManager* presetManager = nullptr);

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent* owner,
                                                                    DeclarativeUI::IViewControlled* view) override;

private:
    RecordingParameterModel& mModel;
};

// Builds inline descriptions with the real builder in the widget
// environment: a 200 x 100 root, the recording model, a MIDI manager that
// accepts the table layout.
class WidgetBuildTest : public ::testing::Test
{
protected:
    WidgetBuildTest();
    ~WidgetBuildTest() override;

    // Builds "<rootnode>" + sections + "<components ...>" + components +
    // "</components>" + "<actions>" + actions + "</actions></rootnode>".
    bool Build(const std::string& components, const std::string& actions = "", const std::string& sections = "");
    // The text of the one build error without the location CException
    // appends; "<n errors>" otherwise.
    std::string ErrorMessage() const;
    // A fresh builder over an empty root and an empty captured log: the
    // next case of a table builds as the first did.
    void StartOver();
    DeclarativeUI::SmartComponent* Component(const std::string& name) const { return mBuilder->GetComponent(name); }
    // The built component of that name as the type; fails the test otherwise.
    template <typename Widget>
    Widget& Get(const std::string& name) const
    {
        auto* widget = dynamic_cast<Widget*>(Component(name));
        if (widget == nullptr)
            throw std::runtime_error("no component " + name + " of the asked type");
        return *widget;
    }
    ProbeComponent& Probe(const std::string& name = "probe") const { return Get<ProbeComponent>(name); }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    DeclarativeUI::Testing::FakeMidiAssignmentManager mMidi;
    DeclarativeUI::SmartComponent mRoot{"root"};
    std::unique_ptr<KitBuilder> mBuilder;
    std::string mMainPath;
};
} // namespace Quindel::JuceQuindelLib::Testing
