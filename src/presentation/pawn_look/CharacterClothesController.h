/*
 * Declares the data and the two components that manage a pawn's removable items. Location values
 * join the two sides: a preset's config names a place on the body, and the attach point with the
 * same value supplies the transform for it. The structs with a Fields method are loaded from data,
 * while the drawn attachments exist only at run time.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "presentation/pawn_look/CharacterMeshParts.h"

namespace engine {
class MaterialPropertyBlock;
class Transform;
}  // namespace engine
class BackpackVisualItem;
class DroppableVisualItem;
class ZBPawnPuppet;

// The numbers are written out because location is a data field; changing one would move existing
// entries to another body part.
enum class ZBAttachmentLocation : int32_t {
    Head = 0, Beard = 1, Neck = 2, Pants = 3, WristL = 4, WristR = 5, HandL = 6, HandR = 7
};

// One place on the body and its choices; Init takes one option from each config.
struct ZBAttachmentConfig {
    ZBAttachmentLocation location = ZBAttachmentLocation::Head;
    std::vector<engine::Ref<engine::GameObject>> options;  // templates holding a DroppableVisualItem
    void Fields(engine::FieldVisitor& v);
};

// If two entries share a location, the first in the list is used.
struct ZBAttachmentLocationTransform {
    ZBAttachmentLocation location = ZBAttachmentLocation::Head;
    engine::Ref<engine::Transform> transform;
    void Fields(engine::FieldVisitor& v);
};

// Has no Fields because Init creates it. The item may be null when the draw gave nothing.
struct ZBPawnAttachment {
    engine::Ref<DroppableVisualItem> item;
    ZBAttachmentLocation location = ZBAttachmentLocation::Head;
};

// An extra item with its own parent, so it needs no location lookup.
struct ZBClothingAttachment {
    engine::Ref<engine::Transform> parent;
    engine::Ref<DroppableVisualItem> attachment;
    void Fields(engine::FieldVisitor& v);
};

// A hat offered only to pawns of exactly this type.
struct ZBHairGender {
    TypeOfCharacter type = TypeOfCharacter::Unique;
    engine::Ref<engine::GameObject> hatOption;  // a template holding a DroppableVisualItem
    void Fields(engine::FieldVisitor& v);
};

// The clothes of one puppet: random attachments by body location, fixed extra attachments,
// a hat by gender, the shield graphics and the backpack.
class CharacterClothesController : public engine::Script {
    ZB_TYPE(CharacterClothesController, engine::Script)
public:
    std::vector<ZBAttachmentLocationTransform> attachPoints;
    std::vector<ZBPawnAttachment> attachments;  // rebuilt at every Init
    // Set in data and left alone by Init, unlike the drawn attachments.
    std::vector<ZBClothingAttachment> additionalAttachments;
    engine::Ref<BackpackVisualItem> currentBackpack;
    // When true, Init replaces the current hat; when false, it draws one only if there is none.
    bool updateHat = false;
    engine::Ref<engine::Transform> hatParent;
    engine::Ref<DroppableVisualItem> currentHat;
    std::vector<ZBHairGender> hatOptions;
    engine::Ref<engine::Transform> shieldParent;
    engine::Ref<DroppableVisualItem> currentShieldGraphics;
    float waitBeforeDissapearClothes = 3.0f;  // seconds
    // Filled in Awake from the same object if the data leaves it empty.
    engine::Ref<ZBPawnPuppet> _puppet;

    void Fields(engine::FieldVisitor& v) override;

    // Draws with the puppet's look generator (the controller's own when it has no puppet).
    void Init(TypeOfCharacter type);
    void ResetClothes();
    void LateTick();
    void DropHat();
    void DropAndHideAllClothes();
    void SetAllClothesActive(bool on);
    void DisableAllClothColliders();
    void ResetAllClothColliders();
    void SetPropertyBlock(const engine::MaterialPropertyBlock& block);
    void SetMeshLayer(int layer);

protected:
    void Awake() override;

private:
    engine::RandomStream& LookRandom();
    // Starts from a constant, so controllers without a puppet all begin with the same sequence of
    // draws.
    engine::RandomStream ownRandom_{0x636c6f74u};
};

// The puppet's carried weapons.
class WeaponVisualController : public engine::Script {
    ZB_TYPE(WeaponVisualController, engine::Script)
public:
    engine::Ref<engine::Transform> rightHandHandle;
    engine::Ref<engine::Transform> leftHandHandle;
    bool weaponIsInRightHand = false;
    engine::Ref<ZBPawnPuppet> _puppet;
    std::vector<engine::Ref<DroppableVisualItem>> currentWeapon;

    void Fields(engine::FieldVisitor& v) override;
    void Init(ZBPawnPuppet* puppet);
    void DropWeapon();
    void LateTick();
};
