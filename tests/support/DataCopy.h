#pragma once
// Copies of a data folder that a test may break, to see how a play meets a broken level.
#include <string>

namespace zbtest {

// A fresh copy of the folder `from` at TempDir()/name; returns its path.
std::string CopyDataFolder(const std::string& from, const std::string& name);

// Replaces the first occurrence of `what` in the file by `with`; false when it is not there.
bool EditFile(const std::string& path, const std::string& what, const std::string& with);

// Writes the text to TempDir()/name; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

}  // namespace zbtest
