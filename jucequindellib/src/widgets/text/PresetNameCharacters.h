#pragma once

namespace Quindel::JuceQuindelLib
{
// The characters that preset, pack, type, characteristic and playlist names
// are typed with, as "limited-string" text boxes take them.
inline constexpr const char* kPresetNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";
// The longest preset or playlist name.
inline constexpr int kPresetNameMaximumLength = 21;
} // namespace Quindel::JuceQuindelLib
