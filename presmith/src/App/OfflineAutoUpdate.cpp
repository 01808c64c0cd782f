/*
 * Supplies a factory that ignores the product, folder, version and server it is given, so the
 * start-up check always goes on to the application.
 */
#include "App/OfflineAutoUpdate.h"

namespace Quindel
{
AutoUpdateFactory MakeOfflineAutoUpdateFactory()
{
    return [](const std::string&, const std::string&, const std::string&, const std::string&, const std::string&)
    { return std::make_unique<OfflineAutoUpdate>(); };
}
} // namespace Quindel
