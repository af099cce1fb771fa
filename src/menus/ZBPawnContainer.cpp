/*
 * Sets a pawn model up for a menu view: finds the audio component under the container, keeps a
 * reference to it and starts its idle sound.
 */
#include "menus/ZBPawnContainer.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "presentation/audio/ZBPawnAudio.h"

ZB_REGISTER_COMPONENT(ZBPawnContainer);

void ZBPawnContainer::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, initialized);
    ZB_FIELD(v, pawnAudio);
}

void ZBPawnContainer::Init() {
    initialized = true;
    pawnAudio = gameObject()->GetComponentInChildren<ZBPawnAudio>(true);
    if (ZBPawnAudio* audio = pawnAudio.Get()) audio->PlayMenuCollectionIdleSound();
}
