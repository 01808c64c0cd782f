#pragma once

#include "Ground/NoColour.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Something a component draws of itself, laid out as fractions of the
// component's (its parent's) size, which it receives on every resize.
class IDrawable
{
public:
    explicit IDrawable(std::string name);
    virtual ~IDrawable() = default;

    // Stores the parent's size in pixels.
    virtual void SetParentBounds(int width, int height);
    virtual void Draw(juce::Graphics& g) = 0;
    // Takes the colours of the named skin; nothing by default.
    virtual void UpdateSkin(const std::string& skin);

    // Throws CException when the parent's width or height is 0.
    void CheckParentBounds() const;

    const std::string& GetName() const { return mName; }
    int GetParentWidth() const { return mParentWidth; }
    int GetParentHeight() const { return mParentHeight; }

protected:
    // Throws CException "Parent Bounds should be defined before parsing the
    // line" at that location when the parent's width or height is 0.
    void RequireParentBounds(const char* location) const;
    // Pixels as fractions of the parent's width and height.
    float FractionOfWidth(int pixels) const { return static_cast<float>(pixels) / static_cast<float>(mParentWidth); }
    float FractionOfHeight(int pixels) const { return static_cast<float>(pixels) / static_cast<float>(mParentHeight); }

    std::string mName;
    int mParentWidth = 0;
    int mParentHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(IDrawable)
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
