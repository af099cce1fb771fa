/*
 * Gives code compile-time names for the text keys that stat assets carry as their id. The class
 * holds no state and needs no instance: each constant is a view of a string literal, so it stays
 * valid for the whole run and can be kept without a copy. A misspelt constant name stops the
 * build, but a changed text still compiles and simply no longer equals the asset's id. The
 * constant names can therefore be renamed within the code, while the texts are shared with data.
 */
#pragma once

#include <string_view>

// The stat keys code reads attributes by. They must equal the `id` of the ZBStatsId
// assets character for character: saved upgrades and data carry these strings, odd
// spellings ("Panw.", "Pawn.Movement..", "Pawn.Ai.") included. Never fix one here alone.
class ZBStatsList {
public:
    // Pawn AI
    static constexpr std::string_view PAWN_AI_ACCEPT_RADIUS = "Pawn.Ai.AceptanceRadius";
    // From here on the group's keys say "AI", while the acceptance radius above says "Ai". String
    // views compare case by case, so a filter on "Pawn.AI." passes over that one key.
    static constexpr std::string_view PAWN_AI_AVOID_COMBAT = "Pawn.AI.AvoidCombat";
    // The boids keys form a grid: Alignment, Avoidance, Cohesion and Separation, each with Angle,
    // AngleFromNavForward, Influence, Range and Strength, which makes twenty keys. A new quantity
    // needs a key and an asset for each of the four that use it.
    static constexpr std::string_view PAWN_AI_BOIDS_ALIGNMENT_ANGLE = "Pawn.AI.Boids.AlignmentAngle";
    // This text begins with the whole of the AlignmentAngle key, so a search by prefix finds both.
    // Match the full string; the same holds for the other three boids families.
    static constexpr std::string_view PAWN_AI_BOIDS_ALIGNMENT_ANGLE_FROM_NAV_FORWARD = "Pawn.AI.Boids.AlignmentAngleFromNavForward";
    static constexpr std::string_view PAWN_AI_BOIDS_ALIGNMENT_INFLUENCE = "Pawn.AI.Boids.AlignmentInfluence";
    static constexpr std::string_view PAWN_AI_BOIDS_ALIGNMENT_RANGE = "Pawn.AI.Boids.AlignmentRange";
    static constexpr std::string_view PAWN_AI_BOIDS_ALIGNMENT_STRENGTH = "Pawn.AI.Boids.AlignmentStrength";
    // Avoidance and Separation are two families with their own keys, so a value stored under one
    // is not found under the other.
    static constexpr std::string_view PAWN_AI_BOIDS_AVOIDANCE_ANGLE = "Pawn.AI.Boids.AvoidanceAngle";
    static constexpr std::string_view PAWN_AI_BOIDS_AVOIDANCE_ANGLE_FROM_NAV_FORWARD = "Pawn.AI.Boids.AvoidanceAngleFromNavForward";
    static constexpr std::string_view PAWN_AI_BOIDS_AVOIDANCE_INFLUENCE = "Pawn.AI.Boids.AvoidanceInfluence";
    static constexpr std::string_view PAWN_AI_BOIDS_AVOIDANCE_RANGE = "Pawn.AI.Boids.AvoidanceRange";
    static constexpr std::string_view PAWN_AI_BOIDS_AVOIDANCE_STRENGTH = "Pawn.AI.Boids.AvoidanceStrength";
    static constexpr std::string_view PAWN_AI_BOIDS_COHESION_ANGLE = "Pawn.AI.Boids.CohesionAngle";
    static constexpr std::string_view PAWN_AI_BOIDS_COHESION_ANGLE_FROM_NAV_FORWARD = "Pawn.AI.Boids.CohesionAngleFromNavForward";
    static constexpr std::string_view PAWN_AI_BOIDS_COHESION_INFLUENCE = "Pawn.AI.Boids.CohesionInfluence";
    static constexpr std::string_view PAWN_AI_BOIDS_COHESION_RANGE = "Pawn.AI.Boids.CohesionRange";
    static constexpr std::string_view PAWN_AI_BOIDS_COHESION_STRENGTH = "Pawn.AI.Boids.CohesionStrength";
    static constexpr std::string_view PAWN_AI_BOIDS_SEPARATION_ANGLE = "Pawn.AI.Boids.SeparationAngle";
    static constexpr std::string_view PAWN_AI_BOIDS_SEPARATION_ANGLE_FROM_NAV_FORWARD = "Pawn.AI.Boids.SeparationAngleFromNavForward";
    static constexpr std::string_view PAWN_AI_BOIDS_SEPARATION_INFLUENCE = "Pawn.AI.Boids.SeparationInfluence";
    static constexpr std::string_view PAWN_AI_BOIDS_SEPARATION_RANGE = "Pawn.AI.Boids.SeparationRange";
    static constexpr std::string_view PAWN_AI_BOIDS_SEPARATION_STRENGTH = "Pawn.AI.Boids.SeparationStrength";
    // Spelled "ColdDown" here; other groups use "Cooldown", "CoolDown" and "Cold.Down". Go through
    // the constant instead of typing the text from memory.
    static constexpr std::string_view PAWN_AI_DODGE_COLDDOWN = "Pawn.AI.DodgeColdDown";
    static constexpr std::string_view PAWN_AI_DODGE_DETECTION_DISTANCE = "Pawn.AI.DodgeDetectionDistance";
    static constexpr std::string_view PAWN_AI_DODGE_PROBABILITY = "Pawn.AI.DodgeProbability";
    // The capital S in "LeaderShip" is part of the key, here and in the next one.
    static constexpr std::string_view PAWN_AI_LEADERSHIP = "Pawn.AI.LeaderShip";
    static constexpr std::string_view PAWN_AI_LEADERSHIP_CHANGE_ON_IGNITED = "Pawn.AI.LeaderShipChangeOnIgnited";
    // The constant's name has a word, PLODLETS, that the text lacks. To find this stat in the
    // data, search for "MoveOnlyWhenNextIsEmpty".
    static constexpr std::string_view PAWN_AI_PLODLETS_MOVE_ONLY_WHEN_NEXT_IS_EMPTY = "Pawn.AI.MoveOnlyWhenNextIsEmpty";
    static constexpr std::string_view PAWN_AI_MAX_Y_DETECTION_DIST_ALLOWED = "Pawn.AI.MaxYDetectionDistAllowed";
    static constexpr std::string_view PAWN_AI_NAV_INFLUENCE = "Pawn.AI.NavInfluence";
    static constexpr std::string_view PAWN_AI_UPDATE_TIME = "Pawn.AI.UpdateTime";

    // Bomber
    static constexpr std::string_view PAWN_BOMBER_EXP_RADIUS_DECAY = "Pawn.Bomber.ExpRadiusDecay";
    static constexpr std::string_view PAWN_BOMBER_EXP_RADIUS_MAX = "Pawn.Bomber.ExpRadiusMax";
    // Two parallel sets of six keys follow, first under "Obj", then under "Pawns", with the same
    // endings. The two are separate stats, so a change meant for both has to be made in both.
    static constexpr std::string_view PAWN_BOMBER_OBJ_DAMAGE_FAR = "Pawn.Bomber.Obj.DamageFar";
    static constexpr std::string_view PAWN_BOMBER_OBJ_DAMAGE_NEAR = "Pawn.Bomber.Obj.DamageNear";
    static constexpr std::string_view PAWN_BOMBER_OBJ_HOR_EXP_FAR_FORCE = "Pawn.Bomber.Obj.HorExpFarForce";
    static constexpr std::string_view PAWN_BOMBER_OBJ_HOR_EXP_NEAR_FORCE = "Pawn.Bomber.Obj.HorExpNearForce";
    // The vertical keys end in "ForceMult" and the horizontal ones in "Force". Swapping "Hor" for
    // "Ver" is not enough: "Pawn.Bomber.Obj.VerExpFarForce" is not a key in this list.
    static constexpr std::string_view PAWN_BOMBER_OBJ_VER_EXP_FAR_FORCE_MULT = "Pawn.Bomber.Obj.VerExpFarForceMult";
    static constexpr std::string_view PAWN_BOMBER_OBJ_VER_EXP_NEAR_FORCE_MULT = "Pawn.Bomber.Obj.VerExpNearForceMult";
    static constexpr std::string_view PAWN_BOMBER_PAWNS_DAMAGE_FAR = "Pawn.Bomber.Pawns.DamageFar";
    static constexpr std::string_view PAWN_BOMBER_PAWNS_DAMAGE_NEAR = "Pawn.Bomber.Pawns.DamageNear";
    static constexpr std::string_view PAWN_BOMBER_PAWNS_HOR_EXP_FAR_FORCE = "Pawn.Bomber.Pawns.HorExpFarForce";
    static constexpr std::string_view PAWN_BOMBER_PAWNS_HOR_EXP_NEAR_FORCE = "Pawn.Bomber.Pawns.HorExpNearForce";
    static constexpr std::string_view PAWN_BOMBER_PAWNS_VER_EXP_FAR_FORCE_MULT = "Pawn.Bomber.Pawns.VerExpFarForceMult";
    static constexpr std::string_view PAWN_BOMBER_PAWNS_VER_EXP_NEAR_FORCE_MULT = "Pawn.Bomber.Pawns.VerExpNearForceMult";

    // Builder and exorcist
    static constexpr std::string_view PAWN_BUILDER_MAX_OBJ_INSTANCE = "Pawn.Builder.Max.Obj.Instance";
    // The text ends in "RadiusLigth", with no counterpart to PROTECT in the constant's name. The
    // mirror bearer's key has the same ending.
    static constexpr std::string_view PAWN_EXORCIST_RADIUS_LIGHTPROTECT = "Pawn.Exorcist.RadiusLigth";

    // Medals
    static constexpr std::string_view MEDALS_NEAR_MISS_DIST_TO_COUNT = "Medals.NearMiss.DistToCount";
    // Medal keys start with "Medals." and not "Pawn.", so a scan of the pawn prefix does not reach
    // them, even where the rest of the key speaks of pawns.
    static constexpr std::string_view MEDALS_NEAR_MISS_TIME_AFTER_MISS = "Medals.NearMiss.TimeAfterMiss";
    static constexpr std::string_view MEDALS_WHOOPS_COOLDOWN = "Medals.Whoops.CoolDown";
    static constexpr std::string_view MEDALS_WHOOPS_PAWNS_AMOUNT = "Medals.Whoops.PawnsAmount";
    static constexpr std::string_view MEDALS_WHOOPS_TIME_BETWEEN_PAWNS = "Medals.Whoops.TimeBetweenPawns";

    // Gorgon
    static constexpr std::string_view PAWN_GORGON_CAST_POWER_TIME = "Pawn.Gorgon.Cast.Power.TIme";
    static constexpr std::string_view PAWN_GORGON_COLD_DOWN = "Pawn.Gorgon.Cold.Down";
    static constexpr std::string_view PAWN_GORGON_MAX_STOP_OBJ = "Pawn.Gorgon.Max.Stop.Obj";
    static constexpr std::string_view PAWN_GORGON_RANGE_ACTION = "Pawn.Gorgon.Range.Action";
    static constexpr std::string_view PAWN_GORGON_TIME_FREEZE = "Pawn.Gorgon.Time.Freeze";

    // Light bearer and mirror bearer
    static constexpr std::string_view PAWN_LIGHTB_LIGHT_RADIUS = "Pawn.LightB.LightRadius";
    // "Mirror.Bearer" takes two segments where the light bearer has the single "LightB", so the
    // stat's own name is the fourth segment here and the third there.
    static constexpr std::string_view PAWN_MIRROR_BEARER_RADIUS_LIGHTPROTECT = "Pawn.Mirror.Bearer.RadiusLigth";

    // Movement
    static constexpr std::string_view PAWN_ANGLE_TO_FALL = "Pawn.Movement.AngleToFall";
    static constexpr std::string_view PAWN_CHARGE_COOLDOWN = "Pawn.Movement.Charge.Cooldown";
    static constexpr std::string_view PAWN_CHARGE_DURATION = "Pawn.Movement.Charge.Duration";
    static constexpr std::string_view PAWN_CHARGE_SPEED = "Pawn.Movement.Charge.Speed";
    // The constant says LEVEL and the text "Levels"; the climb speed, speed and steer keys follow
    // the same pattern.
    static constexpr std::string_view PAWN_CLIMB_HEIGHT_LEVEL = "Pawn.Movement.ClimbHeightLevels";
    static constexpr std::string_view PAWN_CLIMB_SPEED_LEVEL = "Pawn.Movement.ClimbSpeedLevels";
    static constexpr std::string_view PAWN_DISTANCE_TO_SCORE = "Pawn.Movement.DistanceToScore";
    static constexpr std::string_view PAWN_DRAG_ON_AIRBONE = "Pawn.Movement.DragOnAirbone";
    // Seven keys of this group start with "Panw.": gravity, the four slip angles, the step height
    // and the time to slipped. A loop that picks movement stats by the prefix "Pawn.Movement."
    // misses all seven.
    static constexpr std::string_view PAWN_GRAVITY = "Panw.Movement.Gravity";
    static constexpr std::string_view PAWN_JUMP_FORCE = "Pawn.Movement.JumpForce";
    static constexpr std::string_view PAWN_JUMP_PROBABILITY = "Pawn.Movement.JumpProbability";
    static constexpr std::string_view PAWN_MAX_CLIMB_HEIGHT = "Pawn.Movement.MaxClimbHeight";
    // The dot and the plain slip angles are four separate keys. Nothing here derives one from
    // another, so data that changes an angle does not change its dot value through this list.
    static constexpr std::string_view PAWN_MAX_DOT_SLIP_ANGLE = "Panw.Movement.MaxDotSlipAngle";
    static constexpr std::string_view PAWN_MAX_SLIP_ANGLE = "Panw.Movement.MaxSlipAngle";
    static constexpr std::string_view PAWN_MIN_DOT_SLIP_ANGLE = "Panw.Movement.MinDotSlipAngle";
    static constexpr std::string_view PAWN_MIN_SLIP_ANGLE = "Panw.Movement.MinSlipAngle";
    static constexpr std::string_view PAWN_PROJECTION_TIME = "Pawn.Movement.ProjectionTime";
    static constexpr std::string_view PAWN_PUSH_CONSUMED_VELOCITY = "Pawn.Movement.PushConsumedVelocity";
    static constexpr std::string_view PAWN_PUSH_IMPARTED_VELOCITY = "Pawn.Movement.PushImpartedVelocity";
    // The wording depends on the state: speed has "ChangeOnCold" but "WinOnIgnited" and
    // "WinOnOverhead", and steering has "Change" and "Lose". A key cannot be built by swapping the
    // state's name in another.
    static constexpr std::string_view PAWN_SPEED_CHANGE_ON_COLD = "Pawn.Movement.SpeedChangeOnCold";
    static constexpr std::string_view PAWN_SPEED_LEVEL = "Pawn.Movement.SpeedLevels";
    static constexpr std::string_view PAWN_SPEED_WIN_ON_IGNITED = "Pawn.Movement.SpeedWinOnIgnited";
    static constexpr std::string_view PAWN_SPEED_WIN_ON_OVERHEAD = "Pawn.Movement.SpeedWinOnOverhead";
    // The two dots count. Split at each dot, the text gives "Pawn", "Movement", an empty part and
    // "StearLoseIgnited", so code that drops empty parts and joins the rest again ends up with a
    // different key. It also has no "On" before the state, unlike the next one.
    static constexpr std::string_view PAWN_STEAR_LOSE_IGNITED = "Pawn.Movement..StearLoseIgnited";
    // "OverHead" has a capital H here and a small one in "SpeedWinOnOverhead".
    static constexpr std::string_view PAWN_STEAR_LOSE_ONOVERHEAD = "Pawn.Movement.StearLoseOnOverHead";
    static constexpr std::string_view PAWN_STEER_CHANGE_ON_COLD = "Pawn.Movement.SteerChangeOnCold";
    static constexpr std::string_view PAWN_STEER_LEVEL = "Pawn.Movement.SteerLevels";
    // The last segment starts with a small letter, as does "timeToSlipped" below.
    static constexpr std::string_view PAWN_STEP_HEIGHT = "Panw.Movement.stepHeight";
    static constexpr std::string_view PAWN_TIME_TO_SLIPPED = "Panw.Movement.timeToSlipped";

    // Melee attack
    static constexpr std::string_view PAWN_ATTACK_MELEE_AOE_ANGLE = "Pawn.AttackMelee.AoeAngle";
    static constexpr std::string_view PAWN_ATTACK_MELEE_AOE_RADIUS = "Pawn.AttackMelee.AoeRadius";
    static constexpr std::string_view PAWN_ATTACK_MELEE_ATTACK_ANGLE = "Pawn.AttackMelee.AttackAngle";
    static constexpr std::string_view PAWN_ATTACK_MELEE_ATTACK_RANGE = "Pawn.AttackMelee.AttackRange";
    static constexpr std::string_view PAWN_ATTACK_MELEE_CAN_DAMAGE_AOE = "Pawn.AttackMelee.CanDamageAoe";
    // This key is the beginning of the next one, "DamageToPhysicObjects", and "Knockback" relates
    // to its own longer key in the same way. Only a comparison of the whole text tells them apart.
    static constexpr std::string_view PAWN_ATTACK_MELEE_DAMAGE = "Pawn.AttackMelee.Damage";
    static constexpr std::string_view PAWN_ATTACK_MELEE_DAMAGE_TO_PHYSIC_OBJECTS = "Pawn.AttackMelee.DamageToPhysicObjects";
    // The two detect keys are written "Pawn.Attack.Melee." with a dot, the rest of the group
    // "Pawn.AttackMelee.". A prefix filter needs both forms to cover the group.
    static constexpr std::string_view PAWN_ATTACK_MELEE_DETECT_ANGLE = "Pawn.Attack.Melee.DetectAngle";
    static constexpr std::string_view PAWN_ATTACK_MELEE_DETECT_RADIUS = "Pawn.Attack.Melee.DetectRadius";
    static constexpr std::string_view PAWN_ATTACK_MELEE_KNOCKBACK = "Pawn.AttackMelee.Knockback";
    static constexpr std::string_view PAWN_ATTACK_MELEE_KNOCKBACK_TO_PHYSIC_OBJECTS = "Pawn.AttackMelee.KnockbackToPhysicObjects";
    static constexpr std::string_view PAWN_ATTACK_MELEE_STUN = "Pawn.AttackMelee.Stun";
    static constexpr std::string_view PAWN_ATTACK_MELEE_TIME_AFTER_ATTACK = "Pawn.AttackMelee.TimeAfterAttack";
    // TIME in the constant's name is missing from the text here and in "WarmUp", but present in
    // "TimeAfterAttack" and "TimeLockAttack".
    static constexpr std::string_view PAWN_ATTACK_MELEE_TIME_COOLDOWN = "Pawn.AttackMelee.CoolDown";
    static constexpr std::string_view PAWN_ATTACK_MELEE_TIME_LOCK_ATTACK = "Pawn.AttackMelee.TimeLockAttack";
    static constexpr std::string_view PAWN_ATTACK_MELEE_TIME_WARM_UP = "Pawn.AttackMelee.WarmUp";

    // Profile
    static constexpr std::string_view PROFILE_CURRENCY_BUY_AMOUNT = "Profile.Currency.BuyAmount";
    static constexpr std::string_view PROFILE_CURRENCY_MAX_AMOUNT = "Profile.Currency.MaxAmount";
    static constexpr std::string_view PROFILE_CURRENCY_MAX_BANK_AMOUNT = "Profile.Currency.MaxBankAmount";
    // A small c in "currency" sets this key apart from the three above it, so grouping by the
    // prefix "Profile.Currency." leaves it out.
    static constexpr std::string_view PROFILE_CURRENCY_REFILL_RATE = "Profile.currency.RefillRate";
    static constexpr std::string_view PROFILE_CHESTFREE_REFILL_RATE = "Profile.ChestFree.RefillRate";
    static constexpr std::string_view PROFILE_PAWNS_PER_ROUND = "Profile.PawnsPerRound";
    static constexpr std::string_view PROFILE_PAWNS_SCORE_VALUE = "Profile.Pawns.ScoreValue";

    // Skeleton
    static constexpr std::string_view PAWN_SKELETON_DELAY_REBUILD = "Pawn.Skeleton.DelayRebuild";

    // Spells
    static constexpr std::string_view SPELL_ACTION_REWARD = "Spell.Action.Reward";
    static constexpr std::string_view SPELL_BLINK_COOLDOWN = "Spell.Blink.CoolDown";
    static constexpr std::string_view SPELL_BLINK_HAZZARD_DIST = "Spell.Blink.HazzardDist";
    static constexpr std::string_view SPELL_BLINK_TP_DISTANCE = "Spell.Blink.TpDistance";
    // The text reads "CointsAmount", while the level key below reads "CoinsLevel".
    static constexpr std::string_view SPELL_COINS_AMOUNT = "Spell.CointsAmount";
    static constexpr std::string_view SPELL_COINS_LEVEL = "Spell.CoinsLevel";
    static constexpr std::string_view SPELL_COST_AMOUNT = "Spell.CostAmount";
    static constexpr std::string_view SPELL_EFFECT_RADIUS = "Spell.EffectRadius";
    static constexpr std::string_view SPELL_GODSPEED_STAMINA = "Spell.GodSpeed.Stamina";
    static constexpr std::string_view SPELL_MAX_AMOUNT = "Spell.MaxAmount";
    static constexpr std::string_view SPELL_REFILL_TIME = "Spell.RefillTime";

    // Pawn stats
    static constexpr std::string_view PAWN_AFRAID_DISTANCE = "Pawn.Stats.Afraid.Distance";
    // This key has no "Stats" segment. It shares the start "Pawn.Attack." with the two melee
    // detect keys, so a filter on that text returns all three.
    static constexpr std::string_view PAWN_ATTACK_SCORE = "Pawn.Attack.Score";
    static constexpr std::string_view PAWN_CAMERA_WEIGHT = "Pawn.Stats.CameraWeight";
    static constexpr std::string_view PAWN_COLDTHRESHOLD = "Pawn.Stats.ColdThreshold";
    // Underscores take the place of dots. The text does not start with "Pawn." and splits at dots
    // into a single part, so only a match on the full string finds it.
    static constexpr std::string_view PAWN_COLLECT_CURRENCY_CHANCE = "Pawn_Collect_Currency_Chance";
    static constexpr std::string_view PAWN_DODGE_DURATION = "Pawn.Stats.DodgeDuration";
    static constexpr std::string_view PAWN_DODGE_SPEED_MULTIPLIER = "Pawn.Stats.DodgeSpeedMultiplier";
    static constexpr std::string_view PAWN_DONPUHS_OBJECT = "Pawn.Stats.DontPush.Object";
    static constexpr std::string_view PAWN_FEAR_RESISTANCE = "Pawn.Stats.Fear.Resistance";
    static constexpr std::string_view PAWN_FOCUS_REGEN = "Pawn.Stats.FocusRegen";
    // "Treshold" is spelled this way in the frozed and ignite texts, while the cold and overheated
    // texts have "Threshold". For the overheated key the constant's own spelling differs from its
    // text.
    static constexpr std::string_view PAWN_FROZEDTRESHOLD = "Pawn.Stats.FrozedTreshold";
    static constexpr std::string_view PAWN_HEALTH_COOLDOWN_BEFORE_REGEN = "Pawn.Stats.healthCooldownBeforeRegen";
    static constexpr std::string_view PAWN_HEALTH_REGEN_RATE = "Pawn.Stats.HealthRegenRate";
    static constexpr std::string_view PAWN_IGNITETRESHOLD = "Pawn.Stats.IgniteTreshold";
    static constexpr std::string_view PAWN_IGNORE_HAZZARD = "Pawn.Stats.Ignore.Hazzard";
    static constexpr std::string_view PAWN_IGNORE_PHYSICS = "Pawn.Stats.Ignore.Physics";
    static constexpr std::string_view PAWN_INITIALTEMP = "Pawn.Stats.InitialTemp";
    static constexpr std::string_view PAWN_KNOCK_FORCE_RAGDOLL_TIME = "Pawn.Stats.KnockForceRagdollTime";
    static constexpr std::string_view PAWN_KNOCK_RAGDOLL_RESISTANCE = "Pawn.Stats.KnockRagdollResistance";
    static constexpr std::string_view PAWN_KNOCK_RECOVER_TIME = "Pawn.Stats.KnockRecoverTime";
    // "KnockbackResistance" and "KnockRagdollResistance" above are different stats; a search for
    // "Knock" returns both.
    static constexpr std::string_view PAWN_KNOCKBACK_RESISTANCE = "Pawn.Stats.KnockbackResistance";
    static constexpr std::string_view PAWN_MANA_DEATH_GENERATION = "Pawn.Stats.ManaDeathGeneration";
    static constexpr std::string_view PAWN_MAX_FOCUS = "Pawn.Stats.MaxFocus";
    static constexpr std::string_view PAWN_MAX_HEALTH = "Pawn.Stats.MaxHealth";
    static constexpr std::string_view PAWN_MIN_HEALTH = "Pawn.Stats.MinHealth";
    static constexpr std::string_view PAWN_OVERHEATEDTRESHOLD = "Pawn.Stats.OverheatedThreshold";
    static constexpr std::string_view PAWN_RECEIVE_FORCES = "Pawn.Stats.ReceiveForces";
    static constexpr std::string_view PAWN_ROTATIONSPEED = "Pawn.Stats.RotationSpeed";
    // Sits directly under "Pawn.", without the "Stats" segment its neighbours have.
    static constexpr std::string_view PAWN_SAFE_TIME_AFTER_SPOOK_SHIELD = "Pawn.SafeTimeAfterSpookShield";
    static constexpr std::string_view PAWN_SHIELD_DEFENDMODE_SPEED_CHANGE = "Pawn.Stats.Shield.DefendModeSpeedChange";
    // Only the "Shield." segment separates this key from the pawn's own
    // "Pawn.Stats.RotationSpeed", so matching on the last segment alone confuses the two.
    static constexpr std::string_view PAWN_SHIELDROTATIONSPEED = "Pawn.Stats.Shield.RotationSpeed";
    static constexpr std::string_view PAWN_SHIELDWARNINGRADIUS = "Pawn.Stats.Shield.WarningRadius";
    static constexpr std::string_view PAWN_SQUAD_SIZE = "Pawn.Stats.SquadSize";
    static constexpr std::string_view PAWN_STRENGTH = "Pawn.Stats.Strength";
    // The text joins the words as "WeaponInitialife", with a single l.
    static constexpr std::string_view PAWN_WEAPON_INITIAL_LIFE = "Pawn.Stats.WeaponInitialife";
    static constexpr std::string_view PAWN_WEAPON_REGENERATION_RATE = "Pawn.Stats.WeaponRegenerationRate";
    static constexpr std::string_view PAWN_WEIGHT = "Pawn.Stats.Weight";

    // Shrine
    static constexpr std::string_view SHRINE_COST = "Shrine.Stats.Cost";
};
