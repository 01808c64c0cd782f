/*
 * Keeps a table of parameters for widget tests and hands out controllers that work on it. A
 * controller holds its id, its view and a reference to the model, but no parameter state: it looks
 * the entry up at every call, so a change to the table shows at once in controllers already made.
 * A controller's write goes to the journal, then to the table, then, if asked, to the bound views.
 * Controllers add themselves to the model's list when built and leave it when destroyed, so the
 * model has to outlive them.
 */
#include "RecordingParameterModel.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Two upper-case digits per byte with a blank between: the bytes 1 and 255 give "01 FF", no bytes
// give an empty text.
std::string HexBytes(const std::string& bytes)
{
    std::string text;
    for (const char byte : bytes)
    {
        char hex[4];
        // The step through unsigned char matters where char is signed: byte 255 would otherwise
        // widen to FFFFFFFF and be cut to "FFF" by the buffer.
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

std::string NotifyText(bool notify)
{
    return notify ? " notify" : " silent";
}
} // namespace

std::string ParameterCall::Text() const
{
    const std::string id = std::to_string(mParamId);
    switch (mKind)
    {
    case Kind::BeginEdit: return "begin " + id;
    case Kind::EndEdit: return "end " + id;
    case Kind::SetValue:
    {
        // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000". It keeps six
        // significant digits, so values that differ only beyond them read the same in the journal.
        std::ostringstream value;
        value << mValue;
        return "set " + id + " " + value.str() + NotifyText(mNotify);
    }
    case Kind::SetData: return "data " + id + " [" + HexBytes(mData) + "]" + NotifyText(mNotify);
    // A press has no notify flag, so its record carries the right button in mNotify; the text
    // after the switch reads it from there.
    case Kind::MouseDown: break;
    }
    return "mousedown " + id + (mNotify ? " right" : " left");
}

// Answers from the model's table; writes go to the journal and the table.
class RecordingParameterModel::Controller : public IParameterController
{
public:
    Controller(RecordingParameterModel& model, std::int32_t paramId, DeclarativeUI::IViewControlled* view)
        : IParameterController(paramId), mModel(model), mView(view)
    {
        mModel.Bind(this);
    }
    ~Controller() override { mModel.Unbind(this); }

    DeclarativeUI::IViewControlled* View() const { return mView; }

    float GetValue() const override { return Read().mValue; }
    DataBlock GetData() const override
    {
        const RecordedParameter& parameter = Read();
        // Gives the address of the table's own bytes, which holds only until the entry's data is
        // next written.
        return {parameter.mData.data(), static_cast<std::uint32_t>(parameter.mData.size())};
    }
    std::string GetDataAsString() const override { return Read().mData; }
    bool IsValid() const override { return Read().mValid; }
    bool IsDiscrete() const override { return Read().mNbSteps > 0; }
    int GetNbSteps() const override { return Read().mNbSteps; }
    int GetStepIndex() const override
    {
        const RecordedParameter& parameter = Read();
        // A continuous parameter answers step 0, so in GetValueText it takes the first of its
        // texts, if it has any.
        if (parameter.mNbSteps < 1)
            return 0;
        // Cuts the range 0 to 1 into equal parts: with 4 steps, 0.5 gives 2, and 1.0 gives 4,
        // which the minimum brings back to 3. There is no lower bound: -0.5 gives -2, which is why
        // GetValueText also tests for a negative index.
        return std::min(parameter.mNbSteps - 1,
                        static_cast<int>(static_cast<float>(parameter.mNbSteps) * parameter.mValue));
    }
    bool IsResettable() const override { return Read().mResettable; }
    float GetDefaultValue() const override { return Read().mDefault; }
    int GetTag() const override { return Read().mTag; }
    std::string GetName() const override { return Read().mName; }
    std::string GetDisplayName() const override
    {
        const RecordedParameter& parameter = Read();
        return parameter.mDisplayName.empty() ? parameter.mName : parameter.mDisplayName;
    }
    std::string GetValueText() const override
    {
        const RecordedParameter& parameter = Read();
        if (!parameter.mValueText.empty())
            return parameter.mValueText;
        const int index = GetStepIndex();
        if (index >= 0 && index < static_cast<int>(parameter.mTexts.size()))
            return parameter.mTexts[static_cast<std::size_t>(index)];
        return mView != nullptr ? mView->FormatValue(mParamId) : std::string();
    }
    std::string GetUnit() const override { return Read().mUnit; }
    std::vector<std::string> GetTextArray() const override { return Read().mTexts; }
    MappingTools::Mapping GetMapping() const override { return Read().mMapping; }
    bool IsMidiAssignable() const override { return Read().mMidiAssignable; }
    bool IsData() const override { return Read().mIsData; }
    bool BeginEdit() override
    {
        mModel.Record({ParameterCall::Kind::BeginEdit, mParamId, 0.0f, {}, false});
        return true;
    }
    bool EndEdit() override
    {
        mModel.Record({ParameterCall::Kind::EndEdit, mParamId, 0.0f, {}, false});
        return true;
    }
    bool HandleMouseDown(bool rightButton) override
    {
        mModel.Record({ParameterCall::Kind::MouseDown, mParamId, 0.0f, {}, rightButton});
        return Read().mHandlesMouseDown;
    }
    void SetValue(float value, bool notify) override
    {
        // Journaled before the views are told, so a write that a view makes in answer stands after
        // this one in the journal. The table is also set first, so that a view reading the value
        // back gets the new one.
        mModel.Record({ParameterCall::Kind::SetValue, mParamId, value, {}, notify});
        mModel.Parameter(mParamId).mValue = value;
        if (notify)
            mModel.Notify(mParamId);
    }
    void SetData(const DataBlock& block, bool notify) override
    {
        // A null block counts as empty data, since a std::string must not be built from a null
        // pointer. The explicit size keeps zero bytes inside the data.
        const std::string bytes = block.mData != nullptr ? std::string(block.mData, block.mSize) : std::string();
        mModel.Record({ParameterCall::Kind::SetData, mParamId, 0.0f, bytes, notify});
        mModel.Parameter(mParamId).mData = bytes;
        if (notify)
            mModel.Notify(mParamId);
    }

private:
    // Even a read can add to the table: Parameter declares an unknown id with the defaults.
    const RecordedParameter& Read() const { return mModel.Parameter(mParamId); }

    RecordingParameterModel& mModel;
    DeclarativeUI::IViewControlled* mView;
};

RecordingParameterModel::~RecordingParameterModel() = default;

// Declaring an id again replaces its whole entry, not just the fields that were set. An entry
// without a name is named after its id, such as "param7".
RecordedParameter& RecordingParameterModel::Declare(std::int32_t paramId, RecordedParameter parameter)
{
    if (parameter.mName.empty())
        parameter.mName = "param" + std::to_string(paramId);
    // Assigns into the map's existing node, so references to this entry handed out earlier stay
    // valid and see the new contents.
    return mParameters[paramId] = std::move(parameter);
}

// The value is on the scale of 0 to 1, not a step index: with three texts, 0.5 selects index 1. An
// empty list declares a continuous parameter.
RecordedParameter& RecordingParameterModel::DeclareSteps(std::int32_t paramId, const std::vector<std::string>& texts,
                                                         float value)
{
    RecordedParameter parameter;
    parameter.mNbSteps = static_cast<int>(texts.size());
    parameter.mTexts = texts;
    parameter.mValue = value;
    return Declare(paramId, std::move(parameter));
}

RecordedParameter& RecordingParameterModel::Parameter(std::int32_t paramId)
{
    const auto found = mParameters.find(paramId);
    return found != mParameters.end() ? found->second : Declare(paramId);
}

std::unique_ptr<IParameterController>
RecordingParameterModel::CreateParameterController(std::int32_t paramId, DeclarativeUI::SmartComponent*,
                                                   DeclarativeUI::IViewControlled* view)
{
    Parameter(paramId);
    return std::make_unique<Controller>(*this, paramId, view);
}

void RecordingParameterModel::WriteFromOutside(std::int32_t paramId, float value, bool notify)
{
    Parameter(paramId).mValue = value;
    if (notify)
        Notify(paramId);
}

// Controllers without a view are skipped, and a view that holds several controllers for the id is
// listed once, so that one write tells it once.
std::vector<DeclarativeUI::IViewControlled*> RecordingParameterModel::ViewsOf(std::int32_t paramId) const
{
    std::vector<DeclarativeUI::IViewControlled*> views;
    for (const Controller* controller : mControllers)
        if (controller->mParamId == paramId && controller->View() != nullptr &&
            std::find(views.begin(), views.end(), controller->View()) == views.end())
            views.push_back(controller->View());
    return views;
}

std::vector<std::string> RecordingParameterModel::Journal() const
{
    std::vector<std::string> texts;
    for (const ParameterCall& call : mCalls)
        texts.push_back(call.Text());
    return texts;
}

// The loop runs over its own list, so Bind and Unbind may change mControllers meanwhile. A view
// bound during the round is not told of this write. A view that has gone is only compared by
// address, not called.
void RecordingParameterModel::Notify(std::int32_t paramId)
{
    // A view told may unbind others (or itself): each is told only while bound.
    for (DeclarativeUI::IViewControlled* view : ViewsOf(paramId))
    {
        const std::vector<DeclarativeUI::IViewControlled*> bound = ViewsOf(paramId);
        if (std::find(bound.begin(), bound.end(), view) != bound.end())
            view->OnParameterChanged(paramId);
    }
}

void RecordingParameterModel::Bind(Controller* controller)
{
    mControllers.push_back(controller);
}

void RecordingParameterModel::Unbind(Controller* controller)
{
    // Removal keeps the order of the remaining controllers, on which the binding order of ViewsOf
    // rests.
    mControllers.erase(std::remove(mControllers.begin(), mControllers.end(), controller), mControllers.end());
}
} // namespace Quindel::JuceQuindelLib::Testing
