/*
 * Declares the strip that shows how many of the listed presets are selected. It keeps two counts
 * beside the look values handed to the constructor: colours, font name, font size and scrollbar
 * width. Create builds it from the UI build context, UpdateAfterChildrenLoading is the step in
 * which the font gets looked up from its name, and PaintContent does the drawing.
 */
#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The selection count under the result list: n " of " m " Selected".
class PresetBrowserResultListFooter : public DeclarativeUI::SmartComponent
{
public:
    struct Colours
    {
        juce::Colour mBackground; // "BROWSER_GLOB_COLOR_3"
        juce::Colour mText;       // "BROWSER_SPEC_COLOR_2"
        juce::Colour mLine;       // "BROWSER_GLOB_COLOR_2"
    };

    PresetBrowserResultListFooter(const std::string& name, const Colours& colours, const std::string& fontName,
                                  float fontSize, float scrollbarWidth);

    // The factory of "presetbrowserresultlistfooter": only named constants.
    static std::unique_ptr<PresetBrowserResultListFooter> Create(const Ground::XmlNode& node, const std::string& name,
                                                                 const DeclarativeUI::UIBuildContext& context);

    // The browser writes both counts, then repaints.
    void SetCounts(std::int32_t selected, std::int32_t total);
    // Stores the number and nothing more. It asks for no repaint, so after this or SetTotalCount
    // the old text stays on screen until something else repaints the strip.
    void SetSelectedCount(std::int32_t selected) { mSelectedCount = selected; }
    void SetTotalCount(std::int32_t total) { mTotalCount = total; }
    std::int32_t GetSelectedCount() const { return mSelectedCount; }
    std::int32_t GetTotalCount() const { return mTotalCount; }
    std::string GetText() const;

    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;

private:
    bool mLoaded = false;
    Colours mColours;
    std::string mFontName;
    // Looked up when loaded.
    juce::Font mFont;
    float mFontSize;
    float mScrollbarWidth;
    std::int32_t mSelectedCount = 0;
    std::int32_t mTotalCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBrowserResultListFooter)
};
} // namespace Quindel::JuceQuindelLib
