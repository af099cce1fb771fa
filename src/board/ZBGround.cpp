/*
 * Keeps track of which pawns head for a ground, where each of them will stand and which ones are
 * on it now. Restart sizes the slots and must run before pawns register; AssignStayPosition then
 * places the standing spots. A pawn first takes a slot by registering, and picks a spot when it
 * first asks for its stay position. Pawns standing on the ground are kept in a separate list,
 * which drives the step sounds and is independent of the slots.
 */
#include "board/ZBGround.h"

#include "core/ZBStepEvents.h"
#include "board/ZBGroundDefinition.h"
#include "board/ZBGroundDynamic.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "core/ZBMath.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_COMPONENT(ZBGround);

void ZBGround::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, groundCollider);
    ZB_FIELD(v, groundDefinition);
    ZB_FIELD(v, groundDynamic);
    ZB_FIELD(v, typeGround);
    ZB_FIELD(v, groundSoundType);
    ZB_FIELD(v, maxPawnsToPlayStepAudio);
    ZB_FIELD(v, delayBetweenStepAudio);
    ZB_FIELD(v, maxPlodletsAvailableOnGround);
    ZB_FIELD(v, pawnsStayPositions);
    ZB_FIELD(v, wallForPlodletsAi);
    ZB_FIELD(v, wallForEspecialPawnsAi);
}

void ZBGround::Validate(engine::ValidationContext& ctx) {
    if (maxPlodletsAvailableOnGround < 0) {
        ctx.Reject("maxPlodletsAvailableOnGround",
                   "must not be negative, got " + std::to_string(maxPlodletsAvailableOnGround));
        ctx.Restore("maxPlodletsAvailableOnGround", maxPlodletsAvailableOnGround);
    }
}

ZBTileGroup* ZBGround::TileGroup() {
    // The handle caches the parent lookup; while it reads null, the search is repeated on the next
    // call.
    if (!tilegroup_) tilegroup_ = GetComponentInParent<ZBTileGroup>(true);
    return tilegroup_.Get();
}

ZBTile* ZBGround::Tile() {
    if (!tile_) {
        ZBTile* found = GetComponentInParent<ZBTile>(true);
        // A ground with no tile above it in the hierarchy takes the tile of its group closest to a
        // point one unit above itself.
        if (!found) {
            if (ZBTileGroup* group = TileGroup())
                found = group->GetClosestTileToPoint(transform()->position() + engine::Vector3::up);
        }
        tile_ = found;
    }
    return tile_.Get();
}

// Gives the three slot lists one length. pawnsTargetting and stayPositionsStates share the slot
// index, while a state holds an index into pawnsStayPositions, or -1 for no spot yet. Pawns
// registered before this call are forgotten.
void ZBGround::Restart() {
    // A negative count cast to size_t would become a huge size.
    const int slots = maxPlodletsAvailableOnGround < 0 ? 0 : maxPlodletsAvailableOnGround;
    pawnsTargetting.assign(static_cast<size_t>(slots), ZBBoardPawnRef{});
    pawnsStayPositions.assign(static_cast<size_t>(slots), engine::Vector3::zero);
    stayPositionsStates.assign(static_cast<size_t>(slots), -1);
    pawnsOverPlatform.clear();
}

void ZBGround::AssignStayPosition(const engine::Vector3& fwr) {
    engine::Vector3 center = transform()->position();
    if (ZBTileGroup* group = TileGroup())
        center = group->GetGlobalCenter() + engine::Vector3::up * static_cast<float>(group->groupSize.y);
    const size_t n = pawnsStayPositions.size();
    if (n == 2) {
        // The two spots lie diagonally across the centre, ahead to the left and behind to the
        // right; for a unit fwr they are about 1.41 apart.
        pawnsStayPositions[0] = center + 0.5f * fwr + 0.5f * ZBUtils::Left(fwr);
        pawnsStayPositions[1] = center + 0.5f * ZBUtils::Back(fwr) + 0.5f * ZBUtils::Right(fwr);
    } else {
        // One slot stands in the middle. Other counts have no layout: they share the
        // middle too, rather than sending pawns to the world origin.
        for (engine::Vector3& spot : pawnsStayPositions) spot = center;
    }
}

int ZBGround::SlotOf(const iZBBoardPawn* pawn) const {
    if (!pawn) return -1;
    for (size_t i = 0; i < pawnsTargetting.size(); ++i)
        if (pawnsTargetting[i] == pawn) return static_cast<int>(i);
    return -1;
}

engine::Vector3 ZBGround::GetStayPositionForPawn(iZBBoardPawn* pawn, const engine::Vector3& walkingDir) {
    if (!pawn) return transform()->position();
    const int slot = SlotOf(pawn);
    if (slot < 0) {
        engine::Log::Warning("Pawn is asking for stay pos, but is not added as a target pawn", this);
        return pawn->BoardPhysicPosition();
    }
    // A spot once given is kept until the slot is cleared, so a pawn does not switch targets as it
    // walks.
    const int given = stayPositionsStates[static_cast<size_t>(slot)];
    if (given >= 0 && given < static_cast<int>(pawnsStayPositions.size()))
        return pawnsStayPositions[static_cast<size_t>(given)];

    // Weighting by the right-hand axis makes the cost the sideways offset, ignoring distance along
    // the walk. With r = (1, 0, 0), a pawn at x = 0.4 and spots at x = -0.5 and 0.5, the costs are
    // 0.81 and 0.01, so the second spot wins.
    const engine::Vector3 r = ZBUtils::Right(ZBMath::GetFixDirection(walkingDir));
    const engine::Vector3 p = pawn->BoardPhysicPosition();
    int best = -1;
    float bestCost = 0.0f;
    for (int s = 0; s < static_cast<int>(pawnsStayPositions.size()); ++s) {
        bool taken = false;
        for (int state : stayPositionsStates) taken = taken || state == s;
        if (taken) continue;
        const engine::Vector3& spot = pawnsStayPositions[static_cast<size_t>(s)];
        const float dx = (spot.x - p.x) * r.x;
        const float dy = (spot.y - p.y) * r.y;
        const float dz = (spot.z - p.z) * r.z;
        const float cost = dx * dx + dy * dy + dz * dz;
        // The strict comparison gives a tie to the lower index.
        if (best < 0 || cost < bestCost) {
            best = s;
            bestCost = cost;
        }
    }
    if (best < 0) {
        engine::Log::Warning(
            "Pawn is asking for stay pos, is added as target pawn, but no available stay pos was found", this);
        // Where it stands: the world origin would walk it off the board.
        return p;
    }
    stayPositionsStates[static_cast<size_t>(slot)] = best;
    return pawnsStayPositions[static_cast<size_t>(best)];
}

bool ZBGround::CanReceiveMorePawns() const {
    // A slot whose pawn is gone reads null and counts as free; with no slots at all the answer is
    // false.
    for (const ZBBoardPawnRef& held : pawnsTargetting)
        if (!held) return true;
    return false;
}

// Registering twice has no effect. With no free slot the pawn is left out without notice, so
// CanReceiveMorePawns has to be asked first where that matters.
void ZBGround::RegisterPawnTargeting(iZBBoardPawn* pawn) {
    if (!pawn || SlotOf(pawn) >= 0) return;
    for (size_t i = 0; i < pawnsTargetting.size(); ++i) {
        if (!pawnsTargetting[i]) {
            pawnsTargetting[i] = pawn;
            // A slot whose pawn vanished without unregistering may still name a spot.
            if (i < stayPositionsStates.size()) stayPositionsStates[i] = -1;
            return;
        }
    }
}

void ZBGround::UnregisterPawnTargeting(iZBBoardPawn* pawn) {
    if (!pawn) return;
    for (size_t i = 0; i < pawnsTargetting.size(); ++i) {
        if (pawnsTargetting[i] == pawn) {
            pawnsTargetting[i] = nullptr;
            // Releases the standing spot together with the slot, or it would stay taken for the
            // other pawns.
            if (i < stayPositionsStates.size()) stayPositionsStates[i] = -1;
        }
    }
}

// When the ground is full, one basic pawn gives up its slot. If none of the holders is basic,
// nothing is freed and the pawn stays unregistered.
void ZBGround::TakeOrStealGroundProperty(iZBBoardPawn* pawn) {
    if (!pawn || SlotOf(pawn) >= 0) return;
    if (!CanReceiveMorePawns()) {
        for (const ZBBoardPawnRef& held : pawnsTargetting) {
            // Held as a plain pointer because the slot's handle may be cleared during the next
            // call, and the pawn is still needed after it.
            iZBBoardPawn* victim = held.Get();
            if (victim && victim->BoardPawnType() == ZBPawnType::PawnBasic) {
                victim->BoardHeadForNoGround();
                // The movement unregisters itself; make sure the slot is free either way.
                UnregisterPawnTargeting(victim);
                break;
            }
        }
    }
    RegisterPawnTargeting(pawn);
}

void ZBGround::OnPawnStepOverPlatform(iZBBoardPawn* pawn, ZBStepEvents* events) {
    // Added before the sound call so that the arriving pawn can be heard. Entries are not checked
    // for duplicates: a pawn that steps on twice needs two leaves.
    pawnsOverPlatform.push_back(pawn);
    PlayStepAudio(events);
}

void ZBGround::OnPawnLeavesPlatform(iZBBoardPawn* pawn) {
    for (size_t i = 0; i < pawnsOverPlatform.size(); ++i) {
        if (pawnsOverPlatform[i] == pawn) {
            pawnsOverPlatform.erase(pawnsOverPlatform.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

int ZBGround::PlayStepAudio(ZBStepEvents* events) {
    if (groundSoundType == GroundSoundType::NONE) return 0;
    // The frame clock, not the device clock: this runs inside the fixed step, where a
    // device-clock read is an error, and it must behave the same in headless runs.
    const double now = engine::Time::RealtimeSinceStartup();
    if (now - lastTimeAudioPlayed < static_cast<double>(delayBetweenStepAudio)) return 0;
    // The delay starts here even if no pawn turns out to be moving.
    lastTimeAudioPlayed = now;
    int started = 0;
    for (const ZBBoardPawnRef& ref : pawnsOverPlatform) {
        if (started >= maxPawnsToPlayStepAudio) break;
        iZBBoardPawn* pawn = ref.Get();
        if (!pawn || !pawn->BoardIsMoving()) continue;
        // Presentation: the shared generator, never the gameplay one.
        const float delay = engine::Random::Range(0.0f, 0.2f);
        const engine::Vector3 at = ref.component()->transform()->position();
        if (events && IsActiveAndEnabled())
            events->sounds.push_back(ZBStepSound::GroundOf(static_cast<int32_t>(groundSoundType), at, delay));
        // Counts moving pawns whether or not a sound was queued, so neither the limit nor the
        // returned number depends on events.
        ++started;
    }
    return started;
}

// Keeps the point's x and z and replaces its height: a point at y = 5 above a flat box whose top
// is at 1 comes back with y = 1. Without a collider the ground's own height is used.
engine::Vector3 ZBGround::GetTopAtPosition(const engine::Vector3& point) const {
    engine::Collider* collider = groundCollider.Get();
    const float y = collider ? collider->ClosestPoint(point).y : transform()->position().y;
    return {point.x, y, point.z};
}

void ZBGround::SetActive(bool inActive) { gameObject()->SetActive(inActive); }

void ZBGround::OnValidate() {
    // Fills in empty references and leaves authored ones as they are.
    if (!groundCollider) groundCollider = GetComponent<engine::Collider>();
    if (!groundDynamic) groundDynamic = GetComponent<ZBGroundDynamic>();
}
