#include "pawns/ZBPawnAnimation.h"

#include "engine/serialize/Register.h"

// Registered so the looks' machine finds the methods of the types it stands on.
ZB_REGISTER_COMPONENT(ZBPawnAnimation);
