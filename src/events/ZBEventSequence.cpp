#include "events/ZBEventSequence.h"

ZB_REGISTER_COMPONENT(ZBEventSequence);
