#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuery.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class UiTweenTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tween::Tweens::Clear();
    }
    void TearDown() override {
        tween::Tweens::Clear();
        EngineFixture::TearDown();
    }
};

// Scene colour and fade tweens reach an interface graphic's colour and a group's alpha, which
// the interface's panels fade in and out by.
TEST_F(UiTweenTest, ColourAndFadeTweensReachGraphicsAndGroups) {
    GameObject* canvas = ui::UiQuery::CreateScreenCanvas("HUD");
    GameObject* panel = ui::UiQuery::CreateElement("Panel", canvas);
    panel->SetActive(false);  // fields first, then the tween is made as it wakes
    auto* image = panel->AddComponent<ui::Image>();
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    auto* tint = panel->AddComponent<tween::TweenAnimation>();
    tint->kind = tween::TweenKind::Color;
    tint->toColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    tint->duration = 1.0f;
    tint->ease = tween::Ease::Linear;
    auto* fade = panel->AddComponent<tween::TweenAnimation>();
    fade->kind = tween::TweenKind::Fade;
    fade->toFloat = 0.0f;
    fade->duration = 2.0f;
    fade->ease = tween::Ease::Linear;
    panel->SetActive(true);

    tween::Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);  // white to red, half way
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    tween::Tweens::Update(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(image->color.g, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ui::UiQuery::AlphaOf(panel), 0.0f);
}

}  // namespace
