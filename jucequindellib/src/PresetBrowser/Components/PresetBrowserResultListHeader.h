#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Quindel::JuceQuindelLib
{
class Button;

// The captions above the result list: a title ("Results", or the shown
// playlist), the name and second-column captions with their sort buttons,
// and the button whose menu chooses the second column.
class PresetBrowserResultListHeader : public DeclarativeUI::SmartComponent,
                                      public DeclarativeUI::ISmartComponentListener
{
public:
    // Column codes shared with the sort state and the search.
    static constexpr int kNameColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kSoundDesignerColumn = 3;
    static constexpr int kFavouriteColumn = 4;
    static constexpr int kInstrumentColumn = 5;
    static constexpr int kBankColumn = 6;

    static constexpr const char* kNameSortButton = "PRL Header Sort Button 1";
    static constexpr const char* kSecondSortButton = "PRL Header Sort Button 2";
    static constexpr const char* kSelectButton = "PRL Header Sel Button";
    // U+E906 and U+E913 of the icon font.
    static const std::string kAscendingGlyph;
    static const std::string kDescendingGlyph;

    struct Colours
    {
        juce::Colour mBackground; // "BROWSER_GLOB_COLOR_3"
        juce::Colour mTitle;      // "BROWSER_GLOB_COLOR_1"
        juce::Colour mCaption;    // "BROWSER_SPEC_COLOR_2"
        juce::Colour mLines;      // "BROWSER_GLOB_COLOR_2"
    };

    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnColumnTypeChosen(int type) = 0;
        // Column 1 or the current second-column type.
        virtual void OnSortClicked(int column, bool ascending) = 0;
    };

    PresetBrowserResultListHeader(const std::string& name, const Colours& colours, const std::string& fontName,
                                  float titleSize, float captionSize, float scrollbarWidth);
    ~PresetBrowserResultListHeader() override;

    // The factory of "presetbrowserresultlistheader": only named constants.
    static std::unique_ptr<PresetBrowserResultListHeader> Create(const Ground::XmlNode& node, const std::string& name,
                                                                 const DeclarativeUI::UIBuildContext& context);

    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);

    // On: the sort buttons hide and the title names the playlist.
    void SetPlaylistMode(bool playlistMode, const std::string& playlistName);
    bool IsPlaylistMode() const { return mPlaylistMode; }
    const std::string& GetTitle() const { return mTitle; }
    void SetSecondColumnType(int type) { mSecondColumnType = type; }
    int GetSecondColumnType() const { return mSecondColumnType; }
    // The caption over the second column for the current type.
    std::string GetSecondColumnCaption() const;
    bool IsNameAscending() const { return mNameAscending; }
    bool IsSecondAscending() const { return mSecondAscending; }
    // The instrument the browser runs for (GetCurrentInstrumentId unless
    // set): only instrument 1 offers "Instrument" as second column.
    void SetRunningInstrumentId(std::int32_t instrumentId) { mRunningInstrumentId = instrumentId; }
    // The second-column menu, its current type ticked.
    juce::PopupMenu BuildColumnMenu() const;

    // Finds the three buttons; CException "PRL component is missing : " + name.
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    void FlipSort(Button& button, bool& ascending, int column);
    void ChooseSecondColumn();
    void ForgetButtons();

    std::set<IListener*> mHeaderListeners;
    bool mLoaded = false;
    bool mPlaylistMode = false;
    std::string mTitle;
    Colours mColours;
    std::string mFontName;
    // Looked up when loaded.
    juce::Font mFont;
    float mTitleSize;
    float mCaptionSize;
    float mScrollbarWidth;
    Button* mNameSortButton = nullptr;
    Button* mSecondSortButton = nullptr;
    Button* mSelectButton = nullptr;
    bool mNameAscending = true;
    bool mSecondAscending = true;
    int mSecondColumnType = kTypeColumn;
    std::int32_t mRunningInstrumentId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBrowserResultListHeader)
};
} // namespace Quindel::JuceQuindelLib
