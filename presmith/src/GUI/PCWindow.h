#pragma once

#include "App/ApplicationParts.h"
#include "GUI/CustomUIBuilder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace Quindel
{
// The converter's one window. Its content is the panel "MAIN_PANEL" that the
// builder makes from the program's description file; closing it releases the
// library's process-wide objects and ends the application.
class PCWindow : public juce::DocumentWindow, public IMainWindow
{
public:
    // Visible, titled and empty, with the system's title bar.
    PCWindow();
    ~PCWindow() override;

    void closeButtonPressed() override;

    // Builds the description of the resources folder; true when it was built.
    bool Init() override;
    // The look and feel, the default parameter table and the image cache go.
    virtual void Shutdown();

    // Builds mGuiFilePath into a new main panel and attaches it on success;
    // a failure is logged and leaves the window empty.
    bool BuildGUI();
    // Makes the main panel the window's content, sized and centred.
    void AttachGUI();

    const std::string& GetGuiFilePath() const { return mGuiFilePath; }
    CustomUIBuilder* GetBuilder() const { return mBuilder.get(); }

private:
    // Destroyed last to first: the builder, the path, then a panel that was
    // never attached.
    std::unique_ptr<JuceQuindelLib::DeclarativeUI::SmartComponent> mMainPanel;
    std::string mGuiFilePath;
    std::unique_ptr<CustomUIBuilder> mBuilder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PCWindow)
};
} // namespace Quindel
