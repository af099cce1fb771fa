#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "engine/serialize/Json.h"

namespace engine {

// Which members a parse builds: handed the keys from the top of the document down to a member
// (array steps left out), false leaves that member out of the value. A member left out is
// still checked, so the text is taken or refused, in the same words, as ParseJson takes it;
// for a large file of which a reader needs little.
using JsonMemberFilter = std::function<bool(std::span<const std::string_view> keys)>;
Result<Json> ParseJson(std::string_view text, const JsonMemberFilter& keep);

}  // namespace engine
