#pragma once

#include "DeclarativeUI/Animations/AnimationAttributes.h"
#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class SmartComponent;

// Plays a short sequence of steps on one component when it is shown or
// hidden ("show", "hide") or when its toggle button is switched ("on",
// "off"): each step sets the alpha along an easing curve and can paint one
// image of a numbered series. It refuses the visibility change it animates
// and completes it itself at the end. Signals "AnimationStarted" and
// "AnimationEnded". The timer callback may be called directly.
class Animation : public ISmartComponentListener, public Slots, public Signals, public juce::Timer
{
public:
    // Registers with the component and stores the image series in it.
    Animation(const std::string& name, SmartComponent* component, const AnimationAttributes& attributes);
    ~Animation() override;

    // The factory of "animation": reads the element, checks the type (and
    // that "on" and "off" watch a button) and the step count. Throws
    // CException on a malformed element.
    static std::unique_ptr<Animation> Create(const Ground::XmlNode& node, const std::string& name,
                                             SmartComponent* component, const UIBuildContext& context);
    // Throws CException for a missing required attribute, a bad boolean or an
    // image of the series that cannot be found.
    static AnimationAttributes GetAnimationAttributes(const Ground::XmlNode& node, const UIBuildContext& context);
    // The name under which the component holds the image of step k.
    static std::string GetImageName(const std::string& listenerName, int step);

    // Off: visibility changes happen at once and play nothing; button changes
    // still play. The preferences switch it.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    void SetDrawAsImage(bool drawAsImage) { mDrawAsImage = drawAsImage; }
    // -1 while idle, else the next step to show.
    std::int32_t GetCurrentStep() const { return mCurrentStep; }
    SmartComponent* GetComponent() const { return mComponent; }

    void onSmartComponentClicked(SmartComponent*, const juce::MouseEvent&) override {}
    bool canSmartComponentBeVisible(SmartComponent* component, bool visible) override;
    void onSmartComponentStateChanged(SmartComponent* component) override;
    void onSmartComponentDeleted(SmartComponent* component) override;
    void timerCallback() override;

private:
    void Restart();
    void Play();
    void ShowStep();
    void Finish();
    void LoadImageSeries();

    Signal<void()> mAnimationStarted;
    Signal<void()> mAnimationEnded;
    bool mEnabled = true;
    SmartComponent* mComponent;
    std::int32_t mTime;
    std::int32_t mStepCount;
    std::int32_t mEasing;
    bool mReverse;
    bool mDrawAsImage = false;
    std::string mType;
    std::string mImagePath;
    float mAlphaBegin;
    float mAlphaEnd;
    bool mVisibilityRequestSeen = false;
    std::int32_t mCurrentStep = -1;
    bool mLastRequestedVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Animation)
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
