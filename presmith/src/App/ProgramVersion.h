#pragma once

namespace Quindel
{
// The converter's own version: asked for by the update check, shown in the window.
constexpr const char* kProgramVersion = "1.0.0.29";
} // namespace Quindel
