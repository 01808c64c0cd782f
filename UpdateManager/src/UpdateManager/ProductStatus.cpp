/*
 * Gives the display text of a status number by looking it up in a table.
 */
#include "UpdateManager/ProductStatus.h"

#include <array>

namespace Quindel::UpdateManager
{
std::string ProductStatusToString(int status)
{
    // The position is the status value, so the order must follow ProductStatus::Value: index 3 is
    // DownloadInProgress. A new status needs its text at the same place.
    static const std::array<const char*, 12> kTexts{"unknown",
                                                    "up-to-date",
                                                    "update needed",
                                                    "download in progress",
                                                    "download paused",
                                                    "download error",
                                                    "installer available",
                                                    "installer start",
                                                    "install in progress",
                                                    "install complete",
                                                    "latest update doesn't support this OS",
                                                    "error"};
    // The status is a plain int and operator[] of std::array checks no bounds, so -1 and 12 are
    // caught here; 11 is the last valid index.
    if (status < 0 || status >= static_cast<int>(kTexts.size()))
        return "<error state unknown>";
    return kTexts[static_cast<std::size_t>(status)];
}
} // namespace Quindel::UpdateManager
