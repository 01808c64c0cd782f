// Mutated descriptions never crash, leak or hang the builder: each build
// ends with true or with one logged failure.
#include "BuilderTestSupport.h"

#include "ImageFixtures.h"

#include <random>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using DescriptionFuzzTest = BuilderTest;

// Pieces that a mutation puts in place of a random stretch of the text.
const char* const kFragments[] = {"<",
                                  ">",
                                  "/>",
                                  "\"",
                                  "=",
                                  " x=\"",
                                  "FILL",
                                  "PXE",
                                  "-1",
                                  "1e308",
                                  "0",
                                  "(",
                                  "<label ",
                                  "title=\"",
                                  "</label>",
                                  "<graphics>",
                                  "<line ",
                                  "offset-x=\"",
                                  "bg-image",
                                  "<array/>",
                                  "&amp;",
                                  "<!--",
                                  "<?xml ?>",
                                  "\xff\xfe",
                                  "hide=\"",
                                  "PW/0",
                                  "1/0",
                                  "<xmlfile_component filename=\"sub.xml\" ",
                                  "2147483647",
                                  "3000000000",
                                  "0/0",
                                  " check-bounds=\"0\"",
                                  "nan",
                                  "0x10",
                                  "<array title=\"r\"><replace src=\"I\" from=\"0\" to=\"",
                                  "src2=\"",
                                  "<group>",
                                  "<smartcomponent title=\"n\">"};

// Applies one to four random edits, each to the result of the one before: a stretch erased, a
// stretch replaced by a fragment, or one byte overwritten. The loop stops once the text is empty,
// since a position drawn modulo a size of zero would be a division by zero.
std::string Mutate(std::string text, std::mt19937& random)
{
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < mutations && !text.empty(); ++i)
    {
        const std::size_t at = random() % text.size();
        // Cuts a stretch of 0 to 7 bytes to what is left of the text: in 100 bytes, position 97
        // with a drawn length of 6 gives 3. A length of 0 makes the erase do nothing and turns the
        // replacement into a plain insertion.
        const std::size_t length = std::min<std::size_t>(random() % 8, text.size() - at);
        switch (random() % 3)
        {
        case 0: text.erase(at, length); break;
        case 1: text.replace(at, length, kFragments[random() % std::size(kFragments)]); break;
        default: text[at] = static_cast<char>(random() % 256); break;
        }
    }
    return text;
}

TEST_F(DescriptionFuzzTest, MutatedDescriptionsEndWithAResult)
{
    // Only what the default thresholds let through: thousands of builds.
    Quindel::Testing::SetLogThresholds(mTemp, "");
    // The seed names this image and sub.xml, so both must be on disk for the unmutated parts of a
    // description to build.
    WritePng(mTemp / "img/bg.png", 8, 8, juce::Colours::red);
    Write("sub.xml", "<rootnode><components><label title=\"fromsub\" x=\"0\" y=\"0\" w=\"5\" h=\"5\"/>"
                     "</components></rootnode>");
    // Touches many readers at once, so that a random edit is likely to land in a different one
    // each round: expressions, graphics, offsets, an image, an included file, an array and a look
    // and feel. The array gives r_1 at x 5 and r_2 at x 10.
    const std::string seed =
        Description("<label title=\"a\" x=\"10\" y=\"20\" w=\"FILL\" h=\"PH/4\" tooltip=\"t\">"
                    "<graphics><drawable title=\"d\" x=\"0\" y=\"0\" w=\"PW\" h=\"PH\" bg-color=\"ff102030\"/>"
                    "<line title=\"l\" x1=\"0\" x2=\"PW\" y1=\"0\" y2=\"PH\"/></graphics>"
                    "<smartcomponent title=\"b\" offset-x=\"2\" w=\"10\" h=\"10\" hide=\"1\"/></label>"
                    "<label title=\"c\" offset-y=\"1\" bg-image=\"img/bg.png\"/>"
                    "<xmlfile_component title=\"inc\" filename=\"sub.xml\"/>"
                    "<array title=\"row\"><replace src=\"I\" from=\"1\" to=\"2\"/><components>"
                    "<label title=\"r_I\" x=\"I*5\" y=\"60\" w=\"4\" h=\"4\"/></components></array>",
                    "<lookandfeel><constants name=\"combo-roundedcorner\" value=\"3\"/></lookandfeel>"
                    "<constants><string name=\"I\" value=\"0\"/></constants>");
    // The fixed seed gives the same sequence of edits on every run, so a failing round can be
    // repeated. Taking remainders of the raw numbers keeps this true across standard libraries,
    // whose distributions may differ.
    std::mt19937 random(20261215);
    int built = 0;
    for (int round = 0; round < 2000; ++round)
    {
        // Each round starts from the intact seed; edits piling up over the rounds would soon leave
        // nothing that builds.
        const std::string text = Mutate(seed, random);
        RecordingComponent root("root", mJournal);
        root.setSize(200, 100);
        // Log lines and journal are shared by the rounds, so both are emptied to keep the error
        // count below to this build alone.
        mLog->mLines.clear();
        mJournal->clear();
        const std::string path = Write("fuzz.xml", text);
        bool result = false;
        {
            // The inner scope destroys the builder while its root is still alive, so taking down a
            // half-built tree is part of each round too.
            TestBuilder builder(mMidi, root);
            result = builder.BuildUI(path, "");
        }
        if (result)
            ++built;
        else
            EXPECT_LE(Errors(path).size(), 1u) << text;
    }
    // The seed itself builds, and some of its mutations do too.
    EXPECT_GT(built, 0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
