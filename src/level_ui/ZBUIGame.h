#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "level/ZBGameState.h"
#include "level_ui/ZBUIGameplay.h"

// The in-level interface, made by the level root from the template "UI/UIGame" and ticked
// by it. A stand-in (docs/STAND-INS.md): the gameplay HUD's state only.
class ZBUIGame : public engine::Script {
    ZB_TYPE(ZBUIGame, engine::Script)
public:
    static constexpr std::string_view kTemplateName = "UI/UIGame";

    engine::Ref<ZBUIGameplay> uiGameplay;

    engine::Ref<ZBGameManager> gameManager;
    ZBGameState uiState = ZBGameState::GameIntro;
    int deathStreak = 0;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, uiGameplay); }

    void EarlyInit(ZBGameManager* gm);
    void Init(ZBGameManager* gm);
    void Restart();
    // Ended also registers the level's completion for the quests.
    void SetUIState(ZBGameState state);
    void ShowHintHelp() {}
    // Follows the root's state, so the end of a round reaches SetUIState once.
    void Tick(float deltaTime);
    void SetAllUiActive(bool active);
};
