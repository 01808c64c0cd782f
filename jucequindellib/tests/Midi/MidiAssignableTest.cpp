/*
 * Drives MidiAssignable, the mixin that gives a component a MIDI label and a coloured overlay,
 * through its states and checks what it shows. Init ties it to a manager, a parent and a
 * controller and creates the label; the setters then switch display states, UpdateAssignment looks
 * up a parameter in the manager's current configuration, and PaintMidiOverlay reports whether to
 * draw and leaves the fill colour on the graphics context. Init comes first in each test, since
 * the controller decides which states take effect. The fixture owns the parent, which outlives the
 * mixins local to a test.
 */
#include "DeclarativeUI/Parameters/MidiAssignable.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Midi/BasicMidiAssignmentManager.h"

#include <gtest/gtest.h>

#include "core/CException.h"

#include <cstdlib>
#include <optional>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using Quindel::JuceQuindelLib::DeclarativeUI::SmartComponent;

namespace
{
// A controller that the MIDI learn must leave alone.
class NotAssignable : public BasicParameterController
{
public:
    using BasicParameterController::BasicParameterController;
    bool IsMidiAssignable() const override { return false; }
};

// A controller that also allows the highlight and the secondary overlay.
class Highlightable : public BasicParameterController
{
public:
    using BasicParameterController::BasicParameterController;
    bool ReservedQuery1() const override { return true; }
    bool ReservedQuery2() const override { return true; }
};

class MidiAssignableTest : public ::testing::Test
{
protected:
    MidiAssignableTest() { mParent.setBounds(0, 0, 80, 60); }
    // Both singletons are dropped after each test, so a configuration such as "learnt" can't reach
    // the next one.
    ~MidiAssignableTest() override
    {
        CSingleton<BasicMidiAssignmentManager>::Kill();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    static IMidiAssignmentManager* Manager() { return CSingleton<BasicMidiAssignmentManager>::GetInstance(); }

    // The colour the overlay leaves on g, filled over a transparent image;
    // nullopt when nothing is to be drawn.
    static std::optional<juce::Colour> Overlay(const MidiAssignable& assignable)
    {
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        juce::Graphics g(image);
        if (!assignable.PaintMidiOverlay(g))
            return std::nullopt;
        // PaintMidiOverlay leaves its colour set on g, and filling with it makes it readable from
        // one pixel.
        g.fillAll();
        return image.getPixelAt(2, 2);
    }
    static bool Near(juce::Colour expected, std::optional<juce::Colour> actual)
    {
        // The overlay is half transparent. ARGB images hold colours multiplied by their alpha in 8
        // bits, so a colour read back can be off by a little; a difference of 2 per component
        // passes.
        const juce::Colour wanted = expected.withAlpha(0.5f);
        return actual.has_value() && std::abs(wanted.getAlpha() - actual->getAlpha()) <= 2 &&
               std::abs(wanted.getRed() - actual->getRed()) <= 2 &&
               std::abs(wanted.getGreen() - actual->getGreen()) <= 2 &&
               std::abs(wanted.getBlue() - actual->getBlue()) <= 2;
    }

    SmartComponent mParent{"Knob"};
    BasicParameterController mController{5, nullptr};
};
} // namespace

TEST_F(MidiAssignableTest, ANullParentThrowsEvenWithoutController)
{
    MidiAssignable assignable;
    // Both entries are cast to the interface pointer, as a braced list needs one element type. The
    // null controller shows that the parent is checked even when there is nothing to assign.
    for (IParameterController* controller :
         {static_cast<IParameterController*>(&mController), static_cast<IParameterController*>(nullptr)})
    {
        try
        {
            assignable.Init(Manager(), nullptr, controller);
            ADD_FAILURE() << "no exception";
        }
        catch (const CException& error)
        {
            // rfind with position 0 matches at the start alone; the expected text stops before the
            // number that follows "Line", which changes with the source.
            EXPECT_EQ(0,
                      std::string(error.what())
                          .rfind("Cannot have a parent null(Quindel::JuceQuindelLib::MidiAssignable::Init::Line ", 0));
        }
    }
}

TEST_F(MidiAssignableTest, AnAssignableControllerGetsAHiddenLabelAtTheBottom)
{
    {
        MidiAssignable assignable;
        assignable.Init(Manager(), &mParent, &mController);
        SmartComponent* label = assignable.GetLabel();
        ASSERT_NE(nullptr, label);
        EXPECT_EQ("MidiCCLabel", label->getName().toStdString());
        EXPECT_EQ(&mParent, label->getParentComponent());
        // The last child index is the front-most one, so the label lies over its siblings.
        EXPECT_EQ(mParent.getNumChildComponents() - 1, mParent.getIndexOfChildComponent(label));
        // The label takes the parent's full width and its lowest 15 pixels: 60 - 15 = 45.
        EXPECT_EQ(juce::Rectangle<int>(0, 45, 80, 15), label->getBounds());
        EXPECT_FALSE(label->isVisible());
        EXPECT_FLOAT_EQ(10.0f, label->GetFont().getHeight());
        EXPECT_EQ(juce::Colours::black, label->findColour(0x1000281));
        // Both start as true, so the false values below must come from the label, which lets
        // clicks through.
        bool selfClicks = true;
        bool childClicks = true;
        label->getInterceptsMouseClicks(selfClicks, childClicks);
        EXPECT_FALSE(selfClicks);
        EXPECT_FALSE(childClicks);

        // A second Init replaces the label.
        assignable.Init(Manager(), &mParent, &mController);
        EXPECT_EQ(1, mParent.getNumChildComponents());

        EXPECT_FALSE(assignable.IsMidiDisplayActive());
        assignable.SetLearnDisplay(true);
        EXPECT_TRUE(assignable.IsMidiDisplayActive());
        EXPECT_TRUE(assignable.GetLabel()->isVisible());
    }
    // The label leaves the parent with its mixin.
    EXPECT_EQ(0, mParent.getNumChildComponents());
}

TEST_F(MidiAssignableTest, WithoutControllerOrAssignabilityItStaysInert)
{
    MidiAssignable withoutController;
    withoutController.Init(Manager(), &mParent, nullptr);
    withoutController.SetLearnDisplay(true);
    EXPECT_FALSE(withoutController.IsMidiDisplayActive());

    NotAssignable controller(5, nullptr);
    MidiAssignable assignable;
    // The refused controller keeps Init from creating a label, and the setters that follow then
    // change nothing.
    assignable.Init(Manager(), &mParent, &controller);
    EXPECT_EQ(nullptr, assignable.GetLabel());
    EXPECT_EQ(0, mParent.getNumChildComponents());
    assignable.SetLearnDisplay(true);
    assignable.SetSelected(true);
    assignable.SetHighlighted(true);
    EXPECT_FALSE(assignable.IsMidiDisplayActive());
    EXPECT_FALSE(Overlay(assignable).has_value());
}

TEST_F(MidiAssignableTest, TheLearnOverlayShowsWhetherAControllerIsAssigned)
{
    MidiAssignable assignable;
    assignable.Init(Manager(), &mParent, &mController);
    EXPECT_FALSE(Overlay(assignable).has_value());
    assignable.SetLearnDisplay(true);
    EXPECT_TRUE(Near(juce::Colours::blueviolet, Overlay(assignable)));

    MidiAssignmentConfig config;
    // Controller 74 on channel 0 drives parameter 5; the label shows channels counted from 1,
    // hence 74[1].
    config.Assign(74, 0, 5);
    Manager()->StoreConfig("learnt", config);
    Manager()->SetCurrentConfig("learnt");
    assignable.UpdateAssignment(5);
    EXPECT_EQ(74, assignable.GetController());
    EXPECT_EQ(0, assignable.GetChannel());
    EXPECT_EQ("74[1]", assignable.GetLabel()->GetText());
    EXPECT_TRUE(Near(juce::Colours::red, Overlay(assignable)));
    // Parameter 6 has no controller in this configuration, so the label is emptied.
    assignable.UpdateAssignment(6);
    EXPECT_EQ("", assignable.GetLabel()->GetText());

    mParent.setEnabled(false);
    EXPECT_FALSE(Overlay(assignable).has_value());
}

TEST_F(MidiAssignableTest, HighlightAndSecondaryOverlays)
{
    Highlightable controller(5, nullptr);
    MidiAssignable assignable;
    assignable.Init(Manager(), &mParent, &controller);
    // Selection alone shows nothing.
    assignable.SetSelected(true);
    EXPECT_FALSE(Overlay(assignable).has_value());
    assignable.SetSelected(false);
    assignable.SetHighlighted(true);
    EXPECT_TRUE(Near(juce::Colours::green, Overlay(assignable)));
    // Selection has no colour of its own but turns the green of the highlight red, as the
    // secondary selection does below with the secondary display.
    assignable.SetSelected(true);
    EXPECT_TRUE(Near(juce::Colours::red, Overlay(assignable)));
    assignable.SetHighlighted(false);
    assignable.SetSelected(false);
    assignable.SetSecondaryDisplay(true);
    EXPECT_TRUE(Near(juce::Colours::darkcyan, Overlay(assignable)));
    assignable.SetSecondarySelected(true);
    EXPECT_TRUE(Near(juce::Colours::red, Overlay(assignable)));
    assignable.SetSecondaryEnabled(false);
    EXPECT_FALSE(Overlay(assignable).has_value());
}

TEST_F(MidiAssignableTest, TheFrameNeedsADisplayStateAndADisabledAncestorHidesAll)
{
    SmartComponent panel{"Panel"};
    panel.addAndMakeVisible(mParent);
    MidiAssignable assignable;
    assignable.Init(Manager(), &mParent, &mController);
    assignable.SetSelected(true);
    EXPECT_FALSE(Overlay(assignable).has_value());

    assignable.SetLearnDisplay(true);
    juce::Image image(juce::Image::ARGB, 80, 60, true);
    {
        juce::Graphics g(image);
        ASSERT_TRUE(assignable.PaintMidiOverlay(g));
    }
    // The black frame runs along the edge and the centre stays transparent: PaintMidiOverlay draws
    // the frame itself and leaves the fill to its caller.
    EXPECT_EQ(juce::Colours::black, image.getPixelAt(1, 30));
    EXPECT_EQ(0, image.getPixelAt(40, 30).getAlpha());
    EXPECT_TRUE(Near(juce::Colours::blueviolet, Overlay(assignable)));

    panel.setEnabled(false);
    EXPECT_FALSE(mParent.isEnabled());
    EXPECT_FALSE(Overlay(assignable).has_value());
    // The local panel ends before the fixture's mParent, so the child is detached first.
    panel.removeChildComponent(&mParent);
}
