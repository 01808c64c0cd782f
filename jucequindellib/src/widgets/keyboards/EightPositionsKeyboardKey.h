#pragma once

#include "widgets/buttons/ButtonControlled.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// One key of the eight-position keyboard: a toggle bound to its note's
// parameter (on above 0) drawn from one of up to eight pictures, chosen by
// its own state and those of the white and the black key just below it.
// Its listeners hear the click at the press; the press and the release write
// nothing themselves, the keyboard plays the key through SendVelocity.
class EightPositionsKeyboardKey : public ButtonControlled
{
public:
    // Throws CException for a discrete parameter: the top part of the key
    // would play velocities below half a step.
    EightPositionsKeyboardKey(const std::string& name, int note, IParameterControllerGenerator* generator,
                              std::int32_t paramId);

    int GetNote() const { return mNote; }
    int GetPositionIndex() const { return mPositionIndex; }
    bool IsLeftWhiteKeyDown() const { return mLeftWhiteKeyDown; }
    bool IsLeftBlackKeyDown() const { return mLeftBlackKeyDown; }
    const juce::Image& GetCurrentImage() const { return mImage; }
    const std::vector<std::string>& GetPositionPaths() const { return mPositionPaths; }

    // A picture path template ("__SIZE__" for the resolution), for the next
    // position index.
    void AddPositionPath(const std::string& pathTemplate) { mPositionPaths.push_back(pathTemplate); }
    // Each re-runs UpdatePosition when the value changes.
    void SetLeftWhiteKeyDown(bool down);
    void SetLeftBlackKeyDown(bool down);

    // The position index (on) + 2 (left black down) + 4 (left white down);
    // a new index, or none loaded yet, loads its picture.
    int UpdatePosition();
    // Loads the picture of the current position again (after a resolution change).
    void ReloadImage();
    // The path of that position at the current resolution; empty, and
    // logged, for an index without a path.
    std::string GetPositionPath(int index) const;
    // Writes velocity / 127 inside an edit.
    void SendVelocity(int velocity);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    // On the picture's pixels of alpha above 63; without a picture, wherever
    // the background colour shows.
    bool hitTest(int x, int y) override;
    void PaintContent(juce::Graphics& g) override;
    bool ShouldSaveBounds() override { return false; }

private:
    void LoadPositionImage();

    int mNote;
    int mPositionIndex = 0;
    bool mLeftWhiteKeyDown = false;
    bool mLeftBlackKeyDown = false;
    std::vector<std::string> mPositionPaths;
    juce::Image mImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EightPositionsKeyboardKey)
};
} // namespace Quindel::JuceQuindelLib
