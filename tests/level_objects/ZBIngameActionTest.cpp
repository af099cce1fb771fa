/*
 * Checks how a ZBIngameAction chooses whom it addresses and what it does to each. The user type
 * picks fixed targets, the triggering targets passed to DoAction, or tile groups; each target's
 * type then selects which of the action's parts applies. The tests build targets, pawns, cannons,
 * fans and buttons by hand, run actions on them directly and read the resulting state. The last
 * two load an action from JSON and let a detection area run one through its own rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HandBoard.h"
#include "board/ZBGround.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Json.h"
#include "level_objects/ZBCannon2.h"
#include "engine/serialize/JsonFieldReader.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBIngameAction.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using InGame = ZBInGameActionsTargetTypes;
using Users = ZBInGameActionsUserTypes;

// The table is written in plain numbers cast to the enum, so it pins the codes themselves:
// renumbering a target type breaks the test even if every name still compiles.
TEST(IngameAction, EachTargetTypeMapsToItsActionKind) {
    const std::vector<std::pair<int, InGame>> cases = {
        {-1, InGame::NotEspecified},
        {0, InGame::NotEspecified},  // Other
        {1, InGame::Pawn},
        {2, InGame::NotEspecified},
        {3, InGame::NotEspecified},
        {4, InGame::NotEspecified},
        {5, InGame::NotEspecified},
        {6, InGame::NotEspecified},
        {7, InGame::NotEspecified},
        {8, InGame::Cannon},
        {9, InGame::PushableObject},
        {10, InGame::NotEspecified},  // CrackedSurface
        {11, InGame::DetectionZone},
        {12, InGame::LighningCloud},
        {13, InGame::Button},
        {14, InGame::Fan},
        {15, InGame::NotEspecified},  // RotatingFence
        {16, InGame::LightningCloudsOwner},
        {17, InGame::SharkHazard},
        {18, InGame::NotEspecified},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(ZBIngameAction::GetInGameTargetTypePerTargetType(static_cast<ZBTargetType>(type)), expected)
            << "target type " << type;
}

class IngameActions : public zbtest::DormantRootFixture {
protected:
    // The type is set before the reset and the position after it, so the reset cannot undo where
    // the test puts the pawn. Life is initialised last, with the pawn's own target as its owner.
    ZBPawn* Pawn(const std::string& name, const Vector3& at = {}) {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->pawnType = ZBPawnType::PawnBasic;
        pawn->ResetPawn();
        pawn->SetPosition(at, true);
        pawn->lifeController->Init(pawn->thisTarget.Get());
        return pawn;
    }
    // A level object with health, of the given target type.
    ZBTarget* Object(const std::string& name, ZBTargetType type) {
        // Target and life controller are linked both ways. The object gets no collider, since
        // actions reach it through its pointer and not through physics.
        GameObject* go = GameObject::Create(name);
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = type;
        target->lifeController = go->AddComponent<ZBLifeController>();
        target->lifeController->ownerTarget = target;
        target->lifeController->Init(target);
        return target;
    }
    static bool Dead(const ZBTarget& t) { return t.lifeController->IsDead(); }
    static bool Dead(const ZBPawn& p) { return p.lifeController->IsDead(); }
};

// Whom an action addresses: the fixed targets, the triggering ones (a restart has none and only
// warns), or tile groups (a missing one is skipped).
TEST_F(IngameActions, TheUserTypePicksWhomTheActionAddresses) {
    // One action carries both a general kill and a pawn damage of 30, so the result shows which
    // part was used: the pawn loses 30 life and the rock dies.
    ZBPawn* walker = Pawn("Walker");
    ZBTarget* rock = Object("Rock", ZBTargetType::Other);
    ZBIngameAction kill;
    kill.generalAction.actionType = ZBInGameActGeneral::Kill;
    kill.pawnAction.actionType = ZBInGameActPawn::ReceiveDamage;
    kill.pawnAction.damageAmount = 30;

    // The pawn must have more than 30 life to survive the hit; otherwise a wrongly applied kill
    // would look the same as the damage.
    const int32_t life = walker->lifeController->currentLife;
    ASSERT_GT(life, 30);
    kill.userType = Users::ToTriggerTargets;
    {
        // The capture lives only in this block, so the warning is counted for this one call.
        engine::LogCapture log;
        kill.DoAction();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no triggering targets were send"), 1);
    }
    EXPECT_EQ(walker->lifeController->currentLife, life);
    kill.DoAction({walker->thisTarget.Get(), rock});
    EXPECT_EQ(walker->lifeController->currentLife, life - 30);
    EXPECT_TRUE(Dead(*rock));

    ZBTarget* fixed = Object("Fixed", ZBTargetType::Other);
    kill.userType = Users::ToTargetUsers;
    kill.targetUsers = {fixed};
    kill.DoAction();  // a restart still reaches the fixed targets
    EXPECT_TRUE(Dead(*fixed));
    // The pawn's life has not changed since the earlier hit, so switching to fixed targets really
    // leaves the old triggering target out.
    EXPECT_EQ(walker->lifeController->currentLife, life - 30);

    ZBTileGroup* gap = GameObject::Create("Gap")->AddComponent<ZBTileGroup>();
    gap->tileType = ZBTileType::GapCube;
    ZBIngameAction close;
    close.userType = Users::ToTargetGrounds;
    // The missing group comes first, so a loop that stopped at it would never reach the real one.
    close.targetGrounds = {nullptr, gap};
    close.groundAction = {ZBInGameActForGrounds::SetGapBlockSolid, true};
    // A pawn is passed as the triggering target, but with this user type the tile groups are what
    // gets changed.
    close.DoAction({walker->thisTarget.Get()});
    EXPECT_TRUE(gap->GapBlockSolid());
}

// Per kind: NONE does nothing; a pushable object is never touched; a cannon ignores what an
// undetectable pawn sets off; a button is pressed once per triggering target, to the same end.
TEST_F(IngameActions, EachKindActsOnlyWithWhatItNeeds) {
    // The two pawns differ only in being detectable, so each pair of calls below isolates that
    // flag.
    ZBPawn* seen = Pawn("Seen");
    ZBPawn* hidden = Pawn("Hidden");
    hidden->indetectable = true;

    ZBTarget* cannon = Object("Cannon", ZBTargetType::Cannon);
    ZBIngameAction destroy;
    // The user type is left at its default, which addresses the fixed targets; the triggering
    // pawns only say who set the action off.
    destroy.targetUsers = {cannon};
    destroy.cannonAction.actionType = ZBInGameActCannon::Destroy;
    destroy.generalAction.actionType = ZBInGameActGeneral::Kill;  // never reached for a cannon
    {
        engine::LogCapture log;
        // Without a triggering target the cannon part has no one to judge as detectable, so it
        // warns instead of destroying the cannon.
        destroy.DoAction();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "without passing targets"), 1);
    }
    destroy.DoAction({hidden->thisTarget.Get()});
    EXPECT_FALSE(Dead(*cannon));
    destroy.DoAction({seen->thisTarget.Get()});
    EXPECT_TRUE(Dead(*cannon));

    // The other codes reach the cannon's generator: a blocker is listed and dropped.
    ZBTarget* gun = Object("Gun", ZBTargetType::Cannon);
    // The generator sits on the same object as the target that the action addresses, and that is
    // how the blocker calls find it.
    ZBCannon2* generator = gun->gameObject()->AddComponent<ZBCannon2>();
    generator->isActive = true;
    ZBIngameAction block;
    block.targetUsers = {gun};
    block.cannonAction.actionType = ZBInGameActCannon::RegisterNewBlocker;
    // The undetectable pawn goes first, against an empty list, so an entry added by mistake would
    // show at once.
    block.DoAction({hidden->thisTarget.Get()});
    EXPECT_TRUE(generator->targetsBlockingFiringRange.empty());
    block.DoAction({seen->thisTarget.Get()});
    ASSERT_EQ(generator->targetsBlockingFiringRange.size(), 1u);
    EXPECT_EQ(generator->targetsBlockingFiringRange[0].Get(), seen->thisTarget.Get());
    block.cannonAction.actionType = ZBInGameActCannon::UnregisterBlocker;
    block.DoAction({seen->thisTarget.Get()});
    EXPECT_TRUE(generator->targetsBlockingFiringRange.empty());

    ZBTarget* box = Object("Box", ZBTargetType::PushableObject);
    ZBIngameAction onBox;
    onBox.targetUsers = {box};
    // The same general kill that destroys an ordinary object must leave this type unharmed.
    onBox.generalAction.actionType = ZBInGameActGeneral::Kill;
    onBox.DoAction({seen->thisTarget.Get()});
    EXPECT_FALSE(Dead(*box));

    ZBPawn* spared = Pawn("Spared");
    ZBIngameAction none;
    none.userType = Users::ToTriggerTargets;
    none.DoAction({spared->thisTarget.Get()});
    EXPECT_FALSE(Dead(*spared));
    // Only the action type changes between the two calls, so the first call did nothing because of
    // NONE and not because the pawn was missed.
    none.pawnAction.actionType = ZBInGameActPawn::Die;
    none.DoAction({spared->thisTarget.Get()});
    EXPECT_TRUE(Dead(*spared));

    ZBTarget* buttonTarget = Object("Button", ZBTargetType::Button);
    ZBTrapController* button = buttonTarget->gameObject()->AddComponent<ZBTrapController>();
    button->pawnInButton = true;
    ZBIngameAction press;
    press.userType = Users::ToTriggerTargets;
    press.buttonAction.actionType = ZBInGameActButton::Active;
    // With this user type the button is itself the triggering target, so the action presses what
    // set it off. One call presses it three times.
    press.DoAction({buttonTarget, buttonTarget, buttonTarget});
    EXPECT_TRUE(button->isActive);
}

// The fan kinds: pawns register as blockers through the fan's own target, and a pawn action pushes.
TEST_F(IngameActions, FanActionsRegisterBlockersAndPush) {
    GameObject* fanGo = GameObject::Create("Fan");
    auto* fanTarget = fanGo->AddComponent<ZBTarget>();
    fanTarget->targetType = ZBTargetType::Fan;
    ZBFanController* fan = fanGo->AddComponent<ZBFanController>();
    fan->isActive = true;
    ZBPawn* pawn = Pawn("Blocker");

    ZBIngameAction block;
    // The action addresses the fan and the pawn arrives as the triggering target, so the pawn is
    // what gets listed as a blocker.
    block.targetUsers = {fanTarget};
    block.fanAction.actionType = ZBInGameActFan::RegisterNewBlocker;
    block.DoAction({pawn->thisTarget.Get()});
    ASSERT_EQ(fan->targetsBlockingFiringRange.size(), 1u);
    block.fanAction.actionType = ZBInGameActFan::UnregisterBlocker;
    block.DoAction({pawn->thisTarget.Get()});
    EXPECT_TRUE(fan->targetsBlockingFiringRange.empty());

    // A pawn on one of the fan's danger tiles is taken over.
    GameObject* tileGo = GameObject::Create("Tile");
    ZBTileGroup* tile = tileGo->AddComponent<ZBTileGroup>();
    // The pawn stands on this ground, while the fan lists the tile group above it. The parent
    // given here is what ties the two together; without it the pawn would not count as being on a
    // danger tile.
    ZBGround* ground = GameObject::Create("Ground", tileGo->transform())->AddComponent<ZBGround>();
    fan->dangerTiles.emplace_back(tile);
    pawn->movement->currentGroundObject = ground;
    ZBIngameAction push;
    push.userType = Users::ToTriggerTargets;
    push.pawnAction.actionType = ZBInGameActPawn::Push;
    // Here the pawn is addressed, not the fan, so the action has to name the fan that does the
    // pushing.
    push.pawnAction.fanController = fan;
    push.DoAction({pawn->thisTarget.Get()});
    EXPECT_EQ(fan->pushPawns.size(), 1u);
    // The flag turns the same action into its opposite: the pawn is taken off the fan's push list.
    push.pawnAction.isExitPush = true;
    push.DoAction({pawn->thisTarget.Get()});
    EXPECT_TRUE(fan->pushPawns.empty());
}

// Level data keeps the kinds' numbers, odd NONE values and the button's own key.
TEST_F(IngameActions, ARulesActionsLoadFromLevelData) {
    // NONE is stored as 1000 for the pawn part, and 0 is a real action for the button, so zero
    // cannot be read as "nothing" across the kinds. The button also stores its type under a key of
    // its own.
    const char* text = R"({"userType": 1, "pawnAction": {"actionType": 1000, "damageAmount": 7},
        "fanAction": {"actionType": 3}, "buttonAction": {"ZBInGameActButton": 0},
        "groundAction": {"actionType": 0, "gapblockSolid": true}})";
    const engine::Json json = engine::Json::parse(text);
    std::vector<std::string> errors;
    engine::JsonFieldReader reader(json, "fan.scene.json", "objects[1].components[0]", errors, nullptr);
    ZBIngameAction action;
    action.Fields(reader);
    // The text after the check is evaluated only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(action.userType, Users::ToTriggerTargets);
    EXPECT_EQ(action.pawnAction.actionType, ZBInGameActPawn::NONE);
    EXPECT_EQ(action.pawnAction.damageAmount, 7);
    EXPECT_EQ(action.fanAction.actionType, ZBInGameActFan::UnregisterBlocker);
    EXPECT_EQ(action.buttonAction.actionType, ZBInGameActButton::Active);
    EXPECT_TRUE(action.groundAction.gapblockSolid);
}

// A detection area's firing rule runs its actions with the pawns that set it off, before its events.
TEST_F(IngameActions, AFiringRuleRunsItsActionsOnThePawnsThatSetItOff) {
    GameObject* go = GameObject::Create("Area");
    go->AddComponent<ZBTarget>()->targetType = ZBTargetType::DetectionArea;
    ZBDetectionArea* area = go->AddComponent<ZBDetectionArea>();
    GameObject* volume = GameObject::Create("Volume", go->transform());
    // With its size of 4 x 2 x 4 the box spans x 0 to 4, y 0 to 2 and z 0 to 4. The first pawn at
    // (2, 0.5, 2) is inside, the second at x 30 far outside.
    volume->transform()->SetPosition(Vector3(2.0f, 1.0f, 2.0f));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->size = Vector3(4.0f, 2.0f, 4.0f);
    box->isTrigger = true;
    area->_collisions.emplace_back(volume->AddComponent<ZBTargetsCollisionsController>());
    ZBDetectionAreaAction rule;
    rule.triggerEvent = ZBDetectionActionTriggerTypes::OnEnterEnoughtTargets;
    rule.targetsToDetect = {ZBTargetType::Pawn};
    // Every bit of -1 is set, so no layer is filtered out and only the target type decides.
    rule.includedLayersToDetect = -1;
    ZBIngameAction die;
    die.userType = Users::ToTriggerTargets;
    die.pawnAction.actionType = ZBInGameActPawn::Die;
    rule.onCompleteActions.push_back(die);
    // The area stores a copy of the rule, so the listener below is attached to the stored one;
    // adding it to the local rule now would have no effect.
    area->actions.push_back(rule);
    ZBPawn* inside = Pawn("Inside", Vector3(2.0f, 0.5f, 2.0f));
    ZBPawn* outside = Pawn("Outside", Vector3(30.0f, 0.5f, 2.0f));
    bool deadAtEvent = false;
    // Reads the pawn's state at the moment the event is raised, which proves the order: a check
    // after the step could not tell whether the action or the event came first.
    area->actions.back().onCompleteEvents.AddListener([&](const engine::EventArg&) { deadAtEvent = Dead(*inside); });
    // The area lies over a board cell, as every level's does.
    GameObject::Create("Builder")->AddComponent<ZBLevelConstructor>();
    GameObject* cell = GameObject::Create("Cell");
    // Lies under the centre of the detection box, at the same x and z.
    cell->transform()->SetPosition(Vector3(2.0f, -0.5f, 2.0f));
    cell->AddComponent<ZBTileGroup>();
    GameObject::Create("Tile", cell->transform())->AddComponent<ZBTile>();
    // Runs once the builder, the cell and its tile exist, and before the area is initialised over
    // them.
    zbtest::HandBoard();
    area->Init();
    area->Restart();
    // One step is enough for the pawn already inside to count as entering and set the rule off.
    area->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(deadAtEvent);
    EXPECT_FALSE(Dead(*outside));
}

}  // namespace
