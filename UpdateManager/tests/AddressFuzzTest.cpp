// Fixed-seed runs over addresses as the log shows them: built from parts, the
// password never shows and everything else stays; mutated, the result is the
// address with at most its user part taken out.
#include "UpdateManager/AddressText.h"
#include "UpdateTestSupport/TextMutation.h"

#include <gtest/gtest.h>

#include <random>

namespace Quindel::UpdateManager::Testing
{
namespace
{
std::string RandomText(const std::string& alphabet, std::size_t longest, std::mt19937& random)
{
    std::string text(std::uniform_int_distribution<std::size_t>(1, longest)(random), ' ');
    for (char& c : text)
        c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return text;
}

template <typename T>
const T& OneOf(const std::vector<T>& choices, std::mt19937& random)
{
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// The result keeps the address up to its authority and an end of it: only
// one run right after the scheme may go.
bool IsAddressWithoutOneRun(const std::string& address, const std::string& shown)
{
    const std::size_t start = AuthorityStart(address);
    return shown.size() <= address.size() && shown.compare(0, start, address, 0, start) == 0 &&
           shown.compare(start, std::string::npos, address, address.size() - (shown.size() - start)) == 0;
}

TEST(AddressFuzz, AddressesBuiltFromPartsLoseTheUserPartOnly)
{
    const std::vector<std::string> schemes = {"", "http://", "HTTP://", "ftp://"};
    // An empty port is no port, as in "host:" and "[::1]:".
    const std::vector<std::string> hosts = {"127.0.0.1:8080", "[::1]:80", "host", "example.com:1", "h",
                                            "host:",          "[::1]:"};
    // Every character a password may hold unencoded in an authority but "@".
    const std::string passwordCharacters = "abcXYZ019-._~!$&'()*+,;=:%";
    // A password may also be empty ("user:@") or begin with "/", which leaves
    // "user:" with an empty port before it.
    const std::vector<std::string> passwordStarts = {"Pw", "/Pw", ""};
    const std::string pathCharacters = "abz09.-_@:!$&'()*+,;=%";
    std::mt19937 random(20261216);
    for (int i = 0; i < 3000; ++i)
    {
        const std::string& start = OneOf(passwordStarts, random);
        const std::string password = start.empty() ? start : start + RandomText(passwordCharacters, 12, random);
        const std::string user = RandomText("abcdefgh0123", 6, random);
        const std::string scheme = OneOf(schemes, random);
        std::string rest = OneOf(hosts, random);
        if (random() % 4 != 0)
            rest += "/" + RandomText(pathCharacters, 20, random);
        if (random() % 2 == 0)
            rest +=
                "?from=http://" + RandomText(pathCharacters, 10, random) + "@" + RandomText(pathCharacters, 6, random);
        if (random() % 4 == 0)
            rest += "#" + RandomText(pathCharacters, 6, random);
        const std::string address = scheme + user + ":" + password + "@" + rest;
        ASSERT_EQ(WithoutUserInfo(address), scheme + rest) << address;
    }
}

TEST(AddressFuzz, MutatedAddressesLoseAtMostOneRunAfterTheScheme)
{
    // The addresses that showed passwords or lost their file names.
    const std::vector<std::string> seeds = {"user:secret@127.0.0.1:8080/files/Setup.exe?from=http://mirror",
                                            "http://127.0.0.1:8080/files/setup@2.exe",
                                            "http://user:pa/ss@127.0.0.1:8080/files/a",
                                            "ftp://u:p@[::1]:21/a#b@c",
                                            "http://user:/secret@127.0.0.1:8080/files/a",
                                            "http://user:@[::1]:/a"};
    const std::vector<std::string> tokens = {"@", "://", "/", "?", "#", ":", "[", "]", "http://", "user:secret@"};
    std::mt19937 random(20261217);
    for (int i = 0; i < 6000; ++i)
    {
        const std::string address = MutateText(OneOf(seeds, random), tokens, random);
        const std::string shown = WithoutUserInfo(address);
        ASSERT_TRUE(IsAddressWithoutOneRun(address, shown)) << address << " -> " << shown;
    }
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
