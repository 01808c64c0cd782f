#pragma once

#include "PresetTree.h"

#include "Preset/PresetDataId.h"
#include "PresetBrowser/PresetBrowserController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::Testing
{
// Forty presets of two instruments written with PresetData::Save and indexed
// by the complete update: a factory and a user pack of one name ("Basics",
// the user one repeating the factory one's first five names), names,
// packs, types and designers with apostrophes, both modes, favourites and
// characteristics (one of them not among the defaults).
class PresetLibrary
{
public:
    struct Entry
    {
        JuceQuindelLib::PresetDataId mId;
        std::string mPath;
    };

    PresetLibrary();

    // The stored key of a preset file, as the command-line program reads it.
    std::string Key(const std::string& path) const;
    // The command-line program's single answer as a number.
    std::size_t CliCount(const std::string& sql) const;
    // Puts every preset, in the library's order, into the controller's
    // results.
    void FillResults();
    // A hash of every file's path and bytes below the temporary root.
    std::string TreeHash() const;

    PresetTree mTree;
    std::vector<Entry> mPresets;
    std::unique_ptr<JuceQuindelLib::PresetBrowserController> mController;
};
} // namespace Quindel::Testing
