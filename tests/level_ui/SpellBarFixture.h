#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"
#include "profile/HoldingsFixture.h"
#include "support/DormantRoot.h"

namespace zbtest {

// The holdings player (owning Bomber and Bridger) with a spell bar of three cards, its
// basic-pawns button and a spell manager of its own, under a dormant level root whose steps
// the test runs by hand (Step).
class SpellBarTest : public HoldingsTest {
protected:
    static ZBSpells* Spell(int index) { return ZBSpellOptions::Get()->At(index); }

    void SetUp() override {
        HoldingsTest::SetUp();
        engine::SceneManager::Reset();
        profile.inventory.GiveSpell(Spell(0));
        profile.inventory.GiveSpell(Spell(1));
        spells = engine::GameObject::Create("Spells")->AddComponent<ZBSpellManager>();
        root = CreateDormantRoot();
        root->spellManager = spells;
        bar = engine::GameObject::Create("SpellBar")->AddComponent<ZBUISpellsCreation>();
        bar->spellManager = spells;
        bar->gameManager = root;
        spells->LinkRoot(root);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot", bar->transform());
            slot->AddComponent<engine::ui::RectTransform>();
            engine::GameObject* go = engine::GameObject::Create("Card", slot->transform());
            auto* card = go->AddComponent<ZBUIButtonSpell>();
            card->imgParent = slot->GetComponent<engine::ui::RectTransform>();
            card->button = go->AddComponent<ZBUIButton>();
            card->button->hasSelectedState = true;
            card->lockState = engine::GameObject::Create("Lock", go->transform())->AddComponent<engine::ui::Image>();
            bar->spellButtons.emplace_back(card);
            cards.push_back(card);
        }
        basics = engine::GameObject::Create("BasicPawns", bar->transform())->AddComponent<ZBUIButton>();
        basics->hasSelectedState = true;
        bar->selectPawnsBtn = basics;
    }

    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        engine::Lifecycle::SetInFrame(false);
        engine::SceneManager::Reset();
        HoldingsTest::TearDown();
    }

    // The spell manager's records for the usable spells, as the spells subsystem keeps them:
    // index i of each list is card i's spell. carriers: pawns per spell (stand-in pointers:
    // the bar reads only whether an entry is empty).
    void SpellRecords(std::vector<int> used, std::vector<int> carriers) {
        spells->availableSpells = ZBUISpellsCreation::UsableSpells(profile.inventory.GetOwnedSpells(), nullptr);
        spells->spellsUsed = std::move(used);
        spells->selectedSpells.assign(spells->availableSpells.size(), false);
        spells->pawnsBySpellApplied.clear();
        for (size_t i = 0; i < spells->availableSpells.size(); ++i) {
            ZBPawnsBySpellApplied& entry = spells->pawnsBySpellApplied.emplace_back();
            entry.spellType = spells->availableSpells[i]->typeSpell;
            for (int n = 0; n < carriers[i]; ++n) entry.pawns.push_back(fakePawn_);
        }
    }

    // The bar polls its clicks, the next step applies the choices they made, and the bar
    // follows on its next tick.
    void Step() {
        bar->Tick(0.0f);
        root->ApplyQueuedCommands();
        bar->Tick(0.0f);
    }

    ZBGameManager* root = nullptr;
    ZBSpellManager* spells = nullptr;
    ZBUISpellsCreation* bar = nullptr;
    std::vector<ZBUIButtonSpell*> cards;
    ZBUIButton* basics = nullptr;

private:
    ZBPawn* fakePawn_ = reinterpret_cast<ZBPawn*>(this);  // never dereferenced
};

}  // namespace zbtest
