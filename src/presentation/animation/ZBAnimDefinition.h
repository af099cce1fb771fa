#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"
#include "presentation/animation/ZBAnimationRecords.h"

// The animation side of a pawn look: its attack mixer, active-idle timing and whether it rests
// after birth. The body, clothes and weapons of the look are the puppet's.
class ZBAnimDefinition : public engine::DataAsset {
    ZB_TYPE(ZBAnimDefinition, engine::DataAsset)
public:
    TypeOfAttackAnimation typeOfAttack = TypeOfAttackAnimation::Stick;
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
};
