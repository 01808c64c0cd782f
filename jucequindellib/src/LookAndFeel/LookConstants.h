#pragma once

#include <map>
#include <set>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The values a look constant's use can draw. The look's sizes are pixels from
// 0 up to a bound far beyond any screen, which keeps every coordinate they
// make well inside what JUCE's renderer holds.
struct LookConstantRange
{
    double mLowest;
    double mHighest;
};
inline constexpr double kMaxLookPixels = 10000.0;
inline constexpr LookConstantRange kLookPixelRange{0.0, kMaxLookPixels};

// Whether the value lies in the range, ends included; a value that is not a
// number never does.
bool IsWithinLookRange(double value, const LookConstantRange& range);
// "<name> = <value> is outside <lowest> ... <highest>", the value as written.
std::string LookConstantOutsideText(const std::string& name, const std::string& value, const LookConstantRange& range);
// The shortest text that reads back as the number ("nan", "inf", "1e+30").
std::string LookNumberText(double value);

// While one lives, the look's readers of its thread note the names of the
// constants they are asked for, by kind: the look and feel's own ("constants"
// children of "lookandfeel"), and the description's named numbers and texts
// the preset browser takes its look from. Tests walk every constant with it.
class LookConstantNamesRecording
{
public:
    enum class Kind
    {
        Look,
        Number,
        Text
    };
    using Names = std::map<Kind, std::set<std::string>>;

    explicit LookConstantNamesRecording(Names& names);
    ~LookConstantNamesRecording();
    LookConstantNamesRecording(const LookConstantNamesRecording&) = delete;
    LookConstantNamesRecording& operator=(const LookConstantNamesRecording&) = delete;

    // Notes the name in the recording of this thread, if one lives.
    static void Note(Kind kind, const std::string& name);

private:
    Names& mNames;
    LookConstantNamesRecording* mOuter;
};
} // namespace Quindel::JuceQuindelLib
