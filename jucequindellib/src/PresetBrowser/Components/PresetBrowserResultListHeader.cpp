/*
 * Runs the caption strip above the result list: it draws the title and two column captions, flips
 * the sort directions and lets a menu choose the second column. Create reads the look constants,
 * then UpdateAfterChildrenLoading must find the three child buttons and turn the font sizes into
 * fractions of the width before anything is painted. Button clicks arrive in
 * onSmartComponentClicked, which changes the sort flags or the column type and passes the result
 * to the registered listeners. The strip sorts nothing itself.
 */
#include "PresetBrowser/Components/PresetBrowserResultListHeader.h"

#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserLookConstants.h"
#include "Services/MenuRunner.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"

#include <array>

namespace Quindel::JuceQuindelLib
{
using namespace BrowserLook;

const std::string PresetBrowserResultListHeader::kAscendingGlyph = "\xEE\xA4\x86";
const std::string PresetBrowserResultListHeader::kDescendingGlyph = "\xEE\xA4\x93";

namespace
{
constexpr const char* kPresetBrowserResultListHeaderCreateLocation =
    "Quindel::JuceQuindelLib::PresetBrowserResultListHeader::Create";
constexpr const char* kLoadLocation =
    "Quindel::JuceQuindelLib::PresetBrowserResultListHeader::UpdateAfterChildrenLoading";
constexpr const char* kListenerSuffix = "_Listener";
constexpr const char* kResultsTitle = "Results";
constexpr const char* kPlaylistTitle = "Playlist : ";
constexpr float kMenuItemHeightScale = 1.5f;
// Only this instrument offers its presets' instrument as second column.
constexpr std::int32_t kInstrumentColumnProduct = 1;

// Menu item ids and column codes are separate numberings, so neither may stand in for the other:
// "Bank" is item 4 but column 6, and "Favorite" is item 3 but column 4. Items start at 1 because a
// JUCE popup menu keeps 0 for "nothing chosen".
struct ColumnChoice
{
    int mItem;
    const char* mText;
    int mType;
    const char* mCaption;
};

// The menu's items with the column each chooses, and the column's caption.
constexpr std::array<ColumnChoice, 5> kColumnChoices{{
    {1, "Type", PresetBrowserResultListHeader::kTypeColumn, "TYPE"},
    {2, "Sound Designer", PresetBrowserResultListHeader::kSoundDesignerColumn, "DESIGNER"},
    {3, "Favorite", PresetBrowserResultListHeader::kFavouriteColumn, "FAVORITE"},
    {4, "Bank", PresetBrowserResultListHeader::kBankColumn, "BANK"},
    {5, "Instrument", PresetBrowserResultListHeader::kInstrumentColumn, "INSTRUMENT"},
}};
// Has to match the item id of the "Instrument" entry in the table above, since BuildColumnMenu
// uses it to leave that entry out.
constexpr int kInstrumentItem = 5;
} // namespace

PresetBrowserResultListHeader::PresetBrowserResultListHeader(const std::string& name, const Colours& colours,
                                                             const std::string& fontName, float titleSize,
                                                             float captionSize, float scrollbarWidth)
    : SmartComponent(name), ISmartComponentListener(name + kListenerSuffix), mTitle(kResultsTitle), mColours(colours),
      mFontName(fontName), mTitleSize(titleSize), mCaptionSize(captionSize), mScrollbarWidth(scrollbarWidth),
      mRunningInstrumentId(GetCurrentInstrumentId())
{
}

PresetBrowserResultListHeader::~PresetBrowserResultListHeader()
{
    // Unregisters while this object is still whole; the base classes are torn down only after this
    // body.
    ForgetButtons();
}

void PresetBrowserResultListHeader::ForgetButtons()
{
    for (Button* button : {mNameSortButton, mSecondSortButton, mSelectButton})
        if (button != nullptr)
            button->RemoveListener(this);
    // Nulling the pointers makes a second call harmless and lets SetPlaylistMode skip buttons that
    // are not there.
    mNameSortButton = mSecondSortButton = mSelectButton = nullptr;
}

std::unique_ptr<PresetBrowserResultListHeader>
PresetBrowserResultListHeader::Create(const Ground::XmlNode&, const std::string& name,
                                      const DeclarativeUI::UIBuildContext& context)
{
    const BrowserLookReader look(context, kPresetBrowserResultListHeaderCreateLocation);
    const std::string font = look.Text(kFont);
    Colours colours;
    colours.mLines = look.Colour(kGlobColour2);
    colours.mCaption = look.Colour(kSpecColour2);
    colours.mTitle = look.Colour(kGlobColour1);
    colours.mBackground = look.Colour(kGlobColour3);
    const float scrollbarWidth = look.Number(kScrollbarWidth);
    // The title takes the "Title2" size and the captions "Title1", while the constructor expects
    // the title size first. Both are floats, so the compiler would not notice a swap.
    const float captionSize = look.Number(kFontSizeTitle1);
    const float titleSize = look.Number(kFontSizeTitle2);
    return std::make_unique<PresetBrowserResultListHeader>(name, colours, font, titleSize, captionSize, scrollbarWidth);
}

void PresetBrowserResultListHeader::AddListener(IListener* listener)
{
    // The listeners are kept in a set, so adding one twice still gives it a single call per event.
    if (listener != nullptr)
        mHeaderListeners.insert(listener);
}

void PresetBrowserResultListHeader::RemoveListener(IListener* listener)
{
    mHeaderListeners.erase(listener);
}

void PresetBrowserResultListHeader::SetPlaylistMode(bool playlistMode, const std::string& playlistName)
{
    mPlaylistMode = playlistMode;
    mTitle = playlistMode ? kPlaylistTitle + playlistName : kResultsTitle;
    // Only the two sort buttons are hidden; the button for the column menu stays. Before loading
    // the pointers are null and just the flag and title change.
    for (Button* button : {mNameSortButton, mSecondSortButton})
        if (button != nullptr)
            button->setVisible(!playlistMode);
    repaint();
}

std::string PresetBrowserResultListHeader::GetSecondColumnCaption() const
{
    for (const ColumnChoice& choice : kColumnChoices)
        if (choice.mType == mSecondColumnType)
            return choice.mCaption;
    // A type without a table entry, such as kNameColumn, falls back to the first caption, "TYPE".
    return kColumnChoices.front().mCaption;
}

void PresetBrowserResultListHeader::UpdateAfterChildrenLoading()
{
    // Drops the registrations of an earlier run before the pointers are overwritten.
    ForgetButtons();
    Button** buttons[] = {&mNameSortButton, &mSecondSortButton, &mSelectButton};
    const char* names[] = {kNameSortButton, kSecondSortButton, kSelectButton};
    for (std::size_t i = 0; i < 3; ++i)
    {
        auto* button = dynamic_cast<Button*>(GetChild(names[i], true));
        if (button == nullptr)
        {
            // Buttons found before the missing one are already registered, so they are released
            // before the exception leaves.
            ForgetButtons();
            throw CException(std::string("PRL component is missing : ") + names[i], kLoadLocation, __LINE__);
        }
        *buttons[i] = button;
        button->AddListener(this);
    }
    const int width = getWidth();
    if (width > 0)
    {
        // From here on the sizes are fractions of the width, which PaintContent multiplies back. A
        // title size of 24 at width 400 becomes 0.06 and is drawn 48 high at width 800.
        mTitleSize /= static_cast<float>(width);
        mCaptionSize /= static_cast<float>(width);
    }
    mFont = BrowserFont(mFontName);
    // With no width the sizes were not converted, and painting would multiply them by the full
    // width, so it stays off.
    mLoaded = width > 0;
}

void PresetBrowserResultListHeader::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                            const juce::MouseEvent&)
{
    // Needed before the comparisons: a button pointer that is still null would equal a null
    // component and then be dereferenced.
    if (component == nullptr)
        return;
    if (component == mNameSortButton)
        FlipSort(*mNameSortButton, mNameAscending, kNameColumn);
    else if (component == mSecondSortButton)
        FlipSort(*mSecondSortButton, mSecondAscending, mSecondColumnType);
    else if (component == mSelectButton)
        ChooseSecondColumn();
}

void PresetBrowserResultListHeader::FlipSort(Button& button, bool& ascending, int column)
{
    // Both directions start as ascending, so the first click on either button gives descending.
    ascending = !ascending;
    button.SetIconText(ascending ? kAscendingGlyph : kDescendingGlyph);
    // The copied flag gives every listener the same direction, even if one of them causes another
    // flip. The loop runs over a copy of the set, so listeners may add or remove themselves during
    // the call.
    const bool flag = ascending;
    for (IListener* listener : std::set<IListener*>(mHeaderListeners))
        listener->OnSortClicked(column, flag);
}

juce::PopupMenu PresetBrowserResultListHeader::BuildColumnMenu() const
{
    juce::PopupMenu menu;
    for (const ColumnChoice& choice : kColumnChoices)
        if (choice.mItem != kInstrumentItem || mRunningInstrumentId == kInstrumentColumnProduct)
            menu.addItem(choice.mItem, choice.mText, true, choice.mType == mSecondColumnType);
    return menu;
}

void PresetBrowserResultListHeader::ChooseSecondColumn()
{
    // The item height follows the button's font: a font 12 high gives items of 18.
    const int itemHeight = static_cast<int>(kMenuItemHeightScale * mSelectButton->GetFont().getHeight());
    const int chosen = RunMenu(BuildColumnMenu(), MenuOptionsAt(mSelectButton, 0, 0, 0, itemHeight));
    for (const ColumnChoice& choice : kColumnChoices)
    {
        if (choice.mItem != chosen)
            continue;
        mSecondColumnType = choice.mType;
        for (IListener* listener : std::set<IListener*>(mHeaderListeners))
            listener->OnColumnTypeChosen(choice.mType);
        repaint();
        return;
    }
}

void PresetBrowserResultListHeader::PaintContent(juce::Graphics& g)
{
    if (!mLoaded)
        return;
    const float width = static_cast<float>(getWidth());
    const int height = getHeight();
    const int w = WidthBesideScrollbar(getWidth(), mScrollbarWidth);
    // With w = 400 and a height of 40, m is 20 and q is 10. The title fills y 10 to 20 and the
    // captions 20 to 40. Each caption is 180 wide, the name starting at 20 and the second at 220,
    // on either side of the middle at 200.
    const int m = static_cast<int>(static_cast<float>(w) * 0.05f);
    const int q = height / 4;
    g.fillAll(mColours.mBackground);
    g.setColour(mColours.mTitle);
    g.setFont(mFont.withHeight(width * mTitleSize));
    g.drawText(mTitle, m, q, getWidth(), q, juce::Justification::centredLeft);
    g.setColour(mColours.mCaption);
    g.setFont(mFont.withHeight(width * mCaptionSize));
    const int columnWidth = w / 2 - m;
    g.drawText("NAME", m, 2 * q, columnWidth, height - 2 * q, juce::Justification::centredLeft);
    g.drawText(GetSecondColumnCaption(), columnWidth + 2 * m, 2 * q, columnWidth, height - 2 * q,
               juce::Justification::centredLeft);
    g.setColour(mColours.mBackground);
    g.drawVerticalLine(w / 2, static_cast<float>(2 * q), static_cast<float>(height));
    g.setColour(mColours.mLines);
    for (const int y : {height - 1, height})
        g.drawHorizontalLine(y, static_cast<float>(m), static_cast<float>(w - m));
}
} // namespace Quindel::JuceQuindelLib
