/*
 * Turns the elements, ids and references recorded by the Add calls into one capped count. The Add
 * calls only append to tables, so an id may be referred to before its element is added; ids are
 * resolved when Count runs. Count walks from element 0 through children and reference targets,
 * totals an element after what it leads to, and reuses that total wherever the element is met
 * again, so nested references are not walked anew for each use.
 */
#include "LookAndFeel/Images/SvgExpansionCount.h"

#include <algorithm>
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
    // Returning here also keeps the division below from dividing by zero.
    if (a == 0 || b == 0)
        return 0;
    // Dividing first avoids a multiplication that could overflow: with cap 10001, a 200 and b 60,
    // 10001 / 60 is 166, less than 200, so the cap is returned unmultiplied.
    return a > cap / b ? cap : std::min(cap, a * b);
}

// An open element is on the walk's stack, its total not yet known; a counted one's total is final.
enum SvgExpansionState : char
{
    kSvgExpansionUnseen,
    kSvgExpansionOpen,
    kSvgExpansionCounted
};
} // namespace

int SvgExpansionCount::AddElement(int parent, bool gradient, std::uint64_t vertices)
{
    // The index is the element's handle in the other calls. The root, added first, gets 0, where
    // Count starts.
    const int element = static_cast<int>(mElements.size());
    mElements.push_back({parent, gradient, vertices, {}, {}, {}});
    if (parent >= 0)
        mElements[static_cast<std::size_t>(parent)].mChildren.push_back(element);
    return element;
}

void SvgExpansionCount::AddId(int element, const std::string& id)
{
    // An id given to several elements keeps them all, and a reference to it counts each one.
    mIds[id].push_back(element);
}

void SvgExpansionCount::AddSelectorKey(int element, const std::string& key)
{
    mElements[static_cast<std::size_t>(element)].mKeys.push_back(key);
}

void SvgExpansionCount::AddReference(int element, const std::string& id, SvgReferenceUse use)
{
    mElements[static_cast<std::size_t>(element)].mReferences.push_back({id, use});
    ++mReferences;
}

void SvgExpansionCount::AddSheetReference(const std::string& key, const std::string& id, SvgReferenceUse use)
{
    mSheetReferences[key].push_back({id, use});
    // Sheet references raise the same counter, or Count would return early for a document that
    // refers only through its style sheet.
    ++mReferences;
}

std::uint64_t SvgExpansionCount::Count(std::uint64_t limit) const
{
    // Without references each element is drawn at most once.
    if (mReferences == 0)
        return mElements.size();
    // One above the limit, so that a capped result still reads as beyond it: for a limit of 10000,
    // 10001.
    const std::uint64_t cap = limit + 1;
    // An id that no element has yields no target and costs nothing.
    const auto resolved = [this](const std::vector<Reference>& references)
    {
        std::vector<Target> targets;
        for (const Reference& reference : references)
            if (const auto found = mIds.find(reference.mId); found != mIds.end())
                for (const int target : found->second)
                    targets.emplace_back(target, reference.mUse);
        return targets;
    };
    std::map<std::string, std::vector<Target>> sheetTargets;
    for (const auto& [key, references] : mSheetReferences)
        sheetTargets.emplace(key, resolved(references));
    // A sheet's references for any element apply to each element itself: a
    // fill it inherits is its own there. Repeats are dropped, so that each
    // one left costs something.
    std::vector<Target>& anyElement = sheetTargets[""];
    // Done before sorting, so that a paint and a plain reference to one target become equal and
    // merge.
    for (Target& target : anyElement)
        if (target.second == SvgReferenceUse::kPaint)
            target.second = SvgReferenceUse::kOnce;
    std::sort(anyElement.begin(), anyElement.end());
    anyElement.erase(std::unique(anyElement.begin(), anyElement.end()), anyElement.end());

    std::vector<std::uint64_t> expanded(mElements.size(), 0);
    std::vector<std::uint64_t> vertices(mElements.size(), 0);
    std::vector<SvgExpansionState> state(mElements.size(), kSvgExpansionUnseen);
    // Depth first without recursion: references may chain as long as the
    // document is. An element's edges are its children, then the targets of
    // each of its sources of references, which are shared, never copied.
    std::vector<std::vector<Target>> own(mElements.size());
    struct Frame
    {
        int mElement;
        std::vector<const std::vector<Target>*> mSources;
        // The next child, then the next target of the next source.
        std::size_t mChild;
        std::size_t mSource;
        std::size_t mTarget;
    };
    std::vector<Frame> open;
    const auto enter = [&](int element)
    {
        const auto index = static_cast<std::size_t>(element);
        state[index] = kSvgExpansionOpen;
        const Element& entered = mElements[index];
        Frame& frame = open.emplace_back(Frame{element, {}, 0, 0, 0});
        if (entered.mGradient)
            return;
        own[index] = resolved(entered.mReferences);
        // The pointer stays valid as frames are added, because own has its full size from the
        // start.
        frame.mSources.push_back(&own[index]);
        for (const std::string& key : entered.mKeys)
            if (const auto found = sheetTargets.find(key); found != sheetTargets.end())
                frame.mSources.push_back(&found->second);
        frame.mSources.push_back(&anyElement);
    };
    enter(0);
    while (!open.empty())
    {
        Frame& frame = open.back();
        const Element& element = mElements[static_cast<std::size_t>(frame.mElement)];
        const std::size_t children = element.mGradient ? 0 : element.mChildren.size();
        int next = -1;
        // The position moves on before the edge is entered, so the frame resumes at the next edge.
        if (frame.mChild < children)
            next = element.mChildren[frame.mChild++];
        while (next < 0 && frame.mSource < frame.mSources.size())
        {
            const std::vector<Target>& targets = *frame.mSources[frame.mSource];
            if (frame.mTarget < targets.size())
                next = targets[frame.mTarget++].first;
            else
            {
                ++frame.mSource;
                frame.mTarget = 0;
            }
        }
        if (next >= 0)
        {
            // Entering may move the stack's storage, so frame must not be used afterwards; the
            // loop fetches it again.
            if (state[static_cast<std::size_t>(next)] == kSvgExpansionUnseen)
                enter(next);
            continue;
        }
        std::uint64_t inside = 0;
        std::uint64_t pathVertices = element.mVertices;
        for (std::size_t child = 0; child < children; ++child)
        {
            const auto index = static_cast<std::size_t>(element.mChildren[child]);
            inside = SvgExpansionSum(inside, expanded[index], cap);
            // Markers set on a group are inherited by the paths inside it, so their vertices add
            // up.
            pathVertices = SvgExpansionSum(pathVertices, vertices[index], cap);
        }
        std::uint64_t total = SvgExpansionSum(1, inside, cap);
        for (const std::vector<Target>* targets : frame.mSources)
            for (const auto& [target, use] : *targets)
            {
                const auto index = static_cast<std::size_t>(target);
                // A target still open leads back to an element being totalled.
                if (state[index] != kSvgExpansionCounted)
                    continue;
                // For example, an element with three plain children and a paint target that
                // expands to 5 draws it 1 + 3 = 4 times: 20, and its own 4 make 24.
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
        // Totals never shrink, so nothing left to walk could bring the count back under the cap.
        if (total >= cap)
            return cap;
        open.pop_back();
    }
    return expanded[0];
}
} // namespace Quindel::JuceQuindelLib
