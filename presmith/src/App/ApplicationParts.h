#pragma once

#include <functional>
#include <memory>

namespace juce
{
class LookAndFeel;
}

namespace Quindel
{
// The program's one main window as the application sees it.
class IMainWindow
{
public:
    virtual ~IMainWindow() = default;
    // Reads what the window shows, builds it and shows the window; true when
    // it was built.
    virtual bool Init() = 0;
};

// What the application installs and opens in its initialise.
struct ApplicationParts
{
    // The look and feel made JUCE's default; null keeps JUCE's own.
    std::function<juce::LookAndFeel*()> GetLookAndFeel;
    std::function<std::unique_ptr<IMainWindow>()> CreateMainWindow;
};
} // namespace Quindel
