#pragma once

#include "DeclarativeUI/IParameterControllerGenerator.h"
#include "DeclarativeUI/IViewControlled.h"
#include "DeclarativeUI/SmartComponent.h"
#include "DeclarativeUI/UIBuildContext.h"

#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// One parameter of the recording model.
struct RecordedParameter
{
    float mValue = 0.0f;
    std::vector<std::string> mTexts;
    std::string mDisplayName;
    bool mValid = true;
    bool mConsumesPress = false;
    bool mMidiAssignable = false;
};

// A parameter model over a table of ids that writes every edit and write into
// one journal ("BeginEdit 1", "SetValue 1 0.5 notify", "EndEdit 1"). A
// notified write tells every view bound to the id at once, the writer
// included, also when the value is unchanged; values are kept unclamped.
class RecordingModel : public IParameterControllerGenerator
{
public:
    // A discrete parameter with one step per text.
    RecordedParameter& Declare(std::int32_t id, const std::vector<std::string>& texts, float value = 0.0f);

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent* owner,
                                                                    DeclarativeUI::IViewControlled* view) override;

    std::map<std::int32_t, RecordedParameter> mParameters;
    std::vector<std::string> mJournal;
    std::multimap<std::int32_t, DeclarativeUI::IViewControlled*> mViews;
};

// Records the named signals of a component as "<signal> <argument>" lines.
class SignalRecorder
{
public:
    // Joins "TextChanged", "SwitchIdx" and "ParameterValueChangedWithParamId".
    explicit SignalRecorder(DeclarativeUI::SmartComponent& component);
    ~SignalRecorder();

    std::vector<std::string> mLines;

private:
    std::vector<boost::signals2::connection> mConnections;
};

using Quindel::Testing::LinesMatching;

// A mouse event at (x, y) of the component; rightButton: the right button held.
juce::MouseEvent MouseEventAt(juce::Component& component, int x, int y, bool rightButton = false);

// The look-and-feel environment, the recording model with parameter 1 of four
// steps A, B, C, D, and a build context on it.
class ComboTest : public ::testing::Test
{
protected:
    ComboTest();

    // Builds an element with its factory.
    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element, const std::string& name = "combo");

    // The log lines written so far, then forgotten.
    std::vector<std::string> TakeLog();

    LookAndFeelEnvironment mEnvironment;
    RecordingModel mModel;
    DeclarativeUI::UIBuildContext mContext;
};

template <typename Widget>
std::unique_ptr<Widget> ComboTest::Build(const std::string& element, const std::string& name)
{
    const ParsedXml xml(element);
    return std::unique_ptr<Widget>(Widget::Create(*xml.Root(), name, nullptr, mContext));
}
} // namespace Quindel::JuceQuindelLib::Testing
