/*
 * Applies bundled spells to a hand-built pawn and follows their effect through three views of the
 * pawn: the spell types it carries, the registers of stat changes in spellIdRgister, and the
 * attribute values. SetUp resets the pawn before marking it active; Apply then saves a spell and
 * changes the stats with it. The test goes on to remove one spell, then one that was never
 * applied, and ends with a full reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawn.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "profile/ZBSpells.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace {

class PawnSpells : public zbtest::EngineFixture {
protected:
    PawnSpells() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        zbtest::CreateDormantRoot();
        pawn_ = zbtest::MakeCompletePawn("Pawn");
        pawn_->pawnIndex = 0;
        pawn_->pawnType = ZBPawnType::PawnBasic;
        pawn_->ResetPawn();
        pawn_->pawnActive = true;
    }
    void TearDown() override {
        // Leaves no game manager from this test in the shared context for the next one.
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    // A bundled spell applied the way a cast applies it, with a burst sound this pawn has no
    // look to play.
    ZBSpells* Apply(const char* name) {
        // Returns null when the asset does not load, which the callers turn into a fatal failure
        // before reading any stat.
        ZBSpells* spell = engine::Resources::Load<ZBSpells>(std::string("Spells/") + name);
        if (!spell) return nullptr;
        pawn_->SaveSpell(spell);
        const std::vector<engine::Ref<ZBAudioDefinition>> burst = {
            engine::Resources::Load<ZBAudioDefinition>("Audio/Definitions/PawnPower")};
        pawn_->ChangePawnStats(burst, spell->particleInPawn, spell->statsToChange, spell->attackMelee);
        return spell;
    }
    // The attribute must already exist on the pawn, as the result is dereferenced at once.
    float Value(std::string_view label) { return pawn_->attributesController->GetAttribute(label)->GetValue(); }

    ZBPawn* pawn_ = nullptr;
};

TEST_F(PawnSpells, AppliedSpellsChangeStatsAndRemovingOneTakesOffOnlyItsOwn) {
    // With a base of 10, GodSpeed's 60 % gives 16, and removing the spell must bring back 10.
    pawn_->attributesController->CreateOrUpdateAttribute(std::string(ZBStatsList::PAWN_SPEED_LEVEL), 10.0f, false);
    const float speed = Value(ZBStatsList::PAWN_SPEED_LEVEL);
    ASSERT_NE(Apply("GodSpeed"), nullptr);
    ASSERT_NE(Apply("Leap"), nullptr);
    EXPECT_TRUE(pawn_->HasSpellTypeApplied(ZBTypeSpells::GodSpeed));
    EXPECT_TRUE(pawn_->HasSpellTypeApplied(ZBTypeSpells::Leap));
    EXPECT_FALSE(pawn_->HasSpellTypeApplied(ZBTypeSpells::Blink));
    EXPECT_FLOAT_EQ(Value(ZBStatsList::PAWN_SPEED_LEVEL), speed * 1.6f);  // raised by 60 %
    EXPECT_EQ(pawn_->spellIdRgister.size(), 4u);

    // Only the first register of the spell goes: the speed change, not the stamina one.
    pawn_->RemoveSpellApplied(ZBTypeSpells::GodSpeed);
    // The type no longer counts as applied although a register of it remains at index 0 below. The
    // two views can therefore disagree, and one cannot stand in for the other.
    EXPECT_FALSE(pawn_->HasSpellTypeApplied(ZBTypeSpells::GodSpeed));
    EXPECT_TRUE(pawn_->HasSpellTypeApplied(ZBTypeSpells::Leap));
    EXPECT_FLOAT_EQ(Value(ZBStatsList::PAWN_SPEED_LEVEL), speed);
    // Fatal, since the next lines index into the list. Four registers less one leaves GodSpeed's
    // other change in front of Leap's.
    ASSERT_EQ(pawn_->spellIdRgister.size(), 3u);
    EXPECT_EQ(pawn_->spellIdRgister[0].ownerSpellType, ZBTypeSpells::GodSpeed);
    EXPECT_EQ(pawn_->spellIdRgister[1].ownerSpellType, ZBTypeSpells::Leap);

    // Removing a spell the pawn does not carry changes nothing.
    pawn_->RemoveSpellApplied(ZBTypeSpells::Metal);
    EXPECT_EQ(pawn_->spellIdRgister.size(), 3u);
    EXPECT_EQ(pawn_->GetScoreSpell(ZBTypeSpells::Leap), 5);
    // The score follows the applied spells, not the registers: it is 0 here while GodSpeed still
    // has one.
    EXPECT_EQ(pawn_->GetScoreSpell(ZBTypeSpells::GodSpeed), 0);

    // A reset clears every spell and its modifiers.
    pawn_->ResetPawn();
    EXPECT_TRUE(pawn_->getSpellsApplied().empty());
    EXPECT_TRUE(pawn_->spellIdRgister.empty());
}

}  // namespace
