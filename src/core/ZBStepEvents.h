#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class HashChain;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Who an event is about. Declared only: the step names them by handle, and each reader, which
// knows the full type, resolves the handle (a destroyed object reads as null and is skipped).
class ZBAnalitycsEventTrigger;
class ZBAudioController;
class ZBAudioDefinition;
class ZBCamShakeTrigger;
class ZBGameMedal;
class ZBLifeController;
class ZBPawn;
class ZBPowerUpParticlesData;
class ZBSoundCue;
class ZBSpells;
class ZBTarget;
class PinataItem2D;
class ZBTileGroup;

// A currency or a gem the player earned inside the step. Enums of higher floors travel as
// their stored numbers: currency is a CurrencyTypes.
struct ZBStepClaim {
    enum class Kind : int32_t { Currency, Gem };
    Kind kind = Kind::Currency;
    int32_t currency = 0;
    int32_t amount = 0;
    int32_t targetId = -1;  // the collectible's target: a gem is saved under it
};

// A hit a life controller took, for the looks (the puppet's damage flash) and the HUD (the
// owner's energy bar); or the bar's fresh start at the controller's reset, in order with the
// hits so a pawn reset and hit in one step shows the hit.
struct ZBStepHit {
    engine::Ref<ZBLifeController> life;  // the controller whose bar shows it
    engine::Ref<ZBPawn> flashPawn;       // the pawn whose puppet flashes; null: no flash
    float value = 0.0f;                  // the bar after the hit
    float max = 0.0f;
    float amount = 0.0f;
    bool shield = false;  // the hit went to a shield
    bool bar = false;     // the energy bar shows it
    bool onPawn = false;  // a pawn took it (the run hash keeps only those)
    bool reset = false;   // the bar starts again full at value; no hit

    // The life itself is in the chain through its owner, so a reset is never folded.
    static ZBStepHit BarReset(engine::Ref<ZBLifeController> owner, float life) {
        ZBStepHit h;
        h.life = owner;
        h.value = h.max = life;
        h.bar = h.reset = true;
        return h;
    }

    static ZBStepHit OnShield(engine::Ref<ZBLifeController> owner, float value, float max, float amount, bool pawn) {
        ZBStepHit h;
        h.onPawn = pawn;
        h.life = owner;
        h.value = value;
        h.max = max;
        h.amount = amount;
        h.shield = h.bar = true;
        return h;
    }
    static ZBStepHit OnLife(engine::Ref<ZBLifeController> owner, engine::Ref<ZBPawn> flash, float value, float max,
                            float amount, bool showBar, bool pawn) {
        ZBStepHit h;
        h.onPawn = pawn;
        h.life = owner;
        h.flashPawn = flash;
        h.value = value;
        h.max = max;
        h.amount = amount;
        h.bar = showBar;
        return h;
    }
};

// A one-shot sound. Random: one of the player's sounds; ShieldHit: one of a shield's hit
// sounds at a world position, through the level's sound effects; Cue: a sound cue's next clip;
// Ground: a pawn's footstep on a kind of ground, a little later; Voice: a pawn's own cry;
// Held: a player's own sound started (unless it already plays) or stopped.
struct ZBStepSound {
    enum class Kind : int32_t { Random, ShieldHit, Cue, Ground, Voice, Held };
    Kind kind = Kind::Random;
    engine::Ref<ZBAudioController> player;
    engine::Ref<ZBLifeController> shieldLife;  // ShieldHit: whose hitShieldAudios
    engine::Vector3 position;

    static ZBStepSound RandomOf(engine::Ref<ZBAudioController> from) {
        ZBStepSound s;
        s.player = from;
        return s;
    }
    bool on = true;  // Held: start it, or stop it
    static ZBStepSound HeldOf(engine::Ref<ZBAudioController> from, bool on) {
        ZBStepSound s;
        s.kind = Kind::Held;
        s.player = from;
        s.on = on;
        return s;
    }
    static ZBStepSound ShieldHitOf(engine::Ref<ZBLifeController> life, const engine::Vector3& at) {
        ZBStepSound s;
        s.kind = Kind::ShieldHit;
        s.shieldLife = life;
        s.position = at;
        return s;
    }

    // Level objects' sounds.
    engine::Ref<ZBSoundCue> cue;
    static ZBStepSound CueOf(engine::Ref<ZBSoundCue> of) {
        ZBStepSound s;
        s.kind = Kind::Cue;
        s.cue = of;
        return s;
    }

    // Ground: the ground's kind (a GroundSoundType) and the frame time before it plays.
    int32_t groundSound = 0;
    float delay = 0.0f;
    static ZBStepSound GroundOf(int32_t groundSound, const engine::Vector3& at, float delay) {
        ZBStepSound s;
        s.kind = Kind::Ground;
        s.groundSound = groundSound;
        s.position = at;
        s.delay = delay;
        return s;
    }

    // Voice: from the cues the pawn's look carries. The scream is asked for every step the pawn
    // stays spooked (it restarts once it has ended) and stopped when the spook ends.
    // Tap and TapBurst: the player's tap pushed the pawn, or burst it; CelebratingPuzzleStep:
    // an altar it paid or fired cheers it; SpellBurst: a stat spell landed on it, so its outer
    // sounds become the spell's bursts (burstSounds) and one of them plays.
    enum class Voice : int32_t {
        InAir,
        FallDown,
        ScaredScream,
        ScaredScreamStop,
        Tap,
        TapBurst,
        CelebratingPuzzleStep,
        SpellBurst,
    };
    engine::Ref<ZBPawn> pawn;
    Voice voice = Voice::InAir;
    std::vector<engine::Ref<ZBAudioDefinition>> burstSounds;  // SpellBurst only
    static ZBStepSound VoiceOf(engine::Ref<ZBPawn> of, Voice voice) {
        ZBStepSound s;
        s.kind = Kind::Voice;
        s.pawn = of;
        s.voice = voice;
        return s;
    }
    static ZBStepSound SpellBurstOf(engine::Ref<ZBPawn> of, std::vector<engine::Ref<ZBAudioDefinition>> sounds) {
        ZBStepSound s = VoiceOf(of, Voice::SpellBurst);
        s.burstSounds = std::move(sounds);
        return s;
    }
};

struct ZBStepCameraShake {
    engine::Ref<ZBCamShakeTrigger> trigger;  // a shake set up on an object
};

// A special unit was chosen: the game camera leaves the player's free look and frames the
// chosen units.
struct ZBStepCameraFocus {};

// An effect the step sets off on an object; the looks' reader finds it there and plays it.
// FreezeRay: a gorgon's ray (object: the gorgon) toward target, reaching range. FogClears: the
// fog props on a detection area's markers (object: the area) drift off and fade. Frozen,
// Thawed: a target (object: the target's) stops or resumes its scene animations.
// SpellTakenOff: a spell left a pawn (object: the pawn's), so its puppet's animation player
// starts over from its locomotion. The kinds from Frozen on are left out of the run hash.
struct ZBStepLook {
    enum class Kind : int32_t {
        FreezeRay,
        FogClears,
        Frozen,
        Thawed,
        SpellTakenOff,
        MarkersSetUp,
        MarkersRestarted,
        HitEffectsSetUp,
        HitEffects,
        PowerUpsOn,
        PowerUpsOff,
    };
    Kind kind = Kind::FreezeRay;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> target;
    float range = 0.0f;

    // MarkersSetUp: a detection area (object) placed its markers: their props draw their
    // models, and a cannon's area turns them to the cannon. MarkersRestarted: a new round.
    static ZBStepLook MarkersOf(engine::Ref<engine::GameObject> area, bool restarted) {
        ZBStepLook l;
        l.kind = restarted ? Kind::MarkersRestarted : Kind::MarkersSetUp;
        l.object = area;
        return l;
    }

    // HitEffectsSetUp: a hazard (object) takes its hit effect's pool. HitEffects: one step of
    // the hazard, deltaTime long, in which pawns at points began touching it.
    std::vector<engine::Vector3> points;
    float deltaTime = 0.0f;
    static ZBStepLook HitEffectsOf(engine::Ref<engine::GameObject> hazard, std::vector<engine::Vector3> at, float dt) {
        ZBStepLook l;
        l.kind = Kind::HitEffects;
        l.object = hazard;
        l.points = std::move(at);
        l.deltaTime = dt;
        return l;
    }

    // PowerUpsOn: a spell's power-up effects go on a pawn (object). PowerUpsOff: those of
    // powerUps leave it, or all of them when all is set; the puppet's body effects take every
    // look off at once, so those of the spells still on (kept) come back.
    std::vector<engine::Ref<ZBPowerUpParticlesData>> powerUps;
    std::vector<engine::Ref<ZBPowerUpParticlesData>> kept;
    bool all = false;
    static ZBStepLook PowerUpsOnOf(engine::Ref<engine::GameObject> pawn,
                                   std::vector<engine::Ref<ZBPowerUpParticlesData>> effects) {
        ZBStepLook l;
        l.kind = Kind::PowerUpsOn;
        l.object = pawn;
        l.powerUps = std::move(effects);
        return l;
    }

    static ZBStepLook FreezeRayOf(engine::Ref<engine::GameObject> gorgon, engine::Ref<engine::Transform> at,
                                  float range) {
        ZBStepLook l;
        l.object = gorgon;
        l.target = at;
        l.range = range;
        return l;
    }
    static ZBStepLook FrozenOf(engine::Ref<engine::GameObject> target, bool frozen) {
        ZBStepLook l;
        l.kind = frozen ? Kind::Frozen : Kind::Thawed;
        l.object = target;
        return l;
    }
    static ZBStepLook FogClearsOf(engine::Ref<engine::GameObject> area) {
        ZBStepLook l;
        l.kind = Kind::FogClears;
        l.object = area;
        return l;
    }
    static ZBStepLook SpellTakenOffOf(engine::Ref<engine::GameObject> pawn) {
        ZBStepLook l;
        l.kind = Kind::SpellTakenOff;
        l.object = pawn;
        return l;
    }
};

// A bomber's blast: the game camera stays put this long before it follows again.
struct ZBStepCameraHold {
    float seconds = 0.0f;
};

// What the in-level HUD shows of the step.
struct ZBStepHudChange {
    enum class Kind : int32_t {
        CurrencyBarShake,
        ScorePopup,
        SpellCard,
        PinataItemFlight,
        StarConditions,
        RoundSpellScore,
        SpellBarRefresh,
    };
    Kind kind = Kind::CurrencyBarShake;
    int32_t currency = 0;   // CurrencyBarShake: a CurrencyTypes
    int32_t spellType = 0;  // ScorePopup: a ZBTypeSpells
    int32_t score = 0;
    engine::Vector3 position;     // ScorePopup: where the text starts
    engine::Vector3 pawnPosition;  // ScorePopup: a text near it takes the score instead

    static ZBStepHudChange CurrencyBarShakeOf(int32_t currency) {
        ZBStepHudChange h;
        h.currency = currency;
        return h;
    }
    static ZBStepHudChange ScorePopupOf(int32_t spellType, int32_t score, const engine::Vector3& at,
                                        const engine::Vector3& pawnAt) {
        ZBStepHudChange h;
        h.kind = Kind::ScorePopup;
        h.spellType = spellType;
        h.score = score;
        h.position = at;
        h.pawnPosition = pawnAt;
        return h;
    }

    // SpellCard: a unit's card on the spell bar shows or hides (a shrine's altar).
    int32_t pawnType = 0;  // a ZBPawnType
    bool shown = false;
    static ZBStepHudChange SpellCardOf(int32_t pawnType, bool shown) {
        ZBStepHudChange h;
        h.kind = Kind::SpellCard;
        h.pawnType = pawnType;
        h.shown = shown;
        return h;
    }

    // PinataItemFlight: a pinata's reward flies to the HUD's bar of its currency.
    engine::Ref<PinataItem2D> pinataItem;
    static ZBStepHudChange PinataItemFlightOf(engine::Ref<PinataItem2D> item) {
        ZBStepHudChange h;
        h.kind = Kind::PinataItemFlight;
        h.pinataItem = item;
        return h;
    }

    // StarConditions: a special pawn died, so the star indicator is evaluated again.
    static ZBStepHudChange StarConditionsOf() {
        ZBStepHudChange h;
        h.kind = Kind::StarConditions;
        return h;
    }

    // RoundSpellScore: the round scored a spell for a group of pawns (spellType, score,
    // position): a text of its own, never merged into a pawn's.
    static ZBStepHudChange RoundSpellScoreOf(int32_t spellType, int32_t score, const engine::Vector3& at) {
        ZBStepHudChange h;
        h.kind = Kind::RoundSpellScore;
        h.spellType = spellType;
        h.score = score;
        h.position = at;
        return h;
    }

    // SpellBarRefresh: a spell left the pawns, so the spell bar's buttons are set again.
    static ZBStepHudChange SpellBarRefreshOf() {
        ZBStepHudChange h;
        h.kind = Kind::SpellBarRefresh;
        return h;
    }
};

// Progress toward the player's quests, as the step saw it; the root turns each kind into its
// challenge. The kinds from PawnKilledByBomber on are a pawn's death, by what killed it.
struct ZBStepQuestProgress {
    enum class Kind : int32_t {
        PawnAtGoalWithSpell,
        BruteDestroyedObject,
        BomberExploded,
        BlockedWithShield,
        PawnKilledByBomber,
        PawnCrushedByRollingLog,
        PawnHitByCannonball,
        PawnCrushedByPendulum,
        PawnFellIntoWater,
    };
    Kind kind = Kind::PawnAtGoalWithSpell;
    int32_t amount = 1;
    int32_t hazardType = 0;  // BlockedWithShield: a ZBHazzardType
    std::string spellName;   // PawnAtGoalWithSpell: the spell's short name

    static ZBStepQuestProgress Of(Kind kind) {
        ZBStepQuestProgress q;
        q.kind = kind;
        return q;
    }
};

// A status an analytics trigger sends with its next mission event (a shrine names the unit
// it released).
struct ZBStepAnalytics {
    engine::Ref<ZBAnalitycsEventTrigger> trigger;
    std::string statusName;
};

// A spell took effect, for its looks and sound. OnPawn: a stat spell changed the pawn (the
// spell's sound, the pawn's locomotion set and skin). Released: a spawner released the spell's
// special pawn (the spell's sound). Landed: a cast came down at position with the aim ring
// that wide (the spell's zone effect is left there).
struct ZBStepSpell {
    enum class Kind : int32_t { OnPawn, Released, Landed };
    Kind kind = Kind::OnPawn;
    engine::Ref<ZBSpells> spell;
    engine::Ref<ZBPawn> pawn;
    engine::Vector3 position;
    float ringScale = 0.0f;

    static ZBStepSpell Of(Kind kind, engine::Ref<ZBSpells> spell, engine::Ref<ZBPawn> pawn = {}) {
        ZBStepSpell e;
        e.kind = kind;
        e.spell = spell;
        e.pawn = pawn;
        return e;
    }
    static ZBStepSpell LandedOf(engine::Ref<ZBSpells> spell, const engine::Vector3& at, float ringScale) {
        ZBStepSpell e = Of(Kind::Landed, spell);
        e.position = at;
        e.ringScale = ringScale;
        return e;
    }
};

// A bomber died: the spell bar moves on to the next spell with pawns of another kind.
struct ZBStepSpellReselect {
    int32_t pawnType = 0;  // the dead bomber's ZBPawnType
};

// A pawn took a hit that holds the game for a moment: the root pauses the steps, the HUD
// flashes and the game camera shakes. The root fills in the flash as its settings give it.
struct ZBStepHitPause {
    engine::Ref<ZBPawn> pawn;
    float flashDuration = 0.0f;
    engine::Color flashColor = engine::Color::white;
};

// A spawner released the special pawn of a spell: the spell bar's card for it is pressed, as
// a tap on it would, and the bar takes the selection in its next update.
struct ZBStepSpellCardPress {
    engine::Ref<ZBSpells> spell;
};

// A pawn earned a medal: its popup shows there. medalType is a ZBGameMedalsType.
struct ZBStepMedal {
    engine::Ref<ZBGameMedal> medal;
    int32_t medalType = 0;
    engine::Vector3 position;
};

// A mission event for analytics (status is a MissionStatus). The step writes what the round
// knows; the root adds the level record's values when it applies the step.
struct ZBStepMission {
    int32_t status = 0;
    std::string statusName;
    float attemptDuration = 0.0f;   // the round's simulated time, 0 before its run
    float highScoreAttempt = 0.0f;  // the round's best path efficiency, in percent
    // From the level record.
    int32_t attempt = 0;
    float highScoreMission = 0.0f;
    float missionDuration = 0.0f;
};

// What the round did to the player's record of the level and to the frame around it, in the
// order it happened. The root applies the record's part after the step and marks the missions
// to send; the frame side plays, shows and sends the rest.
struct ZBStepRoundRecord {
    enum class Kind : int32_t {
        RunStarted,   // an attempt; the visit's first run also sends its start
        Mission,      // a mission event
        GoalWinning,  // the pool's tonal sound, and the HUD's end button
        RoundEnded,   // the record, the stars, the save and the exit event; the interface shows
    };
    Kind kind = Kind::Mission;
    ZBStepMission mission;
    bool sendMission = false;  // set by the root: the frame side sends the mission

    // RoundEnded: the round as the step closed it.
    bool victory = false;
    int32_t stars = 0;
    bool secondPool = false;  // a pawn went into the optional goal
    bool perfect = false;     // an end-of-round bonus was earned
    int32_t pawnsTurnedIn = 0;
    int32_t maxGems = 0;  // the level's gems, and those claimed
    int32_t gems = 0;
    float efficiency = 0.0f;  // the round's best path efficiency
    float roundTime = 0.0f;   // simulated time the round took

    static ZBStepRoundRecord Of(Kind kind, ZBStepMission mission = {}) {
        ZBStepRoundRecord r;
        r.kind = kind;
        r.mission = std::move(mission);
        return r;
    }
};

// The spawn-to-goal path preview as the level root worked it out, for its arrows, which the
// frame side pools and draws: Cleared hides every arrow; Arrow shows the next one of the pool
// on a tile of a branch; Changed lights the changed arrows up, one more along every branch
// each `delay` seconds. Looks only: left out of the run hash.
struct ZBStepPathArrow {
    enum class Kind : int32_t { Cleared, Arrow, Changed };
    Kind kind = Kind::Arrow;
    engine::Vector3 position;
    engine::Vector3 facing;  // zero: the arrow keeps its rotation
    engine::Ref<ZBTileGroup> tile;
    int32_t branch = 0;  // Arrow, isNew: the branch whose changed arrows it joins
    int32_t dir = 0;     // the turn at the tile: -1 left, 0 straight, +1 right
    int32_t distFromSpawner = 0;
    bool visible = true;
    bool tileDead = false;
    bool getsToGoal = false;
    bool hasDangerTile = false;
    bool isNew = false;
    bool fullEfficiency = false;
    std::vector<int> turns;
    float delay = 0.0f;  // Changed

    static ZBStepPathArrow Of(Kind kind) {
        ZBStepPathArrow a;
        a.kind = kind;
        return a;
    }
};

// What one fixed step did to the world outside the simulation. The step only appends; the
// level root applies the claims and quest progress after the step, and the frame side reads
// the rest after the frame's steps, each list in the order it was written.
struct ZBStepEvents {
    std::vector<ZBStepClaim> claims;
    std::vector<ZBStepHit> hits;
    std::vector<ZBStepSound> sounds;
    std::vector<ZBStepCameraShake> cameraShakes;
    std::vector<ZBStepCameraHold> cameraHolds;
    std::vector<ZBStepCameraFocus> cameraFocuses;
    std::vector<ZBStepLook> looks;
    std::vector<ZBStepHudChange> hud;
    std::vector<ZBStepQuestProgress> quests;
    std::vector<ZBStepAnalytics> analytics;
    std::vector<ZBStepSpellReselect> spellReselects;
    std::vector<ZBStepHitPause> hitPauses;
    std::vector<ZBStepSpell> spells;

    // Pawns' step events.
    std::vector<ZBStepSpellCardPress> spellCardPresses;
    std::vector<ZBStepMedal> medals;

    // The round's record, in order.
    std::vector<ZBStepRoundRecord> round;

    // The path preview's arrows.
    std::vector<ZBStepPathArrow> pathArrows;

    bool Empty() const;
    // Appends other's lists after these, keeping each list's order.
    void Append(const ZBStepEvents& other);
    // Keeps the capacity: the lists are refilled every step.
    void Clear();
    // The lists' plain values into the run hash; handles, positions and the claims are left out.
    void Fold(HashChain& chain) const;
};
