// What the player sees and hears of a cast: the aiming effects, the selection sound, a spell's
// look on the pawns it changed, its zone effect, its sound. All of it is the frame side's: the
// step only reports what a cast did (ZBStepSpell).
#include <vector>

#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSpellManager.h"
#include "player/ZBSpellsParticlesController.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBSpells.h"

namespace {

void SetEffectShown(const engine::Ref<engine::GameObject>& effect, bool shown) {
    if (engine::GameObject* go = effect.Get()) go->SetActive(shown);
}

bool Plays(const engine::Ref<ZBSpellsParticlesController>& effect) {
    const ZBSpellsParticlesController* c = effect.Get();
    return c && c->isEnable;
}

// Called on every tick of a valid aim, so an effect that is already playing is left to run on
// instead of being restarted.
void StartEffect(const engine::Ref<engine::GameObject>& object, const engine::Ref<ZBSpellsParticlesController>& effect) {
    if (Plays(effect)) return;
    // The object is activated first, so that Play starts on an active object.
    SetEffectShown(object, true);
    if (ZBSpellsParticlesController* c = effect.Get()) c->Play();
}

// Stops the controller only; the effect's object is left active.
void StopEffect(const engine::Ref<ZBSpellsParticlesController>& effect) {
    if (ZBSpellsParticlesController* c = effect.Get()) c->Stop();
}

}  // namespace

// Keeps at most one of the two aiming effects running. The other kind is stopped first, which
// matters when the player changes from a stat spell to a special pawn spell within one drag.
void ZBSpellManager::ShowAimEffects(bool valid) {
    const ZBSpells* spell = spellBeignCasted;
    if (!valid || !spell) {
        CheckToDisableSpellCastVFX();
        return;
    }
    if (spell->Type == SpellType::spawnSpecialPawn) {
        StopEffect(spellsCastIdleParticlesController);
        StartEffect(transformationCastIdleParticles, transformationCastIdleParticlesController);
    } else if (spell->Type == SpellType::changeStats) {
        StopEffect(transformationCastIdleParticlesController);
        StartEffect(spellsCastIdleParticles, spellsCastIdleParticlesController);
    }
}

// Reached on each tick of an invalid aim, so it leaves early when neither effect is playing.
void ZBSpellManager::CheckToDisableSpellCastVFX() {
    if (!Plays(spellsCastIdleParticlesController) && !Plays(transformationCastIdleParticlesController)) return;
    StopEffect(spellsCastIdleParticlesController);
    StopEffect(transformationCastIdleParticlesController);
}

// Makes one hidden zone effect per spell name ahead of time, so a landing only has to place and
// show it. Calling it again creates no second copy and hides those already made. LeaveZoneEffect
// finds nothing to show for a spell that was not prepared here.
void ZBSpellManager::PrepareZoneEffects() {
    const engine::Transform* ring = refSpellSize.Get();
    const engine::Vector3 ringScale = ring ? ring->localScale() : engine::Vector3::one;
    for (const ZBSpells* spell : availableSpells) {
        if (!spell) continue;
        const engine::GameObject* source = spell->particleZone.Get();
        // The key is the name, so two spells with the same name share one effect object.
        const auto found = spellsParticles.find(spell->name);
        if (found != spellsParticles.end()) {
            if (source) SetEffectShown(found->second, false);
            continue;
        }
        engine::GameObject* zone = source ? engine::Instantiate(*source, engine::Vector3::zero, engine::Quaternion::identity)
                                          : nullptr;
        if (zone) {
            // A starting size only; LeaveZoneEffect sets the scale again for each landing.
            zone->transform()->SetLocalScale(ringScale * kZoneScale);
            zone->SetActive(false);
        }
        // A spell without a zone is stored with a null reference as well, so later calls find its
        // entry and move on.
        spellsParticles.emplace(spell->name, engine::Ref<engine::GameObject>(zone));
    }
}

// Places the prepared effect where the cast landed. There is one object per spell name, so a
// second landing moves the effect instead of adding another.
void ZBSpellManager::LeaveZoneEffect(const ZBSpells& spell, const engine::Vector3& at, float ringScale) {
    if (!spell.particleZone.Get()) return;
    const auto found = spellsParticles.find(spell.name);
    engine::GameObject* zone = found != spellsParticles.end() ? found->second.Get() : nullptr;
    if (zone) {
        // Raised by 0.03 so that the effect does not lie in the same plane as the ground it landed
        // on.
        zone->transform()->SetPosition(at + engine::Vector3::up * 0.03f);
        if (const engine::Transform* ring = refSpellSize.Get()) zone->transform()->SetRotation(ring->rotation());
        // The scale comes from the event because the ring itself has been shrunk to zero by the
        // time this runs. A spell of radius 3 reports a ring scale of 6, which gives 6 *
        // kZoneScale here.
        zone->transform()->SetLocalScale(engine::Vector3::one * (ringScale * kZoneScale));
        zone->SetActive(true);
    }
    CheckToDisableSpellCastVFX();
}

// The animation side is told first, so a spell without a material still reaches it. A missing
// puppet or a material that fails to load leaves the skin as it was.
void ZBSpellManager::ShowSpellOnPawn(ZBPawn& pawn, const ZBSpells& spell) {
    if (ZBAnimController* anim = ZBAnimController::Of(pawn)) anim->ApplySpell(spell.typeSpell);
    if (spell.material.empty()) return;
    engine::GameObject* visual = ZBPlayerManager::PawnVisual(&pawn);
    ZBPawnPuppet* puppet = visual ? visual->GetComponent<ZBPawnPuppet>() : nullptr;
    if (!puppet) return;
    if (engine::Material* skin = engine::Resources::Load<engine::Material>(spell.material)) puppet->SetSkinMaterial(skin);
}

// Turns one reported event into looks and sound. A stat spell on four pawns sends four OnPawn
// events and so asks for its sound four times; the sound is asked for even if the pawn is gone.
void ZBSpellManager::ReadSpellEvent(const ZBStepSpell& event) {
    const ZBSpells* spell = event.spell.Get();
    if (!spell) return;
    switch (event.kind) {
        case ZBStepSpell::Kind::OnPawn:
            if (ZBPawn* pawn = event.pawn.Get()) ShowSpellOnPawn(*pawn, *spell);
            PlayerSpellAudioBirth(spell);
            break;
        case ZBStepSpell::Kind::Released:
            PlayerSpellAudioBirth(spell);
            break;
        case ZBStepSpell::Kind::Landed:
            LeaveZoneEffect(*spell, event.position, event.ringScale);
            break;
    }
}

// Inactive children are included, so a part shown later is already on the right layer. Only mesh
// and skinned mesh renderers are moved; others, such as particles, keep their layer.
void ZBSpellManager::SetLayerInPawn(ZBPawn* pawn, int layer) {
    engine::GameObject* visual = ZBPlayerManager::PawnVisual(pawn);
    if (!visual) return;
    std::vector<engine::Renderer*> renderers;
    visual->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers)
        if (dynamic_cast<engine::MeshRenderer*>(renderer) || dynamic_cast<engine::SkinnedMeshRenderer*>(renderer))
            renderer->gameObject()->layer = layer;
}

// Maps a world point through the game camera into the plane of an orthographic interface view,
// with z at 0. Without a camera it returns zero, which a caller cannot tell from a real result at
// the origin.
engine::Vector3 ZBSpellManager::WorldPosToUI(const engine::Vector3& targetPos, const InterfaceView& ui) const {
    const ZBGameManager* gm = root_.Get();
    ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
    const engine::Camera* cam = rig ? rig->GetCamera() : nullptr;
    if (!cam) return engine::Vector3::zero;
    const engine::Vector3 screen = cam->WorldToScreenPoint(targetPos);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Guards the divisions below against a screen that has no size.
    if (w <= 0.0f || h <= 0.0f) return engine::Vector3::zero;
    const float size = ui.orthographicSize;
    const float aspect = w / h;
    // With size 5 on a 1000 by 500 screen the aspect is 2 and the view spans 20 by 10. For a view
    // at the origin, pixel (250, 375) becomes (5 - 10, 7.5 - 5) = (-5, 2.5), and the middle of the
    // screen lands on ui.position.
    return engine::Vector3(screen.x / w * (2.0f * size * aspect) + (ui.position.x - size * aspect),
                           screen.y / h * 2.0f * size + (ui.position.y - size), 0.0f);
}

namespace {
// The value is never read; initialising it registers the reader during static initialisation. The
// reader hands over the events in the order they were reported.
[[maybe_unused]] const bool kSpellLooks =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Looks, [](const ZBStepEvents& events, ZBGameManager& root) {
        if (events.spells.empty()) return;
        ZBSpellManager* spells = root.spellManager.Get();
        if (!spells) return;
        for (const ZBStepSpell& event : events.spells) spells->ReadSpellEvent(event);
    });
}  // namespace
