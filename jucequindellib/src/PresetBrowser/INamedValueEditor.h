#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The editor combobox a pack or type name was typed into, as the controller
// adds the name to the database.
class INamedValueEditor
{
public:
    virtual ~INamedValueEditor() = default;

    virtual std::string GetTypedText() const = 0;
    // The text of the selected item; empty when none is selected.
    virtual std::string GetSelectedItem() const = 0;
    // Loads the names from the database again (every pack for packs); the names.
    virtual std::vector<std::string> ReloadAllItems() = 0;
    // Selects the item of that text, and shows the text either way.
    virtual void SelectText(const std::string& text) = 0;
};
} // namespace Quindel::JuceQuindelLib
