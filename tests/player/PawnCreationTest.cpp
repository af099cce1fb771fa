// Selecting pawns for a spell, turning a pawn into another with its birth, the tap-to-push
// and the ghost tile group reserve, on the lane board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "board/ZBBoardServices.h"
#include "player/ZBGhostTileGroup.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/animation/ZBAnimController.h"
#include "support/PawnAnimRig.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBSpawner.h"
#include "profile/ZBSpells.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "TapTestRig.h"

namespace {

using zbtest::Vector3;

class PawnCreationTest : public zbtest::TapRig {
protected:
    // The lane's level data: template entry 0 is the basic pawn, 1 the bomber.
    static constexpr int kBomberEntry = 1;

    std::vector<ZBPawn*> Select(const Vector3& centre, float radius, bool includeSpecial, size_t capacity = 8) {
        std::vector<ZBPawn*> out(capacity, nullptr);
        out.resize(static_cast<size_t>(player_->SelectPawns(out, centre, radius, includeSpecial)));
        return out;
    }

    engine::ParticleSystem* MakeParticles(const char* name) {
        engine::GameObject* go = Keep(engine::GameObject::Create(name));
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        particles->main.playOnAwake = false;
        particles->main.looping = true;
        return particles;
    }

    // The thunder object, its looping particles and the creation particles.
    // A basic pawn turned into a bomber, its birth waiting for the thunder.
    ZBPawn* BornUnderTheThunder() {
        GiveCreationEffects();
        ZBPawn* pawn = PlacePawn({10, 1, 2});
        Settle();
        player_->SelectCharacter(true, ZBPawnType::PawnBomber);
        return player_->CreatePawn(pawn, spell_.get());
    }

    void GiveCreationEffects() {
        player_->thunderCreation = Keep(engine::GameObject::Create("Thunder"));
        player_->thunderCreation->SetActive(false);
        player_->thunderParticles = MakeParticles("ThunderParticles");
        player_->pariclesCreation = MakeParticles("CreationParticles");
    }

    // The player sends the pawn: its way-point shows and becomes its goal.
    void SendToWayPoint(ZBPawn* pawn) {
        wayPoint_->ownerPawn = pawn;
        wayPoint_->SetVisible(true);
        pawn->ai2->SetGoal(wayPoint_->transform()->position(), false);
    }

    static bool VisualShown(const ZBPawn* pawn) {
        const engine::GameObject* visual = ZBPlayerManager::PawnVisual(pawn);
        return visual && visual->activeSelf();
    }
    static bool HorizontallyLocked(const ZBPawn* pawn) {
        const auto& frozen = pawn->physicBody->freezePosition;
        return frozen[0] && frozen[2];
    }

    std::unique_ptr<ZBSpells> spell_ = std::make_unique<ZBSpells>();
};

TEST_F(PawnCreationTest, TheCircleTakesValidTargetsStrictlyInsideInRegistryOrder) {
    // Spread so that no two bodies touch and push each other off their spots.
    ZBPawn* centre = PlacePawn({10, 1, 2});
    ZBPawn* atTheEdge = PlacePawn({12.5f, 1, 2});
    ZBPawn* special = PlaceOf(ZBPawnType::PawnBomber, {8.5f, 1, 2});
    ZBPawn* hostile = PlacePawn({10, 1, 0.5f});
    hostile->teamIdx = 1;
    ZBPawn* noSpawner = PlacePawn({10, 1, 3.5f});
    noSpawner->comesFromSpawner = nullptr;
    ZBPawn* dead = PlacePawn({11.2f, 1, 3.2f});
    dead->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    Settle();
    const auto inRegistryOrder = [](std::vector<ZBPawn*> pawns) {
        std::sort(pawns.begin(), pawns.end(),
                  [](const ZBPawn* a, const ZBPawn* b) { return a->pawnIndex < b->pawnIndex; });
        return pawns;
    };
    // The circle of 2 whose edge passes exactly through one pawn's reach (its radius 0.5 added).
    const Vector3 edge = atTheEdge->transform()->position();
    const Vector3 circle(edge.x - 2.5f, 7.0f, edge.z);

    EXPECT_EQ(Select(circle, 2.0f, false), std::vector<ZBPawn*>{centre});
    const std::vector<ZBPawn*> withSpecial = Select(circle, 2.0f, true);
    EXPECT_EQ(withSpecial, inRegistryOrder({centre, special}));
    std::vector<ZBPawn*> all(8);
    all.resize(static_cast<size_t>(player_->SelectPawns(all, circle, 2.0f)));
    EXPECT_EQ(all, withSpecial);
    // A full array ends the scan with what was written.
    EXPECT_EQ(Select(circle, 2.0f, true, 1), std::vector<ZBPawn*>{withSpecial.front()});
    // Just inside the edge.
    EXPECT_EQ(Select(circle + Vector3(0.01f, 0, 0), 2.0f, false), inRegistryOrder({centre, atTheEdge}));

    spawner_->canChildPawnsReceiveSpells = false;
    EXPECT_TRUE(Select(circle, 2.0f, true).empty());
}

TEST_F(PawnCreationTest, TheSingleTargetIsTheNearestBasicPawnWithoutItsRadius) {
    ZBPawn* near = PlacePawn({11.5f, 1, 2});
    ZBPawn* far = PlacePawn({10, 1, 2});
    PlaceOf(ZBPawnType::PawnBomber, {12, 1, 2});  // nearest, but special
    Settle();
    struct Case {
        Vector3 centre;
        float radius;
        ZBPawn* expected;
    };
    const Case cases[] = {
        {{11.0f, 0, 2}, 2.0f, near},     // both inside: the nearer wins
        {{12.7f, 0, 2}, 1.0f, nullptr},  // 1.2 away: the pawn's radius does not widen the circle
        {{10.0f, 0, 2}, 0.1f, far},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player_->SelectSinglePawnNonSpecialUnit(c.centre, c.radius), c.expected) << c.centre.x;
    // Equally near: the first in the registry.
    ZBPawn* first = near->pawnIndex < far->pawnIndex ? near : far;
    EXPECT_EQ(player_->SelectSinglePawnNonSpecialUnit({10.75f, 0, 2}, 1.0f), first);
    // The wider selection does take the pawn 1.2 away.
    std::vector<ZBPawn*> wide(4);
    wide.resize(static_cast<size_t>(player_->SelectPawns(wide, {12.7f, 0, 2}, 1.0f, false)));
    EXPECT_EQ(wide, std::vector<ZBPawn*>{near});
}

TEST_F(PawnCreationTest, SelectCharacterArmsTheFirstTemplateOfTheKind) {
    player_->SelectCharacter(true, ZBPawnType::PawnBomber);
    EXPECT_TRUE(player_->isInstantiatingPawns);
    EXPECT_EQ(player_->pawnIndexToInstance, kBomberEntry);
    player_->SelectCharacter(true, ZBPawnType::PawnTimeSlower);  // no template: unchanged
    EXPECT_EQ(player_->pawnIndexToInstance, kBomberEntry);
    player_->SelectCharacter(true, ZBPawnType::Invalid);  // a stat-changing cast
    EXPECT_EQ(player_->pawnIndexToInstance, -2);
    player_->SelectCharacter(true, ZBPawnType::PawnBomber);
    player_->SelectCharacter(false, ZBPawnType::Invalid);  // cancelled
    EXPECT_FALSE(player_->isInstantiatingPawns);
    EXPECT_EQ(player_->pawnIndexToInstance, -2);
}

TEST_F(PawnCreationTest, ARefusedCreationChangesNothing) {
    ZBPawn* pawn = PlacePawn({10, 1, 2});
    Settle();
    struct Case {
        const char* what;
        ZBPawnType type;
        int team;
        bool changeHostiles;
        bool spawnerTakesSpells;
        bool armed;
    };
    const Case cases[] = {
        {"nothing armed", ZBPawnType::PawnBasic, 0, true, true, false},
        {"a warrior", ZBPawnType::PawnWarrior, 0, true, true, true},
        {"a hostile while hostiles are kept", ZBPawnType::PawnBasic, 1, false, true, true},
        {"a spawner refusing spells", ZBPawnType::PawnBasic, 0, true, false, true},
    };
    for (const Case& c : cases) {
        pawn->pawnType = c.type;
        pawn->teamIdx = c.team;
        player_->canChangeHostiles = c.changeHostiles;
        spawner_->canChildPawnsReceiveSpells = c.spawnerTakesSpells;
        player_->SelectCharacter(c.armed, ZBPawnType::PawnBomber);
        const int armedIndex = player_->pawnIndexToInstance;
        EXPECT_EQ(player_->CreatePawn(pawn, spell_.get()), nullptr) << c.what;
        EXPECT_TRUE(pawn->pawnActive) << c.what;
        EXPECT_EQ(player_->pawnIndexToInstance, armedIndex) << c.what;
    }
    EXPECT_EQ(player_->CreatePawn(Vector3(10, 1, 2), nullptr), nullptr);  // no spell
}

TEST_F(PawnCreationTest, APawnIsReplacedHiddenUnderTheThunderAndBornWhenItEnds) {
    GiveCreationEffects();
    auto* shake = Keep(engine::GameObject::Create("Shake"))->AddComponent<ZBCamShakeTrigger>();
    shake->duration = 0.5f;
    shake->magnitude = 2.0f;
    player_->camShakeTrigger = shake;
    spell_->useCameraShake = true;
    spell_->shakeDuration = 0.0f;
    spell_->shakeMagnitude = 4.0f;
    std::vector<ZBPawnType> told;
    player_->spawnCharacter = [&](ZBPawnType type) { told.push_back(type); };

    ZBPawn* spear = PlacePawn({10, 1, 2});
    spear->pawnType = ZBPawnType::PawnSpear;  // spears are turned like basic pawns
    Settle();
    const Vector3 where = spear->physicPosition();
    player_->SelectCharacter(true, ZBPawnType::PawnBomber);
    ZBPawn* born = player_->CreatePawn(spear, spell_.get());
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->pawnType, ZBPawnType::PawnBomber);
    EXPECT_FALSE(spear->pawnActive);
    // The spear pawn lives on as the bomber: it has not left play.
    ASSERT_FALSE(pawns_->teams.empty());
    EXPECT_EQ(pawns_->teams[0].pawnsRemoved, 0);
    EXPECT_EQ(born->getSpellsApplied(), std::vector<ZBSpells*>{spell_.get()});
    EXPECT_EQ(told, std::vector<ZBPawnType>{ZBPawnType::PawnBomber});
    EXPECT_EQ(player_->pawnIndexToInstance, -1);
    EXPECT_FALSE(player_->isInstantiatingPawns);
    EXPECT_EQ(shake->shakesStarted, 1);
    EXPECT_EQ(shake->duration, 0.5f);  // the spell's 0 keeps the trigger's own
    EXPECT_EQ(shake->magnitude, 4.0f);
    EXPECT_EQ(player_->thunderCreation->transform()->position(), where);

    for (int i = 0; i < 3; ++i) {
        Steps(1);
        EXPECT_TRUE(player_->thunderCreation->activeSelf());
        EXPECT_FALSE(VisualShown(born));
        EXPECT_TRUE(HorizontallyLocked(born));
    }
    player_->thunderParticles->Stop();
    Steps(1);
    EXPECT_FALSE(player_->thunderCreation->activeSelf());
    EXPECT_TRUE(VisualShown(born));
    EXPECT_FALSE(HorizontallyLocked(born));
    EXPECT_TRUE(player_->pariclesCreation->isPlaying());
}

TEST_F(PawnCreationTest, APawnSentUnderTheThunderIsBornAtOnce) {
    ZBPawn* born = BornUnderTheThunder();
    ASSERT_NE(born, nullptr);
    Steps(2);
    EXPECT_FALSE(VisualShown(born));
    SendToWayPoint(born);
    Steps(1);
    EXPECT_FALSE(player_->thunderParticles->isPlaying());
    EXPECT_FALSE(player_->thunderCreation->activeSelf());
    EXPECT_TRUE(VisualShown(born));
    EXPECT_FALSE(HorizontallyLocked(born));
}

// A round restart ends a birth under the thunder: the pawn is shown and free in the new round,
// and the old birth does not hide it again while the thunder still plays.
TEST_F(PawnCreationTest, ARoundRestartEndsABirthUnderTheThunder) {
    ZBPawn* born = BornUnderTheThunder();
    ASSERT_NE(born, nullptr);
    Steps(1);
    ASSERT_FALSE(VisualShown(born));
    player_->Restart();
    EXPECT_TRUE(VisualShown(born));
    EXPECT_FALSE(HorizontallyLocked(born));
    player_->thunderParticles->Play();
    Steps(2);
    EXPECT_TRUE(VisualShown(born));
}

TEST_F(PawnCreationTest, WithoutWaitingForTheThunderItStaysUntilTheBirthEnds) {
    GiveCreationEffects();
    player_->createPawnAfterThunder = false;
    player_->SelectCharacter(true, ZBPawnType::PawnBomber);
    const Vector3 spot(12, 1, 2);
    ZBPawn* born = player_->CreatePawn(spot, spell_.get());
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->getSpellsApplied(), std::vector<ZBSpells*>{spell_.get()});
    // Born at once, while the thunder particles still play; with no birth clip the birth has
    // ended too, so the thunder object goes with it.
    EXPECT_TRUE(VisualShown(born));
    EXPECT_FALSE(HorizontallyLocked(born));
    EXPECT_TRUE(player_->thunderParticles->isPlaying());
    EXPECT_FALSE(player_->thunderCreation->activeSelf());

    // The bomber's template has no animation controller: give the pawn one with a birth clip.
    ZBAnimPlayerClips clips;
    clips.birthClip = zbtest::At(zbtest::StillClip("birth", 0.1f));
    ZBAnimController* anim = zbtest::GiveAnimation(*born->gameObject(), clips);
    anim->owner = born;  // its clips run while the pawn's level simulates
    born->animController = anim;
    player_->thunderCreation->SetActive(true);
    player_->StartParticlesCreation(born, spell_.get());
    EXPECT_TRUE(anim->CheckAnimatorIsPlayingBirth());
    Steps(2);
    EXPECT_TRUE(player_->thunderCreation->activeSelf());
    Steps(5);
    EXPECT_FALSE(player_->thunderCreation->activeSelf());
    born->animController = nullptr;
}

TEST_F(PawnCreationTest, ThePawnsOwnBirthBurstPlaysWhereItIsBorn) {
    GiveCreationEffects();
    engine::ParticleSystem* burst = MakeParticles("BomberBurst");
    burst->gameObject()->SetActive(false);
    player_->birthExplosions = {{ZBPawnType::PawnBasic, nullptr}, {ZBPawnType::PawnBomber, burst}};
    ZBPawn* pawn = PlacePawn({10, 1, 2});
    player_->PlayParticlesCreation(pawn);  // the basic entry has no effect: the general one plays
    EXPECT_TRUE(player_->pariclesCreation->isPlaying());
    EXPECT_FALSE(burst->isPlaying());
    player_->pariclesCreation->Stop();
    player_->PlayParticlesCreation(selected_);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->transform()->position(), selected_->transform()->position());
    EXPECT_FALSE(player_->pariclesCreation->isPlaying());
}

TEST_F(PawnCreationTest, TheThirdTapInARowBurstsThePawn) {
    // The camera looks straight down at x 10: a is pushed along +x.
    ZBPawn* a = PlacePawn({14, 1, 2});
    ZBPawn* b = PlacePawn({6, 1, 2});
    Settle();
    gm_->StepEvents().sounds.clear();
    player_->PushPawn(a);
    ASSERT_EQ(gm_->StepEvents().sounds.size(), 1u);
    EXPECT_EQ(gm_->StepEvents().sounds[0].voice, ZBStepSound::Voice::Tap);
    EXPECT_EQ(gm_->StepEvents().sounds[0].pawn.Get(), a);
    ASSERT_EQ(a->movement->currframeForces.size(), 1u);
    EXPECT_EQ(a->movement->currframeForces[0].force, Vector3(3, 0, 0));
    EXPECT_EQ(a->movement->currframeForces[0].forceMode, engine::ForceMode::Impulse);
    player_->PushPawn(a);
    EXPECT_EQ(player_->tappedInRow, 2);
    player_->PushPawn(b);  // another pawn starts the count again
    EXPECT_EQ(player_->lastPawnTapped.Get(), b);
    EXPECT_EQ(player_->tappedInRow, 1);
    player_->PushPawn(b);
    EXPECT_FALSE(b->IsDead());
    gm_->StepEvents().sounds.clear();
    player_->PushPawn(b);
    EXPECT_TRUE(b->IsDead());
    EXPECT_FALSE(a->IsDead());
    // Every tap pushed sounds, and the burst sounds its own.
    std::vector<std::pair<const ZBPawn*, ZBStepSound::Voice>> voices;
    for (const ZBStepSound& sound : gm_->StepEvents().sounds)
        if (sound.kind == ZBStepSound::Kind::Voice) voices.emplace_back(sound.pawn.Get(), sound.voice);
    EXPECT_EQ(voices, (std::vector<std::pair<const ZBPawn*, ZBStepSound::Voice>>{
                          {b, ZBStepSound::Voice::TapBurst}}));
    b->teamIdx = 1;
    player_->PushPawn(a);
    const int before = player_->tappedInRow;
    player_->PushPawn(b);  // hostiles are not pushed
    EXPECT_EQ(player_->tappedInRow, before);
}

TEST_F(PawnCreationTest, ThePawnUnderTheCursorIsFound) {
    ZBPawn* pawn = PlacePawn({10, 1, 2});
    Settle();
    EXPECT_EQ(player_->GetPawnOverCursor(PixelOf(pawn->physicPosition())), pawn);
    EXPECT_EQ(player_->GetPawnOverCursor(PixelOf(Vector3(16, 1, 2))), nullptr);
}

// Every special pawn a spell makes from the game-wide templates walks where it is sent: a
// template without an AI preset gives a pawn with no tree, which stands where it was born.
TEST_F(PawnCreationTest, EverySpecialPawnMadeBySpellWalksToItsGoal) {
    ZBSpellOptions* options = ZBSpellOptions::Get();
    ASSERT_NE(options, nullptr);
    player_->createPawnAfterThunder = false;
    spawner_->alreadySendedUnits = true;  // the pawns are born into a sent run
    const Vector3 goal(18, 1, 2);
    int made = 0;
    for (const engine::Ref<ZBSpells>& ref : options->spells) {
        ZBSpells* spell = ref.Get();
        if (!spell || spell->Type != SpellType::spawnSpecialPawn) continue;
        SCOPED_TRACE(spell->shortName);
        ZBPawn* basic = PlacePawn({6, 1, 2});
        Settle();
        player_->SelectCharacter(true, spell->pawnType);
        ZBPawn* born = player_->CreatePawn(basic, spell);
        ASSERT_NE(born, nullptr);
        EXPECT_EQ(born->pawnType, spell->pawnType);
        ASSERT_NE(born->ai2.Get(), nullptr);
        EXPECT_NE(born->ai2->behaviourTree, nullptr);
        const float startX = born->physicPosition().x;
        born->ai2->SetGoal(goal, false);
        Steps(150);
        EXPECT_GT(born->physicPosition().x, startX + 4.0f);
        // Frees the goal tile it claimed for the next special pawn; taken off between cases, not
        // a pawn the round lost.
        pawns_->FreePawn(born, false);
        ++made;
    }
    EXPECT_EQ(made, 9);
}

TEST_F(PawnCreationTest, GhostSlotsAreHandedOutFreedAndGrownWithoutMovingIndices) {
    engine::GameObject* ghostTemplate = Keep(engine::GameObject::Create("GhostTemplate"));
    ghostTemplate->AddComponent<ZBGhostTileGroup>();
    ghostTemplate->SetActive(false);
    player_->ghostTileGroup = ghostTemplate;
    player_->numGhostTileGroup = 2;
    player_->Init(gm_);  // reserves the ghosts and takes the board's free hook
    ASSERT_EQ(player_->reservedGhostTileGroup.size(), 2u);
    for (const auto& ghost : player_->reservedGhostTileGroup) EXPECT_FALSE(ghost->activeSelf());

    ZBTileGroup* cell1 = Cell("Cell1");
    engine::GameObject* first = player_->GetAvailableGhostTileGroup(cell1);
    engine::GameObject* second = player_->GetAvailableGhostTileGroup(Cell("Cell2"));
    engine::GameObject* third = player_->GetAvailableGhostTileGroup(Cell("Cell3"));  // grows the reserve
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->GetComponent<ZBGhostTileGroup>()->ghostIdx, 0);
    EXPECT_EQ(second->GetComponent<ZBGhostTileGroup>()->ghostIdx, 1);
    EXPECT_EQ(third->GetComponent<ZBGhostTileGroup>()->ghostIdx, 2);
    EXPECT_EQ(player_->reservedGhostTileGroup[0].Get(), first);
    EXPECT_EQ(player_->reservedGhostTileGroup[1].Get(), second);

    // A ghost that stands in for its group and restores it gives its slot back to the reserve.
    ZBGhostTileGroup* ghost = first->GetComponent<ZBGhostTileGroup>();
    EXPECT_EQ(ghost->originalTileGroup.Get(), cell1);
    ghost->ActivateGhost();
    EXPECT_FALSE(cell1->gameObject()->activeSelf());
    ghost->RestoreTileGroup();
    EXPECT_TRUE(cell1->gameObject()->activeSelf());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(player_->activeGhostTileGroup[0]);
    EXPECT_EQ(player_->GetAvailableGhostTileGroup(Cell("Cell4")), first);

    player_->numGhostTileGroup = 0;
    EXPECT_EQ(player_->GetAvailableGhostTileGroup(cell1), nullptr);
}

}  // namespace
