#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The persistent music and intro-sound player, made from the resource "AudioManager".
// A stand-in (docs/STAND-INS.md): no sound output, it keeps which music the game asked for.
class ZBAudioManager : public engine::Script {
    ZB_TYPE(ZBAudioManager, engine::Script)
public:
    static ZBAudioManager* Instance();

    bool menuMusicPlaying = false;
    bool gameMusicPlaying = false;

    void Fields(engine::FieldVisitor&) override {}

    // Stops the menu music and asks for the game music.
    void ActiveGameMusic();
    void ActiveIntroGame() {}

};
