/*
 * Lets a right click pick a pawn or send the picked one to a point on the ground, and draws that
 * pawn's state as debug GUI. Tick handles the mouse and GUIDebug does the drawing; what passes
 * between them is selectedPawn, a Ref that both read again and test before use. Until Init has
 * supplied the manager, a pawn can be picked but no send is queued.
 */
#include "menus/ZBDebugPawn.h"

#include <iterator>

#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"

#include "ai/ZBPawnAI.h"
#include "core/ZBCommand.h"
#include "core/ZBGUI.h"
#include "core/ZBLayer.h"
#include "core/ZBPrefs.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnMovement.h"

ZB_REGISTER_COMPONENT(ZBDebugPawn);

using engine::DebugGui;

void ZBDebugPawn::Init(ZBGameManager& root) {
    root_ = &root;
    tab = ZBPrefs::GetInt(ZBPrefs::DEBUG_PAWN_TAB, 0);
    visible = ZBPrefs::GetBool(ZBPrefs::DEBUG_PAWN_VISIBLE, false);
}

// The early return means the preference is written on a change only, so a caller may pass the
// current state every frame.
void ZBDebugPawn::SetVisible(bool newVisible) {
    if (newVisible == visible) return;
    visible = newVisible;
    ZBPrefs::SetBool(ZBPrefs::DEBUG_PAWN_VISIBLE, visible);
}

void ZBDebugPawn::SetTab(int newTab) {
    if (newTab == tab) return;
    tab = newTab;
    ZBPrefs::SetInt(ZBPrefs::DEBUG_PAWN_TAB, tab);
}

void ZBDebugPawn::Tick() {
#if ZB_DEBUG_TOOLS
    // Runs before the mouse test, so a pawn that went inactive is dropped even in a frame without
    // a click and can't be sent anywhere.
    if (ZBPawn* pawn = selectedPawn.Get(); pawn && !pawn->pawnActive) selectedPawn.Reset();
    if (!engine::Input::GetMouseButtonDown(1)) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(mouse.x, mouse.y));
    // Pawns are tried before the ground: a click on a pawn standing on the ground selects it and
    // never doubles as a send.
    lastHitSuccess = engine::Physics::Raycast(ray.origin(), ray.direction(), lastHitResult, kRayLength, ZBLayer::PawnMask);
    if (lastHitSuccess) {
        // A hit on an object without a ZBPawn clears the selection, and the click still ends here.
        selectedPawn = lastHitResult.collider ? lastHitResult.collider->gameObject()->GetComponent<ZBPawn>() : nullptr;
        return;
    }
    ZBPawn* pawn = selectedPawn.Get();
    if (!pawn) return;
    engine::RaycastHit ground;
    if (!engine::Physics::Raycast(ray.origin(), ray.direction(), ground, kRayLength, ZBLayer::Ground_InputElegiblesMask))
        return;
    // Through the command path: the next step sets the goal, and the replay records it.
    if (ZBGameManager* gm = root_.Get()) {
        ZBCommand send;
        send.kind = ZBCommandKind::DebugSend;
        // The command names the pawn by index and the target by plain coordinates, so it holds no
        // pointer into the scene.
        send.pawn = pawn->pawnIndex;
        send.x = ground.point.x;
        send.y = ground.point.y;
        send.z = ground.point.z;
        gm->QueueCommand(send);
    }
#endif
}

void ZBDebugPawn::GUIDebug() {
#if ZB_DEBUG_TOOLS
    DebugGui::BeginVertical("box");
    ZBPawn* pawn = selectedPawn.Get();
    if (!pawn) {
        DebugGui::Label("Right click a pawn to see info");
        DebugGui::EndVertical();
        return;
    }
    const engine::Vector3 at = pawn->physicPosition();
    ZBGUI::DrawLine(at, at + engine::Vector3(0.0f, 2.0f, 0.0f), engine::Color::red);
    if (DebugGui::Button("Showing: " + pawn->gameObject()->name + "\npush to deselect")) {
        // The box opened above must be closed on each way out, this early return included.
        selectedPawn.Reset();
        DebugGui::EndVertical();
        return;
    }
    pawn->GUIDebug();
    DebugGui::BeginHorizontal();
    // The current tab's toggle reports true as well, hence the i != tab test before SetTab.
    for (int i = 0; i < static_cast<int>(std::size(tabs)); ++i)
        if (DebugGui::Toggle(i == tab, tabs[i]) && i != tab) SetTab(i);
    DebugGui::EndHorizontal();
    scrollPosition = DebugGui::BeginScrollView(scrollPosition, 360.0f);
    switch (tab) {
        case 0: pawn->GUIDebugDetails(); break;
        case 1:
            if (ZBPawnAI* ai = pawn->ai2.Get()) ai->GUIDebug(*pawn);
            break;
        case 2:
            if (ZBPawnMovement* movement = pawn->movement.Get()) movement->GUIDebug();
            break;
        case 3:
            if (ZBPawnAttackMelee* melee = pawn->melee.Get()) melee->GUIDebug();
            if (const ZBPawnAttackRanged* ranged = pawn->ranged.Get()) ranged->GUIDebug();
            break;
        // Reached when the stored tab is outside 0 to 3, since Init takes the preference
        // unchecked; no toggle is lit then, and picking one recovers.
        default: DebugGui::Label("unknown tab"); break;
    }
    DebugGui::EndScrollView();
    DebugGui::EndVertical();
#endif
}
