/*
 * Frames a dialog while it runs, painting the border and title bar itself and hiding window and
 * content together when closed.
 */
#include "dialogs/TempDialog.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kTitleInset = 6;
} // namespace

TempDialog::TempDialog(juce::Colour background) : juce::DialogWindow({}, background, true, true)
{
    // A plug-in's dialog would otherwise open behind its host's window.
    if (!juce::JUCEApplicationBase::isStandaloneApp())
        setAlwaysOnTop(true);
}

TempDialog::~TempDialog()
{
    // Detaches a content set with setContentNonOwned without deleting it.
    clearContentComponent();
}

void TempDialog::paint(juce::Graphics& g)
{
    juce::ResizableWindow::paint(g);
    const juce::Rectangle<int> titleBar = getTitleBarArea();
    const juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(titleBar);
    g.setOrigin(titleBar.getPosition());
    // A bar 300 wide leaves 300 - 12 = 288 for the title; jmax keeps the width at 1 or more on a
    // very narrow bar.
    getLookAndFeel().drawDocumentWindowTitleBar(*this, g, titleBar.getWidth(), titleBar.getHeight(), kTitleInset,
                                                juce::jmax(1, titleBar.getWidth() - 2 * kTitleInset), nullptr, true);
}

void TempDialog::closeButtonPressed()
{
    setVisible(false);
    if (juce::Component* content = getContentComponent())
        content->setVisible(false);
}
} // namespace Quindel::JuceQuindelLib
