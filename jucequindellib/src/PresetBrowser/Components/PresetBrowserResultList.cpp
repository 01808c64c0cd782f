/*
 * Keeps the rows and selection of the result list, works out where rows lie in pixels, and scrolls
 * the enclosing viewport to them. Sizes start as plain pixels; once UpdateAfterChildrenLoading has
 * stored the loading width, they scale with the current width, and the component's height follows
 * the row height times the row count. Selection changes go through AddToSelection, which keeps the
 * indices valid and unique in the order they were added. Setting rows or a selection here does not
 * call the listeners; the Notify methods do that separately.
 */
#include "PresetBrowser/Components/PresetBrowserResultList.h"

#include "Ground/TruncatedInt.h"
#include "Log/CLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserLookConstants.h"
#include "Services/MillisecondClock.h"
#include "core/CSingleton.h"
#include "widgets/windows/ZoomableComponent.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
using namespace BrowserLook;

namespace
{
constexpr const char* kPresetBrowserResultListCreateLocation =
    "Quindel::JuceQuindelLib::PresetBrowserResultList::Create";
constexpr int kSelectionScrollRows = 3;
// A scroll to a newly selected row jumps there at once.
constexpr int kNoSpeedLimit = ZoomableComponent::kMaxContentSize;
// The rows together stay within the pixels a component can have: beyond,
// JUCE's renderer overflows, and a viewport's positions with it.
constexpr std::int64_t kMaxListHeight = Ground::kPixelRange.mHighest;
} // namespace

// Compares displayed content only, so two different presets with the same texts and flags count as
// equal.
bool PresetBrowserResultList::Row::operator==(const Row& other) const
{
    return mName == other.mName && mSecondText == other.mSecondText && mMulti == other.mMulti &&
           mFavourite == other.mFavourite;
}

// mRows(1) starts the list with one blank row, so row 0 is valid until SetRows replaces it.
PresetBrowserResultList::PresetBrowserResultList(const std::string& name, const Colours& colours,
                                                 const std::string& fontName, float fontSize, float lineHeight)
    : SmartComponent(name), mLastClickTime(MillisecondsNow()), mColours(colours), mFontName(fontName),
      mFontSize(fontSize), mLineHeight(lineHeight), mRows(1), mRunningInstrumentId(GetCurrentInstrumentId())
{
    using DeclarativeUI::kSignalInt;
    using DeclarativeUI::kSignalVoid;
    RegisterSignal("ListChanged", kSignalVoid, &mListChanged);
    RegisterSignal("ListDoubleClicked", kSignalVoid, &mListDoubleClicked);
    RegisterSignal("StartDraggingPreset", kSignalInt, &mStartDraggingPreset);
    RegisterSignal("StartDraggingPresetList", kSignalInt, &mStartDraggingPresetList);
    // JUCE sends key presses to the focused component, and a click gives focus only to one that
    // wants it.
    setWantsKeyboardFocus(true);
}

PresetBrowserResultList::~PresetBrowserResultList() = default;

std::unique_ptr<PresetBrowserResultList> PresetBrowserResultList::Create(const Ground::XmlNode&,
                                                                         const std::string& name,
                                                                         const DeclarativeUI::UIBuildContext& context)
{
    const BrowserLookReader look(context, kPresetBrowserResultListCreateLocation);
    const std::string font = look.Text(kFont);
    Colours colours;
    colours.mDragLine = look.Colour(kGlobColour2);
    colours.mSelectionFill = look.Colour(kSpecColour3);
    colours.mHoverFill = look.Colour(kSpecColour4);
    colours.mBackground = look.Colour(kGlobColour3);
    colours.mSelectedText = look.Colour(kGlobColour6);
    colours.mHoveredText = look.Colour(kSpecColour2);
    colours.mText = look.Colour(kGlobColour1);
    const float lineHeight = look.Number(kLineHeight, kLineHeightRange);
    const float fontSize = look.Number(kFontSizeText);
    return std::make_unique<PresetBrowserResultList>(name, colours, font, fontSize, lineHeight);
}

void PresetBrowserResultList::AddListener(IListener* listener)
{
    // Null is kept out here because the Notify loops call each entry without a check; the set also
    // makes adding a listener twice harmless.
    if (listener != nullptr)
        mResultListeners.insert(listener);
}

void PresetBrowserResultList::RemoveListener(IListener* listener)
{
    mResultListeners.erase(listener);
}

void PresetBrowserResultList::NotifyEntryChanged(int entry, int sourceRow)
{
    // Loops over a copy, so a listener may add or remove listeners during the call without
    // invalidating the iteration. One removed midway is still called in this round and must live
    // until it ends.
    for (IListener* listener : std::set<IListener*>(mResultListeners))
        listener->OnPlaylistEntryChanged(entry, sourceRow);
}

void PresetBrowserResultList::NotifySelectionChanged()
{
    // Copied because a listener may change the selection while the others are still being told;
    // all of them get the same rows.
    const std::vector<std::int32_t> selection = mSelection;
    for (IListener* listener : std::set<IListener*>(mResultListeners))
        listener->OnSelectionChanged(selection);
}

void PresetBrowserResultList::NotifyFavouriteToggled(int row)
{
    // The row must be valid, as it is not checked here. The copy keeps the data intact if a
    // listener replaces the rows.
    const Row data = mRows[static_cast<std::size_t>(row)];
    for (IListener* listener : std::set<IListener*>(mResultListeners))
        listener->OnFavouriteToggled(row, data);
}

// Rows and selection

bool PresetBrowserResultList::IsValidRow(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < mRows.size();
}

bool PresetBrowserResultList::IsEditablePlaylist() const
{
    return mPlaylistMode && !mReadOnlyPlaylist;
}

void PresetBrowserResultList::SetRows(const std::vector<Row>& rows)
{
    // The hovered index referred to the old rows.
    mHoveredRow = -1;
    mRows = rows;
    // Selected rows that no longer exist are dropped with them.
    mSelection.erase(
        std::remove_if(mSelection.begin(), mSelection.end(), [this](std::int32_t row) { return !IsValidRow(row); }),
        mSelection.end());
    setSize(getWidth(), ListHeight());
    repaint();
    mListChanged();
}

void PresetBrowserResultList::SetSelection(const std::vector<std::int32_t>& rows, bool scroll)
{
    // Compared before the selection is cleared, so setting the same row again leaves the user's
    // scroll position alone. A single invalid row such as -1 scrolls to the top and then selects
    // nothing.
    if (scroll && rows.size() == 1 && rows != mSelection)
        ScrollToRow(rows.front(), kSelectionScrollRows * GetRowHeight(), kNoSpeedLimit);
    mSelection.clear();
    for (const std::int32_t row : rows)
        AddToSelection(row);
    repaint();
}

void PresetBrowserResultList::ToggleRowSelection(int row)
{
    const auto selected = std::find(mSelection.begin(), mSelection.end(), row);
    if (selected != mSelection.end())
        mSelection.erase(selected);
    else
        AddToSelection(row);
    repaint();
}

void PresetBrowserResultList::AddToSelection(int row)
{
    if (!IsValidRow(row) || IsSelected(row))
        return;
    mSelection.push_back(row);
    repaint();
}

void PresetBrowserResultList::SelectRange(int row)
{
    // Without a selected row there is no anchor to extend from.
    if (mSelection.empty())
        return;
    // The anchor is the row added last. Rows are then added in ascending order, so the highest one
    // ends up last: from anchor 5 to row 2 the selection becomes 2, 3, 4, 5, and the next range
    // starts at 5 again.
    const int anchor = mSelection.back();
    mSelection.clear();
    for (int each = std::min(anchor, row); each <= std::max(anchor, row); ++each)
        AddToSelection(each);
    repaint();
}

void PresetBrowserResultList::ClearSelection()
{
    mSelection.clear();
    repaint();
}

bool PresetBrowserResultList::IsSelected(int row) const
{
    return std::find(mSelection.begin(), mSelection.end(), row) != mSelection.end();
}

void PresetBrowserResultList::SetPlaylistMode(bool playlistMode, bool readOnly)
{
    mPlaylistMode = playlistMode;
    mReadOnlyPlaylist = readOnly;
    repaint();
}

// Geometry

int PresetBrowserResultList::GetRowHeight() const
{
    // However wide the list grows, a row stays a size the look can draw; and
    // however many rows it has, they fit together within the pixels a
    // component can have, at least a pixel each.
    const int scaled = Ground::TruncatedInt(std::min(ScaledToWidth(mLineHeight), kMaxLookPixels));
    if (mRows.empty())
        return scaled;
    // Shares the permitted height among the rows, which is why an empty list has returned already.
    // The result can still be 0 when the list is very narrow, so code dividing by the row height
    // checks it first.
    const std::int64_t fitting = std::max<std::int64_t>(kMaxListHeight / static_cast<std::int64_t>(mRows.size()), 1);
    return static_cast<int>(std::min<std::int64_t>(scaled, fitting));
}

std::int64_t PresetBrowserResultList::RowTop(std::int64_t row) const
{
    return row * GetRowHeight();
}

int PresetBrowserResultList::ListHeight() const
{
    // Multiplied in 64 bits and capped before narrowing, since with very many rows of at least a
    // pixel each the product can exceed the cap.
    return static_cast<int>(std::min(RowTop(static_cast<std::int64_t>(mRows.size())), kMaxListHeight));
}

float PresetBrowserResultList::TextHeight() const
{
    return static_cast<float>(ScaledToWidth(mFontSize));
}

double PresetBrowserResultList::ScaledToWidth(float pixels) const
{
    // Until loaded the sizes are the description's pixels. Then the width
    // times the pixels, over the width at loading: at that width the result
    // is the description's size exactly, which a width times a stored ratio
    // misses by a rounding (30 / 1180 x 1180 gives 29.99998 in float).
    if (!mLoaded)
        return pixels;
    // mLoadWidth is above zero whenever mLoaded is set. A 30 pixel line loaded at width 1180
    // becomes 590 x 30 / 1180 = 15 at width 590.
    return static_cast<double>(getWidth()) * pixels / mLoadWidth;
}

int PresetBrowserResultList::Margin() const
{
    return static_cast<int>(static_cast<float>(getWidth()) * 0.05f);
}

int PresetBrowserResultList::RowY(int row) const
{
    // Within int: rows fit the list's height, or are a pixel high.
    return IsValidRow(row) ? static_cast<int>(RowTop(row)) : 0;
}

int PresetBrowserResultList::RowAt(int y) const
{
    const int rowHeight = GetRowHeight();
    // A negative y is refused before dividing, because integer division rounds towards zero: -5 /
    // 30 would give row 0.
    if (rowHeight <= 0 || y < 0)
        return -1;
    const int row = y / rowHeight;
    return IsValidRow(row) ? row : -1;
}

int PresetBrowserResultList::FirstVisibleRow() const
{
    if (mViewport == nullptr)
        return 0;
    // One row above the view's top: with 30 pixel rows and the top at 95, RowAt gives 3 and the
    // result is 2. A top outside the rows gives -1, which ends as 0.
    return std::max(RowAt(mViewport->GetViewArea().getY()) - 1, 0);
}

int PresetBrowserResultList::LastVisibleRow() const
{
    const int count = static_cast<int>(mRows.size());
    // The row count is one past the last index, so a caller must still bound the result before
    // using it as a row.
    if (mViewport == nullptr)
        return count;
    const juce::Rectangle<int> view = mViewport->GetViewArea();
    const int rowHeight = GetRowHeight();
    const int bottom = std::max(view.getBottom() - rowHeight, 0);
    // A view that reaches below the rows shows them down to the last.
    if (rowHeight <= 0 || bottom >= RowTop(count))
        return count;
    // With ten rows of 30 pixels and a view ending at 200, bottom is 170 and the result 170 / 30 +
    // 1 = 6, the row from 180 to 210 that the view cuts.
    return std::min(bottom / rowHeight + 1, count);
}

void PresetBrowserResultList::ScrollToRow(int row, int edgeDistance, int speed)
{
    if (mViewport == nullptr)
        return;
    // An invalid row means the top of the list; the horizontal position stays.
    if (!IsValidRow(row))
    {
        juce::Viewport& viewport = mViewport->GetViewport();
        viewport.setViewPosition(viewport.getViewPositionX(), 0);
        return;
    }
    mViewport->AutoScroll(0, RowY(row), edgeDistance, speed);
}

void PresetBrowserResultList::SetDropTargetRow(int row)
{
    mDropTargetRow = row;
    // Clearing the mark with -1 must not scroll, as ScrollToRow would take it for a jump to the
    // top.
    if (row >= 0)
        ScrollToRow(row, kSelectionScrollRows * GetRowHeight(), kNoSpeedLimit);
    repaint();
}

void PresetBrowserResultList::ResizeChildren()
{
    // The row height depends on the width, so a new width needs a new height.
    setSize(getWidth(), ListHeight());
}

// Loading

void PresetBrowserResultList::UpdateAfterChildrenLoading()
{
    const int width = getWidth();
    // The width becomes the divisor in ScaledToWidth; without one the list stays unloaded.
    if (width <= 0)
    {
        CSingleton<CLog>::GetInstance()->LogError("gui", "result list ", getName(),
                                                  " has no width when loaded: nothing is drawn");
        return;
    }
    mLoadWidth = width;
    mFont = BrowserFont(mFontName);
    mIconFont = BrowserIconFont();
    // Set after the loading width and before resizing, so that the height is already computed from
    // the scaled sizes.
    mLoaded = true;
    ResizeChildren();
}

void PresetBrowserResultList::FindViewport()
{
    // Takes the nearest zoomable ancestor, and only if the component attached to it bears this
    // list's name. Otherwise the pointer is null and scrolling does nothing.
    auto* zoomable = findParentComponentOfClass<ZoomableComponent>();
    mViewport =
        zoomable != nullptr && zoomable->GetAttachedComponentName() == getName().toStdString() ? zoomable : nullptr;
}

void PresetBrowserResultList::InitAfterAllGUILoaded(DeclarativeUI::SmartComponent*)
{
    FindViewport();
}

void PresetBrowserResultList::parentHierarchyChanged()
{
    SmartComponent::parentHierarchyChanged();
    // Looked up again on every move in the component tree, so the pointer does not stay on a
    // former parent.
    FindViewport();
}
} // namespace Quindel::JuceQuindelLib
