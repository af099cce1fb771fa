#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"
#include <vector>

#include "presentation/animation/ZBAnimationRecords.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

// A pawn look's preset: its attack mixer, the props its clothes draw from, active-idle timing
// and whether it rests after birth. The meshes of the look are the puppet's own parts.
class ZBAnimDefinition : public engine::DataAsset, public iZBAppearancePreset {
    ZB_TYPE(ZBAnimDefinition, engine::DataAsset)
public:
    TypeOfAttackAnimation typeOfAttack = TypeOfAttackAnimation::Stick;
    std::vector<ZBAttachmentConfig> attachments;
    bool canUseWeaponWithRightHand = true;
    bool canUseWeaponWithLeftHand = false;
    bool canUseTwoWeapons = false;
    bool weaponIsProjectile = false;
    bool canLoseWeapon = false;
    bool canLoseArmThatHoldsWeapon = false;
    bool canLoseOtherArm = true;
    float activeIdle_TimeToActive = 3.0f;  // seconds; also the bound of the clock's random start
    float activeIdle_ColdDown = 2.0f;
    bool startResting = false;

    void Fields(engine::FieldVisitor& v) override;
    const std::vector<ZBAttachmentConfig>& Attachments() const override { return attachments; }
};
