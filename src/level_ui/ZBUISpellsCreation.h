#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "menus/MenusFwd.h"
#include "pawns/ZBPawnType.h"
#include "player/PlayerFwd.h"

class ZBSpells;

// The spell bar of the in-level HUD. A click on a slot selects the kind of special pawn its
// spell creates; the basic-pawns button toggles whether the basic pawns are selected. Either
// way the pawn registry then regathers its selection.
class ZBUISpellsCreation : public engine::Script {
    ZB_TYPE(ZBUISpellsCreation, engine::Script)
public:
    std::vector<engine::Ref<ZBUIButtonSpell>> spellsBtns;
    engine::Ref<ZBUIButton> selectPawnsBtn;
    engine::Ref<ZBSpellManager> spellManager;  // the level root's when not set

    void Fields(engine::FieldVisitor& v) override;

    // Hooks the bar's handlers on its buttons' click listeners; a button already hooked is
    // skipped, so calling it again after adding slots is safe.
    void Bind();

    // The first non-empty slot whose spell creates pawns of that kind, or null.
    ZBUIButtonSpell* GetBtnByPawnType(ZBPawnType pawnType) const;
    // The slot holding that spell, or null (logged).
    ZBUIButtonSpell* GetBtnBySpellType(const ZBSpells* spell) const;
    // Selected states from the spell manager and the pawn registry.
    void RefreshSpellsBtnsState();

    void OnSpellBtnClicked(ZBUIButtonSpell& slot);
    void OnSelectPawnsBtnClicked();

protected:
    void Start() override { Bind(); }

private:
    ZBSpellManager* Spells() const;
    std::vector<const ZBUIButton*> bound_;
};
