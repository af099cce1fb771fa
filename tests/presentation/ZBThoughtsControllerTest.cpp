/*
 * Checks how a pawn's thought bubble picks, shows and times its icons. A definition lists the
 * icons by kind, the controller filters them through its blacklist, and a particle effect carries
 * the icon while it is active. Init clears the state of an earlier life and draws a random delay;
 * later ticks run a timer towards that delay. Most tests drive the controller and the effect by
 * hand, with explicit time steps, and the last one goes through the pawn's animation controller
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "presentation/animation/ZBAnimController.h"
#include "pawns/ZBPawn.h"
#include "presentation/ZBThoughtsController.h"
#include "presentation/ZBThoughtsDefinition.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace thoughts_controller_test {

using engine::GameObject;
using T = ZBThoughtType;

ZBThoughtData Entry(T type, std::string sprite) { return ZBThoughtData{type, std::move(sprite)}; }

// A puppet with a bubble effect that hides itself when it ends, and an icon.
class Thoughts : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        ZBThoughtsDefinition::Random().Seed(7);
        definition_ = std::make_unique<ZBThoughtsDefinition>();
        // The order matters to the search test: Love sits at indices 0 and 2, Food at 1 and Chest
        // at 3.
        definition_->thoughtsData = {Entry(T::Love, "Icons/LoveA"), Entry(T::Food, "Icons/Food"),
                                     Entry(T::Love, "Icons/LoveB"), Entry(T::Chest, "")};
        puppet_ = GameObject::Create("Puppet");
        GameObject* bubble = GameObject::Create("Bubble", puppet_->transform());
        bubble_ = bubble->AddComponent<engine::ParticleSystem>();
        bubble_->main.looping = false;
        bubble_->main.duration = 1.0f;
        bubble_->main.startLifetime = 0.5f;
        // Disabling the object at the effect's end is what ends a thought, so the effect must not
        // loop. The icon is a child of the bubble and is hidden along with it.
        bubble_->main.stopAction = engine::ParticleSystem::StopAction::Disable;
        icon_ = GameObject::Create("Icon", bubble->transform())->AddComponent<engine::BillboardRenderer>();
        thoughts_ = puppet_->AddComponent<ZBThoughtsController>();
        thoughts_->baseParticle = bubble_;
        thoughts_->thoughtSpriteRenderer = icon_;
        thoughts_->thoughtsDefinition = definition_.get();
        thoughts_->routineRandomThought = true;
    }

    // Owned here while the controller keeps a plain pointer to it; it stays alive until after
    // TearDown.
    std::unique_ptr<ZBThoughtsDefinition> definition_;
    GameObject* puppet_ = nullptr;
    engine::ParticleSystem* bubble_ = nullptr;
    engine::BillboardRenderer* icon_ = nullptr;
    ZBThoughtsController* thoughts_ = nullptr;
};

TEST_F(Thoughts, InitGathersEachKindOnceInOrderLessTheBlacklist) {
    struct Case {
        std::vector<T> blacklist;
        std::vector<T> available;
    };
    // Love has two entries in the definition but must be listed once.
    const Case cases[] = {
        {{}, {T::Love, T::Food, T::Chest}},
        {{T::Food}, {T::Love, T::Chest}},
        {{T::Love, T::Food, T::Chest}, {}},
    };
    for (const Case& c : cases) {
        thoughts_->blackListThoughts = c.blacklist;
        // The bubble and timer are left as if from an earlier life, so the checks below fail if
        // Init does not reset them.
        bubble_->gameObject()->SetActive(true);
        thoughts_->timerRandomThought = 3.0f;
        thoughts_->Init();
        EXPECT_EQ(thoughts_->availableThoughts, c.available);
        EXPECT_FALSE(thoughts_->IsPlayingThought()) << "a new life starts with the bubble hidden";
        EXPECT_EQ(thoughts_->timerRandomThought, 0.0f);
        EXPECT_GE(thoughts_->nextTimeRandomThought, 5.0f);
        EXPECT_LE(thoughts_->nextTimeRandomThought, 60.0f);
    }
}

TEST_F(Thoughts, AKindIsSearchedRoundFromTheStart) {
    struct Case {
        T type;
        int start;
        const char* sprite;  // null: none
    };
    // The search runs forward from the start index and wraps past the end. Love from 3 passes
    // Chest and wraps to LoveA at 0; Food from 3 goes through 0 to reach 1. Death has no entry, so
    // a full round finds nothing.
    const Case cases[] = {
        {T::Love, 0, "Icons/LoveA"}, {T::Love, 1, "Icons/LoveB"}, {T::Love, 2, "Icons/LoveB"},
        {T::Love, 3, "Icons/LoveA"}, {T::Food, 3, "Icons/Food"},  {T::Death, 0, nullptr},
    };
    for (const Case& c : cases) {
        const ZBThoughtData* found = definition_->FindFrom(c.type, c.start);
        if (!c.sprite) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr) << c.start;
        EXPECT_EQ(found->sprite, c.sprite) << c.start;
    }
    // Drawn starts reach both variants; an empty definition has nothing.
    bool a = false, b = false;
    // Starts 0 and 3 lead to LoveA, 1 and 2 to LoveB, so the draws must vary for both to turn up.
    for (int i = 0; i < 64; ++i) {
        const std::string& sprite = definition_->GetThoughtDataFor(T::Love)->sprite;
        a |= sprite == "Icons/LoveA";
        b |= sprite == "Icons/LoveB";
    }
    EXPECT_TRUE(a && b);
    EXPECT_EQ(ZBThoughtsDefinition().GetThoughtDataFor(T::Love), nullptr);

    // The blacklist belongs to the controller, so its own lookup refuses a kind that the
    // definition still holds. It takes effect here without a call to Init.
    thoughts_->blackListThoughts = {T::Food};
    EXPECT_EQ(thoughts_->GetThoughtDataFor(T::Food), nullptr);
}

TEST_F(Thoughts, AThoughtShowsItsIconUntilTheBubbleEnds) {
    thoughts_->Init();
    thoughts_->ShowThought(T::Food);
    EXPECT_TRUE(thoughts_->IsPlayingThought());
    EXPECT_TRUE(bubble_->isPlaying());
    EXPECT_EQ(icon_->texture, "Icons/Food");
    // Nothing else advances the effect here. The limit of 100 steps, 5 s in all, is well beyond
    // its 1 s duration and 0.5 s particle lifetime, and stops the loop if the bubble never hides.
    for (int i = 0; i < 100 && thoughts_->IsPlayingThought(); ++i) bubble_->Advance(0.05f);
    EXPECT_FALSE(thoughts_->IsPlayingThought()) << "the effect's end hides the bubble";
}

TEST_F(Thoughts, NothingShowsWithoutAnIconAndANewThoughtReplacesTheOld) {
    thoughts_->Init();
    // Set after Init, which has already gathered Love as available, so the refusal below must come
    // from the blacklist as it stands now.
    thoughts_->blackListThoughts = {T::Love};
    for (T type : {T::Death, T::Chest, T::Love}) {
        thoughts_->ShowThought(type);
        EXPECT_FALSE(thoughts_->IsPlayingThought()) << static_cast<int>(type);
    }

    engine::LogCapture log;
    thoughts_->ShowThought(T::Food);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // Gives the old bubble live particles, so that the count of zero below proves they were
    // cleared.
    bubble_->Emit(5);
    thoughts_->blackListThoughts.clear();
    thoughts_->ShowThought(T::Love);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Overriding play thought"), 1);
    EXPECT_EQ(bubble_->particleCount(), 0) << "the old bubble's particles are cleared";
    EXPECT_TRUE(bubble_->isPlaying());
    // A prefix match, because either Love variant may be drawn.
    EXPECT_EQ(icon_->texture.rfind("Icons/Love", 0), 0u);
}

TEST_F(Thoughts, ARandomThoughtComesWhenTheTimerReachesTheDelay) {
    thoughts_->Init();
    // Replaces the delay Init drew. Steps of 0.25 add up exactly in binary floating point, so the
    // timer can be compared for equality.
    thoughts_->nextTimeRandomThought = 0.5f;
    thoughts_->TickRandomThought(0.25f);
    thoughts_->TickRandomThought(0.25f);
    EXPECT_FALSE(thoughts_->IsPlayingThought());
    EXPECT_EQ(thoughts_->timerRandomThought, 0.5f);
    // The timer stood at 0.25 and then 0.5 after the first two ticks; this third one finds the
    // delay reached, shows a thought, resets the timer and draws a new delay.
    thoughts_->TickRandomThought(0.25f);
    EXPECT_TRUE(thoughts_->IsPlayingThought()) << "a delay equal to the timer is due";
    EXPECT_EQ(thoughts_->timerRandomThought, 0.0f);
    EXPECT_GE(thoughts_->nextTimeRandomThought, 5.0f);

    thoughts_->TickRandomThought(0.25f);
    EXPECT_EQ(thoughts_->timerRandomThought, 0.0f) << "the timer waits while a thought plays";
}

TEST_F(Thoughts, NoRandomThoughtWhenSwitchedOffOrNothingIsLeft) {
    thoughts_->routineRandomThought = false;
    thoughts_->Init();
    // 400 s is far beyond the longest delay of 60 s, so only the switch can be holding the thought
    // back.
    for (int i = 0; i < 400; ++i) thoughts_->TickRandomThought(1.0f);
    EXPECT_FALSE(thoughts_->IsPlayingThought());
    EXPECT_EQ(thoughts_->timerRandomThought, 0.0f);

    thoughts_->routineRandomThought = true;
    thoughts_->blackListThoughts = {T::Love, T::Food, T::Chest};
    // Init must run again to rebuild the available kinds, now none, and the delay is set after it
    // because Init draws its own.
    thoughts_->Init();
    thoughts_->rangeTimeRandomThought = {2.0f, 3.0f};
    // With timer and delay both zero, the very first tick is due. The range of 2 to 3 then tells a
    // newly drawn delay from this zero.
    thoughts_->nextTimeRandomThought = 0.0f;
    thoughts_->TickRandomThought(1.0f);
    EXPECT_FALSE(thoughts_->IsPlayingThought());
    EXPECT_EQ(thoughts_->timerRandomThought, 0.0f);
    EXPECT_GE(thoughts_->nextTimeRandomThought, 2.0f) << "a new delay is drawn all the same";
    EXPECT_LE(thoughts_->nextTimeRandomThought, 3.0f);
}

TEST_F(Thoughts, ThePawnsAnimationControllerStartsTheBubbleAndTicksItOnlyOutsideTheRun) {
    GameObject* root = GameObject::Create("Level");
    root->SetActive(false);
    auto* gm = root->AddComponent<ZBGameManager>();
    // The controller reads the level through its pawn's manager.
    ZBPawn* pawn = zbtest::JoinedTo(zbtest::CreateDormantPawnManager(gm), zbtest::MakeCompletePawn("Pawn"));
    // The controller is never assigned by hand: the puppet has to be under the pawn before Init,
    // which is expected to find it there.
    puppet_->transform()->SetParent(pawn->transform());
    auto* anim = pawn->gameObject()->AddComponent<ZBAnimController>();
    // Shown beforehand, so that finding it hidden proves the animation controller's Init also
    // started the thoughts afresh.
    bubble_->gameObject()->SetActive(true);
    anim->Init(pawn, false);
    EXPECT_EQ(anim->thoughtsController.Get(), thoughts_);
    EXPECT_FALSE(thoughts_->IsPlayingThought());

    gm->gameState = ZBGameState::Running;
    anim->Tick(0.5f);
    EXPECT_EQ(thoughts_->timerRandomThought, 0.0f);
    // The same tick now counts. Init's delay is at least 5 s, so half a second cannot trigger a
    // thought and reset the timer.
    gm->gameState = ZBGameState::Ended;
    anim->Tick(0.5f);
    EXPECT_EQ(thoughts_->timerRandomThought, 0.5f);
}

}  // namespace
