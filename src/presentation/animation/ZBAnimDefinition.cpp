/*
 * Registers the look preset as an asset type and hands its members, one after another, to
 * whichever field visitor is passed in.
 */
#include "presentation/animation/ZBAnimDefinition.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBProjectile.h"

ZB_REGISTER_ASSET(ZBAnimDefinition);

// A member without a line here is invisible to visitors and simply keeps its default from the
// header, so a new setting needs both its declaration and an entry in this list.
void ZBAnimDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, typeOfAttack);
    ZB_FIELD(v, attachments);
    ZB_FIELD(v, canUseWeaponWithRightHand);
    ZB_FIELD(v, canUseWeaponWithLeftHand);
    ZB_FIELD(v, canUseTwoWeapons);
    ZB_FIELD(v, weaponTemplates);
    ZB_FIELD(v, weaponIsProjectile);
    ZB_FIELD(v, projectileTemplate);
    ZB_FIELD(v, canLoseWeapon);
    ZB_FIELD(v, canLoseArmThatHoldsWeapon);
    ZB_FIELD(v, canLoseOtherArm);
    ZB_FIELD(v, skinMesh);
    ZB_FIELD(v, beard);
    ZB_FIELD(v, necklace);
    ZB_FIELD(v, handle_L);
    ZB_FIELD(v, handle_R);
    ZB_FIELD(v, pant);
    ZB_FIELD(v, skinLods);
    ZB_FIELD(v, beard_Lods);
    ZB_FIELD(v, necklace_Lods);
    ZB_FIELD(v, handle_L_Lods);
    ZB_FIELD(v, handle_R_Lods);
    ZB_FIELD(v, pant_Lods);
    ZB_FIELD(v, skinMaterial);
    ZB_FIELD(v, partClothsMaterial);
    ZB_FIELD(v, activeIdle_TimeToActive);
    ZB_FIELD(v, activeIdle_ColdDown);
    ZB_FIELD(v, startResting);
}
