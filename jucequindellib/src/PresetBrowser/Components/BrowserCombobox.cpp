/*
 * Offers the database's type or pack names in a menu beside an editable text box.
 * UpdateAfterChildrenLoading has to bind the two children first; then a click on the button
 * fetches the names again and shows them, and a choice is written into the text box. The box can
 * also hold typed text, so the stored index counts as the selection only while the box shows the
 * name at that index.
 */
#include "PresetBrowser/Components/BrowserCombobox.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "PresetBrowser/PresetListQueries.h"
#include "Services/MenuRunner.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/PresetNameCharacters.h"
#include "widgets/text/TextBox.h"

#include <algorithm>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kBrowserComboboxCreateLocation = "Quindel::JuceQuindelLib::BrowserCombobox::Create";
constexpr const char* kItemType = "item-type";
constexpr const char* kTextChildMark = "text";
constexpr const char* kButtonChildMark = "button";

std::int32_t ReadItemType(const std::string& text)
{
    if (text == "Types")
        return BrowserCombobox::kTypes;
    if (text == "Packs")
        return BrowserCombobox::kPacks;
    return BrowserCombobox::kNoItems;
}
} // namespace

BrowserCombobox::BrowserCombobox(const std::string& name, PresetBrowserController& controller, std::int32_t itemType)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mController(controller), mItemType(itemType)
{
}

BrowserCombobox::~BrowserCombobox()
{
    // Children that are still alive must not keep a pointer to a destroyed listener.
    Unbind();
}

std::unique_ptr<BrowserCombobox> BrowserCombobox::Create(const Ground::XmlNode& node, const std::string& name,
                                                         IPresetManager* presetManager, const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node));
    const std::int32_t itemType =
        ReadItemType(Ground::ValueOf(reader.Require(kItemType, kBrowserComboboxCreateLocation, __LINE__)));
    return std::make_unique<BrowserCombobox>(name, GetBrowserController(presetManager), itemType);
}

void BrowserCombobox::Unbind()
{
    for (SmartComponent* child : {static_cast<SmartComponent*>(mTextBox), static_cast<SmartComponent*>(mButton)})
        if (child != nullptr)
            child->RemoveListener(this);
    mTextBox = nullptr;
    mButton = nullptr;
}

void BrowserCombobox::UpdateAfterChildrenLoading()
{
    // Detaches from earlier children, so a repeated load doesn't register this listener twice.
    Unbind();
    SmartComponent* textChild = nullptr;
    SmartComponent* buttonChild = nullptr;
    for (unsigned index = 0; index < GetChildCount(); ++index)
    {
        SmartComponent* child = GetChildAt(index);
        const std::string childName = child->getName().toStdString();
        // The first child whose name holds the mark wins. A name with both marks, such as
        // "text_button", can be taken for both roles, so child names should hold just one.
        if (textChild == nullptr && childName.find(kTextChildMark) != std::string::npos)
            textChild = child;
        if (buttonChild == nullptr && childName.find(kButtonChildMark) != std::string::npos)
            buttonChild = child;
    }
    auto* textBox = dynamic_cast<TextBox*>(textChild);
    if (textBox == nullptr)
        throw std::runtime_error("TextBox is nullptr");
    auto* button = dynamic_cast<Button*>(buttonChild);
    if (button == nullptr)
        throw std::runtime_error("button is nullptr");
    // Stored only after both casts succeed: when one throws, the combobox stays unbound and
    // listens to nothing.
    mTextBox = textBox;
    mButton = button;
    // A new name is typed with the characters of preset names, of any length.
    mTextBox->SetInputRestrictions(0, kPresetNameCharacters);
    mTextBox->AddListener(this);
    mButton->AddListener(this);
    // An earlier change of the enabled state found no children to act on, so it is applied to them
    // now.
    enablementChanged();
}

void BrowserCombobox::enablementChanged()
{
    const bool enabled = isEnabled();
    if (mTextBox != nullptr)
    {
        mTextBox->setEnabled(enabled);
        mTextBox->SetEditable(enabled);
    }
    if (mButton != nullptr)
        mButton->setVisible(enabled);
    SmartComponent::enablementChanged();
}

void BrowserCombobox::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    // The text box reports its clicks here too, but only the button opens the menu. The null test
    // keeps a null component from matching an unbound button.
    if (component == nullptr || component != mButton)
        return;
    LoadItems();
    ShowMenu();
}

void BrowserCombobox::onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    // A double click on a child is handled as one on the combobox itself, with the position
    // converted to its coordinates.
    SmartComponent::mouseDoubleClick(event.getEventRelativeTo(this));
}

// Forgets a deleted child, so that Unbind and the text methods don't use a dangling pointer.
void BrowserCombobox::onSmartComponentDeleted(SmartComponent* component)
{
    if (component == mTextBox)
        mTextBox = nullptr;
    if (component == mButton)
        mButton = nullptr;
}

void BrowserCombobox::FetchNames(std::int32_t packKind)
{
    if (mItemType == kTypes)
        mNames = mController.GetTypeNames(kAllModes, kAllInstruments);
    else if (mItemType == kPacks)
        mNames = mController.GetPackNamesByFactory(packKind);
    else
        mNames.clear();
}

void BrowserCombobox::LoadItems()
{
    FetchNames(mController.AreFactoryPresetsEditable() ? kNamesAnyPack : kNamesUserPacks);
}

std::vector<std::string> BrowserCombobox::ReloadAllItems()
{
    FetchNames(kNamesAnyPack);
    return mNames;
}

void BrowserCombobox::ShowMenu()
{
    juce::PopupMenu menu;
    // Ids start at one because 0 means a dismissed menu, so the choice is reduced by one below.
    // The initial index of -1 ticks nothing.
    for (std::size_t index = 0; index < mNames.size(); ++index)
        menu.addItem(static_cast<int>(index) + 1, juce::String::fromUTF8(mNames[index].c_str()), true,
                     static_cast<std::int32_t>(index) == mSelectedIndex);
    const int chosen = RunMenu(menu, MenuOptionsAt(this, 0, getWidth()));
    if (chosen <= 0 || static_cast<std::size_t>(chosen) > mNames.size())
        return;
    mSelectedIndex = chosen - 1;
    if (mTextBox != nullptr)
        mTextBox->SetTextValue(mNames[static_cast<std::size_t>(mSelectedIndex)]);
}

void BrowserCombobox::SelectText(const std::string& text)
{
    LoadItems();
    const auto found = std::find(mNames.begin(), mNames.end(), text);
    // An unknown text leaves the index alone but still goes into the box. With the names "Bass"
    // and "Lead", index 1 and the text "Pad", the index stays 1, yet SelectionIsShown is false and
    // GetSelectedItem is empty.
    if (found != mNames.end())
        mSelectedIndex = static_cast<std::int32_t>(found - mNames.begin());
    if (mTextBox != nullptr)
        mTextBox->SetTextValue(text);
    repaint();
}

std::string BrowserCombobox::GetText() const
{
    return mTextBox == nullptr ? std::string() : mTextBox->GetText();
}

bool BrowserCombobox::SelectionIsShown() const
{
    // The range is tested before the name is read, as a new fetch can leave fewer names than the
    // index expects.
    return mSelectedIndex >= 0 && static_cast<std::size_t>(mSelectedIndex) < mNames.size() &&
           GetText() == mNames[static_cast<std::size_t>(mSelectedIndex)];
}

std::int32_t BrowserCombobox::GetSelectedIndex() const
{
    // 0 is also the index of the first name, so a caller that must tell "nothing selected" apart
    // needs GetSelectedItem.
    return SelectionIsShown() ? mSelectedIndex : 0;
}

std::string BrowserCombobox::GetSelectedItem() const
{
    return SelectionIsShown() ? mNames[static_cast<std::size_t>(mSelectedIndex)] : std::string();
}
} // namespace Quindel::JuceQuindelLib
