#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class EightPositionsKeyboardKey;
class IParameterControllerGenerator;

// A playable keyboard drawn from pictures that may overlap (a keyboard seen
// in perspective). Each key has up to eight pictures, one per combination of
// its own state and the states of the black and the white key just below
// it, read from one folder "key_<note>" per note, named
// "[lower_]pos_<position>_x_<left>" (positions 1 ... 8), beside an
// "info.txt" that marks the tree. White keys may have a lower part, a key of
// its own on the same parameter. Key k, in note order, is bound to the first
// parameter id + k; a press plays it with a velocity from the height of the
// click, a drag plays the keys it crosses.
class EightPositionsKeyboard : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr int kPositionCount = 8;

    // The pictures and geometry of one note, per position index 0 ... 7
    // (file positions 1 ... 8), in image pixels.
    struct KeyImages
    {
        // Path templates: the resolution name stands as "__SIZE__".
        std::array<std::string, kPositionCount> mLowerPaths;
        std::array<std::string, kPositionCount> mUpperPaths;
        std::array<int, kPositionCount> mX{};
        std::array<int, kPositionCount> mW{};
        std::array<int, kPositionCount> mLowerHeight{};
        std::array<int, kPositionCount> mUpperHeight{};
        // Made at the end of the build; owned by the transformed child.
        EightPositionsKeyboardKey* mLowerKey = nullptr;
        EightPositionsKeyboardKey* mUpperKey = nullptr;
    };

    // Finds the key tree through its "info.txt" and reads it; throws
    // CException when there is none, for a badly named picture, a count of
    // notes other than keyCount or a lowest note other than firstMidiNote.
    EightPositionsKeyboard(const std::string& name, const std::string& imagePath, std::int32_t firstParamId,
                           int firstMidiNote, int keyCount, IParameterControllerGenerator* generator,
                           float keyPositionScale, bool transparency);
    ~EightPositionsKeyboard() override;

    // The factory of "eight-positions-keyboard".
    static std::unique_ptr<EightPositionsKeyboard> Create(const Ground::XmlNode& node, const std::string& name,
                                                          const DeclarativeUI::UIBuildContext& context);

    static bool IsWhiteKey(int note);

    // Reads the key folders of the notes firstMidiNote ... + keyCount - 1 in
    // listing order, up to the first folder not named "key_<note>"; empties
    // the table and throws CException for a badly named picture.
    void ScanKeyFolders(const std::string& folder, int keyCount, int firstMidiNote);
    // 1 ... 127 from the top to the bottom of a key alone; the upper key of
    // a split note spans 0 ... g x 127 and its lower key g x 127 ... 127,
    // g being the upper key's share of both heights.
    int GetVelocity(const EightPositionsKeyboardKey& key, int y) const;
    void PressKey(int note, int velocity);
    void ReleaseCurrentKey();
    // Both keys of the note in the picture of their position.
    void UpdateKeyBounds(int note);

    const std::map<int, KeyImages>& GetKeys() const { return mKeys; }
    int GetCurrentKey() const { return mCurrentKey; }
    int GetNaturalWidth() const { return mNaturalWidth; }
    float GetDisplayScale() const { return mDisplayScale; }
    // The child that holds the keys and carries the scale.
    DeclarativeUI::SmartComponent& GetTransformedChild() { return *mTransformed; }

    void InitAsynchronouslyAtTheEnd() override;
    void ResizeChildren() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;

private:
    void ReadKeyFolder(const std::string& folder, int note);
    void ReadKeyPicture(const std::string& path, int note);
    void CreateKeys();
    // A key registered in the transformed child, which owns it.
    EightPositionsKeyboardKey* AddKey(const std::string& name, int note, std::int32_t paramId);
    // Measures the picture of a template at the current resolution.
    bool MeasurePicture(const std::string& pathTemplate, int& width, int& height) const;
    // Keys nearer the middle over their outer neighbours.
    void StackKeys();
    void KeyToFront(int note, bool lower);
    // The note's left-neighbour flag on the keys of note.
    void SetLeftKeyDown(int note, bool black, bool down);

    IParameterControllerGenerator* mGenerator;
    std::map<int, KeyImages> mKeys;
    int mCurrentKey = -1;
    std::int32_t mFirstParamId;
    int mFirstMidiNote;
    bool mTransparency;
    float mDisplayScale = 1.0f;
    float mKeyPositionScale;
    int mNaturalWidth = 0;
    std::unique_ptr<DeclarativeUI::SmartComponent> mTransformed;
    juce::Point<int> mAnchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EightPositionsKeyboard)
};
} // namespace Quindel::JuceQuindelLib
