// The preferences element and its switch of every animation of a build.
#include "Preferences/PreferencesManager.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Animations/Animation.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Midi/BasicMidiAssignmentManager.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::Animation;
using DeclarativeUI::AnimationAttributes;

// Holds three parameters in the singleton table and a builder whose context the preferences
// element is created in. Tests write parameters and look at the animations registered in that
// context.
class PreferencesTest : public ::testing::Test
{
protected:
    PreferencesTest()
    {
        // The table is a process-wide singleton, so parameters left by an earlier test are dropped
        // before new ones are declared.
        CSingleton<BasicParametersDescriptors>::Kill();
        for (std::int32_t id : {1, 2, 3})
        {
            ParameterDescriptor descriptor;
            descriptor.mName = "p" + std::to_string(id);
            // Starting at 1 makes a test's first write of 0 a real change of value.
            descriptor.mValue = 1.0f;
            Table().DeclareParameter(id, descriptor);
        }
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
    }
    ~PreferencesTest() override
    {
        // The manager was created with the builder's context, so it goes before the builder. The
        // singletons go last.
        mManager.reset();
        mBuilder.reset();
        CSingleton<BasicParametersDescriptors>::Kill();
        CSingleton<BasicMidiAssignmentManager>::Kill();
    }

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }

    void Create(std::string text)
    {
        // The document is parsed in place in this buffer and its nodes point into it, so the text
        // is kept in a member, declared before mDocument to outlive it.
        mText = std::move(text);
        mDocument.parse<0>(mText.data());
        mManager = PreferencesManager::Create(*mDocument.first_node(), "PreferencesManager", mBuilder->GetContext());
    }

    // Cuts the message at its last '(' so that tests compare only the text before it. A message
    // without one comes back whole, as rfind then returns npos.
    std::string Failure(const std::string& text)
    {
        try
        {
            Create(text);
        }
        catch (const std::exception& error)
        {
            const std::string what = error.what();
            return what.substr(0, what.rfind('('));
        }
        return "no exception";
    }

    // An animation of the build, owned by the builder as the actions' are.
    Animation& AddAnimation(const std::string& name)
    {
        AnimationAttributes attributes;
        attributes.mType = "show";
        attributes.mStepCount = 2;
        attributes.mTime = 100;
        auto* animation = new Animation(name, &mRoot, attributes);
        // The map is keyed by name, so each animation of a test needs its own name. The returned
        // reference is good only while the builder lives.
        mBuilder->GetContext().mListeners[name] = animation;
        return *animation;
    }

    DeclarativeUI::SmartComponent mRoot{"root"};
    std::unique_ptr<BasicUIBuilder> mBuilder;
    std::string mText;
    Ground::XmlDocument mDocument;
    std::unique_ptr<PreferencesManager> mManager;
};

// The first element is rejected for one letter: the known child is show-tooltip, not
// show-tooltips.
TEST_F(PreferencesTest, UnknownChildAndEmptyElementFailWithTheirTexts)
{
    EXPECT_EQ(Failure("<preferences><show-tooltips param=\"1\"/></preferences>"),
              "preferences - Node not existing show-tooltips");
    EXPECT_EQ(Failure("<preferences/>"), "Init failed, no param id defined for component");
}

// Positions follow the order of the kinds, not of the document: show-tooltip is written first but
// comes at index 1. The second show-animation replaces parameter 1 by 2.
TEST_F(PreferencesTest, LastChildOfAKindWinsAndIdsFollowTheKinds)
{
    Create("<preferences><show-tooltip param=\"3\"/><show-animation param=\"1\"/>"
           "<show-animation param=\"2\"/></preferences>");
    EXPECT_EQ(mManager->GetPreferences(), (std::map<PreferenceKind, std::int32_t>{{PreferenceKind::kShowAnimation, 2},
                                                                                  {PreferenceKind::kShowTooltip, 3}}));
    EXPECT_EQ(mManager->GetParamIdAt(0), 2);
    EXPECT_EQ(mManager->GetParamIdAt(1), 3);
}

// Parameter 1 was replaced by the later child, so writing it switches nothing and logs no update.
// Through parameter 2, 0 disables both animations and 0.25 already enables them again.
TEST_F(PreferencesTest, ShowAnimationSwitchesEveryAnimationOfTheBuild)
{
    Animation& first = AddAnimation("a1");
    Animation& second = AddAnimation("a2");
    Create("<preferences><show-animation param=\"1\"/><show-animation param=\"2\"/></preferences>");
    Quindel::Testing::LogCapture log;
    Table().SetValue(1, 0.0f, true);
    EXPECT_TRUE(first.IsEnabled());
    Table().SetValue(2, 0.0f, true);
    EXPECT_FALSE(first.IsEnabled());
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_EQ(log.Matching({"description", "error", "Update preferences show-animation 0"}).size(), 1u);
    Table().SetValue(2, 0.25f, true);
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_TRUE(second.IsEnabled());
}

TEST_F(PreferencesTest, ShowTooltipChangesNothingAndASharedParameterActsAsShowAnimation)
{
    Animation& animation = AddAnimation("a1");
    Create("<preferences><show-tooltip param=\"3\"/></preferences>");
    Table().SetValue(3, 0.0f, true);
    EXPECT_TRUE(animation.IsEnabled());
    // Replaces the first manager, which is destroyed only after the new one has been created. Both
    // kinds now name parameter 1, and its write must still reach the animation switch.
    Create("<preferences><show-tooltip param=\"1\"/><show-animation param=\"1\"/></preferences>");
    Table().SetValue(1, 0.0f, true);
    EXPECT_FALSE(animation.IsEnabled());
}

// The switch acts on the animations that exist when the parameter changes. One added afterwards
// stays enabled although the parameter is still 0.
TEST_F(PreferencesTest, AnimationMadeAfterANotificationKeepsItsInitialState)
{
    Create("<preferences><show-animation param=\"1\"/></preferences>");
    Table().SetValue(1, 0.0f, true);
    EXPECT_TRUE(AddAnimation("late").IsEnabled());
}
} // namespace
} // namespace Quindel::JuceQuindelLib
