#pragma once

#include "Preset/IPresetIndex.h"
#include "Preset/PresetData.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IPresetManagerMessageListener;
class IPresetParamWrapper;

// The library's preset manager: holds the preset that plays now and the slot
// being edited, moves values between it and the parameter model through the
// parameter wrapper, and tells its listeners what changed. It belongs to the
// message thread; only PostNotification (and the operations that send) may be
// called from another thread, and then the listeners hear of it later on the
// message thread.
class IPresetManager
{
public:
    // Called on the message thread only.
    class IListener
    {
    public:
        virtual ~IListener() = default;
        // The set of stored presets changed.
        virtual void OnPresetListChanged() = 0;
        // The current preset was replaced or converted.
        virtual void OnPresetChanged() = 0;
        // The current preset (isSlot false) or the preset of one of its slots
        // was modified or renamed.
        virtual void OnSlotChanged(const PresetDataId& id, bool isSlot);
    };

    // The notification kinds of PostNotification.
    static constexpr int kSlotChanged = 0;
    static constexpr int kPresetChanged = 1;
    static constexpr int kPresetListChanged = 2;

    IPresetManager();
    virtual ~IPresetManager();
    IPresetManager(const IPresetManager&) = delete;
    IPresetManager& operator=(const IPresetManager&) = delete;

    virtual bool Hook1() = 0;
    virtual bool CanSaveFactoryPresets() { return false; }
    // The busy query: a derived manager answers true while its own changes
    // must not be propagated.
    virtual bool Hook3() { return false; }
    // Brackets every push of values into the parameter model.
    virtual void SetLoading(bool, int) {}
    virtual void OnConvertedToMulti(int) {}
    // The major version in decimal; "0" beyond the product table.
    virtual std::string GetProductVersionString(unsigned instrumentId);
    // Makes the preset (or, for a slot of a multi, that slot) current and
    // sends one preset-changed notification.
    virtual void ApplyPresetData(const PresetData& preset, unsigned slot);
    virtual bool Hook8(int, int) { return true; }
    // Pushes the preset's values into the parameter model, then applies it;
    // refuses a preset without name or bank.
    virtual bool LoadPreset(const PresetData& preset, int slot);
    // Whether a preset prepared for loading on the slot may be loaded now; a
    // manager that prepares in the background answers false until it is done.
    virtual bool IsPreparedPresetReady(const PresetData&, int) { return true; }
    // The text the toolbar shows after the current preset's name.
    virtual std::string GetPresetTypeName() { return std::string(); }
    // Saves the current values of the slot under the preset's identity and
    // children, then makes that capture current; false (nothing applied)
    // when the save fails.
    virtual bool SavePresetAs(const PresetData& preset, int slot);
    // The current preset becomes a multi of its instrument's parts.
    virtual void ConvertSingleOnSlot1ToMulti();
    virtual void SetCurrentSlot(unsigned slot) { mCurrentSlot = slot; }
    // The preset being edited becomes a multi of its parts, each a copy of the first.
    virtual void ConvertSingleToMulti();
    // Pushes a stored preset into one part of the slot being edited and
    // records its id in the current children.
    virtual bool LoadPresetIdOnSlot(const PresetDataId& id, unsigned part);
    // Reads a preset pack and saves each preset as a user preset of one pack,
    // renamed where the browser already knows its pack or name; the presets
    // as saved (those refused are logged and left unsaved).
    virtual std::vector<PresetData> ImportPresets(const std::string& path);
    // Writes the presets as a pack, the current preset with its unsaved edits.
    virtual bool ExportPresets(const std::string& path, const std::vector<PresetData>& presets);
    // A derived manager's store of named user preferences; none here.
    virtual bool GetPreference(const std::string& name, float& value);
    virtual void SetPreference(const std::string& name, float value);

    // Writes the preset (for a slot of a multi, that slot's single) under the
    // presets folder and its product folder, as a user preset unless factory
    // presets may be saved, and indexes it in the browser.
    bool SavePreset(const PresetData& preset, int slot);
    // The name without its numeric suffix, or, while the browser knows that,
    // the name with "_1", "_2", ... added.
    std::string MakeUniquePackName(const std::string& name);
    std::string MakeUniquePresetName(const std::string& name);

    // Where SavePreset writes: "./" unless an instrument sets another folder.
    const std::string& GetPresetsFolder() const { return mPresetsFolder; }
    void SetPresetsFolder(const std::string& folder) { mPresetsFolder = folder; }

    // Listeners: each pointer once, not owned.
    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);
    // Runs the listeners at once on the message thread; from another thread
    // the notification is posted there.
    void PostNotification(int kind);
    // Every listener's OnPresetChanged, on the calling thread.
    void NotifyPresetChanged();

    // Sets the modified flag and tells the listeners which preset changed.
    void MarkModified(unsigned childIndex);
    void NotifySlotChanged(const PresetDataId& id, bool isSlot);
    // Renames the preset of a slot (1 and up).
    void SetSlotPresetName(const std::string& name, unsigned slot);
    // Replaces the children of the preset being edited.
    void SetCurrentChildren(const std::vector<PresetDataId>& children);

    PresetData& GetCurrentPresetData() { return mCurrentPreset; }
    void SetCurrentPresetDataId(const PresetDataId& id) { mCurrentPreset.mId = id; }
    unsigned GetCurrentSlot() const { return mCurrentSlot; }
    bool IsModified() const { return mModified; }
    void SetModified(bool modified) { mModified = modified; }
    // "*" while modified.
    std::string GetModifiedMark() const;
    // Inside slot s of a multi of instrument 1, child s-1; else the current preset.
    PresetDataId& GetCurrentSlotPresetDataId();
    // Under the same condition child s-1's parts, else the current children.
    std::vector<PresetDataId>& GetCurrentChildren();
    bool IsInfoEditInProgress() const { return mInfoEditInProgress; }
    void SetInfoEditInProgress(bool inProgress) { mInfoEditInProgress = inProgress; }

    // Throws CException when no parameter wrapper is set.
    void EnsurePresetParamWrapper() const;
    IPresetParamWrapper* GetPresetParamWrapper() const { return mPresetParamWrapper.get(); }

    // The stored preset of id, found through the browser controller; false
    // without one or when it knows no file.
    bool ReadPresetData(const PresetDataId& id, PresetData& out);
    bool PresetExists(const PresetDataId& id);

    // Copies the current values of one part onto another.
    bool CopyPart(int fromPart, int toPart);
    // A part's stored preset with its current edits, as a single.
    PresetData ExtractSlotAsSingle(const PresetDataId& id, int part);

    // The index of stored presets: the browser controller, which the
    // manager owns once given.
    void SetPresetBrowserController(std::unique_ptr<IPresetIndex> controller);
    void DeletePresetBrowserController();
    // Null while there is none.
    IPresetIndex* GetPresetIndex() const { return mPresetBrowserController.get(); }

    // The shared presets folder: ProgramData's "Quindel/Presets" when it
    // exists, else "preset" beside the resources folder, created when missing.
    static std::string GetPresetsRootFolder();

protected:
    std::unique_ptr<IPresetParamWrapper> mPresetParamWrapper;

private:
    friend class IPresetManagerMessageListener;

    // Runs on the message thread.
    void DeliverNotification(int kind);
    // The listeners registered now; each is asked again before it is called,
    // so one removed meanwhile is skipped.
    std::vector<IListener*> SnapshotListeners() const;
    bool IsListening(IListener* listener) const;
    bool HasListeners() const;
    // Records what kind 0 reports and sends it.
    void SendSlotChanged(const PresetDataId& id, bool isSlot);
    // The file the browser knows for id; empty without a controller.
    std::string FindPresetFile(const PresetDataId& id) const;
    // SavePreset's file without the index's row: the path written and the
    // identifier as saved, or an empty path (logged) when the save failed.
    std::string WritePreset(const PresetData& preset, int slot, PresetDataId& saved);
    bool IsInsideSlotOfMulti() const;

    // Guards the listeners, the message listener and the last change, which
    // a posting thread and the message thread share.
    mutable std::mutex mNotificationMutex;
    std::set<IListener*> mListeners;
    std::unique_ptr<IPresetManagerMessageListener> mMessageListener;
    std::string mPresetsFolder = "./";
    std::unique_ptr<IPresetIndex> mPresetBrowserController;
    PresetData mCurrentPreset;
    bool mModified = false;
    unsigned mCurrentSlot = 0;
    bool mInfoEditInProgress = false;
    PresetDataId mLastChangedId;
    bool mLastChangeIsSlot = false;
};
} // namespace Quindel::JuceQuindelLib
