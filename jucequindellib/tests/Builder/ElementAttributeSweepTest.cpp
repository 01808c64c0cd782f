// Every number each element of the element table reads, set in turn to
// values no widget can use as written: the element either refuses the value
// at build with the attribute's name, or builds, paints and ticks, and writes
// no value that is not finite to a parameter. The integer and pixel
// attributes besides, with values beyond int and not finite.
#include "BrowserPanelDescription.h"
#include "ElementTableBuild.h"
#include "ImageFixtures.h"
#include "Painting.h"
#include "RecordingResultsPanel.h"
#include "SweepSupport.h"

#include "Builder/ElementTable.h"
#include "DeclarativeUI/Parameters/BasicParameterController.h"
#include "DeclarativeUI/Reading/AttributeReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iostream>
#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
// "0" first: an attribute that no number reader asks for once it is set
// is a text, and its other cases are left out.
constexpr std::array<const char*, 6> kSweepValues = {"0", "nan", "inf", "-inf", "1e9", "-1e9"};
constexpr int kSweepWidth = 400;
constexpr int kSweepHeight = 300;
constexpr int kSweepTicks = 20;

// Rows of the table that need more than a minimal description: their own
// children and sections.
struct SweepTree
{
    std::string mComponents;
    std::string mSections;
};

std::map<std::string, SweepTree> SweepSpecialTrees()
{
    return {
        {"presetbrowser",
         {R"(<presetbrowser title="presetbrowser" x="0" y="0" w="10" h="10">)" +
              JuceQuindelLib::Testing::CompactBrowserPanelChildren() + "</presetbrowser>",
          kBrowserLook}},
        {"modulations-dest-panel",
         {R"(<modulations-dest-panel title="modulations-dest-panel" x="0" y="0" w="10" h="10" nb-src-max="1">)"
          R"(<combobox title="modulations-dest-panel_Src1" param="1" x="0" y="0" w="5" h="5"/>)"
          R"(<knob title="modulations-dest-panel_Amount1" param="1" x="5" y="0" w="5" h="5"/></modulations-dest-panel>)",
          R"(<sharedcomponents><multimodulations><modulations nb-slots="1" param="1"/></multimodulations>)"
          R"(</sharedcomponents>)"}},
    };
}

// Rows that the sweep does not build: they need a second save popup, or a
// browser panel of their own with its delete dialog.
const std::set<std::string> kSweepLeftOut = {"browser_toolbar_preset", "playlistcomponent"};
// Elements that take the log's output while they live: the errors of their
// own build go to them, and only the refusal is seen.
const std::set<std::string> kSweepOwnLog = {"logger_output"};

// The default model's controller, refusing a value that is not finite and
// counting it.
class SweepController : public BasicParameterController
{
public:
    SweepController(std::int32_t paramId, IViewControlled* view, int& refused)
        : BasicParameterController(paramId, view), mRefused(refused)
    {
    }
    void SetValue(float value, bool notify) override
    {
        if (!std::isfinite(value))
        {
            ++mRefused;
            return;
        }
        BasicParameterController::SetValue(value, notify);
    }

private:
    int& mRefused;
};

class SweepBuilder : public TestBuilder
{
public:
    SweepBuilder(IMidiAssignmentManager& midi, SmartComponent& root, IPresetManager* presetManager, int& refused)
        : TestBuilder(midi, root, presetManager), mRefused(refused)
    {
    }
    std::unique_ptr<IParameterController> CreateParameterController(std::int32_t paramId, SmartComponent*,
                                                                    IViewControlled* view) override
    {
        return std::make_unique<SweepController>(paramId, view, mRefused);
    }

private:
    int& mRefused;
};

// The description with the attribute set on the element whose title is its
// name: replaced when written, else added.
std::string WithAttribute(const std::string& text, const std::string& element, const std::string& name,
                          const std::string& value)
{
    const std::size_t start = text.find("<" + element + " title=\"" + element + "\"");
    std::size_t end = text.find('>', start);
    if (text[end - 1] == '/')
        --end;
    const std::size_t at = text.find(" " + name + "=\"", start);
    if (at != std::string::npos && at < end)
    {
        const std::size_t valueStart = at + name.size() + 3;
        const std::size_t valueEnd = text.find('"', valueStart);
        return text.substr(0, valueStart) + value + text.substr(valueEnd);
    }
    return text.substr(0, end) + " " + name + "=\"" + value + "\"" + text.substr(end);
}

// Whether the error names the attribute: its name as a word, in any case,
// or the word the bounds' messages give the sizes.
bool NamesAttribute(const std::string& error, const std::string& attribute)
{
    static const std::map<std::string, std::string> kSizeWords = {{"w", "width"}, {"h", "height"}};
    const auto lower = [](std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string text = lower(error);
    const auto inName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; };
    const auto hasWord = [&text, &inName](const std::string& word)
    {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            if ((at == 0 || !inName(text[at - 1])) &&
                (at + word.size() == text.size() || !inName(text[at + word.size()])))
                return true;
        return false;
    };
    const auto size = kSizeWords.find(attribute);
    return hasWord(lower(attribute)) || (size != kSizeWords.end() && hasWord(size->second));
}

void CollectTimers(juce::Component& component, std::vector<juce::Component::SafePointer<juce::Component>>& timers)
{
    if (dynamic_cast<juce::Timer*>(&component) != nullptr)
        timers.emplace_back(&component);
    for (juce::Component* child : component.getChildren())
        CollectTimers(*child, timers);
}

class ElementAttributeSweepTest : public ElementTableBuild
{
protected:
    struct Outcome
    {
        bool mBuilt = false;
        std::string mError;
        int mNonFinite = 0;
        // Pixels of the painted root that are not transparent.
        int mInk = 0;
    };

    ElementAttributeSweepTest()
    {
        WriteElementFiles();
        // The wave drawer's first slider, for a count that reads as 1.
        WritePng(mTemp / "drawer/1.png", 2, 2, juce::Colours::white);
        mRoot.setSize(kSweepWidth, kSweepHeight);
    }

    // Builds the components over a fresh builder and root, paints the root
    // and fires the running timers of its tree.
    Outcome Run(const SweepTree& tree)
    {
        Outcome outcome;
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        mJournal->clear();
        // A fresh capture: the logger view takes the log's output while it lives.
        mLog.reset();
        mLog = std::make_unique<Quindel::Testing::LogCapture>();
        mNonFinite = 0;
        mBuilder = std::make_unique<SweepBuilder>(mMidi, mRoot, &mPresetManager, mNonFinite);
        JuceQuindelLib::Testing::RecordingResultsPanel* panel = nullptr;
        mBuilder->mCustom = JuceQuindelLib::Testing::MakeRecordingPanels(panel);
        outcome.mBuilt =
            Build("<rootnode>" + tree.mSections + "<components x=\"0\" y=\"0\" w=\"" + std::to_string(kSweepWidth) +
                  "\" h=\"" + std::to_string(kSweepHeight) + "\">" + tree.mComponents + "</components></rootnode>");
        if (!outcome.mBuilt)
        {
            outcome.mError = ErrorMessage();
            outcome.mNonFinite = mNonFinite;
            return outcome;
        }
        juce::Image image(juce::Image::ARGB, kSweepWidth, kSweepHeight, true);
        {
            juce::Graphics graphics(image);
            mRoot.paintEntireComponent(graphics, false);
        }
        outcome.mInk = JuceQuindelLib::Testing::InkPixels(image);
        for (int tick = 0; tick < kSweepTicks; ++tick)
        {
            std::vector<juce::Component::SafePointer<juce::Component>> timers;
            CollectTimers(mRoot, timers);
            for (const auto& component : timers)
                if (auto* timer = dynamic_cast<juce::Timer*>(component.getComponent());
                    timer != nullptr && timer->isTimerRunning())
                    timer->timerCallback();
        }
        outcome.mNonFinite = mNonFinite;
        return outcome;
    }

    SweepTree TreeOf(const std::string& name) const
    {
        const std::map<std::string, SweepTree> special = SweepSpecialTrees();
        if (const auto found = special.find(name); found != special.end())
            return found->second;
        if (const auto found = OwnTrees().find(name); found != OwnTrees().end())
            return {found->second + ElementText(name), ""};
        return {ElementText(name), kBrowserLook};
    }

    // The element's attributes asked for, and those read as numbers, when
    // its minimal tree builds.
    struct MinimalRun
    {
        SweepTree mTree;
        std::set<std::string> mAsked;
        std::set<std::string> mNumbers;
        Outcome mOutcome;
    };

    // The minimal run of a row of the element table that the sweeps build.
    MinimalRun MinimalRunOf(const std::string& element)
    {
        MinimalRun run;
        run.mTree = TreeOf(element);
        AttributeNamesRecording::Names asked;
        AttributeNamesRecording::Names numbers;
        mWatchdog.Start(element);
        {
            const AttributeNamesRecording recording(asked, numbers);
            run.mOutcome = Run(run.mTree);
        }
        mWatchdog.Stop();
        run.mAsked = asked[element];
        run.mNumbers = numbers[element];
        return run;
    }

    // Values that are not finite the controllers refused in the case.
    int mNonFinite = 0;
    SweepWatchdog mWatchdog;
};

// The rows of the element table that the sweeps build.
std::vector<std::string> SweptElements()
{
    const ElementRegistry table = MakeElementTable();
    std::vector<std::string> elements;
    for (const auto& [element, entry] : table.Entries())
        if (kSweepLeftOut.count(element) == 0)
            elements.push_back(element);
    return elements;
}

// One element of the table a test: the sweeps' thousands of builds spread
// over the program's parts, which run side by side.
class ElementSweepTest : public ElementAttributeSweepTest, public ::testing::WithParamInterface<std::string>
{
};

std::string ElementSweepTestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

TEST_P(ElementSweepTest, EveryNumberIsRefusedByNameOrDrawnInBoundedWork)
{
    const std::string& element = GetParam();
    const MinimalRun run = MinimalRunOf(element);
    EXPECT_TRUE(run.mOutcome.mBuilt) << element << ": the minimal description does not build: " << run.mOutcome.mError;
    // The recording sees the element's reads: it asks for its title at least.
    ASSERT_FALSE(run.mAsked.empty());
    std::vector<std::string> faults;
    std::string row;
    int refusedCases = 0;
    int acceptedCases = 0;
    const SweepTree& minimal = run.mTree;
    for (const std::string& attribute : run.mAsked)
    {
        if (attribute == "title")
            continue;
        std::string marks;
        for (const char* value : kSweepValues)
        {
            const std::string name = element + " " + attribute + "=\"" + value + "\"";
            SweepTree tree = minimal;
            tree.mComponents = WithAttribute(minimal.mComponents, element, attribute, value);
            AttributeNamesRecording::Names caseAsked;
            AttributeNamesRecording::Names caseNumbers;
            mWatchdog.Start(name);
            Outcome outcome;
            {
                const AttributeNamesRecording recording(caseAsked, caseNumbers);
                outcome = Run(tree);
            }
            mWatchdog.Stop();
            if (marks.empty() && run.mNumbers.count(attribute) == 0 && caseNumbers[element].count(attribute) == 0)
                break;
            if (!outcome.mBuilt && kSweepOwnLog.count(element) == 0 && !NamesAttribute(outcome.mError, attribute))
                faults.push_back(name + ": refused without naming the attribute: " + outcome.mError);
            if (outcome.mNonFinite != 0)
                faults.push_back(name + ": " + std::to_string(outcome.mNonFinite) +
                                 " values that are not finite written to parameters");
            marks += outcome.mBuilt ? 'a' : 'R';
            ++(outcome.mBuilt ? acceptedCases : refusedCases);
        }
        if (!marks.empty())
            row += " " + attribute + ":" + marks;
    }
    // The element's row of the table of cases: per attribute a mark a value,
    // in the order 0 nan inf -inf 1e9 -1e9; R refused at build, a accepted.
    std::cout << element << row << "\n" << refusedCases << " cases refused, " << acceptedCases << " accepted\n";
    ExpectNoSweepFaults(faults);
}
// An integer or pixel attribute that a reader takes, on the element whose
// title is its name (built from its minimal description, or from the tree
// given here), with the attributes it is read under.
struct WholeNumberAttribute
{
    std::string mElement;
    std::string mAttribute;
    std::vector<std::pair<std::string, std::string>> mAlongside;
    // Read as a plain number rather than an expression.
    bool mPlainNumber = false;
};

// The drawables of a component's "graphics" and a resolution, which no row of
// the element table makes.
const std::map<std::string, SweepTree> kWholeNumberTrees = {
    {"drawable",
     {R"(<smartcomponent title="a" x="0" y="0" w="10" h="10"><graphics>)"
      R"(<drawable title="drawable" text="t"/></graphics></smartcomponent>)",
      ""}},
    {"line",
     {R"(<smartcomponent title="a" x="0" y="0" w="10" h="10"><graphics>)"
      R"(<line title="line" x1="0" x2="10" y1="0" y2="10"/></graphics></smartcomponent>)",
      ""}},
    {"resolution", {"", R"(<resolutions><resolution title="resolution" name="r" w="200" h="100"/></resolutions>)"}},
    {"groupvoicemanager",
     {R"(<label title="lab" x="0" y="0" w="10" h="10"/>)",
      R"(<actions><groupvoicemanager title="groupvoicemanager" nb-voices="1" param="1"/></actions>)"}},
    {"component-flasher",
     {R"(<smartcomponent title="lab" x="0" y="0" w="10" h="10" flash-type="text-color"/>)",
      R"(<actions><component-flasher title="component-flasher"/></actions>)"}},
    {"resizable_tabbed_group",
     {R"(<label title="lab" x="0" y="0" w="10" h="10"/>)",
      R"(<actions><resizable_tabbed_group title="resizable_tabbed_group"/></actions>)"}},
};

const std::vector<WholeNumberAttribute> kWholeNumberAttributes = {
    {"resolution", "w"},
    {"resolution", "h"},
    {"drawable", "x"},
    {"drawable", "y"},
    {"drawable", "w"},
    {"drawable", "h"},
    {"drawable", "text-x"},
    {"drawable", "text-w"},
    {"drawable", "text-y"},
    {"drawable", "text-h"},
    {"drawable", "fitted-max-lines", {{"text-fitted", "1"}}},
    {"line", "x1"},
    {"line", "x2"},
    {"line", "y1"},
    {"line", "y2"},
    {"combobox", "item-height"},
    {"combobox-custom", "custom-comp-x"},
    {"combobox-custom", "custom-comp-y"},
    {"combobox-custom", "custom-comp-x-rel"},
    {"combobox-custom", "custom-comp-y-rel"},
    {"textbox", "max-length"},
    {"window", "title-height"},
    {"smartfilledcomponent", "item-h"},
    {"smartsearchbar", "refresh-delay", {}, true},
    {"timeruler", "ruler_height"},
    {"timeruler", "max-zoom-factor"},
    {"vumeter", "time-to-zero"},
    {"vumeter", "time-show-peak", {{"show-peak", "1"}, {"go-back-to-zero", "0"}}},
    {"zoomablecomponent", "scrollbar-width"},
    {"resizablecornercomponent", "max-height"},
    {"resizablecornercomponent", "min-width"},
    {"resizablecornercomponent", "min-height"},
    {"adsrenvelope", "index"},
    {"multipointenvelopeditor", "max-points"},
    {"multipointenvelopeditor", "cursor-width"},
    {"knob", "automatic-reset-ms"},
    {"knob", "fader-cursor-size"},
    {"knob", "discrete-value-offset"},
    {"knob", "shift-px", {}, true},
    {"effect-pedals", "slot-width"},
    {"presetmultiloader", "nb-child"},
    {"groupvoicemanager", "nb-voices"},
    {"component-flasher", "refresh-rate"},
    {"component-flasher", "fade-in"},
    {"component-flasher", "fade-out"},
    {"resizable_tabbed_group", "base-w"},
    {"resizable_tabbed_group", "base-h"},
    {"resizable_tabbed_group", "resize-flags"},
};

// 1e11, -1e11, a value that is not a number and an infinite one, as an
// expression (which has no exponents) and as a plain number.
struct WholeNumberValue
{
    const char* mExpression;
    const char* mPlainNumber;
    bool mFinite;
};
constexpr std::array<WholeNumberValue, 4> kWholeNumberValues = {
    {{"100000000000", "1e11", true}, {"0-100000000000", "-1e11", true}, {"0/0", "nan", false}, {"1/0", "inf", false}}};

// The text with the attribute set on the element whose title is its name,
// in the components or in the sections, wherever that element is.
SweepTree WithWholeNumber(SweepTree tree, const std::string& element, const std::string& attribute,
                          const std::string& value)
{
    std::string& text = tree.mComponents.find("<" + element + " title=\"" + element + "\"") != std::string::npos
                            ? tree.mComponents
                            : tree.mSections;
    text = WithAttribute(text, element, attribute, value);
    return tree;
}

// Each integer and pixel attribute of the table set to 1e11, -1e11, a value
// that is not a number and an infinite one: the first two are held to the
// attribute's range with one line naming the attribute and its element (the
// element may still refuse the held value), the others refused by name.
TEST_F(ElementAttributeSweepTest, IntegersBeyondIntAreHeldAndNamedAndNumbersNotFiniteRefused)
{
    std::vector<std::string> faults;
    for (const WholeNumberAttribute& row : kWholeNumberAttributes)
    {
        const auto own = kWholeNumberTrees.find(row.mElement);
        SweepTree base = own != kWholeNumberTrees.end() ? own->second : TreeOf(row.mElement);
        for (const auto& [name, text] : row.mAlongside)
            base = WithWholeNumber(base, row.mElement, name, text);
        for (const WholeNumberValue& value : kWholeNumberValues)
        {
            const std::string text = row.mPlainNumber ? value.mPlainNumber : value.mExpression;
            const std::string name = row.mElement + " " + row.mAttribute + "=\"" + text + "\"";
            mWatchdog.Start(name);
            const Outcome outcome = Run(WithWholeNumber(base, row.mElement, row.mAttribute, text));
            mWatchdog.Stop();
            const std::vector<std::string> held =
                mLog->Matching({"| description", "| warning",
                                " of attribute " + row.mAttribute + " in node " + row.mElement + " held to "});
            const bool named = NamesAttribute(outcome.mError, row.mAttribute) &&
                               outcome.mError.find(row.mElement) != std::string::npos;
            if (!value.mFinite && (outcome.mBuilt || !named))
                faults.push_back(name + ": not refused by name: " + (outcome.mBuilt ? "built" : outcome.mError));
            // Held, the value may still be refused by the element's own checks.
            if (value.mFinite && held.size() != 1)
                faults.push_back(name + ": " + std::to_string(held.size()) + " lines naming it held");
        }
    }
    std::string report;
    for (const std::string& fault : faults)
        report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

// The byte sequences that JUCE's UTF-8 reader sizes a string short of the
// bytes it then copies, each with text after it.
struct NotUtf8Text
{
    const char* mName;
    std::string mBytes;
};

const std::string kNotUtf8Tail = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";

const std::vector<NotUtf8Text>& NotUtf8Texts()
{
    static const std::vector<NotUtf8Text> texts = {
        {"an overlong NUL in two bytes", "a\xC0\x80" + kNotUtf8Tail},
        {"an overlong NUL in three bytes", "a\xE0\x80\x80" + kNotUtf8Tail},
        {"an overlong NUL in four bytes", "a\xF0\x80\x80\x80" + kNotUtf8Tail},
        {"a stray continuation byte", "a\x80" + kNotUtf8Tail},
    };
    return texts;
}

// Whether the error refuses the text as not UTF-8, naming the attribute and
// the element.
bool RefusesAsNotUtf8(const std::string& error, const std::string& attribute, const std::string& element)
{
    return error.rfind("Text of attribute " + attribute + " in node " + element + " ", 0) == 0 &&
           error.find(" is not well-formed UTF-8") != std::string::npos;
}

std::string LabelWithText(const std::string& text)
{
    return R"(<label title="label" x="0" y="0" w="400" h="300" text-color="ffffffff" text=")" + text + R"("/>)";
}

TEST_F(ElementAttributeSweepTest, ALabelTextThatIsNotUtf8IsRefusedNamingTheAttributeAndTheLabel)
{
    for (const NotUtf8Text& text : NotUtf8Texts())
    {
        SCOPED_TRACE(text.mName);
        const Outcome outcome = Run({LabelWithText(text.mBytes), ""});
        EXPECT_FALSE(outcome.mBuilt);
        EXPECT_EQ(outcome.mError, "Text of attribute text in node label \"label\" is not well-formed UTF-8");
    }
    const std::string wellFormed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    const Outcome control = Run({LabelWithText(wellFormed), ""});
    ASSERT_TRUE(control.mBuilt) << control.mError;
    EXPECT_EQ(mBuilder->GetComponent("label")->GetText(), wellFormed);
    EXPECT_GT(control.mInk, 0) << "a well-formed text is drawn";
}

// Every text the element asks for, set in turn to each of the sequences:
// the description is refused with the one line naming the attribute and its
// element, before any reader hands the text to JUCE.
TEST_P(ElementSweepTest, EveryTextThatIsNotUtf8IsRefusedNamingIt)
{
    const std::string& element = GetParam();
    const MinimalRun run = MinimalRunOf(element);
    ASSERT_FALSE(run.mAsked.empty());
    std::vector<std::string> faults;
    int cases = 0;
    const SweepTree& minimal = run.mTree;
    for (const std::string& attribute : run.mAsked)
    {
        // The title names the element in the tree; numbers are swept above.
        if (attribute == "title" || run.mNumbers.count(attribute) != 0)
            continue;
        for (const NotUtf8Text& text : NotUtf8Texts())
        {
            const std::string name = element + " " + attribute + " with " + text.mName;
            SweepTree tree = minimal;
            tree.mComponents = WithAttribute(minimal.mComponents, element, attribute, text.mBytes);
            mWatchdog.Start(name);
            const Outcome outcome = Run(tree);
            mWatchdog.Stop();
            ++cases;
            if (outcome.mBuilt || !RefusesAsNotUtf8(outcome.mError, attribute, element))
                faults.push_back(name + ": not refused by name (" + (outcome.mBuilt ? "built" : outcome.mError) + ")");
        }
    }
    std::cout << element << ": " << cases << " texts swept\n";
    ExpectNoSweepFaults(faults);
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementSweepTest, ::testing::ValuesIn(SweptElements()), ElementSweepTestName);

// A drawing float of an element and the tree it is read in, V standing for
// the value; the node its lines name; whether it is a plain number rather
// than an expression; a finite value that draws.
struct DrawingFloatCase
{
    const char* mAttribute;
    std::string mTree;
    const char* mNode;
    bool mPlainNumber;
    const char* mControl;
};

std::string WithValue(std::string tree, const std::string& value)
{
    return tree.replace(tree.find("\"V\""), 3, "\"" + value + "\"");
}

const std::vector<DrawingFloatCase>& DrawingFloatCases()
{
    static const std::string kLabel = R"(<label title="label" x="0" y="0" w="200" h="100" )";
    static const std::string kText = R"(text="Hello" text-color="ffffffff" )";
    static const std::vector<DrawingFloatCase> cases = {
        {"line-thickness",
         R"(<smartcomponent title="holder" x="0" y="0" w="200" h="100"><graphics>)"
         R"(<line title="line" x1="0" x2="200" y1="50" y2="50" line-color="ffffffff" line-thickness="V"/>)"
         R"(</graphics></smartcomponent>)",
         "line", true, "3"},
        {"border-thickness", kLabel + R"(border-color="ffffffff" border-thickness="V"/>)", "label", false, "3"},
        {"rounded-corners-size", kLabel + R"(bg-color="ffffffff" rounded-corners-size="V"/>)", "label", false, "10"},
        {"gradient-size",
         kLabel + R"(bg-color="ff000080" bg-gradient="1" gradient-color="ffffffff" gradient-size="V"/>)", "label",
         false, "1/2"},
        {"text-rotate", kLabel + kText + R"(text-rotate="V"/>)", "label", true, "45"},
        {"fontsize", kLabel + kText + R"(fontsize="V"/>)", "label", false, "20"},
        {"icon-fontsize",
         R"(<icon-button title="icon" x="0" y="0" w="200" h="100" icon-font="DejaVu Sans" icon-text="A" )"
         R"(icon-fontsize="V"/>)",
         "icon-button", true, "20"},
    };
    return cases;
}

// Each drawing float not a number, infinite and 1e30: the first two are
// refused with a line naming the attribute and its node and the default is
// drawn; 1e30 is held to the range the drawing can use (an angle modulo 360
// degrees) and drawn. The finite control draws too.
TEST_F(ElementAttributeSweepTest, DrawingFloatsNotFiniteAreRefusedByNameAndLargeOnesHeld)
{
    struct Value
    {
        const char* mExpression;
        const char* mPlainNumber;
        bool mFinite;
    };
    const Value values[] = {
        {"0/0", "nan", false}, {"1/0", "inf", false}, {"1000000000000000000000000000000", "1e30", true}};
    for (const DrawingFloatCase& row : DrawingFloatCases())
    {
        const Outcome control = Run({WithValue(row.mTree, row.mControl), ""});
        EXPECT_TRUE(control.mBuilt) << row.mAttribute << ": " << control.mError;
        EXPECT_GT(control.mInk, 0) << row.mAttribute << " " << row.mControl;
        for (const Value& value : values)
        {
            const std::string text = row.mPlainNumber ? value.mPlainNumber : value.mExpression;
            SCOPED_TRACE(std::string(row.mAttribute) + "=\"" + text + "\"");
            const Outcome outcome = Run({WithValue(row.mTree, text), ""});
            ASSERT_TRUE(outcome.mBuilt) << outcome.mError;
            const std::string place = std::string(" attribute ") + row.mAttribute + " in node " + row.mNode;
            const std::vector<std::string> refused =
                mLog->Matching({"| description", "| error", " not finite for" + place + ": drawn with "});
            EXPECT_EQ(refused.size(), value.mFinite ? 0u : 1u);
            if (!value.mFinite)
                EXPECT_GT(outcome.mInk, 0) << "the default is drawn";
            const bool turn = std::string(row.mAttribute) == "text-rotate";
            EXPECT_EQ(mLog->Matching({"| description", "| warning", "of" + place + " held to "}).size(),
                      value.mFinite && !turn ? 1u : 0u);
        }
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
