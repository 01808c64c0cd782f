#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// One entry of a playlist as the playlists file holds it: the preset's path,
// relative to the presets root, and its place in the playlist.
struct PlaylistItem
{
    std::string mPath;
    std::int32_t mIdx = 0;
};

// One playlist as the playlists file holds it.
struct Playlist
{
    std::string mName;
    std::int32_t mIdx = 0;
    bool mFactory = false;
    std::vector<PlaylistItem> mItems;
};

// One playlist as the database lists it.
struct PlaylistInfo
{
    std::string mName;
    std::int32_t mIdx = -1;
    bool mFactory = false;
};

// A text at a position: a playlist's name at its place in the list, or a
// preset path at its place in a playlist.
struct NumberedText
{
    std::int32_t mIdx = 0;
    std::string mText;
};

// Every playlist has exactly this many places, 0 to 127.
constexpr std::int32_t kPlaylistPlaces = 128;
} // namespace Quindel::JuceQuindelLib
