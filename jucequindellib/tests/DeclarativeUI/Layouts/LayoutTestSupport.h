#pragma once

#include "BuilderTestSupport.h"
#include "DeclarativeUI/Layouts/Layout.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quindel::JuceQuindelLib::Testing
{
// Builds descriptions whose actions hold layouts and reads back what the
// layouts did to the components.
class LayoutTest : public DeclarativeUI::Testing::BuilderTest
{
protected:
    // Builds the components and the actions; false when the build failed.
    bool BuildWithActions(const std::string& components, const std::string& actions,
                          const std::string& otherSections = "");
    // The behaviour object stored under the title, as T (null when it is none).
    template <typename T>
    T* Action(const std::string& title) const
    {
        const auto& listeners = mBuilder->GetContext().mListeners;
        const auto found = listeners.find(title);
        return found == listeners.end() ? nullptr : dynamic_cast<T*>(found->second);
    }
    // Builds and returns the layout titled "L"; throws when the build fails.
    template <typename T = Layout>
    T& BuildLayout(const std::string& components, const std::string& actions, const std::string& otherSections = "")
    {
        const bool built = BuildWithActions(components, actions, otherSections);
        T* layout = Action<T>("L");
        if (!built || layout == nullptr)
            throw std::runtime_error("the layout was not built: " + ErrorMessage());
        return *layout;
    }
    DeclarativeUI::SmartComponent& Component(const std::string& name) const;
    juce::Rectangle<int> Bounds(const std::string& name) const;
    // Calls the layout's slot of that name with no argument or one int.
    static void CallSlot(Layout& layout, const std::string& slot);
    static void CallSlot(Layout& layout, const std::string& slot, int value);
};

// "<label title=... x y w h>" with the children, as the components node reads
// it; the layouts make boxes larger than their parents.
std::string Box(const std::string& title, int x, int y, int width, int height, const std::string& children = "");
// Two pages p1 (50 x 20) and p2 (50 x 40) in a box 50 x 20, and the toggle buttons t1
// and t2 outside it.
std::string TwoPages();
// The tabbed group "tabs" whose buttons t1 and t2 show p1 and p2.
std::string TabsOverTwoPages();
// A layout item child with further attributes.
std::string Item(const std::string& title, const std::string& attributes = "");
} // namespace Quindel::JuceQuindelLib::Testing
