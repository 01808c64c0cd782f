#include "UpdateManager/DefaultUpdateServer.h"

#include <cstdlib>

namespace Quindel::UpdateManager
{
std::string GetDefaultUpdateServer()
{
    const char* server = std::getenv("QUINDEL_UPDATE_SERVER");
    if (server != nullptr && *server != '\0')
        return server;
    return QUINDEL_DEFAULT_UPDATE_SERVER;
}
} // namespace Quindel::UpdateManager
