/*
 * Reaches the shared audio manager through the app context's slot and records the change from menu
 * to game music in two flags.
 */
#include "presentation/ZBAudioManager.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBAudioManager);

ZBAudioManager* ZBAudioManager::Instance() {
    return ZBUtils::GetInstance(ZBAppContext::Current().audioManager, "AudioManager");
}

void ZBAudioManager::ActiveGameMusic() {
    menuMusicPlaying = false;
    gameMusicPlaying = true;
}
