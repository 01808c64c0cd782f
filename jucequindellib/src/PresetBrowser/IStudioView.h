#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// The playlists list as the controller drives it: the selected playlist and
// place, and its studio view, the first playlist shown one instrument at a
// time. The next and previous result steps stay within that instrument.
class IStudioView
{
public:
    virtual ~IStudioView() = default;

    // The selected playlist's idx; -1 for none.
    virtual std::int32_t GetSelectedPlaylist() const = 0;
    virtual bool IsStudioView() const = 0;
    // 0 while the view shows every instrument.
    virtual std::int32_t GetStudioViewInstrumentId() const = 0;
    // Moves the view on to the next instrument product.
    virtual void NextStudioInstrument() = 0;
    // Selects the playlist the results show; -1 for none.
    virtual void SelectPlaylistIndex(std::int32_t idx) = 0;
    // Marks the place of the selected playlist that the results show.
    virtual void SetSelectedEntry(std::int32_t entry) = 0;
};
} // namespace Quindel::JuceQuindelLib
