#include "events/ZBEventSequence.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBEventSequence);
