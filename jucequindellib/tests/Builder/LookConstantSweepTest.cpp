// Every look constant the look and feel and the preset browser read, set in
// turn to values their drawing cannot use as written: the value is refused
// with a line naming the constant, or the components that use it paint to
// the end, within the watchdog's time.
#include "ElementTableBuild.h"
#include "SweepSupport.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/LookConstants.h"
#include "PresetBrowser/Components/PresetBrowserResultList.h"

#include <array>
#include <iostream>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using Kind = LookConstantNamesRecording::Kind;

constexpr std::array<const char*, 8> kLookSweepValues = {"nan",   "inf",        "-inf", "1e30",
                                                         "-1e30", "2147483648", "-1",   "0"};
constexpr int kLookSweepWidth = 300;
constexpr int kLookSweepHeight = 100;
constexpr int kLookSweepRows = 40;

// The browser's result list in its viewport with the header, whose buttons
// show glyphs, and the footer; an icon button whose glyph is wider than it,
// beside its text.
const char* const kLookSweepComponents =
    R"(<presetbrowserresultlistheader title="PRL Header" x="0" y="0" w="200" h="20">)"
    R"(<icon-button title="PRL Header Sort Button 1" x="0" y="0" w="20" h="20" icon-font="Quindel.ttf" )"
    "icon-text=\"\xEE\xA4\x86\"/>"
    R"(<icon-button title="PRL Header Sort Button 2" x="60" y="0" w="20" h="20" icon-font="Quindel.ttf" )"
    "icon-text=\"\xEE\xA4\x86\"/>"
    R"(<icon-button title="PRL Header Sel Button" x="100" y="0" w="20" h="20" icon-font="Quindel.ttf" )"
    "icon-text=\"\xEE\xA4\x93\"/>"
    R"(</presetbrowserresultlistheader>)"
    R"(<zoomablecomponent title="PRL Viewport" x="0" y="20" w="200" h="60" attached_comp="PRL Body">)"
    R"(<presetbrowserresultlist title="PRL Body" x="0" y="0" w="200" h="60"/></zoomablecomponent>)"
    R"(<presetbrowserresultlistfooter title="PRL Footer" x="0" y="80" w="200" h="20"/>)"
    R"(<icon-button title="icon" x="200" y="0" w="30" h="40" icon-font="Quindel.ttf" icon-fontsize="60" )"
    "text=\"T\" icon-text=\"\xEE\xA5\xA1\"/>";

// The browser's look constants with one value replaced.
std::string BrowserLookWith(const std::string& name, const std::string& value)
{
    std::string look = kBrowserLook;
    const std::string key = "name=\"" + name + "\" value=\"";
    const std::size_t at = look.find(key);
    if (at == std::string::npos)
        return look;
    const std::size_t start = at + key.size();
    return look.substr(0, start) + value + look.substr(look.find('"', start));
}

const char* KindName(Kind kind)
{
    return kind == Kind::Look ? "lookandfeel" : kind == Kind::Number ? "number" : "text";
}

class LookConstantSweepTest : public ElementTableBuild
{
protected:
    struct Outcome
    {
        bool mBuilt = false;
        std::string mError;
        // The log's lines that name the constant.
        std::vector<std::string> mNaming;
        // The look constant's value after the build.
        float mLookValue = 0.0f;
    };

    LookConstantSweepTest()
    {
        WriteElementFiles();
        mRoot.setSize(kLookSweepWidth, kLookSweepHeight);
    }
    ~LookConstantSweepTest() override
    {
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    // Builds the components over a fresh look and builder with the constant
    // set (none when the name is empty), then paints them, with a JUCE combo
    // box and scroll bar, into an image.
    Outcome Run(Kind kind, const std::string& name, const std::string& value)
    {
        Outcome outcome;
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        CSingleton<ALookAndFeel>::Kill();
        ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
        juce::LookAndFeel::setDefaultLookAndFeel(&look);
        mLog.reset();
        mLog = std::make_unique<Quindel::Testing::LogCapture>();
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot, &mPresetManager);
        mBuilder->mUsesDefaultModel = true;
        const std::string lookAndFeel =
            kind == Kind::Look && !name.empty()
                ? "<lookandfeel><constants name=\"" + name + "\" value=\"" + value + "\"/></lookandfeel>"
                : "";
        const std::string browserLook = kind == Kind::Look ? kBrowserLook : BrowserLookWith(name, value);
        outcome.mBuilt = Build("<rootnode>" + lookAndFeel + browserLook + "<components x=\"0\" y=\"0\" w=\"" +
                               std::to_string(kLookSweepWidth) + "\" h=\"" + std::to_string(kLookSweepHeight) + "\">" +
                               kLookSweepComponents + "</components></rootnode>");
        if (outcome.mBuilt)
            Paint();
        else
            outcome.mError = ErrorMessage();
        if (!name.empty())
            for (const std::string& line : mLog->Lines())
                if (line.find(name) != std::string::npos)
                    outcome.mNaming.push_back(line);
        outcome.mLookValue = kind == Kind::Look && !name.empty() ? look.GetConstant(name) : 0.0f;
        return outcome;
    }

    void Paint()
    {
        if (auto* list = dynamic_cast<PresetBrowserResultList*>(mRoot.GetChild("PRL Body", true)))
        {
            std::vector<PresetBrowserResultList::Row> rows;
            for (int i = 0; i < kLookSweepRows; ++i)
                rows.push_back({"preset " + std::to_string(i), "type", i % 3 == 0, i % 2 == 0});
            list->SetRows(rows);
            list->SetSelection({1}, false);
        }
        juce::ComboBox box;
        box.addItem("one", 1);
        box.setSelectedId(1);
        box.setBounds(230, 0, 70, 30);
        juce::ScrollBar bar(true);
        bar.setRangeLimits(0.0, 100.0);
        bar.setCurrentRange(20.0, 30.0);
        bar.setBounds(230, 30, 12, 70);
        mRoot.addAndMakeVisible(box);
        mRoot.addAndMakeVisible(bar);
        juce::Image image(juce::Image::ARGB, kLookSweepWidth, kLookSweepHeight, true);
        juce::Graphics graphics(image);
        mRoot.paintEntireComponent(graphics, false);
    }

    SweepWatchdog mWatchdog;
};

TEST_F(LookConstantSweepTest, EveryLookConstantIsRefusedByNameOrDrawn)
{
    LookConstantNamesRecording::Names asked;
    mWatchdog.Start("the default look");
    {
        const LookConstantNamesRecording recording(asked);
        const Outcome outcome = Run(Kind::Look, "", "");
        ASSERT_TRUE(outcome.mBuilt) << outcome.mError;
    }
    mWatchdog.Stop();
    // Every constant either reader declares was asked for by a component.
    EXPECT_EQ(asked[Kind::Look].size(), 5u);
    EXPECT_EQ(asked[Kind::Number].size(), 5u);
    EXPECT_EQ(asked[Kind::Text].size(), 8u);

    std::vector<std::string> faults;
    std::string table;
    for (const auto& [kind, names] : asked)
        for (const std::string& name : names)
        {
            std::string marks;
            for (const char* value : kLookSweepValues)
            {
                const std::string label = std::string(KindName(kind)) + " " + name + " = " + value;
                mWatchdog.Start(label);
                const Outcome outcome = Run(kind, name, value);
                mWatchdog.Stop();
                if (!outcome.mBuilt && outcome.mError.find(name) == std::string::npos)
                    faults.push_back(label + ": refused without naming the constant: " + outcome.mError);
                const bool logged = !outcome.mNaming.empty();
                if (kind == Kind::Look && logged && outcome.mNaming.size() != 1)
                    faults.push_back(label + ": " + std::to_string(outcome.mNaming.size()) + " lines name it");
                marks += " ";
                marks += !outcome.mBuilt ? "refused" : logged ? "default" : "accepted";
                if (kind == Kind::Look && outcome.mBuilt)
                    marks += "(" + LookNumberText(outcome.mLookValue) + ")";
            }
            table += std::string(KindName(kind)) + " " + name + ":" + marks + "\n";
        }
    // The table of cases, one line a constant, in the order of the values
    // nan inf -inf 1e30 -1e30 2147483648 -1 0: refused (the build fails
    // naming it), default (a line names it, the default is drawn) or
    // accepted; a look constant with the value it draws.
    std::cout << table;
    ExpectNoSweepFaults(faults);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
