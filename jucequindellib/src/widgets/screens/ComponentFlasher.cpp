/*
 * Fades one colour of each registered component towards a flash colour and back, driven by a
 * timer. Create looks the components up by title and AddComponent gives each a record; StartFlash
 * notes the resting colours and starts the timer, and each tick moves the shared mStep and
 * repaints the records still animating. The step counts up during the fade-in and down during the
 * fade-out, so a single formula in Paint serves both. Records are keyed by raw component pointers,
 * which is why the deletion callback has to remove them.
 */
#include "widgets/screens/ComponentFlasher.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "LookAndFeel/AColour.h"
#include "core/CException.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr const char* kLocation = "widgets/screens/ComponentFlasher";
constexpr const char* kCreatePlace = "Quindel::JuceQuindelLib::ComponentFlasher::Create";
constexpr int kUnknownComponentLine = 232;
constexpr int kUnknownFlashTypeLine = 245;
constexpr const char* kRefreshRateAttribute = "refresh-rate";
constexpr const char* kFadeInAttribute = "fade-in";
constexpr const char* kFadeOutAttribute = "fade-out";
constexpr const char* kFlashColourAttribute = "flash-color";
constexpr const char* kComponentElement = "smartcomponent";
constexpr const char* kTitleAttribute = "title";
constexpr const char* kFlashTypeAttribute = "flash-type";
constexpr const char* kFlashSlot = "FlashComponents";
constexpr int kDefaultFadeInMs = 0;
constexpr int kDefaultFadeOutMs = 1000;
// The flash types in the order of their numbers.
constexpr std::array<const char*, 3> kFlashTypes = {"bg-color", "fg-color", "text-color"};

// Ticks of a fade: rate x milliseconds / 1000, in a range that no product overflows.
int StepsOf(int refreshRate, int milliseconds)
{
    // At 20 ticks per second 1000 ms give 20 steps and 120 ms give 2 (2400 / 1000, truncated).
    // Anything under 50 ms gives none.
    const std::int64_t steps = static_cast<std::int64_t>(refreshRate) * std::max(milliseconds, 0) / 1000;
    return static_cast<int>(std::min<std::int64_t>(steps, std::numeric_limits<int>::max()));
}

// Must pick the same colour as WriteColour for each type, since the timer compares what it reads
// here with what was last written there. Any other number means the background in both.
juce::Colour ColourOf(const SmartComponent& component, int flashType)
{
    switch (flashType)
    {
    case ComponentFlasher::kForegroundColour: return component.GetForegroundColour();
    case ComponentFlasher::kTextColour: return component.GetTextColour();
    default: return component.GetBackgroundColour();
    }
}

void WriteColour(SmartComponent& component, int flashType, juce::Colour colour)
{
    switch (flashType)
    {
    case ComponentFlasher::kForegroundColour: component.SetForegroundColour(colour); break;
    case ComponentFlasher::kTextColour: component.SetTextColour(colour); break;
    default: component.SetBackgroundColour(colour); break;
    }
    component.repaint();
}

// The position in kFlashTypes is the result, so that array has to keep the order of
// kBackgroundColour, kForegroundColour and kTextColour.
int FlashTypeOf(const std::string& text, const std::string& name)
{
    for (std::size_t type = 0; type < kFlashTypes.size(); ++type)
        if (text == kFlashTypes[type])
            return static_cast<int>(type);
    throw CException("Unknown " + std::string(kFlashTypeAttribute) + " in " + ComponentFlasher::kElementName + " " +
                         name + ": " + text,
                     kLocation, kUnknownFlashTypeLine);
}
} // namespace

ComponentFlasher::ComponentFlasher(const std::string& name, int refreshRate, int fadeInMs, int fadeOutMs)
    : ISmartComponentListener(name)
{
    // A rate of 0 would divide the timer period by zero.
    mRefreshRate = refreshRate > 0 ? refreshRate : kDefaultRefreshRate;
    mFadeInSteps = StepsOf(mRefreshRate, fadeInMs);
    // The fade-out needs at least one step because Paint divides by it. The fade-in may have none,
    // as StartFlash then skips that phase.
    mFadeOutSteps = std::max(StepsOf(mRefreshRate, fadeOutMs), 1);
    RegisterSlot(kFlashSlot, kSignalVoid, Slot<void()>([this]() { StartFlash(); }));
}

// The timer stops before the records go, and the components must forget this listener or they
// would later call a destroyed object.
ComponentFlasher::~ComponentFlasher()
{
    stopTimer();
    for (const auto& [component, record] : mComponents)
        component->RemoveListener(this);
}

std::unique_ptr<ComponentFlasher> ComponentFlasher::Create(const Ground::XmlNode& node, const std::string& name,
                                                           const UIBuildContext& context)
{
    const AttributeReader reader(node, context, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    auto flasher =
        std::make_unique<ComponentFlasher>(name, reader.TruncatedOr(kRefreshRateAttribute, kDefaultRefreshRate),
                                           reader.TruncatedOr(kFadeInAttribute, kDefaultFadeInMs),
                                           reader.TruncatedOr(kFadeOutAttribute, kDefaultFadeOutMs));
    // The default colour has to be set before the children are read, because AddComponent copies
    // it into each new record.
    if (const Ground::XmlAttribute* colour = reader.Own(kFlashColourAttribute))
        flasher->SetDefaultFlashColour(AColour::ColourFromAttribute(colour, context.mTextConstants));
    for (const Ground::XmlNode* child = node.first_node(kComponentElement); child != nullptr;
         child = child->next_sibling(kComponentElement))
    {
        const AttributeReader item(*child, context, kComponentElement, AttributeReader::OwnAttributesOnly{});
        item.Require(kTitleAttribute, kLocation, __LINE__);
        const std::string title = item.ReplacedText(kTitleAttribute);
        // The component must already be reachable from the root when the flasher is created. A
        // missing root counts as an unknown component.
        SmartComponent* component = context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(title, true);
        if (component == nullptr)
            throw CException("[ComponentFlasher] Unknown component " + title, kCreatePlace, kUnknownComponentLine);
        const int flashType =
            FlashTypeOf(Ground::ValueOf(item.Require(kFlashTypeAttribute, kLocation, __LINE__)), name);
        const Ground::XmlAttribute* colour = item.Own(kFlashColourAttribute);
        flasher->AddComponent(component, flashType,
                              colour == nullptr ? juce::Colour(kNoColour)
                                                : AColour::ColourFromAttribute(colour, context.mTextConstants));
    }
    return flasher;
}

// Splits the colour into an opaque tone and a strength: 0x80FF0000 becomes pure red with an alpha
// of about 0.5. Records added earlier keep the colour they copied.
void ComponentFlasher::SetDefaultFlashColour(juce::Colour flashColour)
{
    mFlashAlpha = flashColour.getFloatAlpha();
    mFlashColour = flashColour.withAlpha(1.0f);
}

// The record starts with the flasher's own flash, and SetFlashColour then overwrites it unless the
// colour is kNoColour. Adding a component again replaces its record, with its flash type and start
// colour.
void ComponentFlasher::AddComponent(SmartComponent* component, int flashType, juce::Colour flashColour)
{
    if (component == nullptr)
        return;
    FlashedComponent record;
    record.mFlashType = flashType;
    record.mFlashAlpha = mFlashAlpha;
    record.mFlashColour = mFlashColour;
    record.mStartColour = record.mCurrentColour = ColourOf(*component, flashType);
    mComponents[component] = record;
    SetFlashColour(component, flashColour);
    component->AddListener(this);
}

void ComponentFlasher::SetFlashColour(SmartComponent* component, juce::Colour flashColour)
{
    const auto found = mComponents.find(component);
    // Transparent white is the mark for no colour, so passing it leaves the record as it was.
    if (found == mComponents.end() || flashColour.getARGB() == kNoColour)
        return;
    found->second.mFlashAlpha = flashColour.getFloatAlpha();
    found->second.mFlashColour = flashColour.withAlpha(1.0f);
}

// Puts the start colour back on records still marked as animating. Those that finished, or gave
// way to another change, are not written.
void ComponentFlasher::StopFlash()
{
    stopTimer();
    mStep = 0;
    for (auto& [component, record] : mComponents)
        if (record.mAnimating)
            WriteColour(*component, record.mFlashType, record.mStartColour);
}

void ComponentFlasher::StartFlash()
{
    // Ends a running flash first, so that the start colours read below are the resting ones and
    // not some half-faded mixture.
    StopFlash();
    mFadingIn = mFadeInSteps != 0;
    // Without a fade-in the step begins at its maximum, so the Paint below shows the full flash
    // strength at once and the ticks only fade it out.
    mStep = mFadingIn ? 0 : mFadeOutSteps;
    for (auto& [component, record] : mComponents)
    {
        record.mStartColour = ColourOf(*component, record.mFlashType);
        record.mAnimating = true;
        // This first Paint also sets mCurrentColour, which the next tick needs to tell its own
        // colour from a foreign one.
        Paint(*component, record, mFadingIn ? mFadeInSteps : mFadeOutSteps);
    }
    startTimer(static_cast<int>(1000.0f / static_cast<float>(mRefreshRate)));
}

// With 2 steps in and 4 out, StartFlash paints 0/2 and the ticks paint 1/2, 2/2, 3/4, 2/4, 1/4 and
// 0/4. The seventh tick finds step 0 and stops the timer.
void ComponentFlasher::timerCallback()
{
    if (mFadingIn && mStep >= mFadeInSteps)
    {
        mFadingIn = false;
        mStep = mFadeOutSteps;
    }
    int divisor = mFadeInSteps;
    if (mFadingIn)
        ++mStep;
    else
    {
        if (mStep == 0)
        {
            stopTimer();
            return;
        }
        --mStep;
        divisor = mFadeOutSteps;
    }
    for (auto& [component, record] : mComponents)
    {
        if (!record.mAnimating)
            continue;
        if (ColourOf(*component, record.mFlashType) != record.mCurrentColour)
        {
            // Something else changed it meanwhile: it keeps that colour.
            record.mAnimating = false;
            continue;
        }
        Paint(*component, record, divisor);
        if (!mFadingIn && mStep == 0)
            record.mAnimating = false;
    }
}

void ComponentFlasher::Paint(SmartComponent& component, FlashedComponent& record, int divisor)
{
    // Step 5 of 20 with a strength of 0.5 gives 0.125. Each mixture starts from the start colour
    // and not from the last one, so rounding does not add up and step 0 returns the start colour.
    const float alpha = static_cast<float>(mStep) * record.mFlashAlpha / static_cast<float>(divisor);
    record.mCurrentColour = record.mStartColour.interpolatedWith(record.mFlashColour, alpha);
    WriteColour(component, record.mFlashType, record.mCurrentColour);
}

// Drops the record so that no later tick or StopFlash follows a dangling pointer.
void ComponentFlasher::onSmartComponentDeleted(SmartComponent* component)
{
    mComponents.erase(component);
}
} // namespace Quindel::JuceQuindelLib
