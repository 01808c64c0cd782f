#pragma once

#include "PresetBrowser/Components/SmartFilledComponent.h"

namespace Quindel::JuceQuindelLib
{
// A filter list whose last item, " + ", opens a text field; the typed name
// becomes a new entry. Its selection is not exclusive.
class EditableSmartFilledComponent : public SmartFilledComponent
{
public:
    static constexpr const char* kEditWidthAttribute = "edit-width";
    EditableSmartFilledComponent(const std::string& name, const SmartFilledComponentAttribute& attribute,
                                 PresetBrowserController* controller);

    // The factory of "editablesmartfilledcomponent"; "edit-width" is read on
    // the node only.
    static std::unique_ptr<EditableSmartFilledComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                                IPresetManager* presetManager,
                                                                const DeclarativeUI::UIBuildContext& context);
    static SmartFilledComponentAttribute GetEditableAttribute(const Ground::XmlNode& node,
                                                              const DeclarativeUI::UIBuildContext& context);

    // The names followed by the add item.
    void SetItems(const std::vector<std::string>& names, bool replaceMatching, bool multiSelection) override;
    // Makes an entry of a typed name: a characteristic in the database and an
    // active, matching item before the add item.
    virtual void CreateEntry(const std::string& name);
    // The name becomes a matching, active item before the add item.
    void AddItem(const std::string& name);
    // Writes name into item index; only the add item stays editable. Throws
    // std::out_of_range for an index beyond the buttons.
    void RenameItem(std::size_t index, const std::string& name) override;
    void SetItemText(std::size_t index, const std::string& text) { RenameItem(index, text); }
    // The last item becomes the add item, editor closed and off.
    void ResetAddItem();

    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentTextEditFinished(DeclarativeUI::SmartComponent* component) override;

protected:
    bool IsAddItem(const DeclarativeUI::SmartComponent* component) const;

private:
    // The names of the entries, without the add item.
    std::vector<std::string> EntryNames() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditableSmartFilledComponent)
};
} // namespace Quindel::JuceQuindelLib
