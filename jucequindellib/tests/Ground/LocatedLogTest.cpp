/*
 * Checks that a compiler's function signature is reduced to its qualified name, without return
 * type, arguments or trailing qualifiers.
 */
#include "Ground/LocatedLog.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
TEST(LocatedLogTest, TakesTheQualifiedNameOutOfAFunctionSignature)
{
    // Neither the first space nor the last parenthesis marks the name: the map return type holds a
    // space and "::" itself, and "[with Sig = void(int)]" adds parentheses after the arguments.
    const struct
    {
        const char* signature;
        const char* name;
    } cases[] = {
        {"bool Quindel::A::B::Check(const std::string&, int) const", "Quindel::A::B::Check"},
        {"void Quindel::A::Signals::RegisterSignal(std::string, int, boost::signals2::signal<Sig>*) "
         "[with Sig = void(int)]",
         "Quindel::A::Signals::RegisterSignal"},
        {"std::map<std::__cxx11::basic_string<char>, int> Quindel::Read()", "Quindel::Read"},
        {"const char* Quindel::Name()", "Quindel::Name"},
        {"Quindel::A::Slots::~Slots()", "Quindel::A::Slots::~Slots"},
        {"int main()", "main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ground::QualifiedFunctionName(c.signature), c.name) << c.signature;
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
