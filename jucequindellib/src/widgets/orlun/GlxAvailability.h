#pragma once

namespace Quindel::JuceQuindelLib
{
// Whether the display the windows open on offers OpenGL windows (the GLX
// extension); false without a display.
bool IsGlxAvailable();
} // namespace Quindel::JuceQuindelLib
