#include "player/ZBSpellManager.h"

#include "engine/debug/DebugGui.h"

ZB_REGISTER_COMPONENT(ZBSpellManager);

void ZBSpellManager::GUIDebug() { engine::DebugGui::Label("Spells: none defined"); }
