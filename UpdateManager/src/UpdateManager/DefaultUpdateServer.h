#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// The update server both programs ask when none is given: the environment
// variable QUINDEL_UPDATE_SERVER when it is set and not empty, otherwise the
// build's setting (a host, optionally with ":" and a port).
std::string GetDefaultUpdateServer();
} // namespace Quindel::UpdateManager
