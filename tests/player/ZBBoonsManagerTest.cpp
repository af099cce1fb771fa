#include "engine/core/Log.h"
#include "player/ZBBoonsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "core/ZBLayer.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "level_objects/ZBGiantGhostController.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "player/GoalTestRig.h"
#include "profile/ZBBoon.h"
#include "player/ZBBoonThunderBolt.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBHintPoint.h"
#include "player/ZBSimpleInputManager.h"
#include "profile/ZBSpells.h"
#include "profile/HoldingsFixture.h"
#include "profile/ScriptableLevelData.h"
#include "support/DormantRoot.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A boons manager with hint points for the holdings spells 0, 1, 0 (in scene order, at x 1, 2,
// 3) in a level whose record holds savedHints revealed hints.
class BoonsTest : public zbtest::HoldingsTest {
protected:
    void SetUp() override {
        HoldingsTest::SetUp();
        engine::SceneManager::Reset();
        gm_ = zbtest::CreateDormantRoot();
        gm_->handedProfile = &profile;  // the boons read their root's profile
        level_.levelId = "boons_level";
        gm_->currentLevelData = &level_;
        boons = GameObject::Create("Boons")->AddComponent<ZBBoonsManager>();
        for (int i : {0, 1, 0}) {
            GameObject* go = GameObject::Create("Hint", boons->transform());
            go->transform()->SetPosition(Vector3(static_cast<float>(hintPoints.size() + 1), 0.0f, 0.0f));
            ZBHintPoint* hint = go->AddComponent<ZBHintPoint>();
            hint->spellToUse = Spell(i);
            hint->particleZone = GameObject::Create("Zone", go->transform());
            hintPoints.push_back(hint);
        }
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        engine::Lifecycle::SetInFrame(false);
        engine::SceneManager::Reset();
        HoldingsTest::TearDown();
    }

    static ZBSpells* Spell(int index) { return ZBSpellOptions::Get()->At(index); }

    void InitWithSaved(int savedHints) {
        profile.GetLevelProgress(level_.levelId, true)->amountHintsActives = savedHints;
        boons->Init(gm_);
    }

    // A camera straight down over the origin and the pointer input the manager reads, then Init.
    void InitWithPointer() {
        engine::Screen::SetResolution(1080, 1920);
        GameObject* camGo = GameObject::Create("MainCamera");
        camGo->transform()->SetPosition({0, 10, 0});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
        cam_ = camGo->AddComponent<engine::Camera>();
        input_ = GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
        gm_->inputsManager = input_;
        boons->Init(gm_);
        gm_->boonManager = boons;
    }
    // A press and release over the world point; the manager ticks on the press.
    void TapAt(const Vector3& world) {
        const Vector3 s = cam_->WorldToScreenPoint(world);
        engine::Input::BeginFrame();
        engine::Input::PointerDown({s.x, s.y});
        input_->Tick(0.0f);
        boons->Tick(0.02f);
        engine::Input::BeginFrame();
        engine::Input::PointerUp({s.x, s.y});
        input_->Tick(0.0f);
    }
    static GameObject* Box(const char* name, const Vector3& at, engine::Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
        return go;
    }

    std::vector<bool> Revealed() const {
        std::vector<bool> shown;
        for (const ZBHintPoint* hint : hintPoints) shown.push_back(hint->active && hint->gameObject()->activeSelf());
        return shown;
    }

    ZBGameManager* gm_ = nullptr;
    engine::Camera* cam_ = nullptr;
    ZBSimpleInputManager* input_ = nullptr;
    ScriptableLevelData level_;
    ZBBoonsManager* boons = nullptr;
    std::vector<ZBHintPoint*> hintPoints;
};

TEST_F(BoonsTest, LoadRevealsTheSavedHintsUpToTheLevelsCount) {
    struct Case {
        int saved;
        std::vector<bool> revealed;
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{2, {true, true, false}}, Case{5, {true, true, true}}}) {
        InitWithSaved(c.saved);
        EXPECT_EQ(boons->amountHints, 3);
        EXPECT_EQ(boons->currentHint, std::min(c.saved, 3)) << c.saved;
        EXPECT_EQ(Revealed(), c.revealed) << c.saved;
    }
}

TEST_F(BoonsTest, EachHintBoonRevealsTheNextPointInSceneOrderAndSavesTheCount) {
    profile.inventory.SetBoons(BoonsType::hint, 2);
    InitWithSaved(0);
    EXPECT_FALSE(boons->ExistHintWithSpell(Spell(0)));
    EXPECT_EQ(boons->GetHintPosition(Spell(0)), Vector3::zero);

    boons->ActiveBoon(BoonsType::hint);
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(boons->ExistHintWithSpell(Spell(0)));
    EXPECT_FALSE(boons->ExistHintWithSpell(Spell(1)));
    EXPECT_EQ(boons->GetHintPosition(Spell(0)), Vector3(1.0f, 0.0f, 0.0f));

    boons->ActiveBoon(BoonsType::hint);
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(boons->GetHintPosition(Spell(1)), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(profile.inventory.GetBoons(BoonsType::hint), 0);
    EXPECT_EQ(profile.GetLevelProgress(level_.levelId, false)->amountHintsActives, 2);
    EXPECT_FALSE(boons->waitToEndBoon);  // a hint holds no taps

    // No boon left: nothing more is revealed, and CanUseBoon says so.
    EXPECT_FALSE(boons->CanUseBoon(BoonsType::hint));
    boons->ActiveBoon(BoonsType::hint);
    EXPECT_EQ(boons->currentHint, 2);
    EXPECT_FALSE(boons->IsAllHintShowed());
}

TEST_F(BoonsTest, HiddenHintsLetSpellsAimFreelyAndAUsedHintHidesItsZone) {
    InitWithSaved(3);
    EXPECT_TRUE(boons->IsAllHintShowed());
    boons->ChangeVisibility();
    EXPECT_FALSE(boons->ExistHintWithSpell(Spell(0)));
    EXPECT_FALSE(hintPoints[0]->gameObject()->activeSelf());
    boons->ChangeVisibility();
    EXPECT_TRUE(boons->ExistHintWithSpell(Spell(0)));

    boons->UseHint(Spell(0));  // the first revealed one for the spell only
    EXPECT_FALSE(hintPoints[0]->particleZone->activeSelf());
    EXPECT_TRUE(hintPoints[2]->particleZone->activeSelf());
    boons->Restart();
    EXPECT_TRUE(hintPoints[0]->particleZone->activeSelf());
}

TEST_F(BoonsTest, QueueHoldsOneEntryPerKindAndHoldsTapsWhileAStrikeWaits) {
    boons->Init(gm_);
    boons->ActiveBoon(BoonsType::thunderbolt);
    boons->ActiveBoon(BoonsType::thunderbolt);
    boons->ActiveBoon(BoonsType::reinforcements);
    boons->ActiveBoon(BoonsType::EnergyRefill);  // not a level boon
    ASSERT_EQ(boons->boonInQueue.size(), 2u);
    EXPECT_EQ(boons->boonInQueue[0].boonType, BoonsType::thunderbolt);
    EXPECT_EQ(boons->boonInQueue[1].boonType, BoonsType::reinforcements);
    EXPECT_TRUE(boons->EnableBoon());
    EXPECT_TRUE(boons->focusEffect);

    boons->DesactiveBoon(BoonsType::thunderbolt);
    EXPECT_FALSE(boons->boonIsActive(BoonsType::thunderbolt));
    EXPECT_TRUE(boons->boonIsActive(BoonsType::reinforcements));
    boons->CleanBoons();
    EXPECT_TRUE(boons->boonInQueue.empty());
    EXPECT_FALSE(boons->focusEffect);
}

TEST_F(BoonsTest, CanUseBoonByTypeReadsTheInventoryForHints) {
    boons->Init(gm_);
    struct Case {
        BoonsType type;
        int held;
        bool usable;
    };
    for (const Case& c :
         {Case{BoonsType::thunderbolt, 0, true}, Case{BoonsType::reinforcements, 0, true},
          Case{BoonsType::hint, 0, false}, Case{BoonsType::hint, 1, true}, Case{BoonsType::EnergyRefill, 3, false}}) {
        profile.inventory.SetBoons(c.type, c.held);
        EXPECT_EQ(boons->CanUseBoon(c.type), c.usable) << static_cast<int>(c.type) << " held " << c.held;
    }
    // The values are saved in data.
    EXPECT_EQ(static_cast<int>(BoonsType::thunderbolt), 2);
    EXPECT_EQ(static_cast<int>(BoonsType::reinforcements), 3);
}

TEST_F(BoonsTest, AUsedBoonPulsesForExactlyOneTick) {
    boons->justUsedBoonFlag = true;  // the tick a boon was spent
    boons->lastUsedBoonType = BoonsType::thunderbolt;
    boons->Tick(0.02f);
    EXPECT_TRUE(boons->justUsedBoon);
    boons->Tick(0.02f);
    EXPECT_FALSE(boons->justUsedBoon);
    EXPECT_FALSE(boons->justUsedBoonFlag);
    EXPECT_EQ(boons->lastUsedBoonType, BoonsType::thunderbolt);
}

// The strike's wait is counted in fixed steps: at any step length the kill comes on the step
// that ends the bolt's half second, however much frame time passes in between, a pawn beside
// the target is left alone, and the taps are free half a second of steps later. The queued
// thunderbolt comes off at the aim; the effects follow the strike a frame behind.
TEST_F(BoonsTest, ThunderStrikeKillsOnlyItsTargetOnTheStepItsWaitEnds) {
    boons->Init(gm_);
    GameObject* strikeGo = GameObject::Create("Thunder");
    ZBBoonThunderBolt* bolt = strikeGo->AddComponent<ZBBoonThunderBolt>();
    bolt->vfxThunder = zbtest::HiddenChild("Bolt", strikeGo);
    bolt->vfxExplotion = zbtest::HiddenChild("Blast", strikeGo);
    boons->thunderBolt = bolt;
    struct Case {
        float step;
        int wait;  // steps in half a second
    };
    for (const Case& c : {Case{0.02f, 25}, Case{0.01f, 50}, Case{0.03f, 17}}) {
        ZBPawn* target = zbtest::MakeCompletePawn("Target");
        ZBPawn* beside = zbtest::MakeCompletePawn("Beside");
        target->SetPosition(Vector3(4.0f, 0.0f, 0.0f), true);
        beside->SetPosition(Vector3(5.0f, 0.0f, 0.0f), true);
        boons->ActiveBoon(BoonsType::thunderbolt);
        ASSERT_EQ(ZBBoonThunderBolt::StepsPerWait(c.step), c.wait);

        bolt->ActiveThunder(boons, target->lifeController.Get());
        EXPECT_FALSE(boons->boonIsActive(BoonsType::thunderbolt));
        auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) boons->FixedTick(zbtest::Step(c.step));
        };
        zbtest::RunSeconds(2.0f, 0.5f);  // frames alone move nothing
        EXPECT_TRUE(bolt->vfxThunder->activeSelf()) << c.step;
        EXPECT_EQ(bolt->vfxThunder->transform()->position(), target->transform()->position());
        EXPECT_FALSE(target->lifeController->dead) << c.step;
        steps(c.wait - 1);
        EXPECT_FALSE(target->lifeController->dead) << c.step;
        steps(1);
        EXPECT_TRUE(target->lifeController->dead) << c.step;
        EXPECT_FALSE(beside->lifeController->dead) << c.step;
        EXPECT_FALSE(bolt->vfxExplotion->activeSelf()) << "shown by the next frame";
        engine::Application::RunFrame(0.02f);
        EXPECT_TRUE(bolt->vfxExplotion->activeSelf()) << c.step;
        EXPECT_TRUE(boons->waitToEndBoon) << c.step;
        steps(c.wait - 1);
        EXPECT_TRUE(boons->waitToEndBoon) << c.step;
        steps(1);
        EXPECT_FALSE(boons->waitToEndBoon) << c.step;
        steps(c.wait);
        engine::Application::RunFrame(0.02f);
        EXPECT_FALSE(bolt->vfxThunder->activeSelf()) << c.step;
        EXPECT_FALSE(bolt->vfxExplotion->activeSelf()) << c.step;
        EXPECT_EQ(bolt->phase(), ZBBoonThunderBolt::Phase::Idle);
    }
}

// A queued thunderbolt tapped on any part of the giant ghost becomes a command naming the part
// hit; the step that applies it freezes the ghost, stills its trap and spends the bolt. A tap
// on a plain object of the same layer makes no command and leaves the bolt queued.
TEST_F(BoonsTest, AThunderboltTappedOnTheGiantGhostFreezesItAndIsSpent) {
    InitWithPointer();
    Box("Rock", {-4, 0, 0}, nullptr);
    GameObject* ghostGo = GameObject::Create("Ghost");
    auto* ghost = ghostGo->AddComponent<ZBGiantGhostController>();
    Box("Body", {4, 0, 0}, ghostGo->transform());
    auto* trap = GameObject::Create("Trap", ghostGo->transform())->AddComponent<ZBTrapController>();
    boons->ActiveBoon(BoonsType::thunderbolt);

    TapAt({-4, 0.5f, 0});
    EXPECT_TRUE(gm_->queuedCommands.empty());
    EXPECT_EQ(boons->lastStrikeRefusal, ZBTapRefusal::NoBoonTarget);
    EXPECT_TRUE(boons->boonIsActive(BoonsType::thunderbolt));
    EXPECT_FALSE(boons->justUsedBoonFlag);
    TapAt({4, 0.5f, 0});
    ASSERT_EQ(gm_->queuedCommands.size(), 1u);
    EXPECT_EQ(gm_->queuedCommands[0].ToText(), "boon thunderbolt Ghost/Body");
    EXPECT_EQ(boons->lastStrikeRefusal, ZBTapRefusal::None);
    EXPECT_FALSE(ghost->isFrozen) << "the tap itself changes nothing";
    gm_->ApplyQueuedCommands();
    EXPECT_FALSE(boons->boonIsActive(BoonsType::thunderbolt));
    EXPECT_TRUE(ghost->isFrozen);
    EXPECT_TRUE(trap->DesactiveTrap);
    EXPECT_TRUE(boons->justUsedBoonFlag);
    EXPECT_EQ(boons->lastUsedBoonType, BoonsType::thunderbolt);
}

// One tap over a spiked hazard standing on the giant ghost strikes both: the command names each,
// the ghost freezes, the one bolt kills the hazard and hides the ghost's part it was aimed at
// last, and the boon is spent once.
TEST_F(BoonsTest, AThunderboltStrikesEveryTargetItsTapFindsAndIsSpentOnce) {
    InitWithPointer();
    profile.inventory.SetBoons(BoonsType::thunderbolt, 2);
    GameObject* ghostGo = GameObject::Create("Ghost");
    auto* ghost = ghostGo->AddComponent<ZBGiantGhostController>();
    GameObject* body = Box("Body", {4, 0, 0}, ghostGo->transform());
    GameObject* spikes = Box("Spikes", {4, 2, 0}, nullptr);
    spikes->layer = ZBLayer::PhysicsObject;
    auto* hazard = spikes->AddComponent<ZBPhysicsHazard>();
    hazard->hazzardLifeController = spikes->AddComponent<ZBLifeController>();
    boons->ActiveBoon(BoonsType::thunderbolt);

    TapAt({4, 0.5f, 0});
    ASSERT_EQ(gm_->queuedCommands.size(), 1u);
    EXPECT_EQ(gm_->queuedCommands[0].ToText(), "boon thunderbolt Spikes Ghost/Body");
    gm_->ApplyQueuedCommands();
    EXPECT_TRUE(ghost->isFrozen);
    EXPECT_FALSE(boons->boonIsActive(BoonsType::thunderbolt));
    EXPECT_EQ(profile.inventory.GetBoons(BoonsType::thunderbolt), 1);
    for (int i = 0; i < ZBBoonThunderBolt::StepsPerWait(0.02f); ++i) boons->FixedTick(zbtest::Step(0.02f));
    EXPECT_TRUE(hazard->hazzardLifeController->dead);
    EXPECT_FALSE(body->activeSelf());
}

// The list gives each boon its place as idx and kind, and an index it lacks answers none.
TEST_F(BoonsTest, TheBoonListNumbersItsBoonsByPlace) {
    const ZBBoonOptions* options = ZBBoonOptions::Get();
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->boons.size(), static_cast<size_t>(BoonsType::COUNT));
    for (int i = 0; i < static_cast<int>(BoonsType::COUNT); ++i) {
        const ZBBoon* boon = options->GetSpellByIdx(i);
        ASSERT_NE(boon, nullptr) << i;
        EXPECT_EQ(boon->type, static_cast<BoonsType>(i));
    }
    {
        engine::LogCapture log;
        EXPECT_EQ(options->GetSpellByIdx(7), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "unable to get spell with index:7"), 1);
    }
    EXPECT_EQ(ZBBoon::GetById("thunderbolt"), options->GetSpellByIdx(2));
}

}  // namespace
