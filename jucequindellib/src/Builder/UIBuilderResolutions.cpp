// The "resolutions" and "predefined-styles" sections and the resolution switch.
#include "Builder/UIBuilder.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/XmlDocumentReading.h"
#include "Log/CLog.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"

#include <algorithm>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kUIBuilderResolutionsLocation = "DeclarativeUI/UIBuilderResolutions";
constexpr const char* kNameAttribute = "name";
constexpr const char* kPathAttribute = "path";
constexpr const char* kWidthAttribute = "w";
constexpr const char* kHeightAttribute = "h";
constexpr const char* kStyleElement = "predefined-style";
constexpr const char* kStyleTitleAttribute = "title";
constexpr const char* kMismatch = "The resolutions node doesn't match the size parameter: ";

// The name is required, and a missing path falls back to it.
ResolutionRecord ReadResolution(const Ground::XmlNode& element, const UIBuildContext& context)
{
    const AttributeReader reader(element, context, Ground::NameOf(element));
    ResolutionRecord record;
    record.mName = Ground::ValueOf(reader.Require(kNameAttribute, kUIBuilderResolutionsLocation, __LINE__));
    record.mPath = reader.Has(kPathAttribute) ? reader.Text(kPathAttribute) : record.mName;
    // Called for the exception on a missing size; the value itself is read by Truncated below,
    // which is given the pixel range.
    reader.Require(kWidthAttribute, kUIBuilderResolutionsLocation, __LINE__);
    reader.Require(kHeightAttribute, kUIBuilderResolutionsLocation, __LINE__);
    record.mWidth = reader.Truncated(kWidthAttribute, Ground::kPixelRange);
    record.mHeight = reader.Truncated(kHeightAttribute, Ground::kPixelRange);
    return record;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The normalised value of step index of a parameter with that many steps.
float StepValue(std::size_t index, int steps)
{
    // With 5 steps, index 2 gives 2 / 4 = 0.5 and index 4 gives 1. A single step would divide by
    // zero, so it gives 0.
    return steps > 1 ? static_cast<float>(index) / static_cast<float>(steps - 1) : 0.0f;
}
} // namespace

// The order of the records carries meaning: a record's index is the step written to the size
// parameter, and SetResolution takes the last record as its reference size. Without a node the
// comparison with the parameter is left out.
bool UIBuilder::BuildResolutionsNode(const Ground::XmlNode* node)
{
    mContext.mResolutions.clear();
    if (node == nullptr)
    {
        // The one size the window has: the root's, once it is known.
        mContext.mResolutions.push_back(ResolutionRecord{});
        return true;
    }
    for (const Ground::XmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            mContext.mResolutions.push_back(ReadResolution(*child, mContext));
    // An id of -1 means there is no size parameter, so nothing has to agree with the records.
    if (mContext.mSizeParameterId != -1)
        CheckResolutionsAgainstSizeParameter();
    return true;
}

// Requires the records to have the same names as the parameter's texts, in the same order and
// number. WriteSizeParameter relies on this when it turns a record's index into a parameter value.
void UIBuilder::CheckResolutionsAgainstSizeParameter()
{
    const std::unique_ptr<IParameterController> controller =
        CreateParameterController(mContext.mSizeParameterId, nullptr, nullptr);
    if (controller == nullptr)
        throw CException(kMismatch + std::string("no controller for the size parameter"), kUIBuilderResolutionsLocation,
                         __LINE__);
    const std::vector<std::string> texts = controller->GetTextArray();
    const int steps = controller->GetNbSteps();
    // Picks the text of the highest step, texts[3] for 4 steps. The test on steps comes first
    // because a negative number cast to size_t would be huge.
    if (steps >= 1 && static_cast<std::size_t>(steps - 1) < texts.size())
        CSingleton<QuindelImageManager>::GetInstance()->SetResolution(texts[static_cast<std::size_t>(steps - 1)]);
    const std::vector<ResolutionRecord>& records = mContext.mResolutions;
    if (records.size() != texts.size())
        throw CException(kMismatch + std::string("The number of resolutions is not the same."),
                         kUIBuilderResolutionsLocation, __LINE__);
    // The sizes are known to be equal here, so one index serves both lists.
    for (std::size_t index = 0; index < records.size(); ++index)
        if (records[index].mName != texts[index])
            throw CException(kMismatch + std::string("Got ") + Quoted(texts[index]) + " in param, " +
                                 Quoted(records[index].mName) + " in resolution node.",
                             kUIBuilderResolutionsLocation, __LINE__);
}

// May run several times, for an included file as well as for a main section. The styles add up in
// mPredefinedStyles, and the context receives the whole map after the loop, so a throw halfway
// leaves the context as it was.
bool UIBuilder::BuildPredefinedStylesNode(const Ground::XmlNode* node)
{
    if (node == nullptr)
        return true;
    for (Ground::XmlNode* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string name = Ground::NameOf(*child);
        if (name != kStyleElement)
            throw CException("predefined-styles\t- Node not existing\t" + name, kUIBuilderResolutionsLocation,
                             __LINE__);
        AddPredefinedStyle(*child);
    }
    mContext.mPredefinedStyles = mPredefinedStyles;
    return true;
}

// A title must be unique over all sections read so far, not just within its own. The map keeps a
// pointer to the node, so the document that holds the style must outlive the entry.
void UIBuilder::AddPredefinedStyle(Ground::XmlNode& element)
{
    const std::string title = Ground::ValueOf(
        Ground::RequiredAttribute(element, kStyleTitleAttribute, kUIBuilderResolutionsLocation, __LINE__));
    if (mPredefinedStyles.count(title) != 0)
        throw CException("Style\t" + title + " already found\tin predefined styles", kUIBuilderResolutionsLocation,
                         __LINE__);
    mPredefinedStyles[title] = &element;
}

// Tries the display under the root's top left corner, then the primary one, and otherwise keeps
// the defaults set below.
UIBuilder::RootDisplay UIBuilder::FindRootDisplay() const
{
    // Without a display nothing limits the height.
    RootDisplay display{{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, 1.0};
    const juce::Displays::Display* found =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(mRoot->getScreenPosition());
    if (found == nullptr)
        found = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (found != nullptr)
    {
        display.mUserArea = found->userArea;
        display.mScale = found->scale;
    }
    return display;
}

// Adds the top and bottom borders, for example 30 + 8 = 38. It gives 0 without a native window or
// when the window does not know its frame size yet.
int UIBuilder::GetWindowFrameHeight() const
{
    const juce::ComponentPeer* peer = mRoot->getPeer();
    if (peer == nullptr)
        return 0;
    const auto frame = peer->getFrameSizeIfPresent();
    return frame ? frame->getTopAndBottom() : 0;
}

// The index must be a position in mResolutions, which stands for the step of the same number.
void UIBuilder::WriteSizeParameter(std::size_t index)
{
    if (mContext.mSizeParameterId == -1)
        return;
    const std::unique_ptr<IParameterController> controller =
        CreateParameterController(mContext.mSizeParameterId, nullptr, nullptr);
    if (controller == nullptr)
        return;
    const float value = StepValue(index, controller->GetNbSteps());
    // Compared first so that choosing the size already in force does not set the parameter again.
    if (value != controller->GetValue())
        controller->SetValue(value, true);
}

// Switches parameter, images, font and window size to the record with the given name. The size
// passed in is not used: the name alone selects the record, and the sizes come from mResolutions.
void UIBuilder::SetResolution(const ResolutionRecord& resolution)
{
    const RootDisplay display = FindRootDisplay();
    if (resolution.mName == mContext.mCurrentResolution)
        return;
    // Stored before the parameter is written, so a call that comes back here with the same name
    // returns at once.
    mContext.mCurrentResolution = resolution.mName;
    const std::vector<ResolutionRecord>& records = mContext.mResolutions;
    const auto found =
        std::find_if(records.begin(), records.end(),
                     [&resolution](const ResolutionRecord& record) { return record.mName == resolution.mName; });
    // Record sizes are divided by the display scale: a width of 1200 at scale 1.5 becomes 800. The
    // fallback of 1 keeps a zero scale out of the divisions.
    const double scale = display.mScale > 0.0 ? display.mScale : 1.0;
    // An unknown name falls back to the last record's size and leaves parameter, images and font
    // alone; with no records the window keeps its size too.
    if (found == records.end())
    {
        CSingleton<CLog>::GetInstance()->LogError("gui", "Resolution ", resolution.mName, " not found in UIBuilder");
        if (!records.empty())
            mRoot->setSize(static_cast<int>(records.back().mWidth / scale),
                           static_cast<int>(records.back().mHeight / scale));
        return;
    }
    const ResolutionRecord& record = *found;
    WriteSizeParameter(static_cast<std::size_t>(found - records.begin()));
    CSingleton<QuindelImageManager>::GetInstance()->SetResolution(record.mPath);

    ALookAndFeel& lookAndFeel = *CSingleton<ALookAndFeel>::GetInstance();
    // Relative to the last record: 800 against 1600 gives 0.5. A last width of 0 would divide by
    // zero, so the ratio is then 1.
    const float ratio = records.back().mWidth != 0
                            ? static_cast<float>(record.mWidth) / static_cast<float>(records.back().mWidth)
                            : 1.0f;
    const juce::Font font = lookAndFeel.GetDefaultFont();
    lookAndFeel.SetDefaultFont(font.withPointHeight(static_cast<float>(font.getHeightInPoints() * 2 / scale * ratio)));

    const double width = record.mWidth / scale;
    const double height = record.mHeight / scale;
    // The height that keeps the window's present proportions at the new width; it must be worked
    // out before setSize. A root of 1000 by 900 going to width 800 gives 900 * 800 / 1000 = 720. A
    // root without width has no proportions, so the record's height stands in.
    const double keptRatio = mRoot->getWidth() != 0 ? mRoot->getHeight() * width / mRoot->getWidth() : height;
    int available = display.mUserArea.getHeight() - mRoot->getY();
    if (mRoot->getParentComponent() != nullptr)
        available -= GetWindowFrameHeight();
    // Replaces the display-based limit altogether, frame height included, with the root's own
    // maximum.
    if (mContext.mFlags.mHostedSecondMode)
        available = mRoot->GetMaxHeight();
    // The larger height wins, up to the limit: a record height of 600 and a kept height of 720
    // give 720, but just 700 if that is what is available.
    const int newHeight = std::min(available, static_cast<int>(std::max(height, keptRatio)));
    mRoot->setSize(static_cast<int>(width), newHeight);
    mRoot->SetResolution(record.mName, record.mPath);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
