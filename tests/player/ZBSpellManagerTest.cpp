#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "pawns/ZBPawnSkeleton.h"
#include "player/TapTestRig.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICollectionMenu.h"
#include "menus/ZBUIPowerDetail.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/ZBUpgradeData.h"
#include "level_ui/ZBUIGame.h"
#include "player/ZBBoonsManager.h"
#include "player/ZBHintPoint.h"
#include "player/ZBSpellManager.h"
#include "player/ZBSpellsParticlesController.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "profile/ZBSpells.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "engine/audio/AudioSource.h"
#include "presentation/effects/CharacterVisalFXController.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ZBPlayerProfile.h"
#include "core/ZBLayer.h"
#include "presentation/pawn_look/ZBPowerUpLooks.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector3;

// The tap rig's lane with two basic pawns close together, one far off, and three spells:
// a stat spell, a single-target bomber spell and a multi-target bomber spell.
class SpellManagerTest : public zbtest::TapRig {
protected:
    void SetUp() override {
        // The level's start reads the player's currencies: validated against the bundled list
        // (which the level loads from), whatever an earlier test left the resources at.
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        engine::Resources::ClearCache();
        profile_.inventory.Validate();
        TapRig::SetUp();
        if (HasFatalFailure()) return;
        spells_ = gm_->spellManager.Get();
        ASSERT_NE(spells_, nullptr);
        near1_ = PlaceOf(ZBPawnType::PawnBasic, Vector3(10.0f, 1.0f, 2.0f));
        near2_ = PlaceOf(ZBPawnType::PawnBasic, Vector3(11.0f, 1.0f, 2.0f));
        far_ = PlaceOf(ZBPawnType::PawnBasic, Vector3(18.0f, 1.0f, 2.0f));
        ASSERT_TRUE(near1_ && near2_ && far_);
        speed_.typeSpell = ZBTypeSpells::GodSpeed;
        speed_.Type = SpellType::changeStats;
        speed_.effectRadiusStat.floatValue = 2.0f;
        bomber_.typeSpell = ZBTypeSpells::Bomber;
        bomber_.pawnType = ZBPawnType::PawnBomber;
        bomber_.multiTarget = false;
        bomber_.effectRadiusStat.floatValue = 2.0f;
        bomber_.idx = 0;
        many_.typeSpell = ZBTypeSpells::Bomber;
        many_.pawnType = ZBPawnType::PawnBomber;
        many_.effectRadiusStat.floatValue = 2.0f;
        many_.idx = 1;
        zbtest::Rules().spellCastingPerTypeLimit = 2;
        spells_->SetAvailableSpells({&speed_, &bomber_, &many_});
        spells_->spawnSpell = [this] { ++refreshes_; };
        gm_->handedProfile = &profile_;  // the boons read their root's
    }

    // The release queues the cast; the next step's start applies it, and the frame reads what
    // it did.
    void ReleaseAndApply() {
        spells_->ReleaseCast();
        gm_->ApplyQueuedCommands();
        gm_->ReadFrameEvents();
    }

    // Press, aim at the point, release.
    void Cast(ZBSpells& spell, const Vector3& at, bool valid = true) {
        ASSERT_TRUE(spells_->TryToStartSpellCast(&spell));
        spells_->AimAt(valid, at);
        ReleaseAndApply();
    }

    // The spell of that kind in the game's own list.
    static ZBSpells* Bundled(ZBTypeSpells type) {
        if (const ZBSpellOptions* list = ZBSpellOptions::Get())
            for (const auto& ref : list->spells)
                if (ZBSpells* spell = ref.Get(); spell && spell->typeSpell == type) return spell;
        return nullptr;
    }

    static bool Carries(const ZBPawn* pawn, const ZBSpells& spell) {
        const auto& applied = pawn->getSpellsApplied();
        return std::find(applied.begin(), applied.end(), &spell) != applied.end();
    }

    ZBPlayerProfile profile_;
    ZBPlayerProfile::ScopedCurrent current_{profile_};
    ZBSpellManager* spells_ = nullptr;
    ZBPawn* near1_ = nullptr;
    ZBPawn* near2_ = nullptr;
    ZBPawn* far_ = nullptr;
    ZBSpells speed_, bomber_, many_;
    int refreshes_ = 0;
};

TEST_F(SpellManagerTest, AStatSpellAimsHighlightsAppliesAndIsConsumed) {
    ASSERT_TRUE(spells_->TryToStartSpellCast(&speed_));
    EXPECT_TRUE(spells_->IsCastingSpell());
    spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
    ASSERT_EQ(spells_->numPawnsToChange, 2);
    EXPECT_TRUE(near1_->isInSpellRange && near2_->isInSpellRange);
    EXPECT_FALSE(far_->isInSpellRange);
    spells_->AimAt(true, Vector3(18.0f, 1.0f, 2.0f));  // moving on un-highlights the left-behind
    EXPECT_FALSE(near1_->isInSpellRange);
    EXPECT_TRUE(far_->isInSpellRange);
    spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
    ReleaseAndApply();

    EXPECT_TRUE(Carries(near1_, speed_) && Carries(near2_, speed_));
    EXPECT_FALSE(Carries(far_, speed_));
    EXPECT_EQ(spells_->spellsUsed, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(spells_->lastSpellApplied, &speed_);
    EXPECT_FALSE(spells_->IsCastingSpell());
    EXPECT_FALSE(near1_->isInSpellRange);
    EXPECT_EQ(refreshes_, 1);
    // The applied pulse lasts exactly the one tick after the cast.
    ZBSpells* applied = nullptr;
    spells_->Tick(0.0f);
    EXPECT_TRUE(spells_->CheckIfSpellWasJustApplied(applied));
    EXPECT_EQ(applied, &speed_);
    spells_->Tick(0.0f);
    EXPECT_FALSE(spells_->CheckIfSpellWasJustApplied(applied));
}

TEST_F(SpellManagerTest, AReleaseThatAppliesToNobodyConsumesNothing) {
    struct Case {
        const char* name;
        Vector3 at;
        bool valid;
    };
    for (const Case& c : {Case{"empty ring", Vector3(6.0f, 1.0f, 2.0f), true},
                          Case{"steep or missed surface", Vector3(10.5f, 1.0f, 2.0f), false}}) {
        SCOPED_TRACE(c.name);
        Cast(speed_, c.at, c.valid);
        EXPECT_FALSE(spells_->IsCastingSpell());
        EXPECT_EQ(spells_->spellsUsed[0], 0);
        EXPECT_FALSE(near1_->isInSpellRange);
        EXPECT_EQ(refreshes_, 0);
    }
    // Pawns that walk out of the ring before the step applies the cast: nothing is consumed and
    // the ring the step placed is hidden again.
    ASSERT_TRUE(spells_->TryToStartSpellCast(&speed_));
    spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
    spells_->ReleaseCast();
    for (ZBPawn* pawn : {near1_, near2_}) pawn->SetPosition(Vector3(30.0f, 1.0f, 2.0f), true);
    gm_->ApplyQueuedCommands();
    EXPECT_EQ(spells_->spellsUsed[0], 0);
    EXPECT_EQ(spells_->refSpellSize->localScale(), Vector3::zero);
}

TEST_F(SpellManagerTest, ASpecialPawnSpellTurnsTheNearestBasicPawnAndListsItForTheBar) {
    Cast(bomber_, Vector3(10.8f, 1.0f, 2.0f));
    EXPECT_EQ(spells_->spellsUsed[1], 1);
    ZBPawn* made = spells_->newPawn.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pawnType, ZBPawnType::PawnBomber);
    EXPECT_TRUE(Carries(made, bomber_));
    EXPECT_EQ(spells_->pawnsBySpellApplied[1].pawns, std::vector<ZBPawn*>{made});
    EXPECT_TRUE(pawns_->IsPawnInPlay(near1_->pawnIndex));  // only the nearest turned
    EXPECT_FALSE(pawns_->IsPawnInPlay(near2_->pawnIndex));

    EXPECT_EQ(spells_->GetSelectedSpellType(), ZBTypeSpells::None);
    EXPECT_FALSE(spells_->SetSpellPawnsSelected(&many_, true));  // nobody carries it
    EXPECT_TRUE(spells_->SetSpellPawnsSelected(&bomber_, true));
    EXPECT_EQ(spells_->GetSelectedSpellType(), ZBTypeSpells::Bomber);
    const std::vector<ZBPawn*>& selected = spells_->RefreshSelectedPawnsFromSpells();
    EXPECT_NE(std::find(selected.begin(), selected.end(), made), selected.end());
    // No spell clears the marks, whether it was asked to select or not.
    for (const bool setAsSelected : {false, true}) {
        ASSERT_TRUE(spells_->SetSpellPawnsSelected(&bomber_, true));
        EXPECT_FALSE(spells_->SetSpellPawnsSelected(nullptr, setAsSelected));
        EXPECT_EQ(spells_->GetSelectedSpell(), nullptr) << setAsSelected;
    }
}

// The bundled spells of kinds with a game-wide pawn template: each cast turns the nearest basic
// pawn into that kind, wired into its ability pass.
TEST_F(SpellManagerTest, TheBundledKindSpellsTurnABasicPawnIntoTheirKind) {
    struct Case {
        ZBTypeSpells spell;
        ZBPawnType kind;
        Vector3 at;
        const ZBPawnAbilityList* pass;
    };
    ASSERT_NE(PlaceOf(ZBPawnType::PawnBasic, Vector3(4.0f, 1.0f, 2.0f)), nullptr);
    const Case cases[] = {
        {ZBTypeSpells::LightningRod, ZBPawnType::PawnLightningRod, Vector3(4.0f, 1.0f, 2.0f),
         &pawns_->pawnsLightningRod},
        {ZBTypeSpells::Golfer, ZBPawnType::PawnGolfer, Vector3(10.0f, 1.0f, 2.0f), &pawns_->pawnsGolfer},
        {ZBTypeSpells::Brute, ZBPawnType::pawnBrute, Vector3(11.0f, 1.0f, 2.0f), &pawns_->pawnsBrute},
        {ZBTypeSpells::Skeleton, ZBPawnType::PawnSkeleton, Vector3(18.0f, 1.0f, 2.0f), &pawns_->pawnsSkeleton},
    };
    std::vector<ZBSpells*> available;
    for (const Case& c : cases) {
        available.push_back(Bundled(c.spell));
        ASSERT_NE(available.back(), nullptr) << static_cast<int>(c.spell);
    }
    spells_->SetAvailableSpells(available);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(PawnTypeName(c.kind));
        Cast(*available[i], c.at);
        const ZBPawn* made = spells_->newPawn.Get();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->pawnType, c.kind);
        EXPECT_TRUE(Carries(made, *available[i]));
        const std::vector<int>& listed = c.pass->pawnIndices;
        EXPECT_NE(std::find(listed.begin(), listed.end(), made->pawnIndex), listed.end());
    }
    const ZBPawn* skeleton = spells_->newPawn.Get();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->skeletonBehaviour.Get(), nullptr);
    EXPECT_GT(skeleton->skeletonBehaviour->delayRebuild, 0.0f);  // its stats preset reached it
}

// Each pawn a bundled stat spell changes shows the spell's power-up effect, once however often it
// is cast on it, and loses it with the spell; each change plays the activation sound.
TEST_F(SpellManagerTest, AStatSpellsPowerUpEffectAndSoundGoWithThePawnsItChanges) {
    for (ZBTypeSpells type : {ZBTypeSpells::GodSpeed, ZBTypeSpells::Leap}) {
        ZBSpells* spell = Bundled(type);
        ASSERT_NE(spell, nullptr);
        ASSERT_EQ(spell->particleInPawn.size(), 1u);
        ASSERT_NE(spell->spellAudioActive.Get(), nullptr);
        EXPECT_NE(spell->spellAudioActive->audioRef.Get(), nullptr);
    }
    // The bundled pawns wear the looks through their puppets' body effects.
    auto looks = [](const ZBPawn* pawn) {
        const auto* fx = dynamic_cast<const CharacterVisalFXController*>(ZBPowerUpLooks::BodyFX(*pawn));
        EXPECT_NE(fx, nullptr);
        EXPECT_TRUE(pawn->getPowerUpEffects().empty()) << "no copies of the pawn's own beside them";
        std::vector<const engine::GameObject*> out;
        if (fx)
            for (const auto& ref : fx->particlePowerUps) out.push_back(ref.Get());
        return out;
    };
    ZBSpells* speed = Bundled(ZBTypeSpells::GodSpeed);
    spells_->SetAvailableSpells({speed});
    Cast(*speed, Vector3(10.5f, 1.0f, 2.0f));
    EXPECT_EQ(spells_->spellAudiosPlayed, 2);
    for (const ZBPawn* pawn : {near1_, near2_}) {
        const auto on = looks(pawn);
        ASSERT_EQ(on.size(), 1u);
        ASSERT_NE(on[0], nullptr);
        EXPECT_TRUE(on[0]->activeSelf());
        EXPECT_NE(on[0]->GetComponent<engine::ParticleSystem>(), nullptr);
    }
    EXPECT_TRUE(looks(far_).empty());
    Cast(*speed, Vector3(10.0f, 1.0f, 2.0f));
    EXPECT_EQ(looks(near1_).size(), 1u);
    EXPECT_EQ(spells_->spellAudiosPlayed, 4);

    near1_->RemoveSpellApplied(ZBTypeSpells::GodSpeed);
    EXPECT_TRUE(near1_->HasSpellTypeApplied(ZBTypeSpells::GodSpeed));  // cast twice, taken off once
    EXPECT_EQ(looks(near1_).size(), 1u);
    near1_->RemoveSpellApplied(ZBTypeSpells::GodSpeed);
    gm_->ReadFrameEvents();  // the looks come off on the frame side
    EXPECT_TRUE(looks(near1_).empty());
    EXPECT_EQ(looks(near2_).size(), 1u);
}

TEST_F(SpellManagerTest, ATurnedPawnKeepsTheSpellsItCarried) {
    Cast(speed_, Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_TRUE(Carries(near1_, speed_));
    Cast(bomber_, Vector3(10.0f, 1.0f, 2.0f));
    const ZBPawn* made = spells_->newPawn.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Carries(made, speed_));
    EXPECT_TRUE(Carries(made, bomber_));
}

TEST_F(SpellManagerTest, AMultiTargetSpecialSpellTurnsEveryBasicPawnInTheRing) {
    Cast(many_, Vector3(10.5f, 1.0f, 2.0f));
    ASSERT_EQ(spells_->pawnsBySpellApplied[2].pawns.size(), 2u);
    for (const ZBPawn* pawn : spells_->pawnsBySpellApplied[2].pawns) EXPECT_EQ(pawn->pawnType, ZBPawnType::PawnBomber);
    EXPECT_EQ(far_->pawnType, ZBPawnType::PawnBasic);
}

TEST_F(SpellManagerTest, ALockedOrSpentSpellRefusesToStartAndCancelsTheCast) {
    ASSERT_TRUE(spells_->TryToStartSpellCast(&speed_));
    spells_->BlockSpells({engine::Ref<ZBSpells>(&bomber_)}, true);
    {
        engine::LogCapture log;
        EXPECT_FALSE(spells_->TryToStartSpellCast(&speed_));
        EXPECT_FALSE(spells_->IsCastingSpell());
        EXPECT_FALSE(spells_->TryToStartSpellCast(&many_));
        EXPECT_TRUE(spells_->TryToStartSpellCast(&bomber_));  // the exception stays usable
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "locked spell"), 2);  // one for each refusal
    }
    spells_->BlockSpells({}, false);
    EXPECT_TRUE(spells_->TryToStartSpellCast(&speed_));

    // Two casts per spell this round; the third is refused.
    Cast(speed_, Vector3(10.5f, 1.0f, 2.0f));
    Cast(speed_, Vector3(18.0f, 1.0f, 2.0f));
    EXPECT_TRUE(spells_->CheckIfSpellWasApplied(&speed_));
    EXPECT_FALSE(spells_->TryToStartSpellCast(&speed_));
    EXPECT_EQ(spells_->spellsUsed[0], 2);
}

// The pointer's own aim over the camera: a hint shown for the spell holds the ring on it wherever
// the finger is, and the cast uses the hint up.
TEST_F(SpellManagerTest, AShownHintHoldsTheAimAndTheCastUsesItUp) {
    auto* rig = cam_->gameObject()->AddComponent<ZBCameraController>();
    rig->cam = cam_;
    gm_->gameCamera = rig;
    spells_->powerOffset = engine::Vector2(0.0f, 0.0f);
    // On the run the ring sits on the ground.
    zbtest::Rules().canApplySpellOnRun = true;
    gm_->gameState = ZBGameState::Running;
    ZBBoonsManager* boons = gm_->boonManager.Get();
    ASSERT_NE(boons, nullptr);
    engine::GameObject* spot = engine::GameObject::Create("Hint", boons->transform());
    spot->transform()->SetPosition(near1_->physicPosition());
    auto* hint = spot->AddComponent<ZBHintPoint>();
    hint->spellToUse = &speed_;
    hint->particleZone = engine::GameObject::Create("Zone", spot->transform());
    boons->Init(gm_);
    profile_.inventory.Validate();
    profile_.inventory.GiveBoons(BoonsType::hint, 1);
    boons->ActiveBoon(BoonsType::hint);
    ASSERT_TRUE(boons->ExistHintWithSpell(&speed_));

    ASSERT_TRUE(spells_->TryToStartSpellCast(&speed_));
    Press(far_->physicPosition());
    EXPECT_TRUE(spells_->aimValid);
    EXPECT_EQ(spells_->aimPoint, hint->position());
    Release(PixelOf(far_->physicPosition()));
    // The release queued the cast at the hinted point; the next step lands it there.
    ASSERT_EQ(gm_->queuedCommands.size(), 1u);
    EXPECT_EQ(gm_->queuedCommands.front().kind, ZBCommandKind::Cast);
    engine::Application::RunFrame(kFrame);
    EXPECT_TRUE(Carries(near1_, speed_));
    EXPECT_FALSE(Carries(far_, speed_));
    EXPECT_FALSE(hint->particleZone->activeSelf());
}

TEST_F(SpellManagerTest, TheSpecialPawnQueueReleasesInOrderThroughTheStream) {
    ZBSpells plain;  // makes no pawn: never queued
    plain.Type = SpellType::changeStats;
    ZBSpells builder;
    builder.pawnType = ZBPawnType::PawnBuilder;
    spells_->AddSpecialPawnInQueue(&bomber_);
    spells_->AddSpecialPawnInQueue(&plain);
    spells_->AddSpecialPawnInQueue(&builder);
    spells_->AddSpecialPawnInQueue(&bomber_);
    EXPECT_EQ(spells_->specialPawnQueue, (std::vector<ZBSpells*>{&bomber_, &builder, &bomber_}));
    spells_->RemoveSpecialPawnInQueue(&bomber_);  // the first occurrence only
    EXPECT_EQ(spells_->specialPawnQueue, (std::vector<ZBSpells*>{&builder, &bomber_}));
    EXPECT_EQ(spawner_->NextStreamedPawnType(), ZBPawnType::PawnBuilder);
    EXPECT_EQ(spawner_->NextStreamedPawnType(), ZBPawnType::PawnBomber);
    EXPECT_EQ(spawner_->NextStreamedPawnType(), ZBPawnType::PawnBasic);
}

TEST_F(SpellManagerTest, ASpawnerReleasingASpecialPawnConsumesItsSpell) {
    ZBPawn* released = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0);
    ASSERT_NE(released, nullptr);
    EXPECT_TRUE(Carries(released, bomber_));  // the first spell of that pawn type
    EXPECT_EQ(spells_->spellsUsed, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(spells_->pawnsBySpellApplied[1].pawns, std::vector<ZBPawn*>{released});
    EXPECT_FALSE(pawns_->selectedBasicPawns);
    EXPECT_FALSE(spells_->IsCastingSpell());
}

TEST_F(SpellManagerTest, TheFirstCastCinematicIsRequestedOncePerSpellForTheProfile) {
    auto* trigger = engine::GameObject::Create("SpellCinematic")->AddComponent<ZBCameraCinematicTrigger>();
    trigger->gameObject()->SetActive(false);
    spells_->cameraCinematicSpell = trigger;
    engine::Transform* target = engine::GameObject::Create("CinematicTarget")->transform();
    // Two pooled bombers that know where the camera looks; the casts take them from the pool.
    ZBPawn* pooled[2] = {pawns_->GetPawn(ZBPawnType::PawnBomber), pawns_->GetPawn(ZBPawnType::PawnBomber)};
    for (ZBPawn* pawn : pooled) {
        ASSERT_NE(pawn, nullptr);
        pawn->cinematicSpellTarget = target;
        pawns_->InitPawn(pawn, 0, false, 1);
        pawns_->FreePawn(pawn);
    }
    Cast(bomber_, Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_NE(spells_->newPawn.Get(), nullptr);
    ASSERT_EQ(spells_->newPawn->cinematicSpellTarget.Get(), target);
    EXPECT_EQ(spells_->cinematicsRequested, 1);
    EXPECT_TRUE(spells_->isActivatedCameraSpell);
    EXPECT_EQ(trigger->configs.currTarget.Get(), target);  // the shot frames the new pawn
    EXPECT_TRUE(profile_.inventory.CheckSpellCastedFirstTime(&bomber_));
    // Only the new pawn's meshes are on the layer the cinematic draws, until it ends.
    auto meshLayers = [](ZBPawn* pawn) {
        std::vector<engine::SkinnedMeshRenderer*> skins;
        ZBPlayerManager::PawnVisual(pawn)->GetComponentsInChildren(skins, true);
        std::vector<int> layers;
        for (const auto* r : skins) layers.push_back(r->gameObject()->layer);
        return layers;
    };
    const std::vector<int> shown = meshLayers(spells_->newPawn.Get());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, std::vector<int>(shown.size(), ZBLayer::SpellFocused));
    EXPECT_NE(meshLayers(far_).front(), ZBLayer::SpellFocused);
    ZBCameraController* rig = gm_->gameCamera.Get();
    ASSERT_NE(rig, nullptr);
    spells_->Tick(0.0f);  // the camera is on its way to the shot
    EXPECT_EQ(rig->cameraState, ZBCameraStates::TravelToCinematic);
    EXPECT_TRUE(spells_->isActivatedCameraSpell);
    // The card chosen before the cinematic is selected again once the interface shows again.
    engine::GameObject* card = engine::GameObject::Create("Card");
    auto* button = card->AddComponent<ZBUIButton>();
    button->hasSelectedState = true;
    spells_->spellBtnSelected = button;
    ASSERT_NE(gm_->uiGame.Get(), nullptr);
    engine::GameObject* ui = gm_->uiGame->gameObject();
    rig->ForceCinematicCameraStop();  // back: the cinematic ends
    ui->SetActive(false);             // the interface not back yet
    spells_->Tick(0.0f);
    EXPECT_FALSE(spells_->isActivatedCameraSpell);
    EXPECT_EQ(meshLayers(spells_->newPawn.Get()), std::vector<int>(shown.size(), ZBLayer::PawnPuppet));
    engine::Application::RunFrame(kFrame);
    EXPECT_FALSE(button->isSelected);
    ui->SetActive(true);
    engine::Application::RunFrame(kFrame);
    EXPECT_TRUE(button->isSelected);
    EXPECT_EQ(spells_->spellBtnSelected.Get(), nullptr);
    Cast(bomber_, Vector3(18.0f, 1.0f, 2.0f));
    EXPECT_EQ(spells_->cinematicsRequested, 1);
}

// A bought hint for the spell being cast takes its aim wherever the ray hit; hidden hints and
// hints for other spells leave the aim alone, and the cast that applies uses the hint up.
TEST_F(SpellManagerTest, AShownHintTakesItsSpellsAimAndTheCastUsesItUp) {
    ZBBoonsManager* boons = gm_->boonManager.Get();
    ASSERT_NE(boons, nullptr);
    engine::GameObject* go = engine::GameObject::Create("Hint", boons->transform());
    go->transform()->SetPosition(Vector3(10.5f, 1.0f, 2.0f));
    ZBHintPoint* hint = go->AddComponent<ZBHintPoint>();
    hint->spellToUse = &speed_;
    hint->particleZone = engine::GameObject::Create("Zone", go->transform());
    boons->hints = {hint};
    boons->amountHints = boons->currentHint = 1;

    const Vector3 elsewhere(18.0f, 1.0f, 2.0f);
    struct Case {
        const char* name;
        ZBSpells* spell;
        bool shown;
        Vector3 aim;
    };
    for (const Case& c : {Case{"shown, its spell", &speed_, true, hint->position()},
                          Case{"hidden", &speed_, false, elsewhere},
                          Case{"another spell's cast", &many_, true, elsewhere}}) {
        SCOPED_TRACE(c.name);
        boons->visibilityHints = c.shown;
        ASSERT_TRUE(spells_->TryToStartSpellCast(c.spell));
        EXPECT_EQ(spells_->HintedAimPoint(elsewhere), c.aim);
        spells_->TryToStartSpellCast(nullptr);
    }

    boons->visibilityHints = true;
    ASSERT_TRUE(spells_->TryToStartSpellCast(&speed_));
    spells_->AimAt(true, spells_->HintedAimPoint(elsewhere));
    ReleaseAndApply();
    EXPECT_TRUE(Carries(near1_, speed_) && Carries(near2_, speed_));
    EXPECT_FALSE(Carries(far_, speed_));
    EXPECT_FALSE(hint->particleZone->activeSelf());
}

// The step only reports a stat spell's look; the frame after it shows it: each changed pawn
// takes the spell's locomotion set and skin, and the spell's zone effect is left where it landed.
TEST_F(SpellManagerTest, AStatSpellsLocomotionSkinAndZoneShowOnTheFrameAfterItsStep) {
    ZBSpells* speed = Bundled(ZBTypeSpells::GodSpeed);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(speed->particleZone.Get(), nullptr);
    speed->material = "Materials/Pawns/Bomber";
    engine::Material* skin = engine::Resources::Load<engine::Material>(speed->material);
    ASSERT_NE(skin, nullptr);
    spells_->SetAvailableSpells({speed});
    spells_->PrepareZoneEffects();
    ASSERT_EQ(spells_->spellsParticles.count(speed->name), 1u);
    engine::GameObject* zone = spells_->spellsParticles[speed->name].Get();
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->activeSelf());
    spells_->PrepareZoneEffects();  // a new round reuses the one made
    EXPECT_EQ(spells_->spellsParticles[speed->name].Get(), zone);

    auto locomotion = [](ZBPawn* pawn) {
        const ZBAnimController* anim = ZBAnimController::Of(*pawn);
        const ZBAnimPlayerController* player = anim ? anim->_animator.Get() : nullptr;
        return player ? player->LocomotionBlendTree : nullptr;
    };
    auto wears = [](ZBPawn* pawn, const engine::Material* material) {
        std::vector<engine::SkinnedMeshRenderer*> skins;
        ZBPlayerManager::PawnVisual(pawn)->GetComponentsInChildren(skins, true);
        return std::any_of(skins.begin(), skins.end(), [material](const auto* r) { return r->sharedMaterial() == material; });
    };
    const auto* walkBefore = locomotion(near1_);
    ASSERT_NE(walkBefore, nullptr);
    const auto* farBefore = locomotion(far_);

    ASSERT_TRUE(spells_->TryToStartSpellCast(speed));
    spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
    engine::Transform* ring = spells_->refSpellSize.Get();
    ASSERT_NE(ring, nullptr);
    const float ringScale = ring->localScale().x;
    spells_->ReleaseCast();
    gm_->ApplyQueuedCommands();
    EXPECT_TRUE(Carries(near1_, *speed));
    EXPECT_FALSE(wears(near1_, skin)) << "the step itself changes no look";
    EXPECT_FALSE(zone->activeSelf());
    gm_->ReadFrameEvents();

    for (ZBPawn* pawn : {near1_, near2_}) {
        EXPECT_NE(locomotion(pawn), walkBefore);
        EXPECT_TRUE(wears(pawn, skin));
    }
    EXPECT_EQ(locomotion(far_), farBefore);
    EXPECT_FALSE(wears(far_, skin));
    EXPECT_EQ(spells_->spellAudiosPlayed, 2);
    EXPECT_TRUE(zone->activeSelf());
    const Vector3 at = zone->transform()->position();
    EXPECT_EQ(at.x, 10.5f);
    EXPECT_NEAR(at.y, 1.03f, 1e-5f);  // just above the ground, so the two do not fight
    EXPECT_EQ(at.z, 2.0f);
    EXPECT_FLOAT_EQ(zone->transform()->localScale().x, ringScale * ZBSpellManager::kZoneScale);
    speed->material.clear();
}

// A stat spell's burst sounds become each changed pawn's outer sounds, one of them heard, and
// taking the spell off starts the look's animation player over: both on the frame after the
// step, which itself sounds and moves nothing.
TEST_F(SpellManagerTest, AStatSpellsBurstAndItsTakingOffReachTheLookOnTheFrameSide) {
    ZBSpells* speed = Bundled(ZBTypeSpells::GodSpeed);
    ASSERT_NE(speed, nullptr);
    auto* burst = engine::Resources::Load<ZBAudioDefinition>("Audio/Definitions/PawnPower");
    ASSERT_NE(burst, nullptr);
    spells_->audiosBurst = {burst};
    spells_->SetAvailableSpells({speed});
    auto outerOf = [](ZBPawn* pawn) {
        ZBPawnAudio* audio = ZBPawnAudio::Of(*pawn);
        return audio ? audio->Cue(audio->externalSFX) : nullptr;
    };
    ZBAudioController* outer = outerOf(near1_);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outerOf(far_), nullptr);
    const std::vector<engine::Ref<ZBAudioDefinition>> before = outer->audios;
    ASSERT_NE(before, spells_->audiosBurst);

    ASSERT_TRUE(spells_->TryToStartSpellCast(speed));
    spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
    spells_->ReleaseCast();
    gm_->ApplyQueuedCommands();
    ASSERT_TRUE(Carries(near1_, *speed));
    EXPECT_EQ(outer->audios, before);
    EXPECT_FALSE(outer->IsPlaying());
    gm_->ReadFrameEvents();
    EXPECT_EQ(outer->audios, spells_->audiosBurst);
    EXPECT_TRUE(outer->IsPlaying());
    EXPECT_EQ(outerOf(far_)->audios, before);

    const ZBAnimController* anim = ZBAnimController::Of(*near1_);
    ZBAnimPlayerController* player = anim ? anim->_animator.Get() : nullptr;
    ASSERT_NE(player, nullptr);
    player->SetAnimatorEnabled(false);
    near1_->RemoveSpellApplied(ZBTypeSpells::GodSpeed);
    EXPECT_FALSE(player->enabled());
    gm_->ReadFrameEvents();
    EXPECT_TRUE(player->enabled());
}

// While the aim is valid the spell's own aiming effect plays and the other stops; an invalid aim
// and the cancel stop both. Starting arms the player's pawn creation for the spell's kind, and
// the cancel disarms it.
TEST_F(SpellManagerTest, TheAimingEffectAndTheArmedKindFollowTheCast) {
    auto effect = [this](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, spells_->transform());
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        auto* fx = go->AddComponent<ZBSpellsParticlesController>();
        fx->particles = {ps};
        go->SetActive(false);
        return fx;
    };
    ZBSpellsParticlesController* stat = effect("StatAim");
    ZBSpellsParticlesController* turn = effect("TurnAim");
    spells_->spellsCastIdleParticles = stat->gameObject();
    spells_->spellsCastIdleParticlesController = stat;
    spells_->transformationCastIdleParticles = turn->gameObject();
    spells_->transformationCastIdleParticlesController = turn;

    struct Case {
        ZBSpells* spell;
        ZBSpellsParticlesController* own;
        ZBSpellsParticlesController* other;
        bool makesPawns;  // the player's creation is armed with a template
    };
    for (const Case& c : {Case{&speed_, stat, turn, false}, Case{&bomber_, turn, stat, true}}) {
        SCOPED_TRACE(static_cast<int>(c.spell->typeSpell));
        player_->pawnIndexToInstance = -1;
        ASSERT_TRUE(spells_->TryToStartSpellCast(c.spell));
        EXPECT_TRUE(player_->isInstantiatingPawns);
        if (c.makesPawns)
            EXPECT_GE(player_->pawnIndexToInstance, 0);
        else
            EXPECT_EQ(player_->pawnIndexToInstance, -2);
        c.other->Play();
        spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
        spells_->ShowAimEffects(true);
        EXPECT_TRUE(c.own->isEnable);
        EXPECT_TRUE(c.own->gameObject()->activeSelf());
        EXPECT_FALSE(c.other->isEnable);
        spells_->AimAt(false, Vector3::zero);
        spells_->ShowAimEffects(false);
        EXPECT_FALSE(c.own->isEnable || c.other->isEnable);
        spells_->ShowAimEffects(true);
        spells_->TryToStartSpellCast(nullptr);
        EXPECT_FALSE(c.own->isEnable || c.other->isEnable);
        EXPECT_FALSE(player_->isInstantiatingPawns);
        EXPECT_EQ(player_->pawnIndexToInstance, -2);
    }
}

// A special pawn's spell sounds when its pawn is born out of the thunder, and when a spawner
// releases one; both on the frame side.
TEST_F(SpellManagerTest, ASpecialPawnSpellSoundsAtTheBirthAndAtASpawnersRelease) {
    ZBSpells* bundled = Bundled(ZBTypeSpells::Bomber);
    ASSERT_NE(bundled, nullptr);
    ASSERT_NE(bundled->spellAudioActive.Get(), nullptr);
    bomber_.spellAudioActive = bundled->spellAudioActive;
    Cast(bomber_, Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_NE(spells_->newPawn.Get(), nullptr);
    for (int i = 0; i < 3; ++i) engine::Application::RunFrame(kFrame);
    EXPECT_EQ(spells_->spellAudiosPlayed, 1);

    ASSERT_NE(spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0), nullptr);
    EXPECT_EQ(spells_->spellAudiosPlayed, 1) << "the release is a step's: heard after it";
    gm_->ReadFrameEvents();
    EXPECT_EQ(spells_->spellAudiosPlayed, 2);
}

// The interface plane's centre is where the game camera looks; its edges are the screen's.
TEST_F(SpellManagerTest, AWorldPointMapsOntoTheInterfaceCamerasPlane) {
    auto* rig = cam_->gameObject()->AddComponent<ZBCameraController>();
    rig->cam = cam_;
    gm_->gameCamera = rig;
    const ZBSpellManager::InterfaceView ui{4.0f, engine::Vector2(10.0f, 20.0f)};
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const Vector3 ahead = cam_->transform()->position() + cam_->transform()->forward() * 10.0f;
    const Vector3 centre = spells_->WorldPosToUI(ahead, ui);
    EXPECT_NEAR(centre.x, 10.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 20.0f, 1e-3f);
    EXPECT_EQ(centre.z, 0.0f);
    const Vector3 s = cam_->WorldToScreenPoint(near1_->physicPosition());
    const Vector3 p = spells_->WorldPosToUI(near1_->physicPosition(), ui);
    EXPECT_NEAR(p.x, 10.0f - 4.0f * aspect + s.x / engine::Screen::width() * 8.0f * aspect, 1e-3f);
    EXPECT_NEAR(p.y, 16.0f + s.y / engine::Screen::height() * 8.0f, 1e-3f);
}

// The selection sound follows the ring's pawns one aim update late: it starts on the update
// after pawns came into the ring and stops on the one after they left it.
TEST_F(SpellManagerTest, TheSelectionSoundFollowsThePawnsInTheRing) {
    engine::GameObject* go = engine::GameObject::Create("SelectionSound", spells_->transform());
    go->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* sound = go->AddComponent<ZBAudioController>();
    auto* definition = engine::Resources::Load<ZBAudioDefinition>("Audio/Definitions/PawnSpellIdle");
    ASSERT_NE(definition, nullptr);
    sound->audios = {definition};
    spells_->spellPawnAudio = sound;
    ASSERT_TRUE(spells_->TryToStartSpellCast(&speed_));
    const Vector3 over(10.5f, 1.0f, 2.0f), empty(6.0f, 1.0f, 2.0f);
    struct Case {
        Vector3 at;
        bool playing;
    };
    int update = 0;
    for (const Case& c : {Case{over, false}, Case{over, true}, Case{empty, true}, Case{empty, false}}) {
        SCOPED_TRACE(update++);
        spells_->AimAt(true, c.at);
        EXPECT_EQ(sound->IsPlaying(), c.playing);
    }
}

// A spell card's level reaches play. The bundled Leap card raises the spell's jump force, its
// radius and its score a level; the level's spell manager and pawns read them as they are now.
// Without the card, or with it at level 0, the spell is as its asset says, so a new player
// plays every level as before.
class SpellCardInPlayTest : public SpellManagerTest {
protected:
    ZBSpells* leap_ = nullptr;
    const ZBSpellStats* force_ = nullptr;

    void SetUp() override {
        SpellManagerTest::SetUp();
        if (HasFatalFailure()) return;
        leap_ = Bundled(ZBTypeSpells::Leap);
        ASSERT_NE(leap_, nullptr);
        for (const ZBSpellStats& s : leap_->statsToChange)
            if (s.id && s.id->staticName == "PAWN_JUMP_FORCE") force_ = &s;
        ASSERT_NE(force_, nullptr);
        spells_->SetAvailableSpells({leap_});
    }
    // The ring the manager scales to the radius while the spell is aimed: twice the radius.
    float Ring() {
        spells_->spellBeignCasted = leap_;
        spells_->AimAt(true, Vector3(30.0f, 1.0f, 30.0f));
        spells_->spellBeignCasted = nullptr;
        return spells_->refSpellSize->localScale().x;
    }
};

TEST_F(SpellCardInPlayTest, TheCardsLevelChangesTheSpellsValuesInALoadedLevel) {
    ASSERT_TRUE(spells_->TryToStartSpellCast(leap_));
    spells_->AimAt(true, Vector3(10.5f, 1.0f, 2.0f));
    ReleaseAndApply();
    ASSERT_TRUE(Carries(near1_, *leap_));

    struct Row {
        int level;  // below 0: no card
        float ring, force;
        int score;
    };
    const Row rows[] = {{-2, 5.0f, 50.0f, 5}, {0, 5.0f, 50.0f, 5}, {1, 5.6f, 60.0f, 6},
                        {2, 6.2f, 70.0f, 8},  {4, 7.4f, 90.0f, 13}};
    for (const Row& row : rows) {
        profile_.upgrades.clear();
        if (row.level >= -1) {
            ZBUpgradeProgress& card = profile_.upgrades.emplace_back();
            card.upgradeData = ZBUpgradeData::FromId("Card.Leap");
            card.currentLevel = row.level;
        }
        EXPECT_FLOAT_EQ(Ring(), row.ring) << row.level;
        EXPECT_FLOAT_EQ(force_->GetUpgradedValue(), row.force) << row.level;
        EXPECT_EQ(near1_->GetScoreSpell(ZBTypeSpells::Leap), row.score) << row.level;
    }
}

TEST_F(SpellCardInPlayTest, ALevelUpInThePowerDetailShowsInTheLevelAtOnce) {
    profile_.GetLevelProgress("Tutorial1", true)->completed = true;
    profile_.inventory.Validate();  // against the currencies the level loaded
    profile_.inventory.SetCurrency(CurrencyTypes::Coins, 500);
    ASSERT_EQ(profile_.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 500);
    ZBUpgradeProgress& card = profile_.upgrades.emplace_back();
    card.upgradeData = ZBUpgradeData::FromId("Card.Leap");
    card.currentLevel = 0;
    card.shards = 2;
    const engine::GameObject* prefab = engine::Resources::LoadTemplate("UI/Collection");
    ASSERT_NE(prefab, nullptr);
    auto* menu = engine::Instantiate(*prefab)->GetComponent<ZBUICollectionMenu>();
    ASSERT_NE(menu, nullptr);
    ZBUIPowerDetail* detail = menu->powerDetail.Get();
    menu->PanelShow();
    menu->GetBtnForUpgrade(card.upgradeData.Get())->Button()->OnClick();
    menu->PanelTick(0.0f);
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Ring(), 5.0f);

    detail->upgradeButton->OnClick();
    menu->PanelTick(1.0f / 30.0f);
    ASSERT_EQ(detail->lastResult(), ZBSpellLevelUpResult::LeveledUp);
    EXPECT_EQ(card.currentLevel, 1);
    EXPECT_FLOAT_EQ(Ring(), 5.6f);
    EXPECT_FLOAT_EQ(force_->GetUpgradedValue(), 60.0f);
}

}  // namespace
