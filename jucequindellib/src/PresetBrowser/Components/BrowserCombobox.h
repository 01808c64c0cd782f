#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "PresetBrowser/INamedValueEditor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class IPresetManager;
class PresetBrowserController;
class TextBox;

// A text box with a drop-down button whose items are the database's type or
// pack names: the button opens a menu of the names, and a choice shows the
// name in the text box, where a new name can also be typed. Its children,
// built from the description, are a text box whose name holds "text" and a
// button whose name holds "button".
class BrowserCombobox : public DeclarativeUI::SmartComponent,
                        public DeclarativeUI::ISmartComponentListener,
                        public INamedValueEditor
{
public:
    // What the items are, as "item-type" names them.
    enum ItemType : std::int32_t
    {
        kTypes = 0,
        kPacks = 1,
        kNoItems = 2
    };

    BrowserCombobox(const std::string& name, PresetBrowserController& controller, std::int32_t itemType);
    ~BrowserCombobox() override;

    // The factory of "browsercombobox": "item-type" ("Types", "Packs", other
    // texts no items) is required. Throws std::runtime_error while the preset
    // manager holds no browser controller.
    static std::unique_ptr<BrowserCombobox> Create(const Ground::XmlNode& node, const std::string& name,
                                                   IPresetManager* presetManager,
                                                   const DeclarativeUI::UIBuildContext& context);

    // Binds the text box and the button; throws std::runtime_error "TextBox
    // is nullptr" or "button is nullptr" when either is missing.
    void UpdateAfterChildrenLoading() override;
    // The text box (editable or read-only) and the button (shown or hidden)
    // follow.
    void enablementChanged() override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // Fetches the names of the item type; packs are all packs while factory
    // presets may be saved, else the user packs.
    void LoadItems();
    // As LoadItems, with every pack for packs.
    std::vector<std::string> ReloadAllItems() override;
    // Fetches the names; a text among them becomes the selection (otherwise
    // the selection stays); the text box shows the text.
    void SelectText(const std::string& text) override;
    void SetText(const std::string& text) { SelectText(text); }

    // What the text box shows.
    std::string GetText() const;
    std::string GetTypedText() const override { return GetText(); }
    // The selected index while the text box shows exactly its name; 0 in
    // every other case.
    std::int32_t GetSelectedIndex() const;
    // The name of the selection while the text box shows it; empty otherwise.
    std::string GetSelectedItem() const override;
    const std::vector<std::string>& GetNames() const { return mNames; }
    std::int32_t GetItemType() const { return mItemType; }
    TextBox* GetTextBox() const { return mTextBox; }
    Button* GetButton() const { return mButton; }

private:
    void FetchNames(std::int32_t packKind);
    // The menu of the names; a choice selects its name.
    void ShowMenu();
    // Whether the selection is a name and the text box shows it.
    bool SelectionIsShown() const;
    void Unbind();

    TextBox* mTextBox = nullptr;
    Button* mButton = nullptr;
    std::int32_t mSelectedIndex = -1;
    PresetBrowserController& mController;
    std::vector<std::string> mNames;
    std::int32_t mItemType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrowserCombobox)
};
} // namespace Quindel::JuceQuindelLib
