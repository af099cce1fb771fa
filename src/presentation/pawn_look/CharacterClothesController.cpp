/*
 * Dresses a pawn and later drops, hides or restores what it wears. Init draws random attachments
 * and a hat and creates them under the controller; ResetClothes then gives each item its attach
 * parent and restores it, so it belongs after Init. The remaining methods pass a drop, a collider
 * change, a property block or a layer on to the pieces worn. Items stay referenced after a drop,
 * which lets ResetClothes bring the same ones back. A second, smaller component does the dropping
 * and ticking for weapons.
 */
#include "presentation/pawn_look/CharacterClothesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "core/ZBArray.h"
#include "pawns/ZBShieldGraphics.h"
#include "presentation/effects/DissolveVFX.h"
#include "presentation/pawn_look/DroppableVisualItem.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZB_REGISTER_COMPONENT(CharacterClothesController);
ZB_REGISTER_COMPONENT(WeaponVisualController);

void ZBAttachmentConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, location);
    ZB_FIELD(v, options);
}

void ZBAttachmentLocationTransform::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, location);
    ZB_FIELD(v, transform);
}

void ZBClothingAttachment::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, parent);
    ZB_FIELD(v, attachment);
}

void ZBHairGender::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, type);
    ZB_FIELD(v, hatOption);
}

void CharacterClothesController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, attachPoints);
    ZB_FIELD(v, additionalAttachments);
    ZB_FIELD(v, currentBackpack);
    ZB_FIELD(v, updateHat);
    ZB_FIELD(v, hatParent);
    ZB_FIELD(v, currentHat);
    ZB_FIELD(v, hatOptions);
    ZB_FIELD(v, shieldParent);
    ZB_FIELD(v, currentShieldGraphics);
    ZB_FIELD(v, waitBeforeDissapearClothes);
    ZB_FIELD(v, _puppet);
}

void CharacterClothesController::Awake() {
    // A puppet set in the data wins; otherwise the one on the same object is used, if there is
    // one.
    if (!_puppet) _puppet = gameObject()->GetComponent<ZBPawnPuppet>();
}

// Chosen anew at each call, so a puppet assigned later takes over from the controller's own
// stream.
engine::RandomStream& CharacterClothesController::LookRandom() {
    ZBPawnPuppet* puppet = _puppet.Get();
    return puppet ? puppet->LookRandom() : ownRandom_;
}

namespace {
// Returns a pointer into the list, valid only while the list is unchanged. An empty list gives
// null and draws no number, so it does not shift the draws that follow.
template <class T> const T* Pick(const std::vector<T>& options, engine::RandomStream& random) {
    if (options.empty()) {
        engine::Log::Warning(ZBArray::kEmptyRandomWarning);
        return nullptr;
    }
    // The upper bound must be exclusive for the index to stay in range: 3 options give 0, 1 or 2.
    return &options[static_cast<size_t>(random.Range(0, static_cast<int>(options.size())))];
}

// Null means no item, either because the option was empty or because its template lacked the
// component.
DroppableVisualItem* MakeItem(const engine::GameObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, parent);
    DroppableVisualItem* item = copy ? copy->GetComponent<DroppableVisualItem>() : nullptr;
    if (copy && !item) {
        engine::Log::Error("an attachment option holds no DroppableVisualItem: " + original->name, original);
        // Without the component nothing would hold or drop the copy, so it must not stay in the
        // scene.
        engine::Destroy(copy);
    }
    return item;
}

void Drop(const engine::Ref<DroppableVisualItem>& item) {
    if (DroppableVisualItem* i = item.Get()) i->LetDropItem();
}
}  // namespace

// Draws from the random stream in a fixed order, the attachments as the preset lists them and then
// the hat. Changing that order changes the look that a given stream produces.
void CharacterClothesController::Init(TypeOfCharacter type) {
    // One set per pawn: the last life's attachments go before the new draw.
    for (const ZBPawnAttachment& old : attachments)
        if (DroppableVisualItem* item = old.item.Get()) engine::Destroy(item->gameObject());
    attachments.clear();
    const ZBPawnPuppet* puppet = _puppet.Get();
    const iZBAppearancePreset* preset = puppet ? puppet->GetAppearancePreset() : nullptr;
    // Without a preset there are no random attachments, but the hat is still handled below.
    if (preset)
        for (const ZBAttachmentConfig& config : preset->Attachments()) {
            const engine::Ref<engine::GameObject>* option = Pick(config.options, LookRandom());
            ZBPawnAttachment entry;
            entry.location = config.location;
            // An entry is stored even when no item could be made, so readers of attachments must
            // test the item for null.
            entry.item = option ? MakeItem(option->Get(), transform()) : nullptr;
            attachments.push_back(entry);
        }
    // With updateHat off, a hat that is already there stays and no new one is drawn.
    if (updateHat)
        if (DroppableVisualItem* hat = currentHat.Get()) {
            engine::Destroy(hat->gameObject());
            // Clearing the reference at once lets the test below see that there is no hat and draw
            // a new one. With an empty hatOptions the pawn ends up bareheaded.
            currentHat = nullptr;
        }
    if (!currentHat && !hatOptions.empty()) {
        std::vector<const ZBHairGender*> matching;
        for (const ZBHairGender& option : hatOptions)
            if (option.type == type) matching.push_back(&option);
        if (!matching.empty()) {
            const ZBHairGender* chosen =
                matching[static_cast<size_t>(LookRandom().Range(0, static_cast<int>(matching.size())))];
            currentHat = MakeItem(chosen->hatOption.Get(), transform());
        }
    }
}

// Undoes a drop. For each item the attach parent is set before Restore is called.
void CharacterClothesController::ResetClothes() {
    for (const ZBPawnAttachment& a : attachments) {
        DroppableVisualItem* item = a.item.Get();
        if (!item) continue;
        // The first attach point with the item's location wins. If none matches, the item keeps
        // the parent it had and is still restored.
        for (const ZBAttachmentLocationTransform& point : attachPoints)
            if (point.location == a.location) {
                item->SetAttachParent(point.transform.Get());
                break;
            }
        item->Restore();
    }
    for (const ZBClothingAttachment& a : additionalAttachments)
        if (DroppableVisualItem* item = a.attachment.Get()) {
            item->SetAttachParent(a.parent.Get());
            item->Restore();
        }
    if (DroppableVisualItem* hat = currentHat.Get()) {
        hat->SetAttachParent(hatParent.Get());
        hat->Restore();
    }
    if (DroppableVisualItem* shield = currentShieldGraphics.Get()) {
        shield->SetAttachParent(shieldParent.Get());
        shield->Restore();
    }
    // The backpack is dissolved rather than dropped, so it needs its effect reset and its object
    // switched on instead of a new parent.
    if (BackpackVisualItem* backpack = currentBackpack.Get()) {
        if (DissolveVFX* fx = backpack->_dissolveFX.Get()) fx->Reset();
        backpack->gameObject()->SetActive(true);
    }
}

void CharacterClothesController::LateTick() {
    if (DroppableVisualItem* shield = currentShieldGraphics.Get()) shield->LateTick();
    if (DroppableVisualItem* hat = currentHat.Get()) hat->LateTick();
    for (const ZBPawnAttachment& a : attachments)
        if (DroppableVisualItem* item = a.item.Get()) item->LateTick();
    for (const ZBClothingAttachment& a : additionalAttachments)
        if (DroppableVisualItem* item = a.attachment.Get()) item->LateTick();
}

void CharacterClothesController::DropHat() { Drop(currentHat); }

// The items fall at once, while the backpack, which has no drop, is told to dissolve after
// waitBeforeDissapearClothes, 3 seconds by default. A backpack without a dissolve effect is left
// as it is.
void CharacterClothesController::DropAndHideAllClothes() {
    Drop(currentHat);
    Drop(currentShieldGraphics);
    if (BackpackVisualItem* backpack = currentBackpack.Get())
        if (DissolveVFX* fx = backpack->_dissolveFX.Get()) fx->DissolveAfter(waitBeforeDissapearClothes);
    for (const ZBPawnAttachment& a : attachments) Drop(a.item);
    for (const ZBClothingAttachment& a : additionalAttachments) Drop(a.attachment);
}

// Switches only the backpack and the hat; attachments and shield keep their state.
void CharacterClothesController::SetAllClothesActive(bool on) {
    if (BackpackVisualItem* backpack = currentBackpack.Get()) backpack->gameObject()->SetActive(on);
    if (DroppableVisualItem* hat = currentHat.Get()) hat->gameObject()->SetActive(on);
}

// Covers the same four groups as ResetAllClothColliders. Keep the two in step, or an item could
// stay without its collider. The backpack is in neither.
void CharacterClothesController::DisableAllClothColliders() {
    if (DroppableVisualItem* hat = currentHat.Get()) hat->DisableCollider();
    if (DroppableVisualItem* shield = currentShieldGraphics.Get()) shield->DisableCollider();
    for (const ZBPawnAttachment& a : attachments)
        if (DroppableVisualItem* item = a.item.Get()) item->DisableCollider();
    for (const ZBClothingAttachment& a : additionalAttachments)
        if (DroppableVisualItem* item = a.attachment.Get()) item->DisableCollider();
}

void CharacterClothesController::ResetAllClothColliders() {
    if (DroppableVisualItem* hat = currentHat.Get()) hat->ResetCollider();
    if (DroppableVisualItem* shield = currentShieldGraphics.Get()) shield->ResetCollider();
    for (const ZBPawnAttachment& a : attachments)
        if (DroppableVisualItem* item = a.item.Get()) item->ResetCollider();
    for (const ZBClothingAttachment& a : additionalAttachments)
        if (DroppableVisualItem* item = a.attachment.Get()) item->ResetCollider();
}

namespace {
// A shield has several renderers, held by its graphics component; they are gathered here for both
// the property block and the layer. With no shield or no graphics, out is left untouched.
void ShieldRenderers(const DroppableVisualItem* shield, std::vector<engine::Renderer*>& out) {
    const ZBShieldGraphics* graphics = shield ? shield->shieldGraphics.Get() : nullptr;
    if (!graphics) return;
    for (const ZBShieldDataGraphics& d : graphics->dataGraphics)
        if (engine::Renderer* r = d.renderer.Get()) out.push_back(r);
}
}  // namespace

// Reaches the hat and the backpack through their renderers, but the attachments through the item's
// own method, which decides what receives the block.
void CharacterClothesController::SetPropertyBlock(const engine::MaterialPropertyBlock& block) {
    std::vector<engine::Renderer*> shield;
    ShieldRenderers(currentShieldGraphics.Get(), shield);
    for (engine::Renderer* r : shield) r->SetPropertyBlock(block);
    if (const BackpackVisualItem* backpack = currentBackpack.Get())
        for (const engine::Ref<engine::Renderer>& ref : backpack->meshRenderers)
            if (engine::Renderer* r = ref.Get()) r->SetPropertyBlock(block);
    if (const DroppableVisualItem* hat = currentHat.Get())
        if (engine::Renderer* r = hat->rendererComp.Get()) r->SetPropertyBlock(block);
    for (const ZBPawnAttachment& a : attachments)
        if (DroppableVisualItem* item = a.item.Get()) item->SetPropertyBlock(block);
    for (const ZBClothingAttachment& a : additionalAttachments)
        if (DroppableVisualItem* item = a.attachment.Get()) item->SetPropertyBlock(block);
}

// The layer belongs to the game object, not the renderer, so anything else on that object changes
// layer too.
void CharacterClothesController::SetMeshLayer(int layer) {
    std::vector<engine::Renderer*> shield;
    ShieldRenderers(currentShieldGraphics.Get(), shield);
    for (engine::Renderer* r : shield) r->gameObject()->layer = layer;
    if (const BackpackVisualItem* backpack = currentBackpack.Get())
        for (const engine::Ref<engine::Renderer>& ref : backpack->meshRenderers)
            if (engine::Renderer* r = ref.Get()) r->gameObject()->layer = layer;
    if (const DroppableVisualItem* hat = currentHat.Get())
        if (engine::Renderer* r = hat->rendererComp.Get()) r->gameObject()->layer = layer;
    for (const ZBPawnAttachment& a : attachments)
        if (const DroppableVisualItem* item = a.item.Get())
            if (engine::Renderer* r = item->rendererComp.Get()) r->gameObject()->layer = layer;
    for (const ZBClothingAttachment& a : additionalAttachments)
        if (DroppableVisualItem* item = a.attachment.Get()) item->SetMeshLayer(layer);
}

void WeaponVisualController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rightHandHandle);
    ZB_FIELD(v, leftHandHandle);
    ZB_FIELD(v, weaponIsInRightHand);
    ZB_FIELD(v, _puppet);
    ZB_FIELD(v, currentWeapon);
}

void WeaponVisualController::Init(ZBPawnPuppet* puppet) { _puppet = puppet; }

void WeaponVisualController::DropWeapon() {
    // A weapon already dropped is skipped, so a second call does not start its drop again.
    for (const engine::Ref<DroppableVisualItem>& w : currentWeapon)
        if (DroppableVisualItem* item = w.Get(); item && !item->itemWasDropped) item->LetDropItem();
}

void WeaponVisualController::LateTick() {
    for (const engine::Ref<DroppableVisualItem>& w : currentWeapon)
        if (DroppableVisualItem* item = w.Get()) item->LateTick();
}
