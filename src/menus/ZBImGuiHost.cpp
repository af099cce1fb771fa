/*
 * Adds a debug GUI panel when enabled and removes it by the stored id when disabled; the callback
 * tests its Refs, so a missing host or panel draws nothing.
 */
#include "menus/ZBImGuiHost.h"

#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"

#include "menus/ZBDebugPanel.h"

ZB_REGISTER_COMPONENT(ZBImGuiHost);

void ZBImGuiHost::OnEnable() {
    engine::Ref<ZBImGuiHost> self(this);
    panel_ = engine::DebugGui::AddPanel(kPanelName, [self] {
        if (ZBImGuiHost* host = self.Get())
            if (ZBDebugPanel* panel = host->debugPanel.Get()) panel->GUIDebug();
    });
}

void ZBImGuiHost::OnDisable() {
    engine::DebugGui::RemovePanel(panel_);
    panel_ = -1;
}
