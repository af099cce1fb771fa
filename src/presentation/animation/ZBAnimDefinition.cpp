#include "presentation/animation/ZBAnimDefinition.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBAnimDefinition);

void ZBAnimDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, typeOfAttack);
    ZB_FIELD(v, attachments);
    ZB_FIELD(v, canUseWeaponWithRightHand);
    ZB_FIELD(v, canUseWeaponWithLeftHand);
    ZB_FIELD(v, canUseTwoWeapons);
    ZB_FIELD(v, weaponIsProjectile);
    ZB_FIELD(v, canLoseWeapon);
    ZB_FIELD(v, canLoseArmThatHoldsWeapon);
    ZB_FIELD(v, canLoseOtherArm);
    ZB_FIELD(v, activeIdle_TimeToActive);
    ZB_FIELD(v, activeIdle_ColdDown);
    ZB_FIELD(v, startResting);
}
