#include "GUI/CustomUIBuilder.h"

#include "DeclarativeUI/Components/SmartComponent.h"

#include <string>

namespace Quindel
{
using JuceQuindelLib::DeclarativeUI::ElementRegistry;
using JuceQuindelLib::DeclarativeUI::SmartComponent;
using JuceQuindelLib::Ground::XmlNode;

namespace
{
const ElementRegistry& ConverterElements()
{
    static const ElementRegistry table = MakeConverterElementTable();
    return table;
}
} // namespace

// BasicUIBuilder hands the default preset manager, the default MIDI
// assignment manager, the root and 0 to the library's builder.
CustomUIBuilder::CustomUIBuilder(SmartComponent* root) : BasicUIBuilder(root) {}

std::unique_ptr<SmartComponent> CustomUIBuilder::CreateCustomComponent(const XmlNode& element, const std::string& title)
{
    const JuceQuindelLib::DeclarativeUI::ElementEntry* entry =
        ConverterElements().Find(std::string(element.name(), element.name_size()));
    if (entry == nullptr)
        return nullptr;
    return entry->mCreate({element, title, *this});
}
} // namespace Quindel
