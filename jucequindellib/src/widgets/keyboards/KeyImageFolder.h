#pragma once

#include <cstddef>
#include <string>

namespace Quindel::JuceQuindelLib
{
// What the image keyboards share about their folder of key pictures.

// The folder, relative to the resources search list, that holds an
// "info.txt" (never read, it only marks the folder), as an absolute path
// without a trailing separator. Throws CException "Can't find
// <path>/info.txt for <owner>" from place and line when no search folder
// holds it.
std::string FindKeyImageFolder(const std::string& path, const std::string& owner, const char* place, int line);

// Throws CException from place when the notes read from the folder are not
// keyCount many, or, when there are some, the lowest is not firstMidiNote.
void CheckKeyNotes(std::size_t found, int lowestNote, int keyCount, int firstMidiNote, const char* place, int countLine,
                   int lowestLine);
} // namespace Quindel::JuceQuindelLib
