/*
 * Reads lists of steps for components and plays them against a clock. Create fills mSteps through
 * AddSteps; Animate lets Start open or reverse a state in mStates and then runs the first tick
 * itself. From there timerCallback advances the states through StepState, and EnterNextStep loads
 * the following step or marks the component finished. Finished states stay in mStates until none
 * runs, then all are dropped together. Both maps are keyed by component pointers the animator does
 * not own, so onSmartComponentDeleted has to remove a component before a tick or the destructor
 * can use it.
 */
#include "DeclarativeUI/Animations/MultipleStepComponentAnimator.h"

#include "DeclarativeUI/Animations/Easing.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TextConstants.h"
#include "core/CException.h"

#include <algorithm>
#include <optional>

namespace Quindel::JuceQuindelLib
{
using DeclarativeUI::AttributeReader;
using DeclarativeUI::SmartComponent;
using Ground::XmlNode;

namespace
{
constexpr const char* kMultipleStepComponentAnimatorLocation = "DeclarativeUI/MultipleStepComponentAnimator";

constexpr const char* kRootAttribute = "component";
constexpr const char* kComponentElement = "smartcomponent";
constexpr const char* kTitleAttribute = "title";
constexpr const char* kStepElement = "step";
constexpr const char* kMultipleStepComponentAnimatorInitialX = "initial-pos-x";
constexpr const char* kMultipleStepComponentAnimatorInitialY = "initial-pos-y";
constexpr const char* kInitialWidth = "initial-width";
constexpr const char* kInitialHeight = "initial-height";
constexpr const char* kMultipleStepComponentAnimatorFinalX = "final-pos-x";
constexpr const char* kMultipleStepComponentAnimatorFinalY = "final-pos-y";
constexpr const char* kFinalWidth = "final-width";
constexpr const char* kFinalHeight = "final-height";
constexpr const char* kStepTime = "time-ms";
constexpr const char* kStepEasing = "easing";
constexpr const char* kStepDrawAsImage = "draw-as-image";
constexpr const char* kStepToFront = "to-front";

// A missing attribute counts as 0, so a step without sizes has an empty rectangle.
float Fraction(const AttributeReader& reader, const char* attribute)
{
    return reader.Has(attribute) ? static_cast<float>(reader.Expression(attribute)) : 0.0f;
}

// Null for a step without "time-ms", which does not count.
std::optional<ComponentStep> ReadStep(const XmlNode& node, const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    if (!reader.Has(kStepTime))
        return std::nullopt;
    ComponentStep step;
    step.mInitialX = Fraction(reader, kMultipleStepComponentAnimatorInitialX);
    step.mInitialY = Fraction(reader, kMultipleStepComponentAnimatorInitialY);
    step.mInitialWidth = Fraction(reader, kInitialWidth);
    step.mInitialHeight = Fraction(reader, kInitialHeight);
    step.mFinalX = Fraction(reader, kMultipleStepComponentAnimatorFinalX);
    step.mFinalY = Fraction(reader, kMultipleStepComponentAnimatorFinalY);
    step.mFinalWidth = Fraction(reader, kFinalWidth);
    step.mFinalHeight = Fraction(reader, kFinalHeight);
    step.mTime = static_cast<float>(reader.LeadingNumber(kStepTime, 0.0));
    // Attributes left out keep the defaults of ComponentStep: linear easing, drawn as an image,
    // not brought to the front.
    if (reader.Has(kStepEasing))
        step.mEasing = DeclarativeUI::GetEasingIndex(reader.Text(kStepEasing));
    if (reader.Has(kStepDrawAsImage))
        step.mDrawAsImage = reader.Bool(kStepDrawAsImage);
    if (reader.Has(kStepToFront))
        step.mToFront = reader.Bool(kStepToFront);
    return step;
}

SmartComponent* FindRoot(const AttributeReader& reader, const DeclarativeUI::UIBuildContext& context)
{
    // Without the attribute the context's root is taken as it is, even null; a root that is named
    // must be found, so a null context root throws here.
    if (!reader.Has(kRootAttribute))
        return context.mRoot;
    const std::string name = reader.ReplacedText(kRootAttribute);
    SmartComponent* root = context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(name, true);
    if (root == nullptr)
        throw CException("The Animator root component " + name + " has not been found.",
                         kMultipleStepComponentAnimatorLocation, __LINE__);
    return root;
}

// The bound parameters as the element names them: the list, else the one id.
std::vector<std::int32_t> ParameterIds(const DeclarativeUI::ParametersAttributes& parameters)
{
    return parameters.mParamIds.empty() ? std::vector<std::int32_t>{parameters.mParamId} : parameters.mParamIds;
}

// From the truncated start towards the truncated end by the fraction,
// truncated, never beyond the end.
int Interpolate(float from, float to, float fraction)
{
    // From 10.9 to 20.2 at 0.55: start 10, end 20, 15.5 truncated to 15. The limit is applied on
    // the side of the end only, whichever way the movement goes.
    const int start = static_cast<int>(from);
    const int end = static_cast<int>(to);
    const int value = static_cast<int>(static_cast<float>(start) + static_cast<float>(end - start) * fraction);
    return end >= start ? std::min(value, end) : std::max(value, end);
}
} // namespace

MultipleStepComponentAnimator::MultipleStepComponentAnimator(const std::string& name, SmartComponent* root,
                                                             IParameterControllerGenerator* generator,
                                                             const std::vector<std::int32_t>& paramIds)
    : ISmartComponentListener(name), IViewControlled(generator, paramIds, nullptr), mRoot(root)
{
    RegisterSignal("mscompanim_isrunning", DeclarativeUI::kSignalInt, &mIsRunning);
    RegisterSlot("animate", DeclarativeUI::kSignalInt, DeclarativeUI::Slot<void(int)>([this](int d) { Animate(d); }));
    // Told when a watched component goes first, so that no tick reaches it.
    if (mRoot != nullptr)
        mRoot->AddListener(this);
}

MultipleStepComponentAnimator::~MultipleStepComponentAnimator()
{
    // The timer stops first so that no tick runs during the teardown. Components deleted earlier
    // have already left mSteps, so the pointers still listed can be used to unregister.
    stopTimer();
    for (const auto& entry : mSteps)
        entry.first->RemoveListener(this);
    if (mRoot != nullptr)
        mRoot->RemoveListener(this);
}

std::unique_ptr<MultipleStepComponentAnimator>
MultipleStepComponentAnimator::Create(const XmlNode& node, const std::string& name,
                                      const DeclarativeUI::UIBuildContext& context)
{
    const AttributeReader reader(node, context, node.name());
    SmartComponent* root = FindRoot(reader, context);
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    auto animator =
        std::make_unique<MultipleStepComponentAnimator>(name, root, context.mGenerator, ParameterIds(parameters));
    for (const XmlNode* child = node.first_node(); child != nullptr; child = child->next_sibling())
    {
        const std::string childName(child->name(), child->name_size());
        if (childName != kComponentElement)
            throw CException("[MultipleStepComponentAnimator] Unknown node " + childName,
                             kMultipleStepComponentAnimatorLocation, __LINE__);
        const AttributeReader childReader(*child, context, childName);
        // An element without a title is skipped along with its steps, whereas a title that matches
        // no component is an error.
        if (!childReader.Has(kTitleAttribute))
            continue;
        const std::string title = childReader.ReplacedText(kTitleAttribute);
        SmartComponent* component = context.mRoot == nullptr ? nullptr : context.mRoot->GetChild(title, true);
        if (component == nullptr)
            throw CException("[MultipleStepComponentAnimator] Unknown component " + title,
                             kMultipleStepComponentAnimatorLocation, __LINE__);
        std::vector<ComponentStep> steps;
        for (const XmlNode* stepNode = child->first_node(kStepElement); stepNode != nullptr;
             stepNode = stepNode->next_sibling(kStepElement))
            if (const std::optional<ComponentStep> step = ReadStep(*stepNode, context))
                steps.push_back(*step);
        // The list can be empty when no step has a time; AddSteps then ignores the component.
        animator->AddSteps(component, steps);
    }
    return animator;
}

void MultipleStepComponentAnimator::AddSteps(SmartComponent* component, const std::vector<ComponentStep>& steps)
{
    // Refusing empty lists keeps the rule that an entry of mSteps has at least one step, on which
    // the front() and back() calls in Start, PlaceAtEnd and EnterNextStep depend.
    if (component == nullptr || steps.empty())
        return;
    // A second call for the same component appends, so its new steps play after the earlier ones.
    std::vector<ComponentStep>& list = mSteps[component];
    list.insert(list.end(), steps.begin(), steps.end());
    component->AddListener(this);
}

const ComponentStepState* MultipleStepComponentAnimator::GetState(SmartComponent* component) const
{
    const auto found = mStates.find(component);
    return found == mStates.end() ? nullptr : &found->second;
}

void MultipleStepComponentAnimator::OnParameterChanged(std::int32_t)
{
    // The first bound parameter decides, whichever id was reported. Only the flag changes here;
    // Start looks at it on the next "animate". A value of 0.2 sets it, 0 or -1 clears it.
    const float value = std::clamp(GetParameterController(GetParamIdAt(0))->GetValue(), 0.0f, 1.0f);
    mJump = value > 0.0f;
}

void MultipleStepComponentAnimator::onSmartComponentDeleted(SmartComponent* component)
{
    // The component leaves both maps before anything else, so the loop below does not call
    // RemoveListener on the one being deleted.
    mStates.erase(component);
    mSteps.erase(component);
    if (mStates.empty())
        stopTimer();
    if (component == mRoot)
    {
        // Without the root there is no size to scale the fractions by, so everything ends. The
        // listeners are removed now because clearing mSteps makes the destructor forget these
        // components. The null root keeps the destructor from touching it and makes Start return
        // early.
        stopTimer();
        for (const auto& entry : mSteps)
            entry.first->RemoveListener(this);
        mStates.clear();
        mSteps.clear();
        mRoot = nullptr;
    }
}

// Starting

void MultipleStepComponentAnimator::Animate(int direction)
{
    stopTimer();
    // The keys are copied first so that the loop does not walk mSteps while Start calls into the
    // components.
    std::vector<SmartComponent*> components;
    for (const auto& entry : mSteps)
        components.push_back(entry.first);
    for (SmartComponent* component : components)
        Start(component, direction);
    // The first tick runs at once instead of after a timer period; it also starts the timer again.
    // If no component has a state, for instance after all were placed directly at their end, it
    // returns without a signal and the timer stays stopped.
    timerCallback();
}

// Chooses between placing the component at its end, opening a new state and turning a running step
// back. The direction must be exactly 0 or 1, since EnterNextStep counts up only for 1 and the
// reversal computes 1 - direction.
void MultipleStepComponentAnimator::Start(SmartComponent* component, int direction)
{
    if (mRoot == nullptr)
        return;
    if (mJump)
    {
        PlaceAtEnd(component, direction);
        return;
    }
    const auto found = mStates.find(component);
    if (found == mStates.end())
    {
        const std::vector<ComponentStep>& steps = mSteps[component];
        // The first step decides for the whole run, in either direction; EnterNextStep makes the
        // same test at the end, so that the switch is undone.
        if (steps.front().mDrawAsImage)
            component->SetDrawAsImage(true);
        ComponentStepState& state = mStates[component];
        // The index starts just outside the list, so that EnterNextStep arrives at the first step
        // to play: with three steps, -1 becomes 0 forwards and 3 becomes 2 backwards.
        EnterNextStep(component, state, direction != 0 ? -1 : static_cast<int>(steps.size()), direction);
        return;
    }
    ComponentStepState& state = found->second;
    // A component that has finished while others still run stays where it is; it can start again
    // once timerCallback has cleared the states.
    if (!state.mRunning)
        return;
    // The requested direction is not consulted: a running step simply turns round. The step index
    // stays, so the steps that follow are taken in the new direction.
    state.mDirection = 1 - state.mDirection;
    std::swap(state.mFromX, state.mToX);
    std::swap(state.mFromY, state.mToY);
    std::swap(state.mFromWidth, state.mToWidth);
    std::swap(state.mFromHeight, state.mToHeight);
    // The time already spent becomes the time left. With 100 of 400 ms done the way back begins at
    // 300; on a linear step from 0 to 100 that is 75% of the way from 100 to 0, thus still 25.
    state.mElapsed = state.mTime - state.mElapsed;
}

void MultipleStepComponentAnimator::PlaceAtEnd(SmartComponent* component, int direction)
{
    const std::vector<ComponentStep>& steps = mSteps[component];
    // Forwards the end is the final rectangle of the last step, backwards the initial rectangle of
    // the first; the steps between are passed over.
    const ComponentStep& step = direction != 0 ? steps.back() : steps.front();
    const float width = static_cast<float>(mRoot->getWidth());
    const float height = static_cast<float>(mRoot->getHeight());
    const bool final = direction != 0;
    // Fractions become whole pixels by truncation: 0.25 of a root 801 wide is 200.25, placed at
    // 200.
    const int x = static_cast<int>((final ? step.mFinalX : step.mInitialX) * width);
    const int y = static_cast<int>((final ? step.mFinalY : step.mInitialY) * height);
    const int w = static_cast<int>((final ? step.mFinalWidth : step.mInitialWidth) * width);
    const int h = static_cast<int>((final ? step.mFinalHeight : step.mInitialHeight) * height);
    component->setBounds(x, y, w, h);
    if (step.mToFront)
        component->toFront(false);
    mRoot->SetChildRelativeBounds(component, x, y, w, h);
}

// Moves the state one step on from the index, or marks it finished when that leaves the list. The
// caller must make sure that mRoot is set, as the size is read from it.
void MultipleStepComponentAnimator::EnterNextStep(SmartComponent* component, ComponentStepState& state, int index,
                                                  int direction)
{
    const std::vector<ComponentStep>& steps = mSteps[component];
    const int next = direction == 1 ? index + 1 : index - 1;
    if (next < 0 || next >= static_cast<int>(steps.size()))
    {
        // Finished: kept until every component has finished.
        const ComponentStepState fresh;
        // Equal rectangles make StepState's position test fail, so a finished component is no
        // longer moved. Index and direction are kept: with mTime at 0, a later tick can call this
        // again, and the same index then leads out of the list and back into this branch.
        state.mFromX = state.mFromY = state.mFromWidth = state.mFromHeight = -1.0f;
        state.mToX = state.mToY = state.mToWidth = state.mToHeight = -1.0f;
        state.mTime = 0.0f;
        state.mEasing = 0;
        state.mElapsed = 0.0;
        state.mDrawAsImage = fresh.mDrawAsImage;
        state.mToFront = fresh.mToFront;
        state.mRunning = false;
        if (steps.front().mDrawAsImage)
            component->SetDrawAsImage(false);
        return;
    }
    const ComponentStep& step = steps[static_cast<std::size_t>(next)];
    // The root's size is read when a step begins. If the root is resized meanwhile, the current
    // step keeps its pixels and only the next one uses the new size.
    const float width = static_cast<float>(mRoot->getWidth());
    const float height = static_cast<float>(mRoot->getHeight());
    const juce::Rectangle<float> initial{step.mInitialX * width, step.mInitialY * height, step.mInitialWidth * width,
                                         step.mInitialHeight * height};
    const juce::Rectangle<float> final{step.mFinalX * width, step.mFinalY * height, step.mFinalWidth * width,
                                       step.mFinalHeight * height};
    // Backwards a step runs from its final to its initial rectangle, with the same time and curve.
    const juce::Rectangle<float>& from = direction != 0 ? initial : final;
    const juce::Rectangle<float>& to = direction != 0 ? final : initial;
    state.mStepIndex = next;
    state.mDirection = direction;
    state.mFromX = from.getX();
    state.mFromY = from.getY();
    state.mFromWidth = from.getWidth();
    state.mFromHeight = from.getHeight();
    state.mToX = to.getX();
    state.mToY = to.getY();
    state.mToWidth = to.getWidth();
    state.mToHeight = to.getHeight();
    state.mTime = step.mTime;
    state.mEasing = step.mEasing;
    state.mDrawAsImage = step.mDrawAsImage;
    state.mToFront = step.mToFront;
    state.mRunning = true;
    // Zero tells timerCallback to take its own time as the start, so the first tick of a step adds
    // nothing and shows the starting position. Time by which the previous step overran is not
    // carried over.
    state.mLastTick = 0;
    state.mElapsed = 0.0;
    if (step.mToFront)
        component->toFront(false);
}

// Ticks

void MultipleStepComponentAnimator::timerCallback()
{
    if (mStates.empty())
        return;
    // One reading of the clock serves all components, so that they advance by the same moment.
    const std::int64_t now = mClock();
    // By key: a slot of the signal may start or stop the animator.
    std::vector<SmartComponent*> components;
    for (const auto& entry : mStates)
        components.push_back(entry.first);
    for (SmartComponent* component : components)
    {
        const auto found = mStates.find(component);
        if (found == mStates.end())
            continue;
        ComponentStepState& state = found->second;
        if (state.mLastTick == 0)
            state.mLastTick = now;
        // The state must not be used after the signal below, because a slot may erase it; the next
        // round looks its component up again.
        StepState(component, state, now);
        startTimer(kTickMilliseconds);
        // Sent once for each component, so two components with a state give two signals per tick.
        mIsRunning(1);
    }
    if (!mStates.empty() && !AnyRunning())
    {
        // The states are cleared and the timer stopped before the 0 is sent. A slot that answers
        // with "animate" therefore opens new states instead of meeting finished ones, and the
        // timer it starts is not stopped afterwards.
        mStates.clear();
        stopTimer();
        mIsRunning(0);
    }
}

bool MultipleStepComponentAnimator::AnyRunning() const
{
    // False for an empty map too, which is why the caller tests for that separately.
    return std::any_of(mStates.begin(), mStates.end(), [](const auto& entry) { return entry.second.mRunning; });
}

void MultipleStepComponentAnimator::StepState(SmartComponent* component, ComponentStepState& state, std::int64_t now)
{
    // Whole milliseconds only; since mLastTick moves to now, the rest of a millisecond is dropped
    // at each tick.
    const std::int64_t elapsedMilliseconds = (now - state.mLastTick) / kTicksPerMillisecond;
    state.mElapsed += static_cast<double>(elapsedMilliseconds);
    state.mLastTick = now;
    // A step shorter than a millisecond completes at once.
    const int time = static_cast<int>(state.mTime);
    const bool complete = time < 1;
    if (state.mFromX != state.mToX || state.mFromY != state.mToY)
    {
        // Eased from the progress limited to the end, so that curves that
        // turn back beyond 1 still end on the target.
        const float progress =
            complete ? 1.0f : std::min(static_cast<float>(state.mElapsed) / static_cast<float>(time), 1.0f);
        // The progress is at most 1 here, so an overdue tick still draws the target before the
        // next step is entered below.
        const float fraction = DeclarativeUI::Ease(progress, state.mEasing);
        SetBounds(component, Interpolate(state.mFromX, state.mToX, fraction),
                  Interpolate(state.mFromY, state.mToY, fraction),
                  Interpolate(state.mFromWidth, state.mToWidth, fraction),
                  Interpolate(state.mFromHeight, state.mToHeight, fraction));
    }
    // The comparison is strict: for a step of 100 ms with ticks 40 ms apart the elapsed time goes
    // 0, 40, 80, 120, and the last tick draws the target and enters the next step. At exactly 100
    // the target is drawn, but the step ends one tick later.
    if ((state.mRunning && complete) || state.mElapsed > state.mTime)
        EnterNextStep(component, state, state.mStepIndex, state.mDirection);
}

void MultipleStepComponentAnimator::SetBounds(SmartComponent* component, int x, int y, int width, int height)
{
    // The root is given the same pixel rectangle as the component, as in PlaceAtEnd, so that both
    // hold the same bounds.
    component->setBounds(x, y, width, height);
    component->repaint();
    if (mRoot != nullptr)
        mRoot->SetChildRelativeBounds(component, x, y, width, height);
}
} // namespace Quindel::JuceQuindelLib
