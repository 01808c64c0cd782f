#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The text an editor shows for a field whose selected presets differ; an
// edit that holds it keeps the stored value.
inline const std::string kMultipleSelection = "Multiple Selection";

// An edit of a preset's information from the browser. Key texts are decimal
// integers; any text may hold kMultipleSelection.
struct PresetEditRequest
{
    std::string mKey;
    std::string mName;
    std::string mPackName;
    std::string mPackKey;
    std::string mTypeName;
    std::string mTypeKey;
    std::string mSoundDesigner;
    std::string mComment;
    // "1" or "0".
    std::string mFavourite;
    std::vector<std::string> mCharacteristics;
    bool mCommentEdited = false;
    bool mCharacteristicsEdited = false;
};
} // namespace Quindel::JuceQuindelLib
