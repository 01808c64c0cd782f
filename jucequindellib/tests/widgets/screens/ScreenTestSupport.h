#pragma once

#include "MouseEvents.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "LookAndFeelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The widget environment with the recording model in its build context.
class ScreenTest : public ::testing::Test
{
protected:
    ScreenTest() { mWidgets.mContext.mGenerator = &mModel; }

    // The element built by the widget's factory.
    template <typename Widget>
    std::unique_ptr<Widget> Build(const std::string& element, const std::string& name = "screen")
    {
        const ParsedXml xml(element);
        return Widget::Create(*xml.Root(), name, mWidgets.mContext);
    }

    // The "gui" error messages logged so far.
    std::vector<std::string> GuiErrors() const;

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
};

// "<multiple_params param="id" title="title"/>" for each id from first on,
// with the titles given (none where a title is empty or missing).
std::string ParamsFrom(int first, int count, const std::vector<std::string>& titles = {});

// Writes what an integer signal sends, connected to the source's signal.
class IntSignalRecorder : public DeclarativeUI::Slots
{
public:
    IntSignalRecorder(DeclarativeUI::SmartComponent& source, const std::string& signal);
    std::vector<int> mValues;
};

// Counts the pixels of the image whose colour is the given one (alpha included).
int PixelsOfColour(const juce::Image& image, juce::Colour colour);
// Counts the pixels that are not fully transparent.
int VisiblePixels(const juce::Image& image);
} // namespace Quindel::JuceQuindelLib::Testing
