/*
 * Adds a title bar and a close button to the popup. The constructor makes and styles the button,
 * UpdateAfterChildrenLoading places it once the window's size is known and hands over its
 * ownership, and PaintContent draws the bar behind it. The button's click comes back through the
 * listener interface and closes the window. The raw button pointer serves for access throughout
 * and becomes null when the button reports its deletion.
 */
#include "widgets/windows/AWindow.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "LookAndFeel/AColour.h"
#include "LookAndFeel/AFont.h"
#include "widgets/buttons/Button.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kAWindowLocation = "widgets/AWindow";
constexpr const char* kWindowTitle = "window-title";
constexpr const char* kTitleHeight = "title-height";
constexpr const char* kCloseSuffix = "_Close";
constexpr int kCloseButtonSize = 40;
constexpr const char* kIconFont = "Quindel.ttf";
// The close glyph of the icon font, U+E905, in UTF-8.
constexpr const char* kCloseGlyph = "\xEE\xA4\x85";

constexpr const char* kBackgroundColour = "window-bg";
constexpr const char* kTitleBackgroundColour = "window-title-bg";
constexpr const char* kTitleTextColour = "window-title-text";
constexpr const char* kSeparatorColour = "window-title-text-inactive";
// The separator stops this far from each side and is one pixel high.
constexpr float kSeparatorInset = 16.0f;
constexpr float kSeparatorThickness = 1.0f;

juce::Colour NamedColour(const char* name)
{
    return CSingleton<AColour>::GetInstance()->GetColour(name);
}
} // namespace

// Both closing flags are off, so neither a click on the panel nor escape closes a window.
// mCloseButton is initialised from mUnregisteredCloseButton, which must therefore be declared
// before it in the class.
AWindow::AWindow(const juce::String& name, const std::string& title, int titleHeight)
    : ATopLevelComponent(name, false, false), mTitle(title), mTitleHeight(titleHeight),
      mUnregisteredCloseButton(std::make_unique<Button>(name.toStdString() + kCloseSuffix, false)),
      mCloseButton(mUnregisteredCloseButton.get())
{
    mCloseButton->setSize(kCloseButtonSize, kCloseButtonSize);
    mCloseButton->SetFont(CSingleton<AFont>::GetInstance()->GetFont(kIconFont));
    mCloseButton->SetText(juce::String::fromUTF8(kCloseGlyph).toStdString());
    mCloseButton->SetTextColour(NamedColour(kTitleTextColour));
    mCloseButton->SetBackgroundColour(NamedColour(kTitleBackgroundColour));
    addAndMakeVisible(*mCloseButton, -1);
    mCloseButton->AddListener(this);
    SetBackgroundColour(NamedColour(kBackgroundColour));
}

AWindow::~AWindow()
{
    // Null when the button was deleted before the window; otherwise it must stop reporting to this
    // listener.
    if (mCloseButton != nullptr)
        mCloseButton->RemoveListener(this);
}

std::unique_ptr<AWindow> AWindow::Create(const Ground::XmlNode& node, const std::string& name,
                                         const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, std::string(node.name(), node.name_size()));
    // Comes before the title is read further down, so a missing window-title is reported with this
    // location.
    reader.Require(kWindowTitle, kAWindowLocation, __LINE__);
    const int titleHeight = reader.TruncatedOr(kTitleHeight, kDefaultTitleHeight, Ground::kPixelRange);
    return std::make_unique<AWindow>(name, reader.Text(kWindowTitle), titleHeight);
}

void AWindow::UpdateAfterChildrenLoading()
{
    // The base goes first: it throws when the parent is unsuitable, before the button changes
    // owner.
    ATopLevelComponent::UpdateAfterChildrenLoading();
    if (mCloseButton != nullptr)
    {
        addAndMakeVisible(*mCloseButton);
        // The same margin above the button and to its right centres it in the bar: a title height
        // of 60 and a button of 40 give 10, so in a window 400 wide the button sits at 350, 10. A
        // bar lower than the button makes the margin negative.
        const int margin = (mTitleHeight - mCloseButton->getHeight()) / 2;
        mCloseButton->setTopLeftPosition(getWidth() - mCloseButton->getWidth() - margin, margin);
        // The release gives up ownership and leaves the pointer null, so a second call repositions
        // the button without registering it again.
        if (mUnregisteredCloseButton != nullptr)
            AddSmartChild(mUnregisteredCloseButton.release());
    }
    // Kept as a share of the height so that the bar grows with the window: 60 of 300 is 0.2, which
    // makes 90 at a height of 450. A height of 0 would divide by zero and gives no bar instead.
    mTitleRatio = getHeight() != 0 ? static_cast<float>(mTitleHeight) / static_cast<float>(getHeight()) : 0.0f;
}

void AWindow::PaintContent(juce::Graphics& g)
{
    ATopLevelComponent::PaintContent(g);
    const float barHeight = static_cast<float>(getHeight()) * mTitleRatio;
    // The fill and the title use whole pixels while the separator keeps the fraction: a height of
    // 333 at 0.2 gives a bar of 66 and a separator at about 66.6.
    const int bar = static_cast<int>(barHeight);
    const int width = getWidth();
    g.setColour(NamedColour(kTitleBackgroundColour));
    g.fillRect(0, 0, width, bar);
    g.setColour(NamedColour(kSeparatorColour));
    g.fillRect(juce::Rectangle<float>(kSeparatorInset, barHeight, static_cast<float>(width) - 2.0f * kSeparatorInset,
                                      kSeparatorThickness));
    g.setColour(NamedColour(kTitleTextColour));
    g.setFont(GetFont());
    // Centred over the full width, not over the space left of the button. The final false asks
    // JUCE not to shorten a long title with an ellipsis.
    g.drawText(juce::String::fromUTF8(mTitle.c_str()), 0, 0, width, bar, juce::Justification::centred, false);
}

void AWindow::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    // The null check matters because a component that is no Button casts to null, which would
    // equal a cleared mCloseButton and close the window.
    if (mCloseButton != nullptr && dynamic_cast<Button*>(component) == mCloseButton)
        CloseComponent("");
    else
        ATopLevelComponent::onSmartComponentClicked(component, event);
}

void AWindow::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component == mCloseButton)
        mCloseButton = nullptr;
    // Forwarded in every case, as the base watches for the deletion of the parent.
    ATopLevelComponent::onSmartComponentDeleted(component);
}
} // namespace Quindel::JuceQuindelLib
