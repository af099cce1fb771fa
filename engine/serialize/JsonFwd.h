#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// For headers that only pass JSON values around; the parser is engine/serialize/Json.h.
using Json = nlohmann::ordered_json;

}  // namespace engine
