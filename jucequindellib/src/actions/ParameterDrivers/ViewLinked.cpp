/*
 * Couples a group of parameters so that a change to one is carried to the others. A notification
 * enters through OnParameterChanged, which filters it and finds the position of the parameter, and
 * Propagate then compares the other values with the new one and writes where the mode asks for it.
 * The two slots change the state these steps consult: the active flag of the whole view and that
 * of a single position. Positions count in the order of the ids given at construction, which in
 * increasing mode is also the order the values must keep.
 */
#include "actions/ParameterDrivers/ViewLinked.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CLog.h"
#include "Preset/IPresetManager.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kViewLinkedLocation = "DeclarativeUI/ViewLinked";
constexpr const char* kViewLinkedModeAttribute = "mode";
constexpr const char* kNotifiedMode = "notified";
constexpr const char* kIncreasingMode = "increasing";

// Set while the view writes, so that the notifications of its own writes
// return at once.
class BusyScope
{
public:
    explicit BusyScope(bool& busy) : mBusy(busy) { mBusy = true; }
    // Clearing to false instead of restoring the old value is enough, because OnParameterChanged
    // returns before it makes a second scope while one is alive.
    ~BusyScope() { mBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& mBusy;
};
} // namespace

ViewLinked::ViewLinked(const std::string& name, IPresetManager* presetManager, Mode mode,
                       IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds)
    : ISmartComponentListener(name), IViewControlled(generator, paramIds, nullptr), mPresetManager(presetManager),
      mMode(mode), mParamIds(paramIds)
{
    RegisterSlot("Parameter_NotifyIdx", DeclarativeUI::kSignalIntInt,
                 DeclarativeUI::Slot<void(int, int)>([this](int index, int state) { SetParamActive(index, state); }));
    RegisterSlot("ToggleLinkedViewActive", DeclarativeUI::kSignalInt,
                 DeclarativeUI::Slot<void(int)>([this](int n) { ToggleLinkedViewActive(n); }));
    // All positions start as active; without this loop OnParameterChanged would depend on a
    // Parameter_NotifyIdx call for each one before it propagates.
    for (int i = 0; i < static_cast<int>(mParamIds.size()); ++i)
        SetParamActive(i, 1);
}

std::unique_ptr<ViewLinked> ViewLinked::Create(const Ground::XmlNode& node, const std::string& name,
                                               IPresetManager* presetManager,
                                               const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    const std::string mode = reader.Text(kViewLinkedModeAttribute);
    if (mode != kNotifiedMode && mode != kIncreasingMode)
        throw CException("Unknown mode " + mode + " for ViewLinked", kViewLinkedLocation, __LINE__);
    // An element that names one parameter leaves the list empty, so its single id becomes a list
    // of one.
    const std::vector<std::int32_t> ids =
        parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
    return std::make_unique<ViewLinked>(
        name, presetManager, mode == kIncreasingMode ? Mode::kIncreasing : Mode::kNotified, context.mGenerator, ids);
}

void ViewLinked::OnParameterChanged(std::int32_t paramId)
{
    if (!mActive || mBusy || (mPresetManager != nullptr && mPresetManager->Hook3()))
        return;
    const BusyScope busy(mBusy);
    const int changedIndex = GetIndexOfParamId(paramId);
    CSingleton<CLog>::GetInstance()->LogInfo("gui", "Update view for param ", paramId, ", (idx:", changedIndex,
                                             ") on component ", GetListenerName());
    // The index is checked before IsParamActive sees it, so an id outside the group ends here
    // after the log entry.
    if (changedIndex < 0 || changedIndex >= static_cast<int>(mParamIds.size()) || !IsParamActive(changedIndex))
        return;
    Propagate(changedIndex, GetParameterController(paramId)->GetValue());
}

// Notified mode skips values that are already equal. Increasing mode raises later values and
// lowers earlier ones: with 2, 5, 7 and the first changed to 6, the second becomes 6 and 7 stays.
// The changed position itself fails both comparisons.
void ViewLinked::Propagate(int changedIndex, float value)
{
    for (int i = 0; i < static_cast<int>(mParamIds.size()); ++i)
    {
        const std::int32_t id = mParamIds[static_cast<std::size_t>(i)];
        const float current = GetParameterController(id)->GetValue();
        bool write = false;
        if (mMode == Mode::kNotified)
            write = i != changedIndex && IsParamActive(i) && current != value;
        else
            write = (i > changedIndex && value > current) || (i < changedIndex && value < current);
        if (write)
            SetParamValue(id, value, true);
    }
}

void ViewLinked::ToggleLinkedViewActive(int n)
{
    const bool wasActive = mActive;
    mActive = n > 0;
    // Past this point the state was on and n is 0, or it was off and n is not 0. After a switch
    // off the loop has no effect, since OnParameterChanged returns while inactive. After a switch
    // on in increasing mode, 5, 3, 4 becomes 5, 5, 5 on the first pass.
    if ((wasActive && n != 0) || (!wasActive && n == 0))
        return;
    for (const std::int32_t id : mParamIds)
        OnParameterChanged(id);
}
} // namespace Quindel::JuceQuindelLib
