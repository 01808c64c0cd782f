#pragma once

#include "DeclarativeUI/Drawables/IDrawable.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// A straight line, with an optional arrow head at its second point, whose end
// points and head are fractions of the parent's size; its thickness stays in
// pixels.
class DrawableLine : public IDrawable
{
public:
    explicit DrawableLine(const std::string& name);

    // Reads the line's attributes (the parent size must be set): the required
    // end points "x1", "x2", "y1", "y2" as expressions, then colour, thickness
    // and an arrow when both of its attributes are given.
    static void GetDrawableLineAttribute(const Ground::XmlNode& element, DrawableLine& line,
                                         const UIBuildContext& context);

    // End points in parent pixels: both x values first, then both y values.
    void SetRelPoints(int x1, int x2, int y1, int y2);
    void SetArrow(int width, int length);
    void SetLineColour(const juce::Colour& colour) { mColour = colour; }
    void SetLineThickness(float pixels) { mThickness = pixels; }

    void Draw(juce::Graphics& g) override;

private:
    float mX1 = 0.0f;
    float mX2 = 0.0f;
    float mY1 = 0.0f;
    float mY2 = 0.0f;
    float mThickness = 1.0f;
    juce::Colour mColour = Ground::kNoColour;
    bool mArrow = false;
    float mArrowWidth = 0.0f;
    float mArrowLength = 0.0f;

    JUCE_LEAK_DETECTOR(DrawableLine)
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
