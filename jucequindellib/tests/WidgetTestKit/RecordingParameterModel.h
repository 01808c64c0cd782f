#pragma once

#include "DeclarativeUI/Parameters/IParameterControllerGenerator.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "math/mapping/Mapping.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// One parameter of the recording model, as its controllers answer it.
struct RecordedParameter
{
    float mValue = 0.0f;
    // 0: continuous.
    int mNbSteps = 0;
    std::vector<std::string> mTexts;
    float mDefault = 0.0f;
    bool mResettable = true;
    MappingTools::Mapping mMapping{0.0f, 1.0f, "linear", -1};
    bool mIsData = false;
    std::string mData;
    bool mValid = true;
    // What HandleMouseDown answers: true consumes the press.
    bool mHandlesMouseDown = false;
    std::string mName;
    // Empty: the name.
    std::string mDisplayName;
    std::string mUnit;
    // Empty: the step's text, else the view's formatting.
    std::string mValueText;
    int mTag = -1;
    bool mMidiAssignable = true;
};

// One call a controller received.
struct ParameterCall
{
    enum class Kind
    {
        BeginEdit,
        EndEdit,
        SetValue,
        SetData,
        MouseDown
    };
    Kind mKind;
    std::int32_t mParamId;
    float mValue = 0.0f;
    std::string mData;
    bool mNotify = false;

    // "begin 3", "end 3", "set 3 0.5 notify", "set 3 0.5 silent",
    // "data 3 [01 02] notify", "mousedown 3 right".
    std::string Text() const;
};

// A parameter model over a table of ids that journals every write: a
// notified write calls OnParameterChanged at once on every view bound to the
// id, the writer included, also when the value did not change; values are
// kept as written (no clamping). Ids not declared are made on first use
// with the defaults above.
class RecordingParameterModel : public IParameterControllerGenerator
{
public:
    RecordingParameterModel() = default;
    ~RecordingParameterModel() override;
    RecordingParameterModel(const RecordingParameterModel&) = delete;
    RecordingParameterModel& operator=(const RecordingParameterModel&) = delete;

    RecordedParameter& Declare(std::int32_t paramId, RecordedParameter parameter = {});
    // A discrete parameter of the texts' count, named after the id.
    RecordedParameter& DeclareSteps(std::int32_t paramId, const std::vector<std::string>& texts, float value = 0.0f);
    RecordedParameter& Parameter(std::int32_t paramId);
    float Value(std::int32_t paramId) { return Parameter(paramId).mValue; }

    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId,
                                                                    DeclarativeUI::SmartComponent* owner,
                                                                    DeclarativeUI::IViewControlled* view) override;

    // A write from elsewhere (the host, a preset): not journaled; notifies
    // the bound views when asked.
    void WriteFromOutside(std::int32_t paramId, float value, bool notify = true);
    // The views bound to the id now, in binding order.
    std::vector<DeclarativeUI::IViewControlled*> ViewsOf(std::int32_t paramId) const;

    // The journal as texts, and emptied.
    std::vector<std::string> Journal() const;
    void ClearJournal() { mCalls.clear(); }

    std::vector<ParameterCall> mCalls;

private:
    class Controller;
    friend class Controller;

    void Record(ParameterCall call) { mCalls.push_back(std::move(call)); }
    void Notify(std::int32_t paramId);
    void Bind(Controller* controller);
    void Unbind(Controller* controller);

    std::map<std::int32_t, RecordedParameter> mParameters;
    std::vector<Controller*> mControllers;
};

// A view over the recording model that writes which ids it was told of.
class RecordingModelView : public DeclarativeUI::IViewControlled
{
public:
    RecordingModelView(RecordingParameterModel& model, const std::vector<std::int32_t>& paramIds,
                       DeclarativeUI::SmartComponent* owner = nullptr)
        : IViewControlled(&model, paramIds, owner)
    {
    }

    void OnParameterChanged(std::int32_t paramId) override { mChanged.push_back(paramId); }

    std::vector<std::int32_t> mChanged;
};
} // namespace Quindel::JuceQuindelLib::Testing
