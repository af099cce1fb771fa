#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "level_ui/SpellBarFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::UiQuery;

// A spell bar whose one card sits on a screen canvas, so the event system drags it.
class SpellCardCastTest : public zbtest::SpellBarTest {
protected:
    void SetUp() override {
        SpellBarTest::SetUp();
        engine::Input::Reset();
        GameObject* canvas = UiQuery::CreateScreenCanvas("HUD");
        cardGo = UiQuery::CreateElement("Card", canvas);
        auto* rect = cardGo->GetComponent<engine::ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
        rect->anchoredPosition = {100.0f, 100.0f};
        rect->sizeDelta = {200.0f, 200.0f};
        cardGo->AddComponent<engine::ui::Image>();
        card = cardGo->AddComponent<ZBUIButtonSpell>();
        card->button = cardGo->AddComponent<ZBUIButton>();
        card->canvasGroup = cardGo->AddComponent<engine::ui::CanvasGroup>();
        card->isEmpty = true;
        bar->spellButtons = {card};
        engine::ui::Canvas::ForceUpdateCanvases();
    }

    // Press on the card, move out over the board, and stop there with the pointer held.
    void DragOut() {
        const engine::Rect r = UiQuery::ScreenRectOf(cardGo);
        engine::Input::BeginFrame();
        engine::Input::PointerDown({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        engine::ui::EventSystem::Process();
        engine::Input::BeginFrame();
        engine::Input::PointerMove({600.0f, 1200.0f});
        engine::ui::EventSystem::Process();
    }
    void Release() {
        engine::Input::BeginFrame();
        engine::Input::PointerUp({600.0f, 1200.0f});
        engine::ui::EventSystem::Process();
    }

    GameObject* cardGo = nullptr;
    ZBUIButtonSpell* card = nullptr;
};

// Dragging a usable spell's card out starts its cast; the cast outlives the drag, so the
// spell manager's own release check is what applies it.
TEST_F(SpellCardCastTest, DraggingASpellCardStartsItsCast) {
    spells->Restart();
    bar->Refresh();
    ASSERT_EQ(card->mySpell, Spell(0));
    EXPECT_EQ(card->spellManager.Get(), spells);
    DragOut();
    EXPECT_TRUE(card->dragging);
    EXPECT_EQ(spells->spellBeignCasted, Spell(0));
    Release();
    EXPECT_FALSE(card->dragging);
    EXPECT_EQ(spells->spellBeignCasted, Spell(0));
    EXPECT_FALSE(card->button->CheckIfClicked());
}

// What the manager refuses, and a card with nothing to cast, start nothing; a refused spell
// card is not dragged either, while a stand-in card drags as before.
TEST_F(SpellCardCastTest, ACardTheManagerRefusesOrThatHasNoSpellCastsNothing) {
    struct Case {
        const char* what;
        bool locked;
        bool spent;
        bool inactive;
        bool standIn;
        bool drags;
    };
    for (const Case& c :
         {Case{"locked", true, false, false, false, false}, Case{"spent", false, true, false, false, false},
          Case{"inactive", false, false, true, false, false}, Case{"stand-in", false, false, false, true, true}}) {
        SCOPED_TRACE(c.what);
        spells->TryToStartSpellCast(nullptr);
        if (c.standIn) {
            card->pawnType = ZBPawnType::PawnBomber;
            profile.inventory.spellIds.reset();
        }
        spells->Restart();
        if (c.spent) spells->spellsUsed.assign(spells->availableSpells.size(), 1);
        bar->Refresh();
        if (c.locked) spells->lockedSpells.assign(spells->availableSpells.size(), true);
        if (c.inactive) card->SetBtnActive(false);
        engine::LogCapture log;
        DragOut();
        EXPECT_EQ(spells->spellBeignCasted, nullptr);
        EXPECT_EQ(card->dragging, c.drags);
        Release();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to\tuse\ta locked spell"), c.locked ? 1 : 0);
    }
}

}  // namespace
