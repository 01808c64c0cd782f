#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A playable keyboard laid out from its width: a white and a black key
// image, each released and pressed, stretched over the keys of the notes
// first note ... + key count - 1, key i bound to the first parameter id + i.
// A press writes a value from its height without an edit, the release 0; the
// keys show their parameters (pressed above 0). Keys below the first active
// note are dimmed and do not play.
class SoftKeyboard : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    static constexpr const char* kWhitePressed = "WhitePressed";
    static constexpr const char* kWhiteReleased = "WhiteReleased";
    static constexpr const char* kBlackPressed = "BlackPressed";
    static constexpr const char* kBlackReleased = "BlackReleased";

    // The left and right x of a key; a key never laid out has (0, 0).
    using Span = std::pair<int, int>;

    struct Images
    {
        std::string mWhitePressed;
        std::string mWhiteReleased;
        std::string mBlackPressed;
        std::string mBlackReleased;
    };

    struct Notes
    {
        int mFirst = 0;
        int mFirstActive = 0;
        int mKeyCount = 0;
    };

    SoftKeyboard(const std::string& name, IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds, const Images& images, const Notes& notes, int whiteMargin);

    // The factory of "soft-keyboard".
    static std::unique_ptr<SoftKeyboard> Create(const Ground::XmlNode& node, const std::string& name,
                                                const DeclarativeUI::UIBuildContext& context);

    static bool IsBlackNote(int note);

    // The key under the point, black keys first; -1 for none.
    int GetKeyAt(juce::Point<int> point) const;
    const std::vector<Span>& GetKeySpans() const { return mSpans; }
    int GetBlackKeyHeight() const { return mBlackKeyHeight; }
    int GetWhiteKeyCount() const { return mWhiteKeyCount; }
    bool IsPressed(int key) const;
    int GetCurrentKey() const { return mCurrentKey; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void ResizeChildren() override;
    void PaintContent(juce::Graphics& g) override;
    void OnParameterChanged(std::int32_t paramId) override;

private:
    void LayOutKeys();
    bool IsActive(int key) const;
    int NoteOf(int key) const { return mFirstNote + key; }
    // trunc(y x 126 / height + 1) / 127: 1/127 at the top, 1 at the bottom.
    float PressValue(int y) const;
    void Write(int key, float value);
    void PaintKeys(juce::Graphics& g, bool black);

    float mMarginScale = 1.0f;
    std::vector<std::int32_t> mParamIds;
    int mFirstNote;
    int mFirstActiveNote;
    int mWhiteMargin;
    int mWhiteKeyCount = 0;
    int mBlackKeyCount = 0;
    std::vector<bool> mPressed;
    std::vector<Span> mSpans;
    int mBlackKeyHeight = 0;
    int mCurrentKey = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SoftKeyboard)
};
} // namespace Quindel::JuceQuindelLib
