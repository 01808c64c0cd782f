#pragma once

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Registration and connection problems of the signal and slot tables.
inline constexpr const char* kInternalLog = "internal";
// Connections that a description asks for and that cannot be made.
inline constexpr const char* kDescriptionLog = "description";
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
