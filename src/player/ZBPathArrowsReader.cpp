// The spawn-to-goal path preview's arrows: the level root reports the preview as path-arrow
// events, and this reader, on the frame side, pools the arrows (ZBPathLineVfx), places and
// shows them and lights the changed ones up.
#include <cstddef>

#include "board/ZBTileGroup.h"
#include "core/ZBStepEvents.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/Instantiate.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "player/ZBPathLineVfx.h"

namespace {

ZBPathLineVfx* NextArrow(ZBGameManager& root) {
    const size_t idx = static_cast<size_t>(root.idxVfxArrows);
    ZBPathLineVfx* arrow = idx < root.vfxArrows.size() ? root.vfxArrows[idx].Get() : nullptr;
    if (!arrow) {
        const ZBPathLineVfx* source = root.spawnToGoalTilesTemplate.Get();
        arrow = source ? engine::Instantiate(*source) : nullptr;
        if (!arrow) return nullptr;
        if (idx < root.vfxArrows.size())
            root.vfxArrows[idx] = arrow;  // one destroyed with its scene object
        else
            root.vfxArrows.emplace_back(arrow);
    }
    ++root.idxVfxArrows;
    return arrow;
}

// The changed parts light up from their start on, one arrow a step on all branches at once.
engine::Routine LightUp(engine::Ref<ZBGameManager> root, float delay) {
    for (size_t p = 0;; ++p) {
        ZBGameManager* gm = root.Get();
        if (!gm) co_return;
        bool played = false;
        for (const auto& list : gm->highlightPathVfx) {
            if (p >= list.size()) continue;
            played = true;
            if (ZBPathLineVfx* arrow = list[p].Get()) arrow->PlayNewPathVfx();
        }
        if (!played) co_return;
        co_await engine::WaitForSeconds{delay};
    }
}

void Read(const ZBStepEvents& events, ZBGameManager& root) {
    // The arrows are looks alone: where nothing shows, none is made or placed.
    if (!engine::Application::Settings().presented) return;
    for (const ZBStepPathArrow& e : events.pathArrows) {
        switch (e.kind) {
            case ZBStepPathArrow::Kind::Cleared:
                for (const auto& ref : root.vfxArrows)
                    if (ZBPathLineVfx* arrow = ref.Get()) arrow->Deactivate();
                root.idxVfxArrows = 0;
                if (e.isNew) {
                    root.highlightPathVfx.resize(static_cast<size_t>(e.branch));
                    for (auto& list : root.highlightPathVfx) list.clear();
                }
                break;
            case ZBStepPathArrow::Kind::Arrow: {
                ZBPathLineVfx* arrow = NextArrow(root);
                if (!arrow) break;
                if (e.isNew && e.branch >= 0 && static_cast<size_t>(e.branch) < root.highlightPathVfx.size())
                    root.highlightPathVfx[static_cast<size_t>(e.branch)].emplace_back(arrow);
                engine::Transform* t = arrow->transform();
                t->SetPosition(e.position);
                if (e.facing.sqrMagnitude() > 0.0f) t->SetRotation(engine::Quaternion::LookRotation(e.facing));
                arrow->Activate(e.visible, e.tile.Get(), e.dir, e.tileDead, e.distFromSpawner, e.turns, e.getsToGoal,
                                e.hasDangerTile, e.isNew, e.fullEfficiency);
                break;
            }
            case ZBStepPathArrow::Kind::Changed:
                root.StopRoutine(root.pathVfxLineRoutine);
                if (root.IsActiveAndEnabled())
                    root.pathVfxLineRoutine = root.StartRoutine(LightUp(engine::Ref<ZBGameManager>(&root), e.delay));
                break;
        }
    }
}

[[maybe_unused]] const bool kRegistered = ZBFrameEventReaders::Add(ZBFrameEventReaders::PathArrows, &Read);

}  // namespace
