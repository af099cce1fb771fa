#pragma once

#include <optional>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"

struct StarMoveInMapSkin {
    std::string starImage;  // the sprite's texture resource

    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, starImage); }
};

// One star on the map's canvas that shows up at a point, flies to an end point and is
// collected there, in the normal or the expert look. Positions are anchored positions in its
// parent's space. A clip that is missing is played by the stand-in tween of that step.
class ZBUiStarMoveInMap : public engine::Script {
    ZB_TYPE(ZBUiStarMoveInMap, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition appearStar, collectStar, movementsStar;
    engine::Ref<engine::Transform> starTransform;  // the star graphic, scaled by the show
    engine::Ref<engine::ui::Image> starSprite;
    StarMoveInMapSkin normalStarSkin, expertStarSkin;
    engine::Vector2 finalPosition;
    // The stand-in's steps, in seconds.
    float appearTime = 0.25f, movementTime = 0.6f, collectTime = 0.25f;
    bool isMoving = false;  // from the call to the collect's end
    int collected = 0;      // how many of its flights ended at their end point

    void Fields(engine::FieldVisitor& v) override;

    // Nothing without an end position. Otherwise shown with the star at scale 0; after index x
    // 0.5 s it appears at the start, flies and is collected (a batch's stars leave in turn).
    void ActiveMovement(engine::Vector2 starPosition, std::optional<engine::Vector2> endPosition, int index,
                        bool isExpertStar);
    void StartMovement();
    void EndMovement();
    void Desactive();

private:
    engine::Routine MoveRoutine(engine::Vector2 start, engine::Vector2 end, int index);
    engine::Routine Tween(int step, engine::Vector2 from);
    // Plays the clip with next as its end; false when it names no clip.
    bool PlayClip(const engine::ClipTransition& clip, void (ZBUiStarMoveInMap::*next)());
    void SetPosition(engine::Vector2 at);
    engine::Vector2 Position() const;
    void SetStarScale(float s);
};
