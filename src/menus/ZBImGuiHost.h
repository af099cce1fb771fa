#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBDebugPanel;

// Hands the window's debug GUI passes to the debug panel while enabled; the panel enables it
// exactly while it is shown, so a hidden panel costs no GUI pass.
class ZBImGuiHost : public engine::Script {
    ZB_TYPE(ZBImGuiHost, engine::Script)
public:
    static constexpr const char* kPanelName = "Debug";

    engine::Ref<ZBDebugPanel> debugPanel;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, debugPanel); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int panel_ = -1;
};
