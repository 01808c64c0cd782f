/*
 * Lets a separate window component, holding one button per step, act as the pop-up of a combo box.
 * Create looks the window up under the root, the constructor starts listening to it, and
 * UpdateAfterChildrenLoading turns the configured place into fractions of the size of the window's
 * parent. A press arms the box and opens the window; the next click from a listened component
 * disarms it, and a click on an item also writes its step and starts the closing timer. The window
 * and its buttons are held as plain pointers, so the deletion of one drops them all.
 */
#include "widgets/combos/ComboboxCustom.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CLog.h"
#include "core/CException.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/buttons/Button.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kWindowAttribute = "custom-comp";
constexpr const char* kXAttribute = "custom-comp-x";
constexpr const char* kYAttribute = "custom-comp-y";
constexpr const char* kRelativeXAttribute = "custom-comp-x-rel";
constexpr const char* kRelativeYAttribute = "custom-comp-y-rel";
constexpr const char* kItemSuffix = "_Item";
constexpr const char* kCloseSuffix = "_Close";
constexpr const char* kListenerSuffix = "_Listener";

constexpr const char* kLocation = "widgets/ComboboxCustom";
constexpr const char* kPlacementPlace = "Quindel::JuceQuindelLib::ComboboxCustom::UpdateAfterChildrenLoading";
constexpr int kNoWindowLine = 27;
constexpr int kMissingItemLine = 120;
constexpr int kRequiredWindowLine = 217;
constexpr int kRootNotLoadedLine = 221;
constexpr int kWindowNotFoundLine = 223;
constexpr int kNoParentLine = 69;
constexpr int kLeftOutsideLine = 91;
constexpr int kTooLargeLine = 95;
constexpr int kTopOutsideLine = 97;
constexpr int kTooHighLine = 101;

// The position attribute's value in pixels, when present.
void ReadPosition(const AttributeReader& reader, const char* name, float& position)
{
    // An absent attribute leaves the position untouched, so the -1 that Create starts with
    // survives and means "not given".
    if (reader.Has(name))
        position = static_cast<float>(reader.Truncated(name, Ground::kPixelRange));
}
} // namespace

ComboboxCustom::ComboboxCustom(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId,
                               SmartComponent* window, float x, float y, bool relative)
    : Combobox(name, generator, paramId), ISmartComponentListener(name + kListenerSuffix), mWindow(window), mX(x),
      mY(y), mRelative(relative)
{
    if (mWindow == nullptr)
        throw CException("The window associated to ComboboxCustom " + name +
                             " has not been found. It needs to be defined in the root XML",
                         kLocation, kNoWindowLine);
    mWindow->AddListener(this);
    // The close button is optional: when the window has no such child, or the child is no Button,
    // the pointer stays null and later uses test for that.
    mCloseButton = dynamic_cast<Button*>(mWindow->GetChild(mWindow->getName().toStdString() + kCloseSuffix, true));
    if (mCloseButton != nullptr)
        mCloseButton->AddListener(this);
    try
    {
        BindItems();
    }
    catch (...)
    {
        // No destructor runs for a half-built object: leave the window first.
        StopListening(nullptr);
        throw;
    }
}

ComboboxCustom::~ComboboxCustom()
{
    // A pending close or a click must not call back into a destroyed object, so both sources are
    // cut here.
    stopTimer();
    StopListening(nullptr);
}

std::unique_ptr<ComboboxCustom> ComboboxCustom::Create(const Ground::XmlNode& node, const std::string& name,
                                                       const UIBuildContext& context)
{
    ParametersAttributes parameters = GetParametersAttributes(node, name, context);
    const AttributeReader reader(node, context, node.name());
    reader.Require(kWindowAttribute, kLocation, kRequiredWindowLine);
    const std::string windowName = reader.Text(kWindowAttribute);
    // The window is searched below the root, so it has to be loaded before this combo box is
    // created.
    if (context.mRoot == nullptr || context.mRoot->GetChildCount() == 0)
        throw CException(
            "The RootComponent has not yet loaded its children so the custom component " + windowName +
                " cannot be found. \nPlease move the custom component definition outside of this component",
            kLocation, kRootNotLoadedLine);
    SmartComponent* window = context.mRoot->GetChild(windowName, true);
    if (window == nullptr)
        throw CException("The custom component " + windowName + " has not been found.", kLocation, kWindowNotFoundLine);

    float x = -1.0f;
    float y = -1.0f;
    // One relative attribute is enough to turn both coordinates into offsets from the combo box.
    const bool relative = reader.Has(kRelativeXAttribute) || reader.Has(kRelativeYAttribute);
    ReadPosition(reader, kRelativeXAttribute, x);
    // Read after the relative form, so this number wins when both are present.
    ReadPosition(reader, kXAttribute, x);
    ReadPosition(reader, kRelativeYAttribute, y);
    ReadPosition(reader, kYAttribute, y);

    auto box = std::make_unique<ComboboxCustom>(name, context.mGenerator, parameters.mParamId, window, x, y, relative);
    // The custom combo box shows no parameter tooltip.
    parameters.mParamTooltip = false;
    ApplyViewControlledAttributes(node, name, context, parameters, box.get());
    return box;
}

// Only the registrations are removed; the pointers stay set, and a caller that goes on living has
// to clear them itself. The exception is for a component in the middle of its deletion, which is
// not to be called any more.
void ComboboxCustom::StopListening(SmartComponent* except)
{
    for (Button* item : mItems)
        if (item != except)
            item->RemoveListener(this);
    if (mWindow != nullptr && mWindow != except)
        mWindow->RemoveListener(this);
    if (mCloseButton != nullptr && mCloseButton != except)
        mCloseButton->RemoveListener(this);
}

// Item k lands at index k - 1, which is also its display position: for a window "Menu" and three
// steps, Menu_Item1 to Menu_Item3 fill positions 0 to 2. The old items are left first, so that a
// repeated call does not register twice.
void ComboboxCustom::BindItems()
{
    for (Button* item : mItems)
        item->RemoveListener(this);
    mItems.clear();
    if (mWindow == nullptr)
        return;
    const std::string prefix = mWindow->getName().toStdString() + kItemSuffix;
    const int steps = StepCount();
    for (int k = 1; k <= steps; ++k)
    {
        const std::string itemName = prefix + std::to_string(k);
        auto* item = dynamic_cast<Button*>(mWindow->GetChild(itemName, true));
        if (item == nullptr)
            throw CException("The item has not been defined " + itemName + " for component " + getName().toStdString(),
                             kLocation, kMissingItemLine);
        item->AddListener(this);
        // Stored straight after registering: if item 3 is missing, items 1 and 2 are already in
        // the list and StopListening can still leave them.
        mItems.push_back(item);
    }
}

// Reads mX and mY as pixels and overwrites them with fractions at the end, so it has to run before
// the first press, and a second run would take the fractions for pixels.
void ComboboxCustom::UpdateAfterChildrenLoading()
{
    juce::Component* parent = getParentComponent();
    juce::Component* windowParent = mWindow != nullptr ? mWindow->getParentComponent() : nullptr;
    if (parent == nullptr || windowParent == nullptr)
        throw CException("Shoud never happened, a component has always a parent", kPlacementPlace, kNoParentLine);

    // The two components may have different parents, so the combo box's corner is converted to the
    // coordinates of the window's parent.
    const juce::Point<int> corner = windowParent->getLocalPoint(parent, getPosition());
    float x = mX;
    float y = mY;
    // Without any given position the window sits directly above the combo box: a corner at y 200
    // and a window 120 high give y 80.
    if (mX == -1.0f && mY == -1.0f)
    {
        x = static_cast<float>(corner.x);
        y = static_cast<float>(corner.y - mWindow->getHeight());
    }
    else if (mRelative)
    {
        x = static_cast<float>(corner.x) + mX;
        y = static_cast<float>(corner.y) + mY;
    }

    const int parentWidth = windowParent->getWidth();
    const int parentHeight = windowParent->getHeight();
    const int width = mWindow->getWidth();
    const int height = mWindow->getHeight();
    const std::string name = getName().toStdString();
    if (x < 0.0f)
        throw CException("Custom Component not well positionned - x:" + std::to_string(x), kPlacementPlace,
                         kLeftOutsideLine);
    // Touching the edge is allowed: in a parent 800 wide, a window 300 wide fits up to x 500.
    if (x + static_cast<float>(width) > static_cast<float>(parentWidth))
        throw CException("Custom Component too large - x:" + std::to_string(x) + " w:" + std::to_string(width) +
                             " pw:" + std::to_string(parentWidth) + " for component " + name,
                         kPlacementPlace, kTooLargeLine);
    if (y < 0.0f)
        throw CException("Custom Component not well positionned - y:" + std::to_string(y), kPlacementPlace,
                         kTopOutsideLine);
    if (y + static_cast<float>(height) > static_cast<float>(parentHeight))
        throw CException("Custom Component too high - y:" + std::to_string(y) + " h:" + std::to_string(height) +
                             " ph:" + std::to_string(parentHeight) + " for component " + name,
                         kPlacementPlace, kTooHighLine);
    // Kept as fractions, so that the window follows the interface's size.
    mX = parentWidth > 0 ? x / static_cast<float>(parentWidth) : 0.0f;
    mY = parentHeight > 0 ? y / static_cast<float>(parentHeight) : 0.0f;
}

void ComboboxCustom::mouseDown(const juce::MouseEvent& event)
{
    // The window is gone: nothing to open.
    if (mWindow == nullptr || !CanOpenPopup(event))
        return;
    // Armed before the base class handles the press, since that call can reach listeners.
    mArmed = true;
    SmartComponent::mouseDown(event);
    // Checked again because a listener may have deleted the window during the call above, which
    // sets the pointer to null.
    if (mWindow == nullptr)
        return;
    // The step count can differ from the one at the last binding. After a failed binding the list
    // stays short, so the next press tries again.
    if (static_cast<int>(mItems.size()) != StepCount())
    {
        try
        {
            BindItems();
        }
        catch (const std::exception& error)
        {
            mArmed = false;
            CSingleton<CLog>::GetInstance()->LogError("gui", "Combobox ", getName().toStdString(),
                                                      " can't find its items: ", error.what());
            return;
        }
    }
    ShowChosenItem();
    mWindow->OpenComponent("");
    // Computed from the parent's present size at each opening: a fraction of 0.25 gives x 200 in a
    // width of 800 and x 300 in 1200.
    if (const juce::Component* parent = mWindow->getParentComponent())
        mWindow->setTopLeftPosition(static_cast<int>(static_cast<float>(parent->getWidth()) * mX),
                                    static_cast<int>(static_cast<float>(parent->getHeight()) * mY));
}

void ComboboxCustom::ShowChosenItem()
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->SetToggleState(static_cast<int>(i) == mDisplayValue);
    if (mDisplayValue >= 0 && static_cast<std::size_t>(mDisplayValue) < mItems.size())
        mItems[static_cast<std::size_t>(mDisplayValue)]->SetToggleState(true);
}

// A click that arrives while the box is not armed changes nothing, so a second item click during
// the closing delay is ignored until the next press.
void ComboboxCustom::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (mArmed && mWindow != nullptr)
    {
        if (component == mWindow || (mCloseButton != nullptr && component == mCloseButton))
            mWindow->CloseComponent("");
        else
        {
            const auto item = std::find(mItems.begin(), mItems.end(), component);
            if (item != mItems.end())
            {
                // The index in the list is the display position; UpdateParameterFromDisplay
                // translates it into the step through the display order.
                mDisplayValue = static_cast<int>(item - mItems.begin());
                UpdateParameterFromDisplay();
                startTimer(kCloseDelayMs);
            }
        }
    }
    mArmed = false;
}

void ComboboxCustom::timerCallback()
{
    // A JUCE timer repeats until it is stopped, and one close per choice is wanted.
    stopTimer();
    if (mWindow != nullptr)
        mWindow->CloseComponent("");
}

// Reacts the same way whether the window, the close button or an item goes: the pop-up is given up
// as a whole, and mouseDown returns early from then on.
void ComboboxCustom::onSmartComponentDeleted(SmartComponent* component)
{
    // Every other listened component would otherwise keep a pointer to this one.
    StopListening(component);
    stopTimer();
    mWindow = nullptr;
    mCloseButton = nullptr;
    mItems.clear();
}
} // namespace Quindel::JuceQuindelLib
