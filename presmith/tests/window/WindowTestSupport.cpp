/*
 * Gives window tests a temporary copy of the program's shipped files and the means to drive its
 * components. Building a WindowFixture fills the folder and remakes the Resources singleton over
 * it; destroying it drops the singletons, so that nothing of them reaches the next fixture.
 * EditDescription changes the copy alone, so it has to run before the code under test reads the
 * file. PumpUntil and ClickAt run JUCE's message loop and belong on its message thread.
 */
#include "WindowTestSupport.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::WindowTest
{
namespace fs = std::filesystem;

void CopyShippedResources(const std::string& folder)
{
    fs::create_directories(folder);
    fs::copy(PRESMITH_DATA_RESOURCES, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(folder + "/fonts");
    // Copied second, so a font replaces a data file of the same name.
    fs::copy(PRESMITH_FONTS_FOLDER, folder + "/fonts",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// mTemp is declared before mProgramData, so it is already built when its Folder is called here.
WindowFixture::WindowFixture() : mProgramData("QUINDEL_FOLDER_PROGRAMDATA", mTemp.Folder("ProgramData"))
{
    CopyShippedResources(ResourcesFolder());
    // Resources reads ProgramData when it is made: a fresh one sees the
    // temporary folder.
    CSingleton<Resources>::Kill();
    CSingleton<Resources>::GetInstance()->AddNewResourcesPath(ResourcesFolder());
}

// The look and feel and the image cache hold JUCE objects: they go before JUCE does.
WindowFixture::~WindowFixture()
{
    // Reset before the kill below, so that JUCE's default does not refer to a look and feel being
    // destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    CSingleton<JuceQuindelLib::ALookAndFeel>::Kill();
    CSingleton<JuceQuindelLib::QuindelImageManager>::Kill();
    CSingleton<Resources>::Kill();
}

void WindowFixture::EditDescription(const std::string& from, const std::string& to) const
{
    const std::string path = ResourcesFolder() + "/presmithConverter.xml";
    std::string text = Testing::ReadFile(path);
    const std::size_t at = text.find(from);
    // A failed assertion returns from this function alone: the file stays as it was and the caller
    // runs on.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Testing::WriteFile(path, text);
}

namespace
{
std::string Padded(const std::string& text, std::size_t width)
{
    // The width is a minimum: INFO at 6 gets two spaces, longer text is kept whole. The comparison
    // keeps the unsigned subtraction from wrapping.
    return "| " + text + std::string(width > text.size() ? width - text.size() : 0, ' ') + " |";
}
} // namespace

std::string CategoryField(const std::string& category)
{
    return Padded(category, 15);
}

std::string LevelField(const std::string& level)
{
    return Padded(level, 6);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!done())
    {
        // Asked once more past the deadline, as the last slice of the loop may have fulfilled it.
        if (juce::Time::getMillisecondCounter() > end)
            return done();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    return true;
}

void ClickAt(juce::Component& target, juce::Point<int> local)
{
    // The pointer is moved over the point first (buttons act only while the
    // mouse is over them), then the press and the release go through the
    // window's peer as the windowing system sends them.
    juce::ComponentPeer* peer = target.getPeer();
    ASSERT_NE(peer, nullptr);
    const juce::Point<int> global = target.localPointToGlobal(local);
    juce::Desktop::setMousePosition(global);
    const auto onPeer = peer->globalToLocal(global.toFloat());
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    const auto time = juce::Time::currentTimeMillis();
    peer->handleMouseEvent(mouse, onPeer, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, time);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    // The times are stamped on the events, not waited for: the press 60 ms after the move, the
    // release 10 ms later.
    peer->handleMouseEvent(mouse, onPeer, juce::ModifierKeys::leftButtonModifier,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           time + 60);
    peer->handleMouseEvent(mouse, onPeer, juce::ModifierKeys::noModifiers, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, time + 70);
}
} // namespace Quindel::WindowTest
