// A star of the map's canvas: it leaves after its place in the batch, appears at its start,
// flies to its end and is collected there; without an end nothing happens. No clips are
// bundled, so each step plays as its stand-in tween.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "world_map/ZBUiStarMoveInMap.h"

namespace zbtest {
namespace ui_star_move_in_map_test {

constexpr float kFrame = 0.05f;

class StarMoveInMap : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("StarMove");
        rect = object->AddComponent<engine::ui::RectTransform>();
        star = object->AddComponent<ZBUiStarMoveInMap>();
        engine::GameObject* graphic = engine::GameObject::Create("Star", object->transform());
        star->starTransform = graphic->transform();
        star->starSprite = graphic->AddComponent<engine::ui::Image>();
        star->normalStarSkin.starImage = "Normal.png";
        star->expertStarSkin.starImage = "Expert.png";
        object->SetActive(false);
    }
    // Seconds until the star first stands at the start, shown; -1 when it never does.
    float Run(float seconds, engine::Vector2 start) {
        float appeared = -1.0f;
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine::Application::RunFrame(kFrame);
            if (appeared < 0.0f && star->gameObject()->activeSelf() && rect->anchoredPosition == start &&
                star->starTransform->localScale().x > 0.0f)
                appeared = t;
        }
        return appeared;
    }

    engine::ui::RectTransform* rect = nullptr;
    ZBUiStarMoveInMap* star = nullptr;
};

TEST_F(StarMoveInMap, ItLeavesAfterItsPlaceInTheBatchFliesToItsEndAndIsCollected) {
    struct Case {
        int index;
        bool expert;
        float leavesAfter;
    };
    for (const Case& c : {Case{0, false, 0.0f}, Case{2, true, 1.0f}}) {
        SCOPED_TRACE(c.index);
        const engine::Vector2 start(10.0f, 20.0f), end(300.0f, 900.0f);
        rect->anchoredPosition = engine::Vector2(-1.0f, -1.0f);
        const int before = star->collected;
        star->ActiveMovement(start, end, c.index, c.expert);
        EXPECT_TRUE(star->gameObject()->activeSelf());
        EXPECT_EQ(star->starTransform->localScale().x, 0.0f);
        EXPECT_EQ(star->starSprite->spriteName, c.expert ? "Expert.png" : "Normal.png");
        const float appeared = Run(0.2f + c.leavesAfter, start);
        EXPECT_GE(appeared, c.leavesAfter - kFrame);
        EXPECT_LT(appeared, c.leavesAfter + 0.2f);
        Run(2.0f, start);
        EXPECT_EQ(star->collected, before + 1);
        EXPECT_EQ(rect->anchoredPosition, end);
        EXPECT_FALSE(star->gameObject()->activeSelf());
        EXPECT_FALSE(star->isMoving);
    }
}

TEST_F(StarMoveInMap, WithoutAnEndPositionNothingHappens) {
    star->ActiveMovement(engine::Vector2(10.0f, 20.0f), std::nullopt, 0, false);
    EXPECT_FALSE(star->gameObject()->activeSelf());
    Run(2.0f, engine::Vector2(10.0f, 20.0f));
    EXPECT_FALSE(star->isMoving);
    EXPECT_EQ(star->collected, 0);
}

}  // namespace
}  // namespace zbtest
