#pragma once

#include "MouseEvents.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// Counts the repaints a component asks for, through its cached image.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    // Installs itself on the component, which owns it from then on.
    static RepaintCounter& On(juce::Component& component);

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>&) override;
    void releaseResources() override {}

    int mCount = 0;
};

// Writes the mouse downs, drags and ups the base handlers pass on.
class MouseListener : public DeclarativeUI::ISmartComponentListener
{
public:
    MouseListener() : ISmartComponentListener("test") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("down");
    }
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("drag");
    }
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("up");
    }

    std::vector<std::string> mLines;
};

// Counts the emissions of a signal without arguments, such as the
// "MouseDownVoid" that every press sends, enabled or not.
class VoidSignalCounter : public DeclarativeUI::Slots
{
public:
    VoidSignalCounter(DeclarativeUI::SmartComponent& source, const std::string& signal);
    int mCount = 0;
};

// The widget environment with the recording model in its build context.
class EnvelopeTest : public ::testing::Test
{
protected:
    EnvelopeTest() { mWidgets.mContext.mGenerator = &mModel; }

    // The element built by the widget's factory.
    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element, const std::string& name = "env")
    {
        const ParsedXml xml(element);
        return Widget::Create(*xml.Root(), name, mWidgets.mContext);
    }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
};

// A press at from, a drag to to and a release there, with the modifiers.
void Drag(juce::Component& component, juce::Point<float> from, juce::Point<float> to,
          juce::ModifierKeys modifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));

// "<multiple_params param="id" title="title"/>" for each pair.
std::string MultipleParams(const std::vector<std::pair<int, std::string>>& parameters);
} // namespace Quindel::JuceQuindelLib::Testing
