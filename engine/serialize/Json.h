#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Reads a whole file. On failure, error names the file.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);
// Arrays and objects nested deeper than this are refused before parsing: every walk over a
// parsed value (copies, comparisons, writing) recurses once per level.
constexpr int kMaxJsonDepth = 256;

// Parses JSON text; never throws. On failure, error says what went wrong and where.
bool ParseJson(std::string_view text, Json& out, std::string& error);
// Reads and parses a JSON file. On failure, error names the file and what went wrong.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
// Writes through a temporary file and a rename, so a crash never leaves half a file.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

}  // namespace engine
