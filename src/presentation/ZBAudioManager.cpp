#include "presentation/ZBAudioManager.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"

ZB_REGISTER_COMPONENT(ZBAudioManager);

ZBAudioManager* ZBAudioManager::Instance() { return ZBUtils::GetInstance(instance_, "AudioManager"); }

void ZBAudioManager::ActiveGameMusic() {
    menuMusicPlaying = false;
    gameMusicPlaying = true;
}
