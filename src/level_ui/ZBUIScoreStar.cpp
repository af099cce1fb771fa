/*
 * Plays a star's inactive or appear clip as the score passed to UpdateInfo moves below or reaches
 * the star's count.
 */
#include "level_ui/ZBUIScoreStar.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIScoreStar);

void ZBUIScoreStar::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, animStarInactive);
    ZB_FIELD(v, animStarAppear);
    ZB_FIELD(v, prevStarPawns);
    ZB_FIELD(v, thisStarPawns);
}

void ZBUIScoreStar::Init(int inPrevStarPawns, int inThisStarPawns) {
    RefreshStarsValue(inPrevStarPawns, inThisStarPawns);
    // -1 differs from 0, so the call below gets past the equality test and plays the starting
    // clip.
    currentScore = -1;
    UpdateInfo(0);
}

void ZBUIScoreStar::UpdateInfo(int newAmountScore) {
    if (newAmountScore == currentScore) return;
    const int old = currentScore;
    currentScore = newAmountScore;
    engine::AnimationPlayer* player = animPlayer.Get();
    if (!player) return;
    if (newAmountScore < thisStarPawns) player->Play(animStarInactive);
    // With a count of 10, going from 8 to 12 plays the appear clip and 12 to 15 plays nothing.
    if (old < thisStarPawns && thisStarPawns <= newAmountScore) player->Play(animStarAppear);
}

void ZBUIScoreStar::RefreshStarsValue(int inPrevStarPawns, int inThisStarPawns) {
    prevStarPawns = inPrevStarPawns;
    thisStarPawns = inThisStarPawns;
}

void ZBUIStarProgress::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, percenToActive);
    ZB_FIELD(v, starUI);
}
