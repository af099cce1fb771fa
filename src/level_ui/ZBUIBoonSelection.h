#pragma once

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelFwd.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "menus/MenusFwd.h"
#include "core/BoonsType.h"
#include "player/PlayerFwd.h"
class ZBPlayerProfile;

class ZBBoon;

// The HUD's drawer of boons: one button per offered boon with the owned count. Pressing an
// available boon hands it to the boons manager and greys the button; pressing a greyed one
// cancels the queued boon of its kind. The HUD inits and ticks it.
class ZBUIBoonSelection : public engine::Script {
    ZB_TYPE(ZBUIBoonSelection, engine::Script)
public:
    engine::Ref<ZBGameManager> gameManager;
    engine::Ref<ZBBoonsManager> boonManager;
    ZBPlayerProfile* player = nullptr;  // re-read on every refresh: the profile outlives the level
    engine::Ref<engine::GameObject> hintHelpPanel;
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition animOpen;
    engine::ClipTransition animClose;
    engine::ClipTransition animCloseInmediatly;
    engine::ClipTransition animShowHintHelp;
    engine::ClipTransition animFocusHintButton;
    std::vector<engine::Ref<ZBUIButtonBoon>> boonButtons;  // made at Init, one per offered boon
    engine::Ref<ZBUIButton> btnShowBoons;
    engine::Ref<ZBUIButtonBoon> spellButtonTemplate;
    engine::Ref<engine::ui::RectTransform> pawnCreationRow;  // the buttons' parent
    std::vector<ZBBoonUiConfigPerType> configsPerType;
    engine::Ref<engine::ParticleSystem> puzzleStepVfx;  // optional
    std::vector<ZBBoon*> boons;
    int amountBoons = 0;
    bool showTextHintHelp = false;
    bool isPanelActive = false;  // conditions read it

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* gm);
    void Refresh();
    void ActivePanel(bool inActive, bool closeInmediatly);
    void ActiveUI(bool active);
    void Tick(float deltaTime);
    void DeactiveAllActiveBoons();
    void ActiveHintHelp();
    void SwitchHintsVisibility();
    ZBUIButtonBoon* GetBoonBtnFor(BoonsType type) const;
    void ShowRowWithoutClips(bool open);
    void PuzzleHighlight();

private:
    void Play(const engine::ClipTransition& clip, bool fromStart = false);
};
