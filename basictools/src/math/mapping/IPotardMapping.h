#pragma once

#include <string>

namespace Quindel::MappingTools
{
// A curve that bends a control position (0..1); made from a tag such as
// "Exp(3)" and shared by every control that names the same tag.
class IPotardMapping
{
public:
    explicit IPotardMapping(const std::string& tag) : mTag(tag) {}
    virtual ~IPotardMapping() = default;

    virtual float Map(float x) const = 0;
    virtual float Unmap(float y) const = 0;
    // True when Map already yields parameter values in real units.
    virtual bool IsAbsolute() const { return false; }

    const std::string& GetTag() const { return mTag; }

private:
    std::string mTag;
};
} // namespace Quindel::MappingTools
