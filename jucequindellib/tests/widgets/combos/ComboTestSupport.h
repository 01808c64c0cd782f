#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"

#include "LookAndFeelTestSupport.h"
#include "RecordingParameterModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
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

    // Parameter 1 with one step per text, shown as "Param 1".
    RecordedParameter& DeclareSteps(const std::vector<std::string>& texts, float value = 0.0f);

    // Builds an element with its factory.
    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element, const std::string& name = "combo");

    // The log lines written so far, then forgotten.
    std::vector<std::string> TakeLog();

    LookAndFeelEnvironment mEnvironment;
    RecordingParameterModel mModel;
    DeclarativeUI::UIBuildContext mContext;
};

template <typename Widget>
std::unique_ptr<Widget> ComboTest::Build(const std::string& element, const std::string& name)
{
    const ParsedXml xml(element);
    return std::unique_ptr<Widget>(Widget::Create(*xml.Root(), name, nullptr, mContext));
}
} // namespace Quindel::JuceQuindelLib::Testing
