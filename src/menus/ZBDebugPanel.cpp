#include "menus/ZBDebugPanel.h"

#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "level/ZBAppContext.h"
#include "level/ZBGameManager.h"

ZB_REGISTER_COMPONENT(ZBDebugPanel);

ZBDebugPanel* ZBDebugPanel::Get() { return ZBUtils::GetInstance(ZBAppContext::Current().debugPanel, kResourceName); }

void ZBDebugPanel::OnEnable() {
    gamePanel_ = engine::DebugGui::AddPanel("Game", &ZBDebugPanel::DrawGamePanel);
    logPanel_ = engine::DebugGui::AddPanel("Log", &ZBDebugPanel::DrawLogPanel);
}

void ZBDebugPanel::OnDisable() {
    engine::DebugGui::RemovePanel(gamePanel_);
    engine::DebugGui::RemovePanel(logPanel_);
    gamePanel_ = logPanel_ = -1;
}

void ZBDebugPanel::DrawGamePanel() {
    ZBGameManager* gm = ZBGameManager::Instance();
    if (!gm) {
        engine::DebugGui::Label("no level");
        return;
    }
    gm->GUITopBar();
    gm->GUIDebugLeft();
    gm->GUIDebugRight();
}

void ZBDebugPanel::DrawLogPanel() {
    using engine::DebugGui;
    DebugGui::Label("Log channels: " + std::string(ZBDebug::LevelLabel(ZBDebug::logLevel)) + " and above");
    DebugGui::BeginHorizontal();
    for (int level = 0; level <= static_cast<int>(ZBDebug::Level::Critical); ++level) {
        const bool current = level == ZBDebug::logLevel;
        if (DebugGui::Toggle(current, ZBDebug::LevelLabel(level)) && !current) ZBDebug::SetLogLevel(level);
    }
    DebugGui::EndHorizontal();
}
