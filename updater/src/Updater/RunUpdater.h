#pragma once

namespace Quindel::Updater
{
// The updater's whole life: the application and its message loop, then the
// relaunch of the updated program or the process's exit code.
int RunUpdater(int argc, const char* argv[]);
} // namespace Quindel::Updater
