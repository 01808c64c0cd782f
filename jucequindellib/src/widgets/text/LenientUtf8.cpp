#include "widgets/text/LenientUtf8.h"

#include "Ground/Utf8Sequences.h"
#include "Ground/Utf8Text.h"

namespace Quindel::JuceQuindelLib
{
juce::String FromLenientUtf8(const std::string& bytes)
{
    return Ground::FromUtf8(Ground::LenientUtf8(bytes));
}
} // namespace Quindel::JuceQuindelLib
