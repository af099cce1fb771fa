#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/serialize/JsonFwd.h"

namespace engine {

// Reads a whole file. A failure names the file.
Result<std::string> ReadTextFile(const std::string& path);

// A file's bytes for one read through them: a large regular file is mapped where it lies (its
// pages come from the file cache, a fault for many), a small one is read into a string.
class FileText {
public:
    FileText() = default;
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;
    ~FileText();
    // False, with ReadTextFile's message, when the file cannot be read. A small file is read into
    // `reuse` when one is given (its capacity kept for the next), which must outlive the view.
    Result<void> Open(const std::string& path, std::string* reuse = nullptr);
    std::string_view view() const { return view_; }

private:
    std::string read_;
    void* mapped_ = nullptr;
    size_t mappedSize_ = 0;
    std::string_view view_;
};
// Arrays and objects nested deeper than this are refused before parsing: every walk over a
// parsed value (copies, comparisons, writing) recurses once per level.
constexpr int kMaxJsonDepth = 256;

// Parses JSON text; never throws. A failure says what went wrong and where.
Result<Json> ParseJson(std::string_view text);
// Reads and parses a JSON file. A failure names the file and what went wrong.
Result<Json> ReadJsonFile(const std::string& path);

// Empties a parsed value leaves first, for a large tree about to be dropped: the library's own
// teardown moves every value of the tree onto one growing stack before freeing any.
void ReleaseJson(Json& value);
// Releases a parsed tree as the scope it was read in ends, however that ends.
class JsonReleaseOnExit {
public:
    explicit JsonReleaseOnExit(Json& value) : value_(value) {}
    JsonReleaseOnExit(const JsonReleaseOnExit&) = delete;
    JsonReleaseOnExit& operator=(const JsonReleaseOnExit&) = delete;
    ~JsonReleaseOnExit() { ReleaseJson(value_); }

private:
    Json& value_;
};

// The same with an out value and an error string, for callers not yet moved to Result.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);
bool ParseJson(std::string_view text, Json& out, std::string& error);
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
// Writes through a temporary file and a rename, so a crash never leaves half a file.
Result<void> WriteFileAtomically(const std::string& path, std::string_view contents);

}  // namespace engine
