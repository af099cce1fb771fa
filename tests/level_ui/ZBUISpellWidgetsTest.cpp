/*
 * Tests two small spell widgets, the cost indicator and the spend popup, by wiring their parts by
 * hand and calling each one directly, with no level and no tick.
 */
#include "level_ui/ZBUISpellWidgets.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class SpellWidgetsTest : public zbtest::EngineFixture {};

TEST_F(SpellWidgetsTest, TheCostIndicatorShowsWhatASpendLeaves) {
    auto* cost = GameObject::Create("Cost")->AddComponent<ZBUISpellCostIndicator>();
    cost->txtAmount = GameObject::Create("Amount")->AddComponent<engine::ui::Text>();
    cost->txtConsumed = GameObject::Create("Consumed")->AddComponent<engine::ui::Text>();
    cost->rectCurrentAmount = GameObject::Create("Current")->AddComponent<engine::ui::RectTransform>();
    cost->rectNextAmount = GameObject::Create("Next")->AddComponent<engine::ui::RectTransform>();
    struct Case {
        int current, next;
        const char* consumed;
        engine::Color colour;
    };
    // Nothing spent leaves the text empty, 6 to 2 gives "-4" in yellow, and 2 to -1 gives "-3" in
    // red because the spend is more than there is.
    for (const Case c : {Case{6, 6, "", engine::Color::white}, Case{6, 2, "-4", engine::Color::yellow},
                         Case{2, -1, "-3", engine::Color::red}}) {
        SCOPED_TRACE(c.next);
        // Each case starts from white, so a colour left by the case before cannot pass for this
        // one's result.
        cost->txtConsumed->color = engine::Color::white;
        cost->SetValues(c.current, c.next, 8);
        EXPECT_EQ(cost->txtAmount->GetText(), std::to_string(c.current));
        EXPECT_EQ(cost->txtConsumed->GetText(), c.consumed);
        EXPECT_EQ(cost->txtConsumed->color, c.colour);
        // The anchor is next over the maximum of 8: 2 gives 0.25, and -1 gives -0.125, so an
        // overspend is not clamped to zero.
        EXPECT_FLOAT_EQ(cost->rectNextAmount->anchorMax.x, static_cast<float>(c.next) / 8.0f);
    }
}

TEST_F(SpellWidgetsTest, TheSpendPopupSitsAtItsScreenPointAndIgnoresNoCurrency) {
    GameObject* go = GameObject::Create("Spend");
    auto* spend = go->AddComponent<ZBUISpellSpendMana>();
    spend->rectTransform = go->AddComponent<engine::ui::RectTransform>();
    spend->currencyText = GameObject::Create("Text")->AddComponent<engine::ui::Text>();
    // Hidden first, so the call with NONE can be seen to leave the popup alone and the later one
    // to open it.
    go->SetActive(false);
    spend->Activate(540.0f, 480.0f, 3, CurrencyTypes::NONE);
    EXPECT_FALSE(go->activeSelf());
    // Half the width and a quarter of the height must become the anchors 0.5 and 0.25, whatever
    // the fixture's resolution is.
    spend->Activate(static_cast<float>(engine::Screen::width()) / 2.0f,
                    static_cast<float>(engine::Screen::height()) / 4.0f, 3, CurrencyTypes::Coins);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(spend->currencyText->GetText(), "3");
    EXPECT_FLOAT_EQ(spend->rectTransform->anchorMin.x, 0.5f);
    EXPECT_FLOAT_EQ(spend->rectTransform->anchorMax.y, 0.25f);
}

}  // namespace
