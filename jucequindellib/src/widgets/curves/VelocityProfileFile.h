#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The file of one velocity-curve profile: a "rootnode" holding one
// "velocity-curve-point" element per point, "x" and "y" in six decimals.
// Profiles are user files: they are parsed depth-limited, and every fault is
// logged with the browsable velocity editor's operation as its place.
class VelocityProfileFile
{
public:
    using Points = std::vector<std::pair<float, float>>;

    struct ReadResult
    {
        enum class Status
        {
            // The points were all read.
            Read,
            // The file could not be opened, had no "rootnode", or a point
            // lacked a coordinate: nothing is to change.
            Refused,
            // Reading raised an error (a coordinate that is not a number, a
            // malformed or too deep document): the profile is no longer current.
            Failed
        };
        Status mStatus = Status::Refused;
        Points mPoints;
    };

    static ReadResult Read(const std::string& path);
    // False, logged, when the file could not be written; an existing file
    // then stays as it was.
    static bool Write(const std::string& path, const Points& points);
};
} // namespace Quindel::JuceQuindelLib
