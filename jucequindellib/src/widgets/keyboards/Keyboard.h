#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class IParameterControllerGenerator;
class KeyboardKey;

// A playable keyboard drawn from a folder of key images, one per key and
// state, named key_{up|down}_{MIDI note}_bounds_{left}_{right} (any
// extension) beside an "info.txt" that marks the folder. Key i, in note
// order, is bound to the first parameter id + i; a press plays the key with
// a velocity from the height of the click, the release writes 0, a drag
// plays the keys it crosses one after the other.
class Keyboard : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    struct KeyInfo
    {
        std::string mDownImage;
        int mDownX = 0;
        std::string mUpImage;
        int mUpX = 0;
        // Made at the end of the build; owned as a registered child.
        KeyboardKey* mKey = nullptr;
    };

    // Finds the key folder through its "info.txt" and reads it; throws
    // CException when there is none, for a malformed file name, a count of
    // keys other than keyCount or a lowest note other than firstMidiNote.
    Keyboard(const std::string& name, const std::string& path, std::int32_t firstParamId, int firstMidiNote,
             int keyCount, float keyPositionScale, IParameterControllerGenerator* generator, bool fit,
             bool transparency);
    ~Keyboard() override;

    // The factory of "keyboard".
    static std::unique_ptr<Keyboard> Create(const Ground::XmlNode& node, const std::string& name,
                                            const DeclarativeUI::UIBuildContext& context);

    // trunc(clamp(y / height, 1/127, 1) x 127): 1 at the top, 127 at the bottom.
    static int VelocityAt(int y, int height);

    // Reads the key images of the notes firstMidiNote ... + keyCount - 1;
    // empties the keys and throws CException for a malformed file name.
    void LoadKeysInfo(const std::string& folder, int keyCount, int firstMidiNote);
    void PlayKey(int note, int velocity);
    void ReleaseCurrentKey();
    // Places the key for its state, scaled to the keyboard's height.
    void UpdateKeyBounds(int note, bool pressed);

    const std::map<int, KeyInfo>& GetKeys() const { return mKeys; }
    int GetCurrentKey() const { return mCurrentKey; }
    bool IsFit() const { return mFit; }

    void InitAsynchronouslyAtTheEnd() override;
    void ResizeChildren() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

private:
    // The keys in note order with their images, not yet children.
    std::vector<std::unique_ptr<KeyboardKey>> LoadKeysImages();
    void ReadKeyFile(const std::string& path, int keyCount, int firstMidiNote);

    IParameterControllerGenerator* mGenerator;
    std::map<int, KeyInfo> mKeys;
    int mCurrentKey = -1;
    bool mFit;
    std::int32_t mFirstParamId;
    int mFirstMidiNote;
    int mOffsetX = 0;
    bool mTransparency;
    float mKeyPositionScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Keyboard)
};
} // namespace Quindel::JuceQuindelLib
