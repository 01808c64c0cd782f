/*
 * Gives the screen tests their common helpers: a filter over the environment's log, a builder of
 * parameter XML, a recorder for integer signals and two pixel counters. The free functions keep no
 * state, while a recorder's list grows with each value its signal sends.
 */
#include "ScreenTestSupport.h"

#include "LogLines.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

namespace Quindel::JuceQuindelLib::Testing
{
std::vector<std::string> ScreenTest::GuiErrors() const
{
    return DeclarativeUI::Testing::LoggedMessages(mWidgets.mEnvironment.mLog, "gui", "error");
}

std::string ParamsFrom(int first, int count, const std::vector<std::string>& titles)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        // A short title list is allowed: ParamsFrom(201, 2, {"WaveForm"}) gives 201 its title and
        // 202 no title attribute. Titles go in unescaped, so they must hold no quote or markup
        // characters.
        const std::string title =
            static_cast<std::size_t>(i) < titles.size() ? titles[static_cast<std::size_t>(i)] : "";
        text += "<multiple_params param=\"" + std::to_string(first + i) + "\"" +
                (title.empty() ? std::string() : " title=\"" + title + "\"") + "/>";
    }
    return text;
}

IntSignalRecorder::IntSignalRecorder(DeclarativeUI::SmartComponent& source, const std::string& signal)
{
    // The slot has to be registered before Connect looks for "Record". It captures this, so the
    // recorder must stay at its address while connected.
    RegisterSlot("Record", DeclarativeUI::kSignalInt,
                 DeclarativeUI::Slot<void(int)>([this](int value) { mValues.push_back(value); }));
    EXPECT_TRUE(DeclarativeUI::SignalConnector(&source, this).Connect(signal, "Record"));
}

int PixelsOfColour(const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getARGB() == colour.getARGB())
                ++count;
    return count;
}

int VisiblePixels(const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                ++count;
    return count;
}
} // namespace Quindel::JuceQuindelLib::Testing
