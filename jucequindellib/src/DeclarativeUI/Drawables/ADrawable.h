#pragma once

#include "DeclarativeUI/Drawables/IDrawable.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Corner flags: a corner is rounded when either of its two sides is flagged.
enum CornerFlags
{
    kCornerTop = 1,
    kCornerBottom = 2,
    kCornerLeft = 4,
    kCornerRight = 8,
    kCornerAll = 15
};

// The text's area: x and y as fractions of the parent's size, width and
// height of the drawable's (0: up to the drawable's edge).
struct RelativeTextArea
{
    float mX = 0.0f;
    float mY = 0.0f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};

// A component's picture of itself: a plain or graded background with optional
// rounded corners and bevel, a border and a text. Positions and sizes are
// fractions of the parent's size (the border and the corner of the drawable's
// width, the font's height of its height), so the picture follows resizes.
class ADrawable : public IDrawable
{
public:
    explicit ADrawable(const std::string& name);

    virtual void SetTextColour(const juce::Colour& colour);
    // The font as designed; its scale to the drawable's height is kept.
    virtual void SetFont(const juce::Font& font);

    void SetParentBounds(int width, int height) override;
    // Background, border, then text.
    void Draw(juce::Graphics& g) override;
    // The text colour of the text-colour style in that skin, when a style is set.
    void UpdateSkin(const std::string& skin) override;

    // Reads every drawable attribute of the element (the parent size must be
    // set); with skipBounds the drawable covers the whole parent.
    static void GetDrawableAttribute(const Ground::XmlNode& element, ADrawable& drawable, const UIBuildContext& context,
                                     bool skipBounds);
    // JUCE justification flags from a number or up to two letters (l r j t b c).
    static int GetJustificationFromAttribute(const char* value, const std::string& drawableName);
    // Corner flags from a number (1: all) or up to two letters (a t b l r).
    static int GetCornerFromAttribute(const char* value, const std::string& name);

    // The pixel rectangle in the parent, stored as fractions.
    void SetRelBounds(int x, int y, int width, int height);

    // override: used instead of the background colour unless it is kNoColour.
    void DrawBackground(juce::Graphics& g, bool pressed, const juce::Colour& override);
    void DrawBorder(juce::Graphics& g);
    void DrawText(juce::Graphics& g);

    // The font at the drawable's current height (when it resizes its font).
    juce::Font GetFont() const;

    std::string GetText() const { return mText; }
    void SetText(const std::string& text) { mText = text; }
    std::string GetTooltip() const { return mTooltip; }
    void SetTooltip(const std::string& tooltip) { mTooltip = tooltip; }
    juce::Colour GetBackgroundColour() const { return mBackgroundColour; }
    juce::Colour GetTextColour() const { return mTextColour; }
    juce::Colour GetBorderColour() const { return mBorderColour; }
    void SetBackgroundColour(const juce::Colour& colour) { mBackgroundColour = colour; }
    void SetBorderColour(const juce::Colour& colour) { mBorderColour = colour; }
    void SetGradient(bool gradient, bool gradDown, const juce::Colour& colour, float size);
    bool HasGradient() const { return mBgGradient; }
    int GetJustification() const { return mJustification; }
    void SetJustification(int justification) { mJustification = justification; }
    void SetResizeFont(bool resize) { mResizeFont = resize; }
    int GetRoundedCorners() const { return mCornerFlags; }
    void SetRoundedCorners(int flags) { mCornerFlags = flags; }
    void SetRoundedCornersSize(float pixels);
    float GetRoundedCornersSize() const;
    void SetBorder(bool border) { mBorder = border; }
    void SetBorderThickness(float pixels);
    // At least one pixel while there is a border; 0 without.
    float GetBorderThickness() const;
    void SetTextColourStyle(const std::string& style, std::string skin);
    void SetTextDisplay(bool display) { mTextDisplay = display; }
    bool IsTextMultiline() const { return mMultiline; }
    void SetTextMultiline(bool multiline);
    bool IsTextFitted() const { return mFitted; }
    // A negative maxLines keeps the current maximum.
    void SetTextFitted(bool fitted, int maxLines);
    void SetTextRotation(float radians) { mRotation = radians; }
    int GetUppercase() const { return mUppercase; }
    void SetUppercase(int uppercase) { mUppercase = uppercase; }
    void SetTextX(int pixels);
    void SetTextY(int pixels);
    void SetTextWidth(int pixels);
    void SetTextHeight(int pixels);
    int GetTextX() const;
    int GetTextY() const;
    int GetTextWidth() const;
    int GetTextHeight() const;
    RelativeTextArea GetRelativeTextArea() const { return {mTextX, mTextY, mTextW, mTextH}; }
    void SetRelativeTextArea(const RelativeTextArea& area);

private:
    // The drawable's rectangle in the parent's pixels.
    juce::Rectangle<float> DrawableArea() const;
    float DrawableWidth() const { return mRelW * static_cast<float>(mParentWidth); }
    float DrawableHeight() const { return mRelH * static_cast<float>(mParentHeight); }
    bool HasDrawableWidth() const { return mParentWidth > 0 && mRelW > 0.0f; }
    // Stroke thickness of border and bevel.
    float StrokeThickness() const;
    juce::Path RoundedArea(const juce::Rectangle<float>& area, float cornerSize) const;
    void DrawBevel(juce::Graphics& g, float x, float y, float w, float h, float cornerSize, juce::Colour light,
                   juce::Colour dark, bool swap) const;

    juce::Font mFont{15.0f};
    float mBorderRel = 0.0f;
    float mCornerRel = 0.0f;
    float mRelX = 0.0f;
    float mRelY = 0.0f;
    float mRelW = 1.0f;
    float mRelH = 1.0f;
    int mCornerFlags = 0;
    juce::Colour mBackgroundColour = Ground::kNoColour;
    bool mBgGradient = false;
    bool mGradDown = false;
    juce::Colour mGradientColour = Ground::kNoColour;
    float mGradientSize = 0.0f;
    juce::Colour mBorderColour = Ground::kNoColour;
    bool mBorder = false;
    bool mTextDisplay = true;
    std::string mTooltip;
    float mFontScale = -1.0f;
    bool mResizeFont = true;
    int mJustification = juce::Justification::centred;
    std::string mText;
    float mRotation = 0.0f;
    float mTextX = 0.0f;
    float mTextY = 0.0f;
    float mTextW = 0.0f;
    float mTextH = 0.0f;
    bool mMultiline = false;
    bool mFitted = false;
    int mFittedMaxLines = 1000;
    juce::Colour mTextColour;
    std::string mTextColourStyle;
    int mUppercase = 0;

    JUCE_LEAK_DETECTOR(ADrawable)
};

// The hexadecimal ARGB text as a colour, or kNoColour when it does not read.
juce::Colour GetColourFromString(const std::string& text);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
