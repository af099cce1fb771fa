#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"
#include <vector>

#include "presentation/animation/ZBAnimationRecords.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "pawns/PawnsFwd.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/CharacterMeshParts.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

// A pawn look's preset: its attack mixer, the props its clothes draw from, its weapons and
// what it throws, its body and clothing meshes with their levels of detail and materials,
// active-idle timing and whether it rests after birth. The puppet assembles the look from its
// own parts; the weapon and mesh lists are kept for the looks that choose from them.
class ZBAnimDefinition : public engine::DataAsset, public iZBAppearancePreset {
    ZB_TYPE(ZBAnimDefinition, engine::DataAsset)
public:
    TypeOfAttackAnimation typeOfAttack = TypeOfAttackAnimation::Stick;
    std::vector<ZBAttachmentConfig> attachments;
    bool canUseWeaponWithRightHand = true;
    bool canUseWeaponWithLeftHand = false;
    bool canUseTwoWeapons = false;
    std::vector<engine::Ref<engine::GameObject>> weaponTemplates;  // templates holding a DroppableVisualItem
    bool weaponIsProjectile = false;
    engine::Ref<ZBProjectile> projectileTemplate;
    bool canLoseWeapon = false;
    bool canLoseArmThatHoldsWeapon = false;
    bool canLoseOtherArm = true;
    engine::Ref<engine::SkinnedMeshRenderer> skinMesh;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> beard, necklace, handle_L, handle_R, pant;
    SkinnedMeshsLods skinLods;
    std::vector<SkinnedMeshsLods> beard_Lods, necklace_Lods, handle_L_Lods, handle_R_Lods, pant_Lods;
    engine::Ref<engine::Material> skinMaterial;
    engine::Ref<engine::Material> partClothsMaterial;
    float activeIdle_TimeToActive = 3.0f;  // seconds; also the bound of the clock's random start
    float activeIdle_ColdDown = 2.0f;
    bool startResting = false;

    void Fields(engine::FieldVisitor& v) override;
    const std::vector<ZBAttachmentConfig>& Attachments() const override { return attachments; }
};
