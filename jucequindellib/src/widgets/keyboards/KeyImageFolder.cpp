/*
 * Locates a folder of key pictures through its marker file and checks the notes read from it
 * against the numbers asked for. Both functions report a failure by throwing with the caller's
 * place and line, so the error points at the keyboard concerned.
 */
#include "widgets/keyboards/KeyImageFolder.h"

#include "Resources/Resources.h"
#include "core/CException.h"
#include "core/CSingleton.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kKeyImageFolderInfoFile = "info.txt";
} // namespace

std::string FindKeyImageFolder(const std::string& path, const std::string& owner, const char* place, int line)
{
    const std::string info = path + "/" + kKeyImageFolderInfoFile;
    std::string folder;
    if (!CSingleton<Resources>::GetInstance()->FindFile(info, folder, true))
        throw CException("Can't find " + info + " for " + owner, place, line);
    // The parts are joined as they are, without adding a separator between them.
    return folder + path;
}

void CheckKeyNotes(std::size_t found, int lowestNote, int keyCount, int firstMidiNote, const char* place, int countLine,
                   int lowestLine)
{
    if (found != static_cast<std::size_t>(keyCount))
        throw CException("Nb keys in xml (" + std::to_string(keyCount) + ") is different of nb resources files (" +
                             std::to_string(found) + ") for attribute nb-keys",
                         place, countLine);
    // With no notes found there is no lowest one to compare, so an expected count of 0 passes
    // whatever lowestNote holds.
    if (found > 0 && lowestNote != firstMidiNote)
        throw CException("Midi Note found in xml (" + std::to_string(firstMidiNote) + ") is not in the file (" +
                             std::to_string(lowestNote) + ")",
                         place, lowestLine);
}
} // namespace Quindel::JuceQuindelLib
