#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "level/ZBRoundScores.h"
#include "presentation/audio/ZBAudioController.h"

class ZBUIEndGameCardVictory;

// Plays a clip on a player from its start (0) or at its end (1), then calls onEnd when it
// finishes. Without a player or a clip onEnd runs at once, so a sequence never waits on art
// that is not there.
void ZBUIPlayClip(engine::AnimationPlayer* player, const engine::ClipTransition& clip, float normalizedTime,
                  engine::AnimationCallback onEnd = {});

// A time in seconds as the interface shows it: "17.9s".
std::string ZBUIFormatSeconds(float seconds);

// One star of the report. The image shows it full or empty; the clips are optional art.
class ZBUIEndGameStar : public engine::Script {
    ZB_TYPE(ZBUIEndGameStar, engine::Script)
public:
    struct AnimConfig {
        int numEarnedStars = -1;  // -1: any
        engine::ClipTransition clip;
        void Fields(engine::FieldVisitor& v) {
            ZB_FIELD(v, numEarnedStars);
            ZB_FIELD(v, clip);
        }
    };

    engine::Ref<engine::ui::Image> _image;
    std::string emptySprite;
    std::string fullSprite;
    engine::Color emptyColor{1.0f, 1.0f, 1.0f, 0.25f};
    engine::Color fullColor{0.98f, 0.8f, 0.2f, 1.0f};
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition offClip;
    engine::ClipTransition onClip;
    std::vector<AnimConfig> emptyConfigs;
    std::vector<AnimConfig> fullConfigs;
    bool earned = false;
    bool shownFull = false;  // what the image shows

    void Fields(engine::FieldVisitor& v) override;

    // Animated: the on or off clip. At once: an earned star jumps to its lit end; an unearned
    // one is left as it is.
    void SetEarned(bool isEarned, bool animate);
    void SetEnabled(bool state);
    const AnimConfig* GetConfigForEarnedStars(int n) const;
    const engine::ClipTransition* GetAnimClip(int n) const;

private:
    void ShowFull(bool full);
};

// The score line: a percent that counts up.
struct ZBUIEndGameTxtScoreCard {
    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::ui::Text> txtScore;
    engine::Ref<engine::AnimationPlayer> _txtAnimPlayer;
    engine::ClipTransition clipIdle;
    engine::ClipTransition clipAdd;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, parent);
        ZB_FIELD(v, txtScore);
        ZB_FIELD(v, _txtAnimPlayer);
        ZB_FIELD(v, clipIdle);
        ZB_FIELD(v, clipAdd);
    }

    void SetActive(bool active) const {
        if (engine::GameObject* p = parent.Get()) p->SetActive(active);
    }
    // The value in the default number format, then "%".
    void SetScore(float value) const;
    void PlayAdd() const { ZBUIPlayClip(_txtAnimPlayer.Get(), clipAdd, 0.0f); }
    void PlayIdle() const { ZBUIPlayClip(_txtAnimPlayer.Get(), clipIdle, 0.0f); }
};

// The row of stars: lights the earned ones one by one.
class ZBUIEndGameStarsCard : public engine::Script {
    ZB_TYPE(ZBUIEndGameStarsCard, engine::Script)
public:
    struct Config {
        int numEarnedStars = -1;  // -1: the default
        std::vector<engine::Ref<ZBUIEndGameStar>> orderStars;
        void Fields(engine::FieldVisitor& v) {
            ZB_FIELD(v, numEarnedStars);
            ZB_FIELD(v, orderStars);
        }
    };

    std::vector<Config> starConfigs;
    engine::Ref<ZBAudioController> _starsAudio;
    engine::Ref<ZBAudioController> _pawnSwingStarEffectAudio;
    std::vector<std::string> earnedStarAudios;  // sound names, one per star
    std::vector<std::string> emptyStarAudios;   // not used
    float timeBetweenStars = 0.5f;              // scaled seconds, as the two below
    float fullStarsVfxDelay = 0.14f;
    float notificationImproveDelay = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> fullStarsVfx;
    engine::Ref<engine::GameObject> notificationImprove;

    int numEarnedStars = -1;
    int starCount = 1;  // the level's conditions + 1: a star no condition can earn is not shown
    std::vector<engine::Ref<ZBUIEndGameStar>> currentStars;
    int currentIndexStar = 0;
    engine::Ref<ZBUIEndGameCardVictory> victoryParent;
    bool showNotificationImprove = false;
    bool showNotificationImproveTimer = false;
    std::string lastStarSound;  // the earned-star sound chosen last

    void Fields(engine::FieldVisitor& v) override;

    void SetActive(bool active) { gameObject()->SetActive(active); }
    // A level with more conditions than the row has stars gets copies of its last star, so
    // every condition has its star; stars beyond the level's are hidden.
    void Setup(int numStars, int conditionCount, ZBUIEndGameCardVictory* parent);
    const Config* GetConfigStarsFor(int earnedStars) const;
    engine::RoutineHandle PlayStars();
    void PlayStar(int index, bool earned, bool animate);
    void SkipAndShowStar(int index, bool earned);
    void EventPlayAudioStar();
    void EventPlayPawnStarSwingSoundEffect() {}
    void EventPlayClipTitle();
    void EventShowConfetti();
    engine::RoutineHandle starsRoutine;

private:
    engine::Routine PlayStarsRoutine();
    void ShowFullStarsVfx();
};

// The victory card: the celebration, the level's star conditions with their values, the
// stars and the score.
class ZBUIEndGameCardVictory : public engine::Script {
    ZB_TYPE(ZBUIEndGameCardVictory, engine::Script)
public:
    struct AnimationVictory {
        engine::ClipTransition clipBase;
        engine::ClipTransition clipLoop;
        void Fields(engine::FieldVisitor& v) {
            ZB_FIELD(v, clipBase);
            ZB_FIELD(v, clipLoop);
        }
    };

    engine::Ref<engine::AnimationPlayer> _baseAnimPlayer;
    std::vector<AnimationVictory> animationVictories;
    int rdn = -1;
    float timeActiveStars = 1.0f;  // real seconds, as the two below
    float timeActiveScore = 1.0f;
    float timeActiveTittle = 1.0f;
    engine::Ref<ZBUIEndGameStarsCard> starsCard;
    ZBUIEndGameTxtScoreCard scoreCard;
    engine::Ref<engine::GameObject> titleObject;
    engine::Ref<engine::AnimationPlayer> _titleAnimPlayer;
    engine::ClipTransition clipTitle;
    bool showedClipTitle = false;
    engine::Ref<engine::GameObject> confettiSceneObject;
    float delayBetweenCards = 0.8f;
    bool showQuest = false;
    bool startScore = false;
    engine::Ref<ZBAudioController> _mainAudio;
    engine::Ref<ZBAudioController> _startEffectAudio;
    engine::Ref<ZBAudioController> _pawnsEffectAudio;
    engine::Ref<ZBAudioController> _titleEffectAudio;
    engine::Ref<ZBAudioController> _perfectEffectAudio;
    engine::Ref<ZBAudioController> _idleLoopAudio;
    // One label pair per condition; copies of the last row are made for further ones.
    std::vector<engine::Ref<engine::ui::Text>> txtConditions;
    std::vector<engine::Ref<engine::ui::Text>> txtValueConditions;
    engine::Ref<engine::GameObject> spriteMedalOn;
    engine::Ref<engine::GameObject> spriteMedalOff;
    engine::Ref<engine::AnimationPlayer> conditionsAnimPlayer;
    engine::ClipTransition conditionsShowClip;
    float efficiencyInterval = 0.1f;  // scaled seconds between the efficiency count's steps
    // The condition labels, by ZBStarWinConditionTypes.
    engine::loc::LocalizedString timeLabel{"Endgame", "CONDITION_TIME"};
    engine::loc::LocalizedString demigodDeathsLabel{"Endgame", "CONDITION_DEMIGOD_DEATHS"};
    engine::loc::LocalizedString plodletDeathsLabel{"Endgame", "CONDITION_PLODLET_DEATHS"};
    engine::loc::LocalizedString efficiencyLabel{"Endgame", "CONDITION_EFFICIENCY"};
    engine::loc::LocalizedString actionsLabel{"Endgame", "CONDITION_ACTIONS"};

    // Which audio definition _mainAudio was last given (0 to 2); the sounds themselves wait for
    // the audio controller.
    int mainAudioIndex = -1;
    bool idleMusicPlaying = false;
    engine::RoutineHandle efficiencyRoutine;

    void Fields(engine::FieldVisitor& v) override;

    void SetActive(bool active) { gameObject()->SetActive(active); }
    // root: the level root whose round just ended, which the conditions are measured on.
    void Show(const ZBGameManager* root, int numStars, const std::vector<ZBStarWinningCondition>& conditions,
              float savedEfficiency, int savedStars);
    void DrawCondition(const ZBGameManager* root, const ZBStarWinningCondition& condition, engine::ui::Text* text,
                       engine::ui::Text* valueText, float savedEfficiency);
    engine::Routine CountToEfficiency(int startValue, int targetValue, engine::Ref<engine::ui::Text> valueTxt);
    void ShowMedalDemigod(float conditionValue);
    void PlayClipBase();
    void PlayClipLoop();
    void SkipClipBase();
    void PlayClipTitle();
    void SkipClipTitle();
    void ShowConfetti();
    void StopThenResetAnimations();
    void EventPlayStartSoundEffect() {}
    void EventPlayTitleSoundEffect() {}
    void EventPlayPawnsSoundEffect() {}
    void EventPlayPerfectSoundEffect() {}
    void EventPlayIdleMusic() { idleMusicPlaying = true; }
    void PlayStarSound() {}

private:
    void EnsureConditionRows(size_t count);
};

// The defeat card; the report's own routine does not use it.
class ZBUIEndGameCardDefeat : public engine::Script {
    ZB_TYPE(ZBUIEndGameCardDefeat, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> _baseAnimPlayer;
    engine::ClipTransition clipBase;
    engine::ClipTransition clipLoop;
    ZBUIEndGameTxtScoreCard scoreCard;
    bool showScore = false;
    float delayBetweenCards = 1.0f;
    bool showQuest = false;
    engine::Ref<ZBAudioController> _mainAudio;
    engine::Ref<ZBAudioController> _effectsBaseAudio;
    bool startScore = false;
    bool endedBase = false;

    void Fields(engine::FieldVisitor& v) override;

    void SetActive(bool active) { gameObject()->SetActive(active); }
    void Show();
    void PlayClipBase();
    void PlayClipLoop() { ZBUIPlayClip(_baseAnimPlayer.Get(), clipLoop, 0.0f); }
    void SkipClipBase();
    void StopThenResetAnimations() {
        if (engine::AnimationPlayer* player = _baseAnimPlayer.Get()) player->Stop();
    }
};

// A name and a value with an optional gain in brackets.
class ZBUIAfterActionStat : public engine::Script {
    ZB_TYPE(ZBUIAfterActionStat, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtValue;
    engine::Ref<engine::ui::Text> txtSecondValue;
    std::string label;

    void Fields(engine::FieldVisitor& v) override;
    // secondValue -1 leaves the gain empty.
    void SetValue(float value, float secondValue);
};
