#include "ComboTestSupport.h"

#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

namespace
{
std::string Number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

class RecordingController : public IParameterController
{
public:
    RecordingController(RecordingModel& model, std::int32_t paramId, IViewControlled* view)
        : IParameterController(paramId), mModel(model), mView(view)
    {
        mModel.mViews.emplace(paramId, view);
    }

    ~RecordingController() override
    {
        const auto [first, last] = mModel.mViews.equal_range(mParamId);
        for (auto entry = first; entry != last; ++entry)
            if (entry->second == mView)
            {
                mModel.mViews.erase(entry);
                break;
            }
    }

    float GetValue() const override { return Parameter().mValue; }
    DataBlock GetData() const override { return {}; }
    std::string GetDataAsString() const override { return {}; }
    bool IsValid() const override { return Parameter().mValid; }
    bool IsDiscrete() const override { return true; }
    int GetNbSteps() const override { return static_cast<int>(Parameter().mTexts.size()); }
    int GetStepIndex() const override { return 0; }
    bool IsResettable() const override { return true; }
    float GetDefaultValue() const override { return 0.0f; }
    std::string GetName() const override { return "param" + std::to_string(mParamId); }
    std::string GetDisplayName() const override { return Parameter().mDisplayName; }
    std::string GetValueText() const override { return {}; }
    std::string GetUnit() const override { return {}; }
    std::vector<std::string> GetTextArray() const override { return Parameter().mTexts; }
    MappingTools::Mapping GetMapping() const override { return MappingTools::Mapping(0.0f, 1.0f, "linear", -1); }
    bool IsMidiAssignable() const override { return Parameter().mMidiAssignable; }
    bool IsData() const override { return false; }
    bool BeginEdit() override
    {
        mModel.mJournal.push_back("BeginEdit " + std::to_string(mParamId));
        return true;
    }
    bool EndEdit() override
    {
        mModel.mJournal.push_back("EndEdit " + std::to_string(mParamId));
        return true;
    }
    bool HandleMouseDown(bool rightButton) override { return rightButton && Parameter().mConsumesPress; }
    void SetValue(float value, bool notify) override
    {
        mModel.mJournal.push_back("SetValue " + std::to_string(mParamId) + " " + Number(value) +
                                  (notify ? " notify" : ""));
        mModel.mParameters[mParamId].mValue = value;
        if (!notify)
            return;
        std::vector<IViewControlled*> views;
        const auto [first, last] = mModel.mViews.equal_range(mParamId);
        for (auto entry = first; entry != last; ++entry)
            views.push_back(entry->second);
        for (IViewControlled* view : views)
            view->OnParameterChanged(mParamId);
    }
    void SetData(const DataBlock&, bool) override {}

private:
    const RecordedParameter& Parameter() const { return mModel.mParameters[mParamId]; }

    RecordingModel& mModel;
    IViewControlled* mView;
};
} // namespace

RecordedParameter& RecordingModel::Declare(std::int32_t id, const std::vector<std::string>& texts, float value)
{
    RecordedParameter& parameter = mParameters[id];
    parameter.mTexts = texts;
    parameter.mValue = value;
    parameter.mDisplayName = "Param " + std::to_string(id);
    return parameter;
}

std::unique_ptr<IParameterController> RecordingModel::CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                                IViewControlled* view)
{
    return std::make_unique<RecordingController>(*this, paramId, view);
}

SignalRecorder::SignalRecorder(SmartComponent& component)
{
    SignalSlotEntry entry;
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
    for (boost::signals2::connection& connection : mConnections)
        connection.disconnect();
}

juce::MouseEvent MouseEventAt(juce::Component& component, int x, int y, bool rightButton)
{
    const juce::Point<float> position(static_cast<float>(x), static_cast<float>(y));
    const juce::ModifierKeys modifiers(rightButton ? juce::ModifierKeys::rightButtonModifier
                                                   : juce::ModifierKeys::leftButtonModifier);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, juce::Time(0), position,
                            juce::Time(0), 1, false);
}

ComboTest::ComboTest()
{
    mModel.Declare(1, {"A", "B", "C", "D"});
    mContext.mGenerator = &mModel;
}

std::vector<std::string> ComboTest::TakeLog()
{
    std::vector<std::string> lines;
    lines.swap(mEnvironment.mLog.mLines);
    return lines;
}
} // namespace Quindel::JuceQuindelLib::Testing
