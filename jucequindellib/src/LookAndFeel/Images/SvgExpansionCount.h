#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// How often an element draws what it refers to: once (a <use>, a clip, a
// mask, a filter), for itself and each element inside it (a fill or stroke,
// which they inherit), or at every vertex of its paths (markers).
enum class SvgReferenceUse
{
    kOnce,
    kPaint,
    kMarkers
};

// The number of elements an SVG document can make librsvg draw: the
// elements written, and again the elements each reference draws as often as
// it draws them. Counted from above, and saturating, so that a few hundred
// bytes of nested references show what they expand to without expanding
// anything. A gradient counts as one element: its stops are only read. A
// reference that leads back to itself adds nothing (librsvg stops it).
class SvgExpansionCount
{
public:
    // Elements are added in document order, each after its parent (-1 for
    // the root); vertices is how many path vertices it may hold at most.
    int AddElement(int parent, bool gradient, std::uint64_t vertices);
    void AddId(int element, const std::string& id);
    // A selector key is "." + a class or "#" + an id.
    void AddSelectorKey(int element, const std::string& key);
    void AddReference(int element, const std::string& id, SvgReferenceUse use);
    // A style sheet's reference for the elements its selector key matches;
    // an empty key stands for a selector that may match any element.
    void AddSheetReference(const std::string& key, const std::string& id, SvgReferenceUse use);

    // The count, at most a little beyond limit when it is beyond.
    std::uint64_t Count(std::uint64_t limit) const;

private:
    struct Reference
    {
        std::string mId;
        SvgReferenceUse mUse;
    };
    // An element a reference leads to, and its use.
    using Target = std::pair<int, SvgReferenceUse>;
    struct Element
    {
        int mParent;
        bool mGradient;
        std::uint64_t mVertices;
        std::vector<int> mChildren;
        std::vector<Reference> mReferences;
        std::vector<std::string> mKeys;
    };

    std::vector<Element> mElements;
    std::map<std::string, std::vector<int>> mIds;
    std::map<std::string, std::vector<Reference>> mSheetReferences;
    std::size_t mReferences = 0;
};
} // namespace Quindel::JuceQuindelLib
