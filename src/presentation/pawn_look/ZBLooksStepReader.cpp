#include "presentation/pawn_look/ZBLooksStepReader.h"

#include "pawns/ZBPawn.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "level/ZBFrameEventReaders.h"

void ZBLooksStepReader::Read(const ZBStepEvents& events) {
    for (const ZBStepHit& hit : events.hits) {
        const ZBPawn* pawn = hit.flashPawn.Get();
        const ZBAnimController* anim = pawn ? ZBAnimController::Of(*pawn) : nullptr;
        if (ZBPawnPuppet* puppet = anim ? anim->_puppet.Get() : nullptr) puppet->FeedBackFlashDamage();
    }
}

namespace {
[[maybe_unused]] const bool kRegistered = ZBFrameEventReaders::Add(
    ZBFrameEventReaders::Looks, [](const ZBStepEvents& events, ZBGameManager&) { ZBLooksStepReader::Read(events); });
}  // namespace
