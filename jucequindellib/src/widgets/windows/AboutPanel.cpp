/*
 * Finds the panel's text children by name after loading, gives a fallback to those that are still
 * empty, and closes the popup with an empty result string on a reported click.
 */
#include "widgets/windows/AboutPanel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr struct
{
    // Appended to the panel's own name: a panel named "About" looks for a child "About_Version".
    const char* mSuffix;
    const char* mFallback;
} kFields[] = {{"_Version", "PRODUCT_VERSION_... not defined"},
               {"_Name", "UNDEFINED"},
               {"_BuildArch", "32"},
               {"_BuildTime", "BUILD_TIME not defined"}};
} // namespace

AboutPanel::AboutPanel(const juce::String& name, IPresetManager*) : ATopLevelComponent(name, false, false)
{
    SetBackgroundDimmed(true);
}

std::unique_ptr<AboutPanel> AboutPanel::Create(const Ground::XmlNode&, const std::string& name,
                                               IPresetManager* presetManager, const DeclarativeUI::UIBuildContext&)
{
    return std::make_unique<AboutPanel>(name, presetManager);
}

void AboutPanel::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    const std::string name = getName().toStdString();
    // Runs after the children exist; a child that is not found is skipped, and a text already set
    // is kept.
    for (const auto& field : kFields)
        if (SmartComponent* child = GetChild(name + field.mSuffix, true))
            if (child->GetText().empty())
                child->SetText(field.mFallback);
}

void AboutPanel::onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    CloseComponent("");
}
} // namespace Quindel::JuceQuindelLib
