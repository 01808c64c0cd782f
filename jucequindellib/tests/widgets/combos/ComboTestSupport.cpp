/*
 * Supplies the combo tests with synthetic mouse events, a model whose parameter 1 has four steps,
 * and records of what a box emits and logs. A test usually builds a box on the fixture's model,
 * attaches a SignalRecorder, acts on the box and then compares text lines. The recorder appends to
 * one vector in the order of emission, so comparing it checks the order of the signals too. Log
 * lines gather in the environment until TakeLog empties them, so a test calls it just before the
 * step it wants to observe.
 */
#include "ComboTestSupport.h"

#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

namespace
{
// Stream formatting keeps six significant digits and no trailing zeros: 2 / 3 gives "0.666667" and
// 1 gives "1", where std::to_string would give "1.000000".
std::string Number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

SignalRecorder::SignalRecorder(SmartComponent& component)
{
    SignalSlotEntry entry;
    // A name the component does not offer is skipped. The cast must name the exact signal type,
    // otherwise any_cast throws.
    if (component.GetSignal("TextChanged", entry))
        mConnections.push_back(
            boost::any_cast<Signal<void(const std::string&)>*>(entry.mHandle)
                ->connect([this](const std::string& text) { mLines.push_back("TextChanged " + text); }));
    if (component.GetSignal("SwitchIdx", entry))
        mConnections.push_back(
            boost::any_cast<Signal<void(int)>*>(entry.mHandle)
                ->connect([this](int index) { mLines.push_back("SwitchIdx " + std::to_string(index)); }));
    if (component.GetSignal("ParameterValueChangedWithParamId", entry))
        mConnections.push_back(boost::any_cast<Signal<void(int, float)>*>(entry.mHandle)
                                   ->connect(
                                       [this](int id, float value) {
                                           mLines.push_back("ParameterValueChangedWithParamId " + std::to_string(id) +
                                                            " " + Number(value));
                                       }));
}

SignalRecorder::~SignalRecorder()
{
    // The slots capture this, and a boost connection does not disconnect when it is destroyed.
    // Without this loop a signal sent later would write into a dead recorder.
    for (boost::signals2::connection& connection : mConnections)
        connection.disconnect();
}

juce::MouseEvent MouseEventAt(juce::Component& component, int x, int y, bool rightButton)
{
    const juce::Point<float> position(static_cast<float>(x), static_cast<float>(y));
    const juce::ModifierKeys modifiers(rightButton ? juce::ModifierKeys::rightButtonModifier
                                                   : juce::ModifierKeys::leftButtonModifier);
    // The press position equals the current position, with one click and no drag, so the event
    // reads as a plain press.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(0), position,
                            juce::Time(0), 1, false);
}

ComboTest::ComboTest()
{
    // Runs before a test body can build a box, since a combo box refuses a parameter without
    // steps.
    DeclareSteps({"A", "B", "C", "D"});
    mContext.mGenerator = &mModel;
}

RecordedParameter& ComboTest::DeclareSteps(const std::vector<std::string>& texts, float value)
{
    RecordedParameter& parameter = mModel.DeclareSteps(1, texts, value);
    parameter.mDisplayName = "Param 1";
    return parameter;
}

std::vector<std::string> ComboTest::TakeLog()
{
    std::vector<std::string> lines;
    lines.swap(mEnvironment.mLog.mLines);
    return lines;
}
} // namespace Quindel::JuceQuindelLib::Testing
