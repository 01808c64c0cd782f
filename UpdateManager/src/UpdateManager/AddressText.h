#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// Whether the text begins with the prefix, letters compared without case.
bool BeginsWithoutCase(const std::string& text, const std::string& prefix);

// The address with "http://" put in front unless it begins with "http:/" in
// any case: every other scheme is treated as no scheme, only HTTP is spoken.
std::string WithHttpScheme(const std::string& address);

// The scheme the address begins with (a letter, then letters, digits, "+",
// "-" or ".", then "://"), as written; empty when it has none, as in
// "user:secret@host/..." or "host:8080/...".
std::string SchemeOf(const std::string& address);

// Where the authority (user part, host and port) begins: after the scheme's
// "://", or at 0 for an address without a scheme.
std::size_t AuthorityStart(const std::string& address);

// The address for log lines, without a user part. The user part is looked for
// only in the authority, which ends at the first "/", "?" or "#", so that an
// "@" in a path or a query stays. When that authority cannot be a host and
// port (as in "user:pa/ss@host/...", "user:/secret@host/..." or
// "http:/user:se/cr@et@host/...", an empty port or host being none), the
// password itself held a "/": the text up to the last "@" before the host
// goes (the host running from the first "@" on to a "/", "?" or "#"), so that
// no password reaches the log. The removal repeats while what is left of the
// authority holds a user part, and a text before "://" that is no scheme (as
// in "x@http://user:secret@host/...") goes with the user part after it: the
// result never holds one.
std::string WithoutUserInfo(const std::string& address);
} // namespace Quindel::UpdateManager
