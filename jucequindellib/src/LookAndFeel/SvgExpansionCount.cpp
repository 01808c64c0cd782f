/*
 * Counts how many elements a document comes to once its references are followed, without expanding
 * it. The Add calls record a tree of elements with their ids, selector keys and references; ids
 * are resolved in Count, so a reference may be added before the element it names. Count walks from
 * element 0, finishes what an element contains and refers to before the element itself, and keeps
 * each total for reuse. Totals stop at one above the limit, so such an answer says only that the
 * limit was passed.
 */
#include "LookAndFeel/SvgExpansionCount.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Sums and products that stop at the cap: every value counted stays at or
// below it, so neither overflows.
std::uint64_t SvgExpansionSum(std::uint64_t a, std::uint64_t b, std::uint64_t cap)
{
    return std::min(cap, a + b);
}

std::uint64_t SvgExpansionProduct(std::uint64_t a, std::uint64_t b, std::uint64_t cap)
{
    if (a == 0 || b == 0)
        return 0;
    // Dividing first keeps a * b from overflowing: with a cap of 100, 30 * 4 stops at 30 > 25 and
    // gives 100, while 33 * 3 passes and gives 99.
    return a > cap / b ? cap : std::min(cap, a * b);
}

// An element is open from when it is entered until its total is final; meeting an open one again
// means that the walk has come back to it in a loop.
enum SvgExpansionState : char
{
    kSvgExpansionUnseen,
    kSvgExpansionOpen,
    kSvgExpansionCounted
};
} // namespace

int SvgExpansionCount::AddElement(int parent, bool gradient, std::uint64_t vertices)
{
    // The index serves as the element's handle in the other calls, so elements are only appended.
    // A parent must be added before its children; a negative one means none.
    const int element = static_cast<int>(mElements.size());
    mElements.push_back({parent, gradient, vertices, {}, {}, {}});
    if (parent >= 0)
        mElements[static_cast<std::size_t>(parent)].mChildren.push_back(element);
    return element;
}

void SvgExpansionCount::AddId(int element, const std::string& id)
{
    // Elements that share an id are all kept, and a reference to that id is charged for each of
    // them.
    mIds[id].push_back(element);
}

void SvgExpansionCount::AddSelectorKey(int element, const std::string& key)
{
    mElements[static_cast<std::size_t>(element)].mKeys.push_back(key);
}

void SvgExpansionCount::AddReference(int element, const std::string& id, SvgReferenceUse use)
{
    mElements[static_cast<std::size_t>(element)].mReferences.push_back({id, use});
}

void SvgExpansionCount::AddSheetReference(const std::string& key, const std::string& id, SvgReferenceUse use)
{
    mSheetReferences[key].push_back({id, use});
}

std::uint64_t SvgExpansionCount::Count(std::uint64_t limit) const
{
    if (mElements.empty())
        return 0;
    // The smallest value over the limit: with a limit of 100, every larger count comes back as
    // 101.
    const std::uint64_t cap = limit + 1;
    using Target = std::pair<int, SvgReferenceUse>;
    // A sheet's references for any element apply to each element itself:
    // a fill it inherits is its own there. Those that name no element or
    // repeat are dropped first, so that each one left costs something.
    std::set<Target> anyElement;
    if (const auto found = mSheetReferences.find(""); found != mSheetReferences.end())
        for (const Reference& reference : found->second)
            if (const auto targets = mIds.find(reference.mId); targets != mIds.end())
                for (const int target : targets->second)
                    anyElement.emplace(target, reference.mUse == SvgReferenceUse::kPaint ? SvgReferenceUse::kOnce
                                                                                         : reference.mUse);
    const auto targetsOf = [this, &anyElement](const Element& element)
    {
        std::vector<Target> targets(anyElement.begin(), anyElement.end());
        const auto addTargets = [this, &targets](const std::vector<Reference>& references)
        {
            for (const Reference& reference : references)
                if (const auto found = mIds.find(reference.mId); found != mIds.end())
                    for (const int target : found->second)
                        targets.emplace_back(target, reference.mUse);
        };
        addTargets(element.mReferences);
        for (const std::string& key : element.mKeys)
            if (const auto found = mSheetReferences.find(key); found != mSheetReferences.end())
                addTargets(found->second);
        return targets;
    };

    std::vector<std::uint64_t> expanded(mElements.size(), 0);
    std::vector<std::uint64_t> vertices(mElements.size(), 0);
    std::vector<SvgExpansionState> state(mElements.size(), kSvgExpansionUnseen);
    // Depth first without recursion: references may chain as long as the
    // document is.
    struct Frame
    {
        int mElement;
        std::size_t mNext;
        std::vector<Target> mTargets;
    };
    std::vector<Frame> open;
    const auto enter = [&](int element)
    {
        state[static_cast<std::size_t>(element)] = kSvgExpansionOpen;
        const Element& entered = mElements[static_cast<std::size_t>(element)];
        // A gradient gets no targets and its children are passed over in the loop, so its own
        // total is 1.
        open.push_back({element, 0, entered.mGradient ? std::vector<Target>() : targetsOf(entered)});
    };
    enter(0);
    while (!open.empty())
    {
        Frame& frame = open.back();
        const Element& element = mElements[static_cast<std::size_t>(frame.mElement)];
        const std::size_t children = element.mGradient ? 0 : element.mChildren.size();
        if (frame.mNext < children + frame.mTargets.size())
        {
            // The position runs through the children, then the targets: with 2 children, 3 picks
            // mTargets[1]. It must advance before enter, whose push_back may move the frames and
            // leave this reference dangling; the next round takes it afresh.
            const std::size_t next = frame.mNext++;
            const int target = next < children ? element.mChildren[next] : frame.mTargets[next - children].first;
            if (state[static_cast<std::size_t>(target)] == kSvgExpansionUnseen)
                enter(target);
            continue;
        }
        std::uint64_t inside = 0;
        std::uint64_t pathVertices = element.mVertices;
        for (std::size_t child = 0; child < children; ++child)
        {
            const auto index = static_cast<std::size_t>(element.mChildren[child]);
            inside = SvgExpansionSum(inside, expanded[index], cap);
            pathVertices = SvgExpansionSum(pathVertices, vertices[index], cap);
        }
        std::uint64_t total = SvgExpansionSum(1, inside, cap);
        for (const auto& [target, use] : frame.mTargets)
        {
            const auto index = static_cast<std::size_t>(target);
            // A target still open is waiting for this element's total, so it has none yet; leaving
            // it out is what lets reference loops end.
            if (state[index] != kSvgExpansionCounted)
                continue;
            // A paint is charged for the element and for everything inside it: with 3 inside and a
            // target of 5, (1 + 3) * 5 = 20. Markers are charged once per vertex, and at least
            // once.
            std::uint64_t times = 1;
            if (use == SvgReferenceUse::kPaint)
                times = SvgExpansionSum(1, inside, cap);
            else if (use == SvgReferenceUse::kMarkers)
                times = std::max<std::uint64_t>(1, pathVertices);
            const std::uint64_t drawn =
                mElements[index].mGradient ? 1 : SvgExpansionProduct(times, expanded[index], cap);
            total = SvgExpansionSum(total, drawn, cap);
        }
        const auto index = static_cast<std::size_t>(frame.mElement);
        expanded[index] = total;
        vertices[index] = pathVertices;
        state[index] = kSvgExpansionCounted;
        // Whichever element led here adds this total at least once, so the root would reach the
        // cap too and the rest of the walk can be spared.
        if (total >= cap)
            return cap;
        open.pop_back();
    }
    return expanded[0];
}
} // namespace Quindel::JuceQuindelLib
