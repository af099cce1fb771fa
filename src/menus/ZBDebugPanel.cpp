#include "menus/ZBDebugPanel.h"

#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/ZBAnalytics.h"
#include "services/analytics/QxAnalyticsDebugger.h"

ZB_REGISTER_COMPONENT(ZBDebugPanel);

ZBDebugPanel* ZBDebugPanel::Get() { return ZBUtils::GetInstance(ZBAppContext::Current().debugPanel, kResourceName); }

void ZBDebugPanel::OnEnable() {
    gamePanel_ = engine::DebugGui::AddPanel("Game", &ZBDebugPanel::DrawGamePanel);
    logPanel_ = engine::DebugGui::AddPanel("Log", &ZBDebugPanel::DrawLogPanel);
    profilePanel_ = engine::DebugGui::AddPanel("Profile", &ZBDebugPanel::DrawProfilePanel);
}

void ZBDebugPanel::OnDisable() {
    engine::DebugGui::RemovePanel(gamePanel_);
    engine::DebugGui::RemovePanel(logPanel_);
    engine::DebugGui::RemovePanel(profilePanel_);
    gamePanel_ = logPanel_ = profilePanel_ = -1;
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
    // The analytics library's own panel, in a window of its own while shown.
    if (DebugGui::Button("Analytics inspector")) {
        // This run's library, once the login has started it.
        if (PlenwickSdk* sdk = ZBAnalytics::Sdk())
            QxAnalytics::QxAnalyticsDebugger::SetApi(&sdk->Api(), &sdk->statisticMap());
        QxAnalytics::QxAnalyticsDebugger::ToggleActive();
    }
}

void ZBDebugPanel::DrawProfilePanel() {
    // Asked of the kept manager, not ZBPlayerProfile::Get, which logs every frame until login.
    const ZBGameAccountsManager* accounts = ZBAppContext::Current().gameAccounts.Get();
    if (!accounts || !accounts->HasProfile()) {
        engine::DebugGui::Label("no profile");
        return;
    }
    ZBPlayerProfile::Get()->GUIDebug();
}
