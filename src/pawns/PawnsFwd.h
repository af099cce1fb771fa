/*
 * Declares the pawn types by name alone, so that a header holding just references or pointers to
 * them need not include their full definitions.
 */
#pragma once

#include <cstdint>

// Forward declarations of the types in src/pawns/, for headers that only name them.

struct PawnStatScriptableOverride;
// Keep struct or class the same as in the definition: Microsoft's compiler warns about a mismatch
// and encodes the keyword in linker names.
struct PawnTemplateData;
struct ZBPawnRules;
class ZBGranade;
class ZBKnockback;
class ZBLifeController;
class ZBMovementPreset;
class ZBObjectDestructorBehaviour;
class ZBPawn;
class ZBPawnAttackMelee;
class ZBPawnAttackRanged;
class ZBPawnBuilder;
class ZBPawnCaronte;
class ZBPawnExorcist;
class ZBPawnExplotions;
class ZBPawnGloomBro;
class ZBPawnGolfer;
class ZBPawnGorgon;
class ZBPawnKnockback;
class ZBPawnLightBearer;
class ZBPawnManager;
class ZBPawnMirrorBearer;
class ZBPawnMovement;
class ZBPawnPhysics;
class ZBPawnShieldOwnerController;
class ZBPawnSkeleton;
class ZBPawnSpectralForm;
class ZBPawnStun;
class ZBPawnTemplatesData;
class ZBPhysicBody;
class ZBPresetAttackRanged;
class ZBPresetStats;
class ZBProjectile;
class ZBProjectileSystem;
class ZBRagdollController;
struct ZBShieldInstance;
class ZBShieldGraphics;
class ZBShieldZone;
class ZBSpawner;
class ZBTarget;
class ZBTargetVolume;
class ZBTargetsCollisionsController;
struct ZBTeamStats;
class ZBTemperatureController;
// An enum can be declared ahead only with its underlying type fixed, and the definition has to
// repeat int32_t.
enum class ZBTypeSpells : int32_t;
