/*
 * Checks that the JUCE library works in this build, with UTF-8 text and XML parsing first and then
 * a real window that is opened and closed. The window test needs a display and a message manager
 * created beforehand.
 */
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
TEST(JuceSmoke, ReadsUtf8TextAndXml)
{
    const juce::String text = juce::String::fromUTF8("Caf\xc3\xa9");
    // Five bytes but four characters: the last two bytes, c3 a9, form one letter.
    EXPECT_EQ(text.length(), 4);
    EXPECT_STREQ(text.toRawUTF8(), "Caf\xc3\xa9");

    juce::XmlDocument document("<Preset name=\"Lead\"><Param id=\"3\" value=\"0.5\"/></Preset>");
    const std::unique_ptr<juce::XmlElement> root = document.getDocumentElement();
    ASSERT_NE(root, nullptr) << document.getLastParseError();
    EXPECT_EQ(root->getTagName(), "Preset");
    EXPECT_EQ(root->getStringAttribute("name"), "Lead");
    const juce::XmlElement* param = root->getChildByName("Param");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->getIntAttribute("id"), 3);
    EXPECT_DOUBLE_EQ(param->getDoubleAttribute("value"), 0.5);
}

TEST(JuceSmoke, OpensAndClosesOneWindowOnTheDisplay)
{
    // This getter does not create the manager, so null means the test program did not set JUCE up.
    ASSERT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    auto window =
        std::make_unique<juce::DocumentWindow>("Smoke", juce::Colours::darkgrey, juce::DocumentWindow::closeButton);
    window->setSize(240, 120);
    window->setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);

    EXPECT_TRUE(window->isOnDesktop());
    ASSERT_NE(window->getPeer(), nullptr);
    // Counts the native windows of the whole process, so a window left open by another test would
    // fail this too.
    EXPECT_EQ(juce::ComponentPeer::getNumPeers(), 1);
    EXPECT_EQ(window->getWidth(), 240);

    window.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(juce::ComponentPeer::getNumPeers(), 0);
}
} // namespace
