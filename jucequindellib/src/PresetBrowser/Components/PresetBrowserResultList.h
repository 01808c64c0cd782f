#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "PresetBrowser/Components/IResultRowsDragSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class ZoomableComponent;

// The rows of the browser's results, painted by the list itself inside a
// zoomable viewport: one column for the name and one for a second attribute.
// It selects by mouse and keys, drags its rows out ("ROW_PRESET_DRAG") and,
// showing an editable playlist, takes its own rows dropped on other places.
// Sizes scale with the width from the moment the children are loaded.
class PresetBrowserResultList : public DeclarativeUI::SmartComponent,
                                public juce::DragAndDropTarget,
                                public IResultRowsDragSource
{
public:
    struct Row
    {
        std::string mName;
        std::string mSecondText;
        // A multi preset (instrument 1, mode 1).
        bool mMulti = false;
        bool mFavourite = false;

        bool operator==(const Row& other) const;
    };

    struct Colours
    {
        juce::Colour mText;          // "BROWSER_GLOB_COLOR_1"
        juce::Colour mHoveredText;   // "BROWSER_SPEC_COLOR_2"
        juce::Colour mSelectedText;  // "BROWSER_GLOB_COLOR_6"
        juce::Colour mBackground;    // "BROWSER_GLOB_COLOR_3"
        juce::Colour mHoverFill;     // "BROWSER_SPEC_COLOR_4"
        juce::Colour mSelectionFill; // "BROWSER_SPEC_COLOR_3"
        juce::Colour mDragLine;      // "BROWSER_GLOB_COLOR_2"
    };

    class IListener
    {
    public:
        virtual ~IListener() = default;
        // A playlist entry now holds the result row sourceRow; -1: emptied.
        virtual void OnPlaylistEntryChanged(int entry, int sourceRow) = 0;
        // After every handled click or key, with the current selection.
        virtual void OnSelectionChanged(const std::vector<std::int32_t>& selection) = 0;
        // The row already carries its new favourite flag.
        virtual void OnFavouriteToggled(int row, const Row& data) = 0;
    };

    static constexpr const char* kDragDescription = kResultRowsDragDescription;

    PresetBrowserResultList(const std::string& name, const Colours& colours, const std::string& fontName,
                            float fontSize, float lineHeight);
    ~PresetBrowserResultList() override;

    // The factory of "presetbrowserresultlist": only named constants.
    static std::unique_ptr<PresetBrowserResultList> Create(const Ground::XmlNode& node, const std::string& name,
                                                           const DeclarativeUI::UIBuildContext& context);

    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);

    // Replaces the rows; the height follows; "ListChanged".
    void SetRows(const std::vector<Row>& rows);
    const std::vector<Row>& GetRows() const { return mRows; }
    // Replaces the selection; with scroll, a new one-row selection is scrolled into view.
    void SetSelection(const std::vector<std::int32_t>& rows, bool scroll);
    const std::vector<std::int32_t>& GetSelection() const { return mSelection; }
    void ToggleRowSelection(int row);
    // Valid rows not yet selected only.
    void AddToSelection(int row);
    // From the last selected row to row, ascending: row's end becomes the anchor.
    void SelectRange(int row);
    void ClearSelection();
    bool IsSelected(int row) const;
    const std::vector<std::int32_t>& GetDraggedRows() const override { return mDraggedRows; }

    // The row under y; -1 outside the rows.
    int RowAt(int y) const;
    int RowY(int row) const;
    // The row height the look gives, held so that all rows fit the pixels a
    // component can have.
    int GetRowHeight() const;
    // The rows a paint draws: from one above the first visible to the last visible.
    int FirstVisibleRow() const;
    int LastVisibleRow() const;
    void ScrollToRow(int row, int edgeDistance, int speed);
    // The row shown like the hovered one (-1: none), scrolled into view.
    void SetDropTargetRow(int row);
    int GetDropTargetRow() const { return mDropTargetRow; }
    int GetHoveredRow() const { return mHoveredRow; }

    // Rows are a playlist's places; a read-only playlist is a factory one.
    void SetPlaylistMode(bool playlistMode, bool readOnly);
    bool IsPlaylistMode() const { return mPlaylistMode; }
    bool IsReadOnlyPlaylist() const { return mReadOnlyPlaylist; }
    bool IsLoaded() const { return mLoaded; }
    // The instrument the browser runs for (GetCurrentInstrumentId unless
    // set): instrument 1 marks its multis' slots.
    void SetRunningInstrumentId(std::int32_t instrumentId) { mRunningInstrumentId = instrumentId; }
    ZoomableComponent* GetViewport() const { return mViewport; }
    // The image of the dragged rows: the first few, the rest counted in a
    // line, scaled down to the drag image bound; its top left goes at the
    // mouse's negated position.
    juce::Image CreateDragImage() const;

    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;
    void ResizeChildren() override;
    void PaintContent(juce::Graphics& g) override;
    void parentHierarchyChanged() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    bool keyPressed(const juce::KeyPress& key) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

private:
    bool IsValidRow(int row) const;
    bool IsEditablePlaylist() const;
    // The row under the mouse changes the selection as a click does; true
    // when the click was a favourite or removal click.
    void ApplyClick(int row, const juce::MouseEvent& event);
    void ApplySelectionModifiers(int row, const juce::ModifierKeys& modifiers);
    void StartDrag(const juce::MouseEvent& event);
    void SetHoveredRow(int row);
    void MoveSelection(int step);
    void NotifyEntryChanged(int entry, int sourceRow);
    void NotifySelectionChanged();
    void NotifyFavouriteToggled(int row);
    void FindViewport();
    int Margin() const;
    // The drag image's width before it is scaled down to its bound.
    int DragPictureWidth() const;
    // A size the description gives in pixels at the width at loading, at the current width.
    double ScaledToWidth(float pixels) const;
    float TextHeight() const;
    // The top of the row, in 64 bits.
    std::int64_t RowTop(std::int64_t row) const;
    // The rows' height together, held to the pixels a component can have.
    int ListHeight() const;
    // The first and last rows a paint within the clip draws (last < first: none).
    std::pair<int, int> PaintedRows(const juce::Rectangle<int>& clip) const;
    void PaintRow(juce::Graphics& g, int row, const juce::Font& font, const juce::Font& iconFont);

    bool mLoaded = false;
    std::uint32_t mLastClickTime;
    Colours mColours;
    std::string mFontName;
    // Looked up when loaded.
    juce::Font mFont;
    juce::Font mIconFont;
    // In pixels at mLoadWidth, the width when the children were loaded.
    float mFontSize;
    float mLineHeight;
    int mLoadWidth = 0;
    std::vector<Row> mRows;
    std::vector<std::int32_t> mSelection;
    std::vector<std::int32_t> mDraggedRows;
    Row mSavedRow;
    bool mDragging = false;
    int mHoveredRow = -1;
    int mDropTargetRow = -1;
    bool mPlaylistMode = false;
    bool mReadOnlyPlaylist = false;
    std::int32_t mRunningInstrumentId;
    ZoomableComponent* mViewport = nullptr;
    std::set<IListener*> mResultListeners;
    DeclarativeUI::Signal<void()> mListChanged;
    DeclarativeUI::Signal<void()> mListDoubleClicked;
    DeclarativeUI::Signal<void(int)> mStartDraggingPreset;
    DeclarativeUI::Signal<void(int)> mStartDraggingPresetList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBrowserResultList)
};
} // namespace Quindel::JuceQuindelLib
