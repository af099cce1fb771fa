#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The debug panel that hosts the level root's debug views. One persistent instance, made
// from the resource "DebugGUI"; no menus of its own (docs/STAND-INS.md).
class ZBDebugPanel : public engine::Script {
    ZB_TYPE(ZBDebugPanel, engine::Script)
public:
    static constexpr std::string_view kResourceName = "DebugGUI";

    static ZBDebugPanel* Get();

};
