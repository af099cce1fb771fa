/*
 * Flies pooled currency icons from a source to a destination and hides them on landing. Init sets
 * up the cameras and canvas, then fills one pool per currency entry; ShowParticles later takes
 * icons from the front of the matching pool, so it creates nothing during play. Each icon gets a
 * move and a scale tween, and the move's completion switches it off again. Update repeats the
 * camera set-up whenever the game camera is gone, and Get hands out the shared instance.
 */
#include "menus/ZBEventParticles.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "menus/ZBUICamera.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/effects/ZBEffectsRandom.h"

ZB_REGISTER_COMPONENT(ZBEventParticles);

namespace tw = engine::tween;

void ZBEventParticles::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, isWorldSpace);
    ZB_FIELD(v, canvasContainer);
    ZB_FIELD(v, gameCam);
    ZB_FIELD(v, uiCam);
    ZB_FIELD(v, maxAvailableParticles);
    ZB_FIELD(v, particlesData);
    ZB_FIELD(v, minSpeedMove);
    ZB_FIELD(v, maxSpeedMove);
    ZB_FIELD(v, easeType);
    ZB_FIELD(v, spread);
    ZB_FIELD(v, startNomalScale);
    ZB_FIELD(v, finalNormalScale);
    ZB_FIELD(v, startLevelScale);
    ZB_FIELD(v, finalLevelScale);
}

void ZBEventParticles::Validate(engine::ValidationContext& ctx) {
    // Each icon is an object made at set-up: keep the pool to a sane size.
    if (maxAvailableParticles < 0 || maxAvailableParticles > 200) {
        ctx.Reject("maxAvailableParticles", "must be 0 to 200, got " + std::to_string(maxAvailableParticles));
        // 0 and 200 pass, -1 and 201 don't. The default of 20 is used only when Restore can't
        // supply a value.
        if (!ctx.Restore("maxAvailableParticles", maxAvailableParticles)) maxAvailableParticles = 20;
    }
    if (minSpeedMove < 0.0f || maxSpeedMove < minSpeedMove) {
        ctx.Reject("maxSpeedMove", "needs 0 <= minSpeedMove <= maxSpeedMove (seconds of a flight)");
        // Both limits are replaced together even if one was fine, so the pair that reaches Range
        // in ShowParticles is in order.
        minSpeedMove = 0.5f;
        maxSpeedMove = 2.0f;
    }
}

ZBEventParticles* ZBEventParticles::Get() { return ZBUtils::GetInstance(instance_, ASSET_PATH); }

void ZBEventParticles::Awake() {
    // The first instance to wake keeps the place; a later one doesn't replace it, though it still
    // sets up its own pools.
    if (!instance_) instance_ = this;
    Init();
}

void ZBEventParticles::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (instance_.Get() == this) instance_ = nullptr;
}

void ZBEventParticles::Init() {
    SetConfiguration();
    SetParticles();
}

void ZBEventParticles::SetConfiguration() {
    // References that are already set are kept; only missing cameras are looked up, which makes
    // this method fit to be called again from Update.
    if (!gameCam) gameCam = engine::Camera::main();
    if (!uiCam)
        if (ZBUICamera* ui = ZBUICamera::current()) uiCam = ui->cameraComponent;
    if (engine::ui::Canvas* canvas = canvasContainer.Get()) {
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = uiCam;
        engine::ui::Canvas::ForceUpdateCanvases();
    }
}

void ZBEventParticles::SetParticles() {
    // Without a canvas the icons hang below this object's own transform.
    engine::Transform* parent = canvasContainer ? canvasContainer->transform() : transform();
    for (ParticlesData& entry : particlesData) {
        // Set-up runs again when the component is re-initialised: the old icons are reused.
        if (!entry.particlesPool.empty()) continue;
        const engine::GameObject* source = entry.particleTemplate.Get();
        // An entry without a template keeps an empty pool, and ShowParticles then flies nothing
        // for it.
        if (!source) continue;
        for (int i = 0; i < maxAvailableParticles; ++i) {
            engine::GameObject* icon = engine::Instantiate(*source);
            if (!icon) break;
            icon->transform()->SetParent(parent, false);
            icon->SetActive(false);
            entry.particlesPool.emplace_back(icon);
        }
    }
}

void ZBEventParticles::Update() {
    // The game camera goes with its scene.
    if (!gameCam) SetConfiguration();
}

engine::Vector3 ZBEventParticles::WorldToUI(const engine::Vector3& targetPos) const {
    const engine::Camera* cam = gameCam.Get();
    if (!cam) return engine::Vector3::zero;
    const engine::Vector3 s = cam->WorldToScreenPoint(targetPos);
    // The interface is laid out in screen pixels: as an orthographic view of half height h
    // centred on the screen's middle.
    const float w = static_cast<float>(engine::Screen::width());
    const float px = static_cast<float>(engine::Screen::height());
    // Guards the divisions below against a screen without size.
    if (w <= 0.0f || px <= 0.0f) return engine::Vector3::zero;
    const float h = px * 0.5f;
    const float a = w / px;
    // ux and uy are the centre of the view, so its left and bottom edges, ux - h * a and uy - h,
    // come out at 0. On a 1920 by 1080 screen h is 540 and ux 960, and a point at pixel (480, 270)
    // maps to (480, 270, 0).
    const float ux = h * a, uy = h;
    return engine::Vector3(s.x / w * 2.0f * h * a + (ux - h * a), s.y / px * 2.0f * h + (uy - h), 0.0f);
}

ParticlesData& ZBEventParticles::GetCurrentParticlesData(CurrencyTypes currency) {
    for (ParticlesData& entry : particlesData)
        if (entry.currencyType == currency) return entry;
    // Cleared on each miss, so nothing written through an earlier returned reference survives. The
    // reference stays valid as long as this object, but the next miss wipes its contents.
    empty_ = ParticlesData{};
    return empty_;
}

void ZBEventParticles::PlayActiveSound(ParticlesData& entry) {
    ZBAudioController* sound = entry.activeSound.Get();
    // A sound still playing is left alone, so flights in quick succession don't stack it.
    if (sound && !sound->IsPlaying()) sound->PlayRandomSoundOneShoot();
}

int ZBEventParticles::IconCount(int amountToShow) const {
    if (amountToShow < 0) return 0;
    // Zero asks for the full number. With a maximum of 20: -3 gives 0, 0 gives 20, 7 gives 7 and
    // 50 gives 20.
    if (amountToShow == 0 || amountToShow > maxAvailableParticles) return maxAvailableParticles;
    return amountToShow;
}

void ZBEventParticles::ShowParticles(engine::Transform* sourceObj, engine::Transform* destinationObj,
                                     CurrencyTypes currentCurrency, int amountToShow, bool isFromLevel) {
    targetSource = sourceObj;
    targetDestination = destinationObj;
    if (!sourceObj || !destinationObj) return;
    const float startScale = isFromLevel ? startLevelScale : startNomalScale;
    const float finalScale = isFromLevel ? finalLevelScale : finalNormalScale;

    ParticlesData& entry = GetCurrentParticlesData(currentCurrency);
    const engine::Vector3 origin = isWorldSpace ? WorldToUI(sourceObj->position()) : sourceObj->position();
    PlayActiveSound(entry);

    const int count = IconCount(amountToShow);
    // Read once for the whole flight: icons head for where the destination was at launch and don't
    // follow it if it moves.
    const engine::Vector3 destination = destinationObj->position();
    engine::RandomStream& rand = ZBEffectsRandom::Stream();
    // The pool is a second limit, as it can hold fewer icons than maxAvailableParticles when a
    // template is missing or a copy failed.
    for (int i = 0; i < count && i < static_cast<int>(entry.particlesPool.size()); ++i) {
        engine::GameObject* icon = entry.particlesPool[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        engine::Transform* t = icon->transform();
        // An icon still flying from an earlier flight starts over from here.
        tw::Tweens::Kill(tw::TweenKey(t));
        // The scatter is horizontal only: a spread of 100 starts icons up to 100 units left or
        // right of the origin.
        t->SetPosition(origin + engine::Vector3(rand.Range(-spread, spread), 0.0f, 0.0f));
        t->SetLocalScale(engine::Vector3(startScale, startScale, startScale));
        icon->SetActive(true);
        // Drawn per icon, so they land one after another; move and scale share the value and end
        // together.
        const float duration = rand.Range(minSpeedMove, maxSpeedMove);
        tw::Tweens::Scale(*t, finalScale, duration);
        engine::Ref<engine::GameObject> landed(icon);
        tw::Tweens::Move(*t, destination, duration).SetEase(easeType).OnComplete([landed] {
            if (engine::GameObject* go = landed.Get()) go->SetActive(false);
        });
    }
}
