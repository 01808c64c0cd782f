/*
 * Writes each message to standard output and flushes it at once through std::endl.
 */
#include "Converters/Folder/ReaderMessages.h"

#include <iostream>

namespace Quindel
{
void PrintReaderMessage(const std::string& text)
{
    std::cout << text << std::endl;
}
} // namespace Quindel
