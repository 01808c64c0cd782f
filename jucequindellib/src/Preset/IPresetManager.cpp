/*
 * Keeps the current preset's identity, children and modified flag, and turns changes to them into
 * listener calls. A slot change is recorded first and then sent as a bare kind; on the message
 * thread the listeners run at once, from elsewhere a JUCE message brings the kind back to
 * DeliverNotification. One mutex guards the listener set, the message listener and the recorded
 * change, and it is released before a listener runs, so a listener may call back into the manager.
 * The current preset itself is not under that lock.
 */
#include "Preset/IPresetManager.h"

#include "Preset/IPresetManagerMessageListener.h"
#include "Preset/IPresetParamWrapper.h"
#include "Preset/PresetProducts.h"
#include "core/CException.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{

// Answers false while no message manager exists, as the lookup does not create one; the
// notification is then posted instead of run on the calling thread.
bool OnMessageThread()
{
    const juce::MessageManager* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}
} // namespace

void IPresetManager::IListener::OnSlotChanged(const PresetDataId&, bool) {}

IPresetManager::IPresetManager() = default;

IPresetManager::~IPresetManager()
{
    // The explicit order matters: members left to themselves are destroyed in reverse of their
    // declaration, which would take the browser controller first and the wrapper last. The wrapper
    // and the message listener both hold a reference to this manager.
    mPresetParamWrapper.reset();
    mMessageListener.reset();
    mPresetBrowserController.reset();
}

std::string IPresetManager::GetProductVersionString(unsigned instrumentId)
{
    return UIntToString(GetProductMajorVersion(instrumentId));
}

// Leaves value untouched, so what the caller put there stands.
bool IPresetManager::GetPreference(const std::string&, float&)
{
    return false;
}

void IPresetManager::SetPreference(const std::string&, float) {}

void IPresetManager::AddListener(IListener* listener)
{
    const std::lock_guard<std::mutex> lock(mNotificationMutex);
    mListeners.insert(listener);
}

// The set holds bare pointers, so a listener must be removed before it is destroyed. Removing an
// unknown pointer does nothing.
void IPresetManager::RemoveListener(IListener* listener)
{
    const std::lock_guard<std::mutex> lock(mNotificationMutex);
    mListeners.erase(listener);
}

void IPresetManager::PostNotification(int kind)
{
    // The message listener is made once and posted to under the lock, so two
    // posting threads never build it, or its weak reference, at once.
    std::unique_lock<std::mutex> lock(mNotificationMutex);
    if (!mMessageListener)
        mMessageListener = std::make_unique<IPresetManagerMessageListener>(*this);
    if (!OnMessageThread())
    {
        // JUCE owns the posted message and delivers it on the message thread.
        mMessageListener->postMessage(new IPresetManagerMessageListener::Message(kind));
        return;
    }
    IPresetManagerMessageListener& messageListener = *mMessageListener;
    // Delivery takes this same mutex, which is not recursive, so running the listeners with the
    // lock held would deadlock.
    lock.unlock();
    messageListener.handleMessage(IPresetManagerMessageListener::Message(kind));
}

void IPresetManager::NotifyPresetChanged()
{
    // Iterating over a copy lets a listener add or remove others from within its call. One added
    // meanwhile is first called by the next notification.
    for (IListener* listener : SnapshotListeners())
        if (IsListening(listener))
            listener->OnPresetChanged();
}

void IPresetManager::DeliverNotification(int kind)
{
    if (kind == kSlotChanged)
    {
        // The message carries only the kind: when changes A and B are both recorded before the
        // first message arrives, both deliveries report B.
        PresetDataId id;
        bool isSlot = false;
        {
            // What was recorded last, even after this message was posted.
            const std::lock_guard<std::mutex> lock(mNotificationMutex);
            id = mLastChangedId;
            isSlot = mLastChangeIsSlot;
        }
        for (IListener* listener : SnapshotListeners())
            if (IsListening(listener))
                listener->OnSlotChanged(id, isSlot);
    }
    else if (kind == kPresetChanged)
    {
        NotifyPresetChanged();
    }
    else if (kind == kPresetListChanged)
    {
        for (IListener* listener : SnapshotListeners())
            if (IsListening(listener))
                listener->OnPresetListChanged();
    }
}

std::vector<IPresetManager::IListener*> IPresetManager::SnapshotListeners() const
{
    const std::lock_guard<std::mutex> lock(mNotificationMutex);
    return {mListeners.begin(), mListeners.end()};
}

bool IPresetManager::IsListening(IListener* listener) const
{
    const std::lock_guard<std::mutex> lock(mNotificationMutex);
    return mListeners.count(listener) != 0;
}

// The answer can be outdated once the lock is released. It only spares needless sends, since
// delivery takes its own snapshot.
bool IPresetManager::HasListeners() const
{
    const std::lock_guard<std::mutex> lock(mNotificationMutex);
    return !mListeners.empty();
}

void IPresetManager::SendSlotChanged(const PresetDataId& id, bool isSlot)
{
    {
        // Recorded before the send because delivery reads it back, and in a scope of its own
        // because PostNotification locks the same mutex.
        const std::lock_guard<std::mutex> lock(mNotificationMutex);
        mLastChangedId = id;
        mLastChangeIsSlot = isSlot;
    }
    PostNotification(kSlotChanged);
}

void IPresetManager::MarkModified(unsigned childIndex)
{
    mModified = true;
    if (!HasListeners())
        return;
    const std::vector<PresetDataId>& children = mCurrentPreset.mSlotPresets;
    // childIndex counts from 0, unlike the slot numbers. In mode 1 with two children, 0 and 1
    // report that child; 2 and up report the preset itself, as does any other mode.
    if (mCurrentPreset.mId.mMode == 1 && childIndex < children.size())
        SendSlotChanged(children[childIndex], true);
    else
        SendSlotChanged(mCurrentPreset.mId, false);
}

void IPresetManager::NotifySlotChanged(const PresetDataId& id, bool isSlot)
{
    if (HasListeners())
        SendSlotChanged(id, isSlot);
}

void IPresetManager::SetSlotPresetName(const std::string& name, unsigned slot)
{
    // Slot 1 names child 0. Slot 0 and slots beyond the children are ignored.
    if (slot == 0 || slot > mCurrentPreset.mSlotPresets.size())
        return;
    PresetDataId& child = mCurrentPreset.mSlotPresets[slot - 1];
    // An empty name is not stored: the listeners hear of the child again under its present name,
    // and the modified flag stays as it was.
    if (name.empty())
    {
        if (HasListeners())
            SendSlotChanged(child, true);
        return;
    }
    // Setting the same name again neither marks the preset modified nor notifies.
    if (name == child.mName)
        return;
    child.mName = name;
    mModified = true;
    NotifySlotChanged(child, true);
}

void IPresetManager::SetCurrentChildren(const std::vector<PresetDataId>& children)
{
    if (mCurrentPreset.mId.mInstrumentId == kMultiInstrument && mCurrentSlot != 0)
    {
        if (mCurrentSlot <= mCurrentPreset.mSlotPresets.size())
        {
            // There must be one parts list per child before indexing: with two children and slot 2
            // the lists grow to two and list 1 is replaced.
            mCurrentPreset.mSlotPresetLists.resize(mCurrentPreset.mSlotPresets.size());
            mCurrentPreset.mSlotPresetLists[mCurrentSlot - 1] = children;
        }
    }
    else
    {
        mCurrentPreset.mSlotPresets = children;
    }
    mModified = true;
    NotifySlotChanged(mCurrentPreset.mId, false);
}

std::string IPresetManager::GetModifiedMark() const
{
    return mModified ? "*" : "";
}

bool IPresetManager::IsInsideSlotOfMulti() const
{
    // GetCurrentSlotPresetDataId and GetCurrentChildren index with mCurrentSlot - 1 on the
    // strength of this test alone. The lower bound keeps the unsigned subtraction from wrapping at
    // slot 0, the upper one keeps the index within the children.
    return mCurrentPreset.mId.mInstrumentId == kMultiInstrument && mCurrentSlot >= 1 &&
           mCurrentSlot <= mCurrentPreset.mSlotPresets.size();
}

PresetDataId& IPresetManager::GetCurrentSlotPresetDataId()
{
    // The reference points into the current preset, so it must not be kept across a call that
    // replaces or resizes the children.
    return IsInsideSlotOfMulti() ? mCurrentPreset.mSlotPresets[mCurrentSlot - 1] : mCurrentPreset.mId;
}

std::vector<PresetDataId>& IPresetManager::GetCurrentChildren()
{
    if (!IsInsideSlotOfMulti())
        return mCurrentPreset.mSlotPresets;
    // A multi read from a file may lack parts lists: one per child is its shape.
    mCurrentPreset.mSlotPresetLists.resize(mCurrentPreset.mSlotPresets.size());
    return mCurrentPreset.mSlotPresetLists[mCurrentSlot - 1];
}

void IPresetManager::EnsurePresetParamWrapper() const
{
    // The constructor here leaves the wrapper null; a derived manager sets the protected member.
    if (!mPresetParamWrapper)
        throw CException("You need to define a mPresetParamWrapper to use this function ",
                         "Quindel::JuceQuindelLib::IPresetManager::EnsurePresetParamWrapper", __LINE__);
}

void IPresetManager::SetPresetBrowserController(std::unique_ptr<IPresetIndex> controller)
{
    // A controller held before is destroyed here, so pointers taken from GetPresetIndex end with
    // it.
    mPresetBrowserController = std::move(controller);
}

void IPresetManager::DeletePresetBrowserController()
{
    mPresetBrowserController.reset();
}

std::string IPresetManager::FindPresetFile(const PresetDataId& id) const
{
    return mPresetBrowserController ? mPresetBrowserController->GetPresetFilePath(id) : std::string();
}
} // namespace Quindel::JuceQuindelLib
