#pragma once
// Copies of a data folder that a test may break, to see how a play meets a broken level.
#include <string>

namespace zbtest {

// Names are made unique to the process (tests of several builds may run at once); the
// caller removes what it made.

// A fresh copy of the folder `from` in TempDir() under the name; returns its path.
std::string CopyDataFolder(const std::string& from, const std::string& name);

// Replaces the first occurrence of `what` in the file by `with`; false when it is not there.
bool EditFile(const std::string& path, const std::string& what, const std::string& with);

// Writes the text to a file in TempDir() under the name; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

}  // namespace zbtest
