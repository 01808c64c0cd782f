#include "GUI/PCWindow.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"

namespace Quindel
{
namespace
{
constexpr const char* kTitle = "Presmith";
constexpr const char* kMainPanelName = "MAIN_PANEL";
constexpr const char* kDescriptionFile = "/presmithConverter.xml";
} // namespace
using JuceQuindelLib::Ground::kGuiLog;

using JuceQuindelLib::ALookAndFeel;
using JuceQuindelLib::BasicParametersDescriptors;
using JuceQuindelLib::QuindelImageManager;
using JuceQuindelLib::DeclarativeUI::SmartComponent;

PCWindow::PCWindow()
    : juce::DocumentWindow(kTitle, juce::Colours::lightgrey,
                           juce::DocumentWindow::closeButton | juce::DocumentWindow::minimiseButton, true)
{
    setVisible(true);
    setUsingNativeTitleBar(true);
}

// The content goes with the DocumentWindow base, after the members; its main
// panel stops and joins the converter's worker there.
PCWindow::~PCWindow()
{
    if (mBuilder != nullptr)
        Shutdown();
}

void PCWindow::closeButtonPressed()
{
    Shutdown();
    juce::JUCEApplicationBase::quit();
}

bool PCWindow::Init()
{
    // The resources folder ends in a separator: the doubled one reads as one.
    mGuiFilePath = CSingleton<Resources>::GetInstance()->GetResourcesFolder() + kDescriptionFile;
    return BuildGUI();
}

bool PCWindow::BuildGUI()
{
    mMainPanel = std::make_unique<SmartComponent>(kMainPanelName);
    mBuilder = std::make_unique<CustomUIBuilder>(mMainPanel.get());
    const bool isGuiXmlOK = mBuilder->BuildUI(mGuiFilePath, "");
    if (isGuiXmlOK)
    {
        AttachGUI();
        return true;
    }
    QUINDEL_ASSERT(isGuiXmlOK, kGuiLog, "Build ui failed for file ", mGuiFilePath);
    CSingleton<CLog>::GetInstance()->StopThread();
    return false;
}

void PCWindow::AttachGUI()
{
    if (mMainPanel == nullptr)
    {
        JuceQuindelLib::Ground::LogLocated(kGuiLog, CLog::kError, QUINDEL_HERE, "can not attach because of nullptr");
        return;
    }
    const int width = mMainPanel->getWidth();
    const int height = mMainPanel->getHeight();
    setContentOwned(mMainPanel.release(), true);
    centreWithSize(width, height);
    // The window is on screen already; without a window manager nothing asks
    // for the area it grew by to be painted.
    repaint();
}

void PCWindow::Shutdown()
{
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    CSingleton<ALookAndFeel>::Kill();
    CSingleton<BasicParametersDescriptors>::Kill();
    CSingleton<QuindelImageManager>::Kill();
}
} // namespace Quindel
