/*
 * Tests the energy bar over a pawn and, at the end, the stamina bar. The first tests call the bar
 * directly and pass time by hand through Tick, so fades and the shrinking trail can be checked at
 * chosen moments. The later ones go through the life controller, whose calls reach the bar only
 * after ApplyStepEvents and then ReadFrameEvents have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "level_ui/ZBEnergyUI.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBPawnMovement.h"

namespace {

using engine::GameObject;

class ZBEnergyUITest : public zbtest::PawnManagerFixture {
protected:
    // A null parent makes a root object.
    static GameObject* UiObject(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    }

    // A bar 120 wide with four tick lines; the group sits on a child so hiding it keeps
    // the bar's own tick running.
    ZBEnergyUI* Bar() {
        GameObject* root = UiObject("EnergyBar", nullptr);
        auto* bar = root->AddComponent<ZBEnergyUI>();
        GameObject* body = UiObject("Body", root);
        bar->group = body->AddComponent<engine::ui::CanvasGroup>();
        bar->continerSize = body->GetComponent<engine::ui::RectTransform>();
        bar->continerSize->sizeDelta = {120.0f, 10.0f};
        bar->sliderEnergy = UiObject("Life", body)->AddComponent<engine::ui::Slider>();
        bar->sliderDelta = UiObject("Delta", body)->AddComponent<engine::ui::Slider>();
        for (int i = 0; i < 4; ++i)
            bar->lineRef.emplace_back(UiObject("Line", body)->AddComponent<engine::ui::Image>());
        // Comes last, when every part the bar refers to is in place. The bar starts out hidden.
        bar->Restart();
        return bar;
    }

    // Counts each line's own active flag, so the result holds even while the body above the lines
    // is hidden.
    static int LinesShown(const ZBEnergyUI& bar) {
        int shown = 0;
        for (const auto& line : bar.lineRef) shown += line->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    // Reads the active flag and not the alpha: a bar that has just begun to fade in counts as
    // shown at alpha 0.
    static bool Shown(const ZBEnergyUI& bar) { return bar.group->gameObject()->activeSelf(); }
};

// The lines divide the life into intervals of 10, one line fewer than there are intervals. A life
// of 25 gives 2.5, rounded to 2, so one line; 35 gives 3.5, rounded to 4, so three. A life of 4
// rounds to no interval and must still give 0 lines, not -1. The same bar is reused, so lines left
// from a longer life must go away.
TEST_F(ZBEnergyUITest, TickLinesFollowTheStartingLifeRoundedHalfToEven) {
    ZBEnergyUI* bar = Bar();
    const struct {
        float life;
        int lines;
    } cases[] = {{30.0f, 2}, {25.0f, 1}, {35.0f, 3}, {4.0f, 0}, {10.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        bar->Init(c.life);
        EXPECT_EQ(LinesShown(*bar), c.lines);
    }
    bar->Init(30.0f);
    // Three intervals over a width of 120 put the lines at 40 and 80.
    EXPECT_FLOAT_EQ(bar->lineRef[0]->rectTransform()->anchoredPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(bar->lineRef[1]->rectTransform()->anchoredPosition.x, 80.0f);
}

TEST_F(ZBEnergyUITest, DamageFadesInStaysThenFadesOutAndHides) {
    ZBEnergyUI* bar = Bar();
    EXPECT_FALSE(Shown(*bar));
    // The arguments are the life left, the maximum and the damage. The trail starts at the life
    // before the hit, 60 + 40 = 100.
    bar->SetValue(60.0f, 100.0f, 40.0f, false);
    EXPECT_TRUE(Shown(*bar));
    EXPECT_FLOAT_EQ(bar->group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(bar->sliderEnergy->value, 60.0f);
    EXPECT_FLOAT_EQ(bar->sliderDelta->value, 100.0f);

    // One second gives half the alpha, so the fade-in lasts two; the next tick overshoots it and
    // the alpha must stop at 1.
    bar->Tick(1.0f);
    EXPECT_FLOAT_EQ(bar->group->alpha, 0.5f);
    bar->Tick(1.5f);  // fade-in over
    EXPECT_FLOAT_EQ(bar->group->alpha, 1.0f);
    bar->Tick(0.5f);
    EXPECT_FALSE(bar->fadingOut);
    bar->Tick(0.6f);  // a second without damage
    EXPECT_TRUE(bar->fadingOut);
    bar->Tick(1.0f);
    EXPECT_FLOAT_EQ(bar->group->alpha, 0.5f);

    // A hit during the fade-out restores the bar at once.
    bar->SetValue(50.0f, 100.0f, 10.0f, false);
    EXPECT_FALSE(bar->fadingOut);
    EXPECT_FLOAT_EQ(bar->group->alpha, 1.0f);
    // The first tick outlasts the one-second stay and starts the fade-out, the second outlasts its
    // two seconds.
    bar->Tick(1.1f);
    bar->Tick(2.1f);
    EXPECT_FALSE(bar->active);
    EXPECT_FALSE(Shown(*bar));
}

// Each hit proposes life plus damage as the trail's mark, and the mark only replaces a lower one.
// The third hit proposes 70 + 40 = 110, above the maximum of 100.
TEST_F(ZBEnergyUITest, DeltaKeepsTheHigherMarkThenShrinksToTheLife) {
    ZBEnergyUI* bar = Bar();
    bar->SetValue(80.0f, 100.0f, 20.0f, false);
    bar->SetValue(75.0f, 100.0f, 3.0f, false);
    EXPECT_FLOAT_EQ(bar->sliderDelta->value, 100.0f) << "78 is below the trail's 100";
    bar->SetValue(70.0f, 100.0f, 40.0f, false);
    EXPECT_FLOAT_EQ(bar->sliderDelta->value, 100.0f) << "capped by the slider's maximum";
    bar->Tick(2.0f);
    EXPECT_FLOAT_EQ(bar->sliderDelta->value, 90.0f);
    // Enough time for the trail to come down from 90 to the life of 70, where it stops and its
    // object is switched off.
    for (int i = 0; i < 5; ++i) bar->Tick(1.0f);
    EXPECT_FALSE(bar->decreaseDelta);
    EXPECT_FALSE(bar->sliderDelta->gameObject()->activeSelf());
}

TEST_F(ZBEnergyUITest, AKillingHitHidesAtOnceAndAShieldHitShowsTheShieldSprite) {
    ZBEnergyUI* bar = Bar();
    GameObject* fill = UiObject("Fill", bar->sliderEnergy->gameObject());
    bar->imageSliderEnergy = fill->AddComponent<engine::ui::Image>();
    bar->spriteLife = "life.png";
    bar->spriteShield = "shield.png";
    bar->SetValue(5.0f, 20.0f, 15.0f, true);
    EXPECT_EQ(bar->imageSliderEnergy->spriteName, "shield.png");
    // No Tick follows: a life of 0 has to hide the bar within the call, without the fade-out.
    bar->SetValue(0.0f, 100.0f, 5.0f, false);
    EXPECT_FALSE(Shown(*bar));
}

TEST_F(ZBEnergyUITest, TheLifeControllerDrivesTheBarOfSpecialPawnsOnly) {
    Manager();
    for (ZBPawnType type : {ZBPawnType::PawnBomber, ZBPawnType::PawnBasic}) {
        SCOPED_TRACE(static_cast<int>(type));
        ZBPawn* pawn = Spawn(type);
        ZBEnergyUI* bar = Bar();
        // An interval of 25 needs three lines, which the four of Bar() can supply; intervals of 10
        // would need nine.
        bar->offSetLife = 25.0f;  // four intervals of a life of 100
        ZBLifeController& life = *pawn->lifeController;
        // Set before Init, so that the start Init sends reaches this bar.
        life.energyUI = bar;
        life.Init(pawn->thisTarget.Get());
        gm_->ApplyStepEvents();  // the bar starts afresh with the events read after the step
        gm_->ReadFrameEvents();
        EXPECT_FLOAT_EQ(bar->initLife, static_cast<float>(life.currentInitialLifeSelected));
        life.ReceiveDamage(10, engine::Vector3::forward, engine::Vector3::zero, ZBDamageFrom::Hazard, nullptr, true,
                           false, ZBDamageType::Normal, false);
        gm_->ApplyStepEvents();  // the bar shows the hit once the step is over
        gm_->ReadFrameEvents();
        // Both pawn types get the starting life, but only the special one's bar reacts to the hit.
        EXPECT_EQ(Shown(*bar), type != ZBPawnType::PawnBasic);
        if (type != ZBPawnType::PawnBasic) {
            EXPECT_FLOAT_EQ(bar->sliderEnergy->value, static_cast<float>(life.currentLife));
        }
    }
}

// The bar's start travels with the hits: read in their order, a hit in the step of the reset shows.
TEST_F(ZBEnergyUITest, AHitInTheStepOfTheBarsStartShows) {
    Manager();
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBomber);
    ZBEnergyUI* bar = Bar();
    bar->offSetLife = 25.0f;  // four intervals of a life of 100
    ZBLifeController& life = *pawn->lifeController;
    life.energyUI = bar;
    life.Init(pawn->thisTarget.Get());
    // No events are read between Init and this hit, so both wait in one batch. Were the start
    // applied after the hit, it would reset the bar and leave it hidden.
    life.ReceiveDamage(10, engine::Vector3::forward, engine::Vector3::zero, ZBDamageFrom::Hazard, nullptr, true, false,
                       ZBDamageType::Normal, false);
    gm_->ApplyStepEvents();
    gm_->ReadFrameEvents();
    EXPECT_FLOAT_EQ(bar->initLife, static_cast<float>(life.currentInitialLifeSelected));
    EXPECT_TRUE(Shown(*bar));
    EXPECT_FLOAT_EQ(bar->sliderEnergy->value, static_cast<float>(life.currentLife));
}

// God speed is never switched on here, so the stamina values set below must not by themselves make
// the group visible.
TEST_F(ZBEnergyUITest, StaminaShowsOnlyUnderGodSpeed) {
    Manager();
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBomber);
    GameObject* go = UiObject("Stamina", nullptr);
    auto* stamina = go->AddComponent<ZBStaminaUI>();
    stamina->canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
    stamina->sliderStamina = UiObject("Slider", go)->AddComponent<engine::ui::Slider>();
    stamina->Init(pawn);
    pawn->movement->godSpedStamina = 10.0f;
    pawn->movement->deltaGodSpeedStamina = 2.5f;
    stamina->Tick(0.1f);
    EXPECT_FLOAT_EQ(stamina->canvasGroup->alpha, 0.0f);
}

}  // namespace
