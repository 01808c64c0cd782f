#pragma once

#include "Builder/BasicUIBuilder.h"
#include "Builder/ElementRegistry.h"

namespace Quindel
{
// The library's builder with the converter's own elements: the preset tree
// "treeview" and the main panel "pccomponent" (names compared exactly).
class CustomUIBuilder : public JuceQuindelLib::BasicUIBuilder
{
public:
    explicit CustomUIBuilder(JuceQuindelLib::DeclarativeUI::SmartComponent* root);

    // The component of one of the converter's elements; null for any other.
    std::unique_ptr<JuceQuindelLib::DeclarativeUI::SmartComponent>
    CreateCustomComponent(const JuceQuindelLib::Ground::XmlNode& element, const std::string& title) override;
};

// The converter's element table: element name -> factory.
JuceQuindelLib::DeclarativeUI::ElementRegistry MakeConverterElementTable();
} // namespace Quindel
