/*
 * Implements the base widget: a JUCE component that owns named children, reports to listeners and
 * can be wired to others through named signals and slots. Mouse, size and visibility events arrive
 * as JUCE callbacks and leave as signals, log lines and listener calls. Children are kept as
 * fractions of the parent's size, so a resize runs down the tree and places them again. Visibility
 * changes first ask the listeners and then travel down through the visible children.
 */
#include "DeclarativeUI/Components/SmartComponent.h"

#include "DeclarativeUI/Components/BrowserLauncher.h"
#include "DeclarativeUI/Signals/SignalLogCategories.h"
#include "LookAndFeel/AColour.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kGuiEventLog = "gui_event";
} // namespace

SmartComponent::SmartComponent(const std::string& name)
    : juce::Component(juce::String(name)), ADrawable(name),
      mHoverColour(CSingleton<AColour>::GetInstance()->GetColour("sc-hover"))
{
    // Repainting on hover starts off, although a hover colour is already loaded; SetHoverColour
    // turns it on.
    setRepaintsOnMouseActivity(false);
    RegisterSignals();
    RegisterSlots();
}

SmartComponent::~SmartComponent()
{
    // Listeners are told while the children and signals still exist. The derived part of the
    // object is already gone, so a listener may treat the pointer as a plain SmartComponent at
    // most.
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentDeleted(this); });
    mListeners.clear();
    // The members go in reverse declaration order: the signals, then the
    // children (each record deletes its component), then the drawables and
    // the buffers.
}

// Registers the addresses of the member signals under text names. The kind given has to match how
// the member is emitted: mMouseDownSignal carries a string and mMouseDownVoid carries nothing.
void SmartComponent::RegisterSignals()
{
    RegisterSignal("ComponentChanged", kSignalString, &mComponentChanged);
    RegisterSignal("MouseDown", kSignalString, &mMouseDownSignal);
    RegisterSignal("MouseDownVoid", kSignalVoid, &mMouseDownVoid);
    RegisterSignal("MouseUpVoid", kSignalVoid, &mMouseUpVoid);
    RegisterSignal("IsVisible", kSignalVoid, &mIsVisible);
    RegisterSignal("IsNotVisible", kSignalVoid, &mIsNotVisible);
    RegisterSignal("HeightChanged", kSignalInt, &mHeightChanged);
    RegisterSignal("WidthChanged", kSignalInt, &mWidthChanged);
    RegisterSignal("ComponentDraggedY", kSignalInt, &mComponentDraggedY);
}

// Each slot wraps a method of this component in a lambda that holds this. The Void variants exist
// so that a signal without a value can reach a method that takes one.
void SmartComponent::RegisterSlots()
{
    using TextSlot = Slot<void(const std::string&)>;
    using VoidSlot = Slot<void()>;
    using IntSlot = Slot<void(int)>;
    RegisterSlot("SetSkin", kSignalString, TextSlot([this](const std::string& skin) { SetSkin(skin); }));
    RegisterSlot("UpdateOnColorChanged", kSignalVoid, VoidSlot([this] { UpdateOnColorChanged(); }));
    RegisterSlot("SetText", kSignalString,
                 TextSlot(
                     [this](const std::string& text)
                     {
                         SetText(text);
                         repaint();
                     }));
    // A colour text sets one of the drawable's colours, transparent white when malformed.
    const auto colourSlot = [this](void (ADrawable::*setColour)(const juce::Colour&))
    {
        // The setter pointer is captured by value because the slot outlives this function's
        // locals.
        return TextSlot(
            [this, setColour](const std::string& text)
            {
                (this->*setColour)(GetColourFromString(text));
                repaint();
            });
    };
    RegisterSlot("SetTextColor", kSignalString, colourSlot(&ADrawable::SetTextColour));
    RegisterSlot("SetBackgroundColor", kSignalString, colourSlot(&ADrawable::SetBackgroundColour));
    RegisterSlot("SetBorderColor", kSignalString, colourSlot(&ADrawable::SetBorderColour));
    RegisterSlot("OpenComponent", kSignalString, TextSlot([this](const std::string& text) { OpenComponent(text); }));
    RegisterSlot("CloseComponent", kSignalString, TextSlot([this](const std::string& text) { CloseComponent(text); }));
    RegisterSlot("OpenComponentVoid", kSignalVoid, VoidSlot([this] { OpenComponent(""); }));
    RegisterSlot("CloseComponentVoid", kSignalVoid, VoidSlot([this] { CloseComponent(""); }));
    // The current state is passed to CloseOrOpen, which closes at 1 and opens at 0, so the slot
    // works as a toggle.
    RegisterSlot("OpenOrCloseVoid", kSignalVoid, VoidSlot([this] { CloseOrOpen(isVisible() ? 1 : 0); }));
    RegisterSlot("OpenOrClose", kSignalInt, IntSlot([this](int value) { OpenOrClose(value); }));
    RegisterSlot("CloseOrOpen", kSignalInt, IntSlot([this](int value) { CloseOrOpen(value); }));
    RegisterSlot("SetHeight", kSignalInt, IntSlot([this](int value) { SetHeight(value); }));
    RegisterSlot("SetWidth", kSignalInt, IntSlot([this](int value) { SetWidth(value); }));
    RegisterSlot("SimulateMouseDown", kSignalVoid,
                 VoidSlot(
                     [this]
                     {
                         // The event carries no component and sits at position 0, 0, so a
                         // mouseDown override run this way must cope with null component pointers.
                         // No mouseUp follows, so a click is reported only when mClickOnMouseDown
                         // is set.
                         const juce::MouseEvent event(
                             juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, nullptr, nullptr, juce::Time(0), {}, juce::Time(0),
                             0, false);
                         mouseDown(event);
                     }));
    RegisterSlot("SetEnabled", kSignalInt, IntSlot([this](int value) { setEnabled(value > 0); }));
    // The value is inverted: 0 gives 1 and enables, 1 gives 0 and disables.
    RegisterSlot("SetDisabled", kSignalInt, IntSlot([this](int value) { setEnabled(1 - value > 0); }));
}

// Listeners

void SmartComponent::AddListener(ISmartComponentListener* listener)
{
    if (listener == nullptr)
        return;
    CSingleton<CLog>::GetInstance()->LogDebug(Ground::kGuiLog, "Add Listeners for widget ", getName().toStdString(),
                                              " : ", listener->GetListenerName());
    mListeners.insert(listener);
}

void SmartComponent::RemoveListener(ISmartComponentListener* listener)
{
    // Removing a listener that is not registered does nothing and leaves no log line.
    if (mListeners.count(listener) == 0)
        return;
    CSingleton<CLog>::GetInstance()->LogDebug(Ground::kGuiLog, "Remove Listeners for widget ", getName().toStdString(),
                                              " : ", listener->GetListenerName());
    mListeners.erase(listener);
}

// Children

void SmartComponent::AddSmartChild(SmartComponent* child)
{
    // Both the child and this component need their sizes before this call, as the fractions are
    // taken now: x 30 in a width of 120 is stored as 0.25, but in a width of 0 as 0.
    SmartChildRecord record;
    record.mName = child->getName().toStdString();
    record.mRelX = RelativeFraction(child->getX(), getWidth());
    record.mRelY = RelativeFraction(child->getY(), getHeight());
    record.mRelW = RelativeFraction(child->getWidth(), getWidth());
    record.mRelH = RelativeFraction(child->getHeight(), getHeight());
    // Ownership passes here, so the caller must not delete the child. The child is not added to
    // the JUCE hierarchy by this method.
    record.mComponent.reset(child);
    // The name is copied before the record is moved from, after which its string is no longer
    // dependable.
    mLastChildName = record.mName;
    mChildren.push_back(std::move(record));
}

// Deletes the children as well, so pointers obtained earlier from GetChild or GetChildAt dangle
// afterwards.
void SmartComponent::ClearSmartChildren()
{
    mChildren.clear();
}

// Direct children are compared first and only then is each subtree searched, so a near match wins
// over a deeper one. Names are those held at registration; renaming a child later does not change
// what finds it. Callers start with depth 0.
SmartComponent* SmartComponent::GetChild(const std::string& name, bool recursive, int depth)
{
    for (const SmartChildRecord& record : mChildren)
        if (record.mName == name)
            return record.mComponent.get();
    if (recursive)
        for (const SmartChildRecord& record : mChildren)
            if (SmartComponent* found = record.mComponent->GetChild(name, true, depth + 1))
                return found;
    // Only the outermost call logs a miss; otherwise each searched branch would add a line of its
    // own.
    if (depth == 0)
        CSingleton<CLog>::GetInstance()->LogInfo(Ground::kGuiLog, "Child ", name, " not found for component ",
                                                 getName().toStdString(), " - recursive search : ", recursive ? 1 : 0);
    return nullptr;
}

// An index past the end gives null.
SmartComponent* SmartComponent::GetChildAt(unsigned index)
{
    return index < mChildren.size() ? mChildren[index].mComponent.get() : nullptr;
}

unsigned SmartComponent::GetChildCount() const
{
    return static_cast<unsigned>(mChildren.size());
}

// The lookup goes by the remembered name, so after ClearSmartChildren it yields null.
SmartComponent* SmartComponent::GetLastAddedChild()
{
    return GetChild(mLastChildName, false, 0);
}

// Rewrites only the stored fractions; the child's pixels follow at the next ResizeChildren. A
// component that is not registered here changes nothing.
void SmartComponent::SetChildRelativeBounds(SmartComponent* child, int x, int y, int width, int height)
{
    const int parentWidth = GetParentWidth();
    const int parentHeight = GetParentHeight();
    for (SmartChildRecord& record : mChildren)
        if (record.mComponent.get() == child)
        {
            record.mRelX = RelativeFraction(x, parentWidth);
            record.mRelY = RelativeFraction(y, parentHeight);
            record.mRelW = RelativeFraction(width, parentWidth);
            record.mRelH = RelativeFraction(height, parentHeight);
        }
}

// Places the children from their stored fractions and not from their current bounds, so rounding
// does not build up over repeated resizes. A fraction of 0.25 at width 90 is 22.5 and becomes 23.
// Changing a child's size makes JUCE call its resized, which carries the layout down the tree.
void SmartComponent::ResizeChildren()
{
    const int width = getWidth();
    const int height = getHeight();
    for (const SmartChildRecord& record : mChildren)
        if (record.mComponent->mIsResizing)
            record.mComponent->setBounds(ScaleFraction(record.mRelX, width), ScaleFraction(record.mRelY, height),
                                         ScaleFraction(record.mRelW, width), ScaleFraction(record.mRelH, height));
    UpdateDrawablesBounds();
    // The signals go out last, so receivers find the children and drawables already in place.
    mHeightChanged(height);
    mWidthChanged(width);
}

// With false, the parent's ResizeChildren leaves this component's bounds alone.
void SmartComponent::SetIsResizing(bool isResizing)
{
    mIsResizing = isResizing;
}

void SmartComponent::resized()
{
    UpdateDropShadow();
    ResizeChildren();
    // Listeners come after the layout, so they can read the children's new bounds.
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentResized(this); });
}

void SmartComponent::moved()
{
    ForEachListener([this](ISmartComponentListener& listener) { listener.onSmartComponentMoved(this); });
}

// Reads the current component name, so it follows a rename.
std::string SmartComponent::GetSignalsOwnerName() const
{
    return getName().toStdString();
}

// JUCE calls resized only for a size that differs, so a link that feeds the same height back ends
// here.
void SmartComponent::SetHeight(int height)
{
    setSize(getWidth(), height);
}

void SmartComponent::SetWidth(int width)
{
    setSize(width, getHeight());
}

// Mouse

std::string SmartComponent::GetPositionDescription(int x, int y) const
{
    // For a point 3, 4 on a 40 x 20 component named Play the text is "Component Play
    // (x:3,y:4)(w:40,h:20)", followed by the parent's name and size if there is one.
    std::string text = "Component " + getName().toStdString() + " (x:" + std::to_string(x) + ",y:" + std::to_string(y) +
                       ")(w:" + std::to_string(getWidth()) + ",h:" + std::to_string(getHeight()) + ")";
    if (const juce::Component* parent = getParentComponent())
        text += " Parent " + parent->getName().toStdString() + " (w:" + std::to_string(parent->getWidth()) +
                ",h:" + std::to_string(parent->getHeight()) + ")";
    return text;
}

// The verb brings its own trailing space, since the description is appended straight after it.
void SmartComponent::LogMouseEvent(const char* verb, const juce::MouseEvent& event) const
{
    CSingleton<CLog>::GetInstance()->LogInfo(kGuiEventLog, verb, GetPositionDescription(event.x, event.y),
                                             " on component ", getName().toStdString());
}

void SmartComponent::mouseMove(const juce::MouseEvent& event)
{
    LogMouseEvent("Move ", event);
}

void SmartComponent::mouseEnter(const juce::MouseEvent& event)
{
    LogMouseEvent("Enter ", event);
    ForEachListener([this, &event](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseEnter(this, event); });
}

void SmartComponent::mouseExit(const juce::MouseEvent& event)
{
    LogMouseEvent("Exit ", event);
    ForEachListener([this, &event](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseExit(this, event); });
}

void SmartComponent::mouseDown(const juce::MouseEvent& event)
{
    // The signals and the log line come before the enabled check, so they go out for a disabled
    // component too; the address and the listeners are reached only when it is enabled.
    mMouseDownSignal(getName().toStdString());
    mMouseDownVoid();
    LogMouseEvent("Down ", event);
    if (!isEnabled())
        return;
    // The address must pass two checks: JUCE's form check here and the scheme list inside
    // OpenUrlInDefaultBrowser.
    if (!mUrl.empty() && juce::URL(juce::String(mUrl)).isWellFormed())
        OpenUrlInDefaultBrowser(mUrl);
    // A click is reported once per press and release, here or in mouseUp depending on the flag. In
    // both places it comes before the plain down or up notice.
    if (mClickOnMouseDown)
        ForEachListener([this, &event](ISmartComponentListener& listener)
                        { listener.onSmartComponentClicked(this, event); });
    ForEachListener([this, &event](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseDown(this, event); });
}

void SmartComponent::mouseUp(const juce::MouseEvent& event)
{
    // As in mouseDown, the signal and the log line ignore the enabled state.
    mMouseUpVoid();
    LogMouseEvent("Up ", event);
    if (!isEnabled())
        return;
    if (!mClickOnMouseDown)
        ForEachListener([this, &event](ISmartComponentListener& listener)
                        { listener.onSmartComponentClicked(this, event); });
    ForEachListener([this, &event](ISmartComponentListener& listener)
                    { listener.onSmartComponentMouseUp(this, event); });
}

void SmartComponent::mouseDrag(const juce::MouseEvent& event)
{
    LogMouseEvent("Drag ", event);
    if (isEnabled())
        ForEachListener([this, &event](ISmartComponentListener& listener)
                        { listener.onSmartComponentMouseDrag(this, event); });
    // Emitted for a disabled component too. The value is the pointer's y within this component,
    // not the distance dragged.
    mComponentDraggedY(event.y);
}

void SmartComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    LogMouseEvent("Double Click ", event);
    ForEachListener([this, &event](ISmartComponentListener& listener)
                    { listener.onSmartComponentDoubleClicked(this, event); });
}

// Visibility

void SmartComponent::setVisible(bool shouldBeVisible)
{
    // The request is recorded before the listeners are asked, so IsVisibleRequested tells what was
    // wanted even after a veto.
    mVisibleRequested = shouldBeVisible;
    bool allowed = true;
    // The listener is called on the left of &&, so each one is asked even when an earlier one has
    // refused.
    ForEachListener([this, shouldBeVisible, &allowed](ISmartComponentListener& listener)
                    { allowed = listener.canSmartComponentBeVisible(this, shouldBeVisible) && allowed; });
    if (!allowed)
        return;
    juce::Component::setVisible(shouldBeVisible);
    // isShowing also depends on the parents, so a component made visible inside a hidden parent
    // reports false.
    NotifyVisibilityChanged(isShowing());
    // JUCE calls visibilityChanged only on the component whose flag changed, so the direct
    // children are told by hand.
    for (const SmartChildRecord& record : mChildren)
        record.mComponent->visibilityChanged();
    repaint();
}

// Tells this component's listeners and then walks down. A child that is switched off itself is
// skipped with its whole subtree, because it stays hidden whatever its parent does.
void SmartComponent::NotifyVisibilityChanged(bool showing)
{
    ForEachListener([this, showing](ISmartComponentListener& listener)
                    { listener.onSmartComponentVisibilityChanged(this, showing); });
    for (const SmartChildRecord& record : mChildren)
        if (record.mComponent->isVisible())
            record.mComponent->NotifyVisibilityChanged(showing);
}

bool SmartComponent::IsVisibleRequested() const
{
    return mVisibleRequested;
}

void SmartComponent::OpenComponent(const std::string& text)
{
    setVisible(true);
    // Emitted after setVisible has returned, so the listeners have been called before the signal's
    // receivers.
    mIsVisible();
}

void SmartComponent::CloseComponent(const std::string& text)
{
    setVisible(false);
    mIsNotVisible();
}

// Values of 1 and above open, while 0 and negative values close; CloseOrOpen is the mirror image.
void SmartComponent::OpenOrClose(int value)
{
    if (value >= 1)
        OpenComponent("");
    else
        CloseComponent("");
}

void SmartComponent::CloseOrOpen(int value)
{
    if (value >= 1)
        CloseComponent("");
    else
        OpenComponent("");
}

// State

bool SmartComponent::ShouldSaveBounds()
{
    return mShouldSaveBounds;
}

void SmartComponent::SetShouldSaveBounds(bool shouldSave)
{
    mShouldSaveBounds = shouldSave;
}

std::map<std::string, std::string> SmartComponent::GetProperties()
{
    return {{"name", getName().toStdString()}};
}

// The name is required: without it the call logs an error, returns false and changes nothing.
// Other keys are ignored here.
bool SmartComponent::SetProperties(const std::map<std::string, std::string>& properties)
{
    const auto name = properties.find("name");
    if (name == properties.end())
    {
        CSingleton<CLog>::GetInstance()->LogError(kDescriptionLog,
                                                  "could not find smart component's name in properties");
        return false;
    }
    setName(juce::String(name->second));
    return true;
}

void SmartComponent::SetHoverColour(juce::Colour colour)
{
    mHoverColour = colour;
    // Hover repaints are needed only for a colour that can be seen, so alpha 0 turns them off.
    // Changes should come through this method, as GetHoverColour's reference bypasses the switch.
    setRepaintsOnMouseActivity(colour.getAlpha() > 0);
}

juce::Colour& SmartComponent::GetHoverColour()
{
    return mHoverColour;
}

void SmartComponent::SetForegroundColour(juce::Colour colour)
{
    mForegroundColour = colour;
}

juce::Colour SmartComponent::GetForegroundColour() const
{
    return mForegroundColour;
}

// The address is only stored here; it is checked at the press, in mouseDown.
void SmartComponent::SetUrl(const std::string& url)
{
    mUrl = url;
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void SmartComponent::SetUsesOpenGL(bool usesOpenGL)
{
    mUsesOpenGL = usesOpenGL;
}

void SmartComponent::SetCheckBounds(bool checkBounds)
{
    mCheckBounds = checkBounds;
}

bool SmartComponent::GetCheckBounds() const
{
    return mCheckBounds;
}

void SmartComponent::SetClickOnMouseDown(bool clickOnMouseDown)
{
    mClickOnMouseDown = clickOnMouseDown;
}

SmartComponent* SmartComponent::GetParentSmartComponent() const
{
    // Looks only at the immediate parent, and gives null when there is none or when it is a plain
    // JUCE component.
    return dynamic_cast<SmartComponent*>(getParentComponent());
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
