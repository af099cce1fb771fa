#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// The debug panel that hosts the level root's debug views. One persistent instance, made
// from the resource "DebugGUI". While it lives, the window's debug GUI (F1) shows three panels:
// "Game" (the level root's top bar, its pawn, player, spell and hash views, and the pawn
// inspector), "Log" (the level of the log channels) and "Profile" (the player's holdings).
// The accounts manager adds "Saves" beside them: the profile's kept generations, one press
// restoring one, since it owns the store they come from.
class ZBDebugPanel : public engine::Script {
    ZB_TYPE(ZBDebugPanel, engine::Script)
public:
    static constexpr std::string_view kResourceName = "DebugGUI";

    static ZBDebugPanel* Get();

    // The panels' contents, also drawn by tests through the recording GUI.
    static void DrawGamePanel();
    static void DrawLogPanel();
    static void DrawProfilePanel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int gamePanel_ = -1;
    int logPanel_ = -1;
    int profilePanel_ = -1;
};
