#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The marketing service's wrapper. One persistent instance, made from the resource
// "Leanplum". The service is not on this machine: a stand-in (docs/STAND-INS.md).
class LeanplumWrapper : public engine::Script {
    ZB_TYPE(LeanplumWrapper, engine::Script)
public:
    static constexpr std::string_view kResourceName = "Leanplum";

    static LeanplumWrapper* Get();

};
