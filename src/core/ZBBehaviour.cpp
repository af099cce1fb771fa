#include "core/ZBBehaviour.h"

#include "engine/serialize/Register.h"

// Registered so that subclasses' base chain (event methods, type checks) reaches Script.
ZB_REGISTER_COMPONENT(ZBBehaviour);
