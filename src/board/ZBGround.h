#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBBoardPawn.h"
#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
}

// Box and Fence never count as valid ground under a point.
enum class ZBTypeGround : int32_t { Ground = 0, Plank = 1, Box = 2, Fence = 3 };
enum class GroundSoundType : int32_t { NONE = 0, GRASS = 1, WOOD = 2, ROCK = 3 };

// The walkable surface of a tile group (or of a lone tile): the collider pawns stand on,
// its surface kind and a few pawn slots. Path planning reserves a slot and asks for a
// stay spot; locomotion reports pawns stepping on and off.
class ZBGround : public engine::Script {
    ZB_TYPE(ZBGround, engine::Script)
public:
    engine::Ref<engine::Collider> groundCollider;
    engine::Ref<ZBGroundDefinition> groundDefinition;
    engine::Ref<ZBGroundDynamic> groundDynamic;
    ZBTypeGround typeGround = ZBTypeGround::Ground;
    GroundSoundType groundSoundType = GroundSoundType::NONE;
    int maxPawnsToPlayStepAudio = 1;
    float delayBetweenStepAudio = 0.5f;  // seconds
    std::vector<ZBBoardPawnRef> pawnsOverPlatform;
    int maxPlodletsAvailableOnGround = 1;  // pawn slots
    std::vector<ZBBoardPawnRef> pawnsTargetting;
    std::vector<engine::Vector3> pawnsStayPositions;
    std::vector<int> stayPositionsStates;  // per slot: the spot given, -1 none
    // Real seconds since start-up of the last batch; far in the past so the first step sounds.
    double lastTimeAudioPlayed = -1.0e9;
    bool wallForPlodletsAi = true;
    bool wallForEspecialPawnsAi = true;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    ZBTileGroup* TileGroup();
    ZBTile* Tile();

    void Restart();
    void AssignStayPosition(const engine::Vector3& fwr);
    engine::Vector3 GetStayPositionForPawn(iZBBoardPawn* pawn, const engine::Vector3& walkingDir);
    bool CanReceiveMorePawns() const;
    // The slot the pawn holds, -1 when none.
    int SlotOf(const iZBBoardPawn* pawn) const;
    void RegisterPawnTargeting(iZBBoardPawn* pawn);
    void UnregisterPawnTargeting(iZBBoardPawn* pawn);
    void TakeOrStealGroundProperty(iZBBoardPawn* pawn);
    // events: the step's, which take the footsteps; null plays none.
    void OnPawnStepOverPlatform(iZBBoardPawn* pawn, ZBStepEvents* events);
    void OnPawnLeavesPlatform(iZBBoardPawn* pawn);
    // Returns how many footsteps it started (0 while rate-limited).
    int PlayStepAudio(ZBStepEvents* events);
    engine::Vector3 GetTopAtPosition(const engine::Vector3& point) const;
    void SetActive(bool inActive);
    // Editor validation: collider and dynamic part from the ground's own object.
    void OnValidate();

private:

    engine::Ref<ZBTile> tile_;
    engine::Ref<ZBTileGroup> tilegroup_;
};
