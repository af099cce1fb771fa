/*
 * Carries one frame's step events into the HUD. Energy bars of hit targets are updated first, then
 * the hit flashes start, then the HUD changes are worked through in list order. Score popups go
 * through ShowScore, which adds to a nearby running text or takes a new one from the pool, while
 * round scores go straight to NewScoreText. The reader keeps no state of its own: the hook
 * registered at the end fetches the HUD, pawns, camera and pools from the game manager and passes
 * them to Read.
 */
#include "level_ui/ZBHudStepReader.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pawns/ZBPawn.h"  // before the energy bar, which assigns a pawn handle inline
#include "level_objects/PinataItem2D.h"
#include "level_ui/ZBEnergyUI.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "level_ui/ZBUIAddScoreWorld.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "core/ZBTypeSpells.h"
#include "core/CurrencyTypes.h"
#include "level/ZBFrameEventReaders.h"
#include "player/ZBRootReads.h"

namespace {

constexpr float kMergeDistance = 4.0f;  // world units from the scoring pawn

// The position is set before Init because Init switches the object on, so a reused text is already
// in its new place when it becomes active. Null means the pool gave no text, and nothing is shown.
ZBUIAddScoreWorld* NewScoreText(const ZBStepHudChange& change, ZBGeneralPoolManager* pools) {
    ZBUIAddScoreWorld* text = ZBUIAddScoreWorld::TakeFromPool(pools);
    if (!text) return nullptr;
    text->transform()->SetPosition(change.position);
    text->Init(static_cast<ZBTypeSpells>(change.spellType), change.score);
    return text;
}

// Merges a score into a running text of the same spell, or starts a new one. The distance runs
// from the text to the scoring pawn, not to change.position, and must be below kMergeDistance: at
// 3.9 units a +10 that gains 5 turns into +15, at exactly 4 a second text is made. Without a pawn
// manager there is no list, so nothing is merged.
void ShowScore(const ZBStepHudChange& change, ZBPawnManager* pawns, ZBGeneralPoolManager* pools) {
    const auto type = static_cast<ZBTypeSpells>(change.spellType);
    if (pawns) {
        // Finished texts leave the list before it is searched.
        std::erase_if(pawns->currUIAddScore, [](const engine::Ref<ZBUIAddScoreWorld>& ref) {
            const ZBUIAddScoreWorld* text = ref.Get();
            return !text || !text->isActive || !text->gameObject()->activeInHierarchy();
        });
        // The last listed text wins, so a burst of scores keeps feeding the newest one.
        for (auto it = pawns->currUIAddScore.rbegin(); it != pawns->currUIAddScore.rend(); ++it) {
            ZBUIAddScoreWorld* text = it->Get();
            if (!text || !text->isActive || text->typeSpell != type || !text->gameObject()->activeInHierarchy())
                continue;
            if (engine::Vector3::Distance(text->transform()->position(), change.pawnPosition) < kMergeDistance) {
                text->AddScore(change.score);
                return;
            }
        }
    }
    if (ZBUIAddScoreWorld* text = NewScoreText(change, pools)) {
        if (pawns) pawns->currUIAddScore.emplace_back(text);
    }
}

}  // namespace

void ZBHudStepReader::Read(const ZBStepEvents& events, ZBUIGameplay* hud, ZBPawnManager* pawns,
                           const ZBCameraController* camera, ZBGeneralPoolManager* pools) {
    for (const ZBStepHit& hit : events.hits) {
        // Hits without the bar flag, or whose life controller or energy bar is null, leave the
        // bars untouched.
        if (!hit.bar) continue;
        const ZBLifeController* life = hit.life.Get();
        ZBEnergyUI* bar = life ? life->energyUI.Get() : nullptr;
        if (!bar) continue;
        if (hit.reset) {
            bar->Init(hit.value);
            bar->Restart();
        } else {
            bar->SetValue(hit.value, hit.max, hit.amount, hit.shield);
        }
    }
    if (hud)
        for (const ZBStepHitPause& hit : events.hitPauses) hud->StartFlashImage(hit.flashDuration, hit.flashColor);
    for (const ZBStepHudChange& change : events.hud) {
        switch (change.kind) {
            case ZBStepHudChange::Kind::CurrencyBarShake:
                if (hud)
                    if (engine::Animator* bar =
                            hud->GetCurrencyBarAnimatorForCurrencyType(static_cast<CurrencyTypes>(change.currency)))
                        bar->SetTrigger("Shake");
                break;
            case ZBStepHudChange::Kind::ScorePopup: ShowScore(change, pawns, pools); break;
            case ZBStepHudChange::Kind::SpellCard:
                if (const ZBUISpellsCreation* bar = hud ? hud->SpellsSelector.Get() : nullptr)
                    if (ZBUIButtonSpell* card = bar->GetBtnByPawnType(static_cast<ZBPawnType>(change.pawnType)))
                        card->gameObject()->SetActive(change.shown);
                break;
            case ZBStepHudChange::Kind::PinataItemFlight:
                if (PinataItem2D* item = change.pinataItem.Get()) {
                    // The currency comes from the item itself, not from change.currency. With no
                    // HUD or no matching bar the item is still told to fly, with null for both
                    // arguments.
                    ZBUIBarWithNumber* bar = hud ? hud->GetCurrencyBarForCurrencyType(item->currencyType) : nullptr;
                    item->FlyTo(bar ? bar->transform() : nullptr,
                                bar ? hud->GetCurrencyBarAnimatorForCurrencyType(item->currencyType) : nullptr);
                }
                break;
            case ZBStepHudChange::Kind::StarConditions:
                if (hud) hud->RefreshStarConditionsUI();
                break;
            case ZBStepHudChange::Kind::RoundSpellScore:
                if (static_cast<ZBTypeSpells>(change.spellType) == ZBTypeSpells::None && camera) {
                    // The events are const, so the camera's point goes into a copy. Round scores
                    // are neither merged nor added to currUIAddScore.
                    ZBStepHudChange placed = change;
                    placed.position = camera->centerOfMass;
                    NewScoreText(placed, pools);
                } else {
                    NewScoreText(change, pools);
                }
                break;
            case ZBStepHudChange::Kind::SpellBarRefresh:
                if (ZBUISpellsCreation* bar = hud ? hud->SpellsSelector.Get() : nullptr) bar->RefreshSpellsBtnsState();
                break;
        }
    }
}

namespace {
// The constant exists for its initialiser, which adds the reader during static initialisation. The
// lambda captures nothing and looks the objects up from root on every call, so no pointer is kept
// between frames.
[[maybe_unused]] const bool kRegistered =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Hud, [](const ZBStepEvents& events, ZBGameManager& root) {
        ZBHudStepReader::Read(events, ZBRootReads::Hud(&root), root.pawnManager.Get(), root.gameCamera.Get(),
                              root.Pools());
    });
}  // namespace
