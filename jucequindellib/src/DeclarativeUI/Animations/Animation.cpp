/*
 * Turns an animation element into a step counter driven by a timer and tied to one component
 * through its listener calls. Create reads and checks the attributes before it constructs the
 * object, which then registers itself and loads its images. A visibility request or a toggle
 * change sets the counter to 0 and calls the timer callback directly; each step shown starts the
 * timer again until the counter reaches the step count and Finish sets it to -1. The last
 * visibility asked for is remembered on the way, because Finish needs it to decide whether to hide
 * the component.
 */
#include "DeclarativeUI/Animations/Animation.h"

#include "DeclarativeUI/Animations/Easing.h"
#include "DeclarativeUI/Animations/IToggleable.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CLog.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "core/CException.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kLocation = "DeclarativeUI/Animation";
constexpr const char* kImageExtension = ".png";
constexpr const char* kImageNameInfix = "img-path";

// The number follows the path directly, without padding: "glow" and 3 give "glow3.png".
std::string ImageFileName(const std::string& imagePath, int number)
{
    return imagePath + std::to_string(number) + kImageExtension;
}

// Looks up the whole series while the element is read, so a missing image fails the build and not
// a running animation. Files are numbered from 1; a count below 1 checks nothing and is rejected
// later in Create.
void RequireImageSeries(const std::string& imagePath, std::int32_t stepCount)
{
    QuindelImageManager& images = *CSingleton<QuindelImageManager>::GetInstance();
    for (std::int32_t i = 1; i <= stepCount; ++i)
    {
        const std::string fileName = ImageFileName(imagePath, i);
        std::string fullPath;
        if (!images.ResolveImagePath(fileName, fullPath, false))
            throw CException("Can't find image " + fileName + " for animation. ", kLocation, __LINE__);
    }
}

std::string NameOf(const SmartComponent* component)
{
    return component == nullptr ? std::string() : component->getName().toStdString();
}
} // namespace

// A null component is accepted: nothing is registered or loaded, and the timer callback returns at
// once. The image series needs the step count, the direction and the path, which the initializer
// list has set by then.
Animation::Animation(const std::string& name, SmartComponent* component, const AnimationAttributes& attributes)
    : ISmartComponentListener(name), mComponent(component), mTime(attributes.mTime), mStepCount(attributes.mStepCount),
      mEasing(attributes.mEasing), mReverse(attributes.mReverse), mType(attributes.mType),
      mImagePath(attributes.mImagePath), mAlphaBegin(attributes.mAlphaBegin), mAlphaEnd(attributes.mAlphaEnd)
{
    if (mComponent != nullptr)
    {
        mComponent->AddListener(this);
        if (!mImagePath.empty())
            LoadImageSeries();
    }
    RegisterSignal("AnimationStarted", kSignalVoid, &mAnimationStarted);
    RegisterSignal("AnimationEnded", kSignalVoid, &mAnimationEnded);
}

Animation::~Animation()
{
    stopTimer();
    // A component deleted earlier has already cleared the pointer, so the listener is removed only
    // from a living one.
    if (mComponent != nullptr)
        mComponent->RemoveListener(this);
}

AnimationAttributes Animation::GetAnimationAttributes(const Ground::XmlNode& node, const UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    AnimationAttributes attributes;
    reader.Require(kAnimationTime, kLocation, __LINE__);
    reader.Require(kAnimationStepCount, kLocation, __LINE__);
    attributes.mTime = reader.LeadingInteger(kAnimationTime, 0);
    attributes.mStepCount = reader.LeadingInteger(kAnimationStepCount, 0);
    attributes.mType = Ground::ValueOf(reader.Require(kAnimationType, kLocation, __LINE__));
    if (reader.Has(kAnimationImagePath))
    {
        attributes.mImagePath = reader.ReplacedText(kAnimationImagePath);
        // The step count must be read before this line, as it says how many files to look for.
        RequireImageSeries(attributes.mImagePath, attributes.mStepCount);
    }
    if (reader.Has(kAnimationReverse))
        attributes.mReverse = reader.Bool(kAnimationReverse);
    if (reader.Has(kAnimationAlphaFading))
        attributes.mAlphaFading = reader.Bool(kAnimationAlphaFading);
    if (reader.Has(kAnimationDrawAsImage))
        attributes.mDrawAsImage = reader.Bool(kAnimationDrawAsImage);
    // The attribute's presence sets the range, whatever its value.
    if (reader.Has(kAnimationAlphaFading))
    {
        // Only "show" fades in, from 0 to 1; the other types, "on" included, go from 1 to 0.
        const bool show = attributes.mType == kAnimationShow;
        attributes.mAlphaBegin = show ? 0.0f : 1.0f;
        attributes.mAlphaEnd = show ? 1.0f : 0.0f;
    }
    // Explicit values are read after the fading range and override it: a "show" with fading and an
    // "alpha-begin" of 0.5 runs from 0.5 to 1. If only one end is ever set, the other stays -1 and
    // the steps leave the alpha alone.
    if (reader.Has(kAnimationAlphaBegin))
        attributes.mAlphaBegin = static_cast<float>(reader.LeadingNumber(kAnimationAlphaBegin, 0.0));
    if (reader.Has(kAnimationAlphaEnd))
        attributes.mAlphaEnd = static_cast<float>(reader.LeadingNumber(kAnimationAlphaEnd, 0.0));
    if (reader.Has(kAnimationEasing))
        attributes.mEasing = GetEasingIndex(reader.Text(kAnimationEasing));
    return attributes;
}

std::unique_ptr<Animation> Animation::Create(const Ground::XmlNode& node, const std::string& name,
                                             SmartComponent* component, const UIBuildContext& context)
{
    const AnimationAttributes attributes = GetAnimationAttributes(node, context);
    const std::string& type = attributes.mType;
    // The cast also fails for a null component, so "on" and "off" always need a real toggle.
    if ((type == kAnimationOn || type == kAnimationOff) && dynamic_cast<IToggleable*>(component) == nullptr)
        throw CException(NameOf(component) + " should be a button to have access to type on or off", kLocation,
                         __LINE__);
    if (type != kAnimationOn && type != kAnimationOff && type != kAnimationShow && type != kAnimationHide)
        throw CException("Type not known for animation " + name + ". Enabled are show or hide", kLocation, __LINE__);
    // The step interval and the alpha fraction divide by the step count - 1.
    if (attributes.mStepCount < 1)
        throw CException("Step count below 1 for animation " + name, kLocation, __LINE__);
    // The constructor registers with the component, so it runs only after every check has passed.
    auto animation = std::make_unique<Animation>(name, component, attributes);
    animation->SetDrawAsImage(attributes.mDrawAsImage);
    return animation;
}

// The listener's name is part of the key, which keeps the series of differently named animations
// on one component apart. Steps count from 0, the files from 1.
std::string Animation::GetImageName(const std::string& listenerName, int step)
{
    return listenerName + kImageNameInfix + std::to_string(step);
}

void Animation::LoadImageSeries()
{
    for (std::int32_t i = 1; i <= mStepCount; ++i)
    {
        // With five steps in reverse, i = 1 takes file 5 and i = 5 takes file 1, while the keys
        // still run from step 0 to 4.
        const std::int32_t number = mReverse ? mStepCount - i + 1 : i;
        mComponent->SetImage(GetImageName(GetListenerName(), i - 1), ImageFileName(mImagePath, number));
    }
}

// Requests

bool Animation::canSmartComponentBeVisible(SmartComponent*, bool visible)
{
    if (!mEnabled || mComponent == nullptr)
        return true;
    // The first request only records the starting state and is granted without playing, so later
    // requests have something to be compared with.
    if (!mVisibilityRequestSeen)
    {
        mVisibilityRequestSeen = true;
        mLastRequestedVisible = visible;
        return true;
    }
    // A repeated request is refused. During a fade-out, a second request to hide therefore neither
    // restarts the steps nor hides the component early.
    if (visible == mLastRequestedVisible)
        return false;

    mAnimationStarted();
    mLastRequestedVisible = visible;
    CSingleton<CLog>::GetInstance()->LogNotice("gui", "I'm visible ", visible, " :", NameOf(mComponent),
                                               " for animation ", GetListenerName());
    // Drops a sequence still running in the other direction before a new one may start.
    Restart();
    if (visible)
    {
        // Shown at once so that the steps can be seen; the veto keeps the
        // component's own change from completing.
        mComponent->juce::Component::setVisible(true);
        if (mType == kAnimationShow)
        {
            Play();
            return false;
        }
        return mType == kAnimationHide;
    }
    // The refusal keeps the component visible while it fades; Finish hides it after the last step.
    // The other types let it disappear at once.
    if (mType == kAnimationHide)
    {
        Play();
        return false;
    }
    return true;
}

void Animation::onSmartComponentStateChanged(SmartComponent* component)
{
    const auto* button = dynamic_cast<const IToggleable*>(component);
    if (button == nullptr)
        return;
    const bool on = button->GetToggleState();
    if ((on && mType == kAnimationOn) || (!on && mType == kAnimationOff))
    {
        // The direct callback shows the first step now and not one interval later.
        Restart();
        timerCallback();
    }
}

void Animation::onSmartComponentDeleted(SmartComponent*)
{
    // With the pointer cleared, neither a late callback nor the destructor touches the deleted
    // component.
    stopTimer();
    mComponent = nullptr;
}

void Animation::Restart()
{
    mCurrentStep = 0;
    stopTimer();
}

void Animation::Play()
{
    if (mDrawAsImage)
        mComponent->SetDrawAsImage(true);
    timerCallback();
}

// Steps

void Animation::timerCallback()
{
    if (mComponent == nullptr || mCurrentStep < 0)
        return;
    // With three steps, the callbacks at 0, 1 and 2 show a step and the one at 3 finishes, so the
    // last step stays up for one interval.
    if (mCurrentStep < mStepCount)
        ShowStep();
    else
        Finish();
}

void Animation::ShowStep()
{
    // A single step shows the end state at once.
    const std::int32_t intervals = std::max(mStepCount - 1, 1);
    if (mAlphaBegin >= 0.0f && mAlphaEnd >= 0.0f)
    {
        // With five steps, step 2 gives 2 / 4 = 0.5. The curve is applied to the resulting alpha,
        // not to this fraction.
        const float fraction = mStepCount > 1 ? static_cast<float>(mCurrentStep) / static_cast<float>(intervals) : 1.0f;
        mComponent->setAlpha(Ease(mAlphaBegin + fraction * (mAlphaEnd - mAlphaBegin), mEasing));
    }
    if (!mImagePath.empty() && !mDrawAsImage && !mComponent->getLocalBounds().isEmpty())
    {
        // A missing buffer or image skips only the painting; the step still counts and the
        // sequence goes on.
        juce::Graphics* buffer = mComponent->GetBufferGraphics();
        if (const juce::Image* image = mComponent->GetImage(GetImageName(GetListenerName(), mCurrentStep));
            buffer != nullptr && image != nullptr && image->isValid())
            buffer->drawImage(*image, 0, 0, mComponent->getWidth(), mComponent->getHeight(), 0, 0, image->getWidth(),
                              image->getHeight());
    }
    mComponent->repaint();
    ++mCurrentStep;
    // A time of 300 ms with four steps gives 100 ms between steps: they show at 0, 100, 200 and
    // 300, and Finish follows at about 400.
    startTimer(mTime / intervals);
}

void Animation::Finish()
{
    // The counter goes idle first, so a further callback does nothing. The hide below names
    // juce::Component explicitly, which bypasses an override in SmartComponent.
    mCurrentStep = -1;
    if (mDrawAsImage)
        mComponent->SetDrawAsImage(false);
    stopTimer();
    // An "on" or "off" animation that never saw a visibility request leaves
    // the button shown.
    if (mVisibilityRequestSeen && !mLastRequestedVisible)
        mComponent->juce::Component::setVisible(false);
    mComponent->ReleaseBufferImage();
    mComponent->repaint();
    // Sent last, when the counter is idle and the visibility settled, so that a slot finds the
    // animation finished.
    mAnimationEnded();
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
