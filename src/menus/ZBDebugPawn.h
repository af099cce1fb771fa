#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/TypeName.h"

class ZBGameManager;
class ZBPawn;

// The pawn inspector of a level, ticked by the level root: a right click picks the pawn under
// the pointer and the level's debug column shows its state; a right click on the ground then
// sends that pawn there, as a command the next step applies (so a replay sees it). Tab and
// visibility are kept in "DEBUG_PAWN_TAB" and "DEBUG_PAWN_VISIBLE". Without the debug tools
// (a player's build) it picks nothing and shows nothing.
class ZBDebugPawn : public engine::Script {
    ZB_TYPE(ZBDebugPawn, engine::Script)
public:
    static constexpr std::string_view tabs[] = {"Info", "AI", "Movement", "Combat"};
    static constexpr float kRayLength = 9999.0f;

    bool lastHitSuccess = false;
    engine::RaycastHit lastHitResult;
    engine::Ref<ZBPawn> selectedPawn;
    int tab = 0;
    bool visible = false;
    engine::Vector2 scrollPosition;

    // Restores the tab and the visibility from the preferences; the picked pawn's sends go to
    // that root's next step.
    void Init(ZBGameManager& root);
    void SetVisible(bool newVisible);
    void SetTab(int newTab);
    // Once a frame, from the level root.
    void Tick();
    void GUIDebug();

private:
    engine::Ref<ZBGameManager> root_;
};
