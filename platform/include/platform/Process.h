#pragma once

#include <string>
#include <vector>

namespace Quindel::Platform
{
// The text without one pair of double quotes around the whole of it: the
// quotes added for the Windows run-time, which joins the arguments into one
// command line, are never passed on here.
std::string RemoveAddedQuotes(const std::string& argument);

// Runs the program with the argument vector (argv[0] first; each element one
// argument, added quotes removed) and waits for it to end. The exit code, or
// -1 when the program cannot be started or did not exit normally.
int SpawnAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Starts the program named by arguments[0], looked up on PATH, with the
// argument vector exactly as given (no shell, no quote removal) and returns
// at once; a background thread reaps the child. 0 when it started, otherwise
// the error number (ENOENT: no such program on PATH).
int StartDetached(const std::vector<std::string>& arguments);

// Replaces the running process with the program, handing it the argument
// vector exactly as given (argv[0] first; no quote is removed or added).
// Returns only when the replacement failed, with the error number.
int ReplaceProcess(const std::string& program, const std::vector<std::string>& arguments);
} // namespace Quindel::Platform
