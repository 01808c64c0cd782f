#pragma once

#include <array>
#include <cstddef>

namespace Quindel::Processor
{

// A parameter's value text in storage of its own: writing it allocates nothing, so the
// tooltip can ask for it on the audio thread. Longer texts are cut at 255 characters.
class ValueText
{
public:
    static constexpr std::size_t kSize = 256;

    void Set(const char* text);
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const char* Text() const { return mText.data(); }

private:
    std::array<char, kSize> mText{};
};

} // namespace Quindel::Processor
