#include "level_ui/ZBUISpellsCreation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "menus/ZBUIButton.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBSpellManager.h"

ZB_REGISTER_COMPONENT(ZBUISpellsCreation);

void ZBUISpellsCreation::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, spellsBtns);
    ZB_FIELD(v, selectPawnsBtn);
    ZB_FIELD(v, spellManager);
}

void ZBUISpellsCreation::Bind() {
    auto isBound = [this](const ZBUIButton* b) { return std::find(bound_.begin(), bound_.end(), b) != bound_.end(); };
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellsBtns) {
        ZBUIButtonSpell* slot = ref.Get();
        ZBUIButton* button = slot ? slot->button.Get() : nullptr;
        if (!button || isBound(button)) continue;
        // By handle: the listener outlives neither, but a slot may be destroyed first.
        engine::Ref<ZBUIButtonSpell> slotRef = slot;
        engine::Ref<ZBUISpellsCreation> self = this;
        button->onClick.emplace_back([self, slotRef] {
            if (ZBUISpellsCreation* bar = self.Get())
                if (ZBUIButtonSpell* s = slotRef.Get()) bar->OnSpellBtnClicked(*s);
        });
        bound_.push_back(button);
    }
    if (ZBUIButton* button = selectPawnsBtn.Get(); button && !isBound(button)) {
        engine::Ref<ZBUISpellsCreation> self = this;
        button->onClick.emplace_back([self] {
            if (ZBUISpellsCreation* bar = self.Get()) bar->OnSelectPawnsBtnClicked();
        });
        bound_.push_back(button);
    }
    RefreshSpellsBtnsState();
}

ZBUIButtonSpell* ZBUISpellsCreation::GetBtnByPawnType(ZBPawnType pawnType) const {
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellsBtns)
        if (ZBUIButtonSpell* slot = ref.Get(); slot && !slot->isEmpty && slot->pawnType == pawnType) return slot;
    return nullptr;
}

ZBUIButtonSpell* ZBUISpellsCreation::GetBtnBySpellType(const ZBSpells* spell) const {
    if (spell)
        for (const engine::Ref<ZBUIButtonSpell>& ref : spellsBtns)
            if (ZBUIButtonSpell* slot = ref.Get(); slot && slot->spell == spell) return slot;
    engine::Log::Warning("Didn't get any button for the spell ", this);
    return nullptr;
}

void ZBUISpellsCreation::RefreshSpellsBtnsState() {
    const ZBSpellManager* spells = Spells();
    const ZBPawnType chosen = spells ? spells->spellPawnsSelected : ZBPawnType::Invalid;
    for (const engine::Ref<ZBUIButtonSpell>& ref : spellsBtns)
        if (ZBUIButtonSpell* slot = ref.Get())
            if (ZBUIButton* button = slot->button.Get())
                button->SetSelected(!slot->isEmpty && chosen != ZBPawnType::Invalid && slot->pawnType == chosen);
    if (ZBUIButton* button = selectPawnsBtn.Get())
        button->SetSelected(ZBPawnManager::Instance() && ZBPawnManager::Instance()->selectedBasicPawns);
}

void ZBUISpellsCreation::OnSpellBtnClicked(ZBUIButtonSpell& slot) {
    if (slot.isEmpty) return;
    if (ZBSpellManager* spells = Spells()) spells->SetSpellPawnsSelected(slot.pawnType);
    if (ZBPawnManager* pawns = ZBPawnManager::Instance()) {
        pawns->GatherSelectedPawnsFromSpells();
        pawns->OnPawnSelectionChanged();
    }
    RefreshSpellsBtnsState();
}

void ZBUISpellsCreation::OnSelectPawnsBtnClicked() {
    if (ZBPawnManager* pawns = ZBPawnManager::Instance()) {
        pawns->selectedBasicPawns = !pawns->selectedBasicPawns;
        pawns->GatherSelectedPawnsFromSpells();
        pawns->OnPawnSelectionChanged();
    }
    RefreshSpellsBtnsState();
}

ZBSpellManager* ZBUISpellsCreation::Spells() const {
    if (ZBSpellManager* own = spellManager.Get()) return own;
    return ZBGameManager::Instance() ? ZBGameManager::Instance()->spellManager.Get() : nullptr;
}
