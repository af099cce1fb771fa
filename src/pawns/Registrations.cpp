/*
 * Registers a group of pawn components with the engine, one macro line for each type, and holds no
 * functions or state of its own. Adding a component here takes two edits, its header among the
 * includes and its own line below.
 */
#include "engine/serialize/Register.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnCaronte.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnGloomBro.h"
#include "pawns/ZBPawnGolfer.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBPawnDefinition.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBPawnSpectralForm.h"
#include "pawns/ZBTemperatureController.h"

// These components are registered in one place rather than from each type's .cpp.

ZB_REGISTER_COMPONENT(ZBPawnAttackRanged);
ZB_REGISTER_COMPONENT(ZBPawnBuilder);
ZB_REGISTER_COMPONENT(ZBPawnCaronte);
ZB_REGISTER_COMPONENT(ZBPawnExorcist);
ZB_REGISTER_COMPONENT(ZBPawnExplotions);
ZB_REGISTER_COMPONENT(ZBPawnGloomBro);
ZB_REGISTER_COMPONENT(ZBPawnGolfer);
ZB_REGISTER_COMPONENT(ZBPawnGorgon);
ZB_REGISTER_COMPONENT(ZBPawnLightBearer);
ZB_REGISTER_COMPONENT(ZBPawnMirrorBearer);
// This type is not among the names in PawnsFwd.h, so the line depends on the include of its own
// header.
ZB_REGISTER_COMPONENT(ZBPawnDefinition);
ZB_REGISTER_COMPONENT(ZBPawnShieldOwnerController);
ZB_REGISTER_COMPONENT(ZBPawnSkeleton);
ZB_REGISTER_COMPONENT(ZBPawnSpectralForm);
ZB_REGISTER_COMPONENT(ZBTemperatureController);
