#include "player/ZBGoalBehaviour.h"

ZB_REGISTER_COMPONENT(ZBGoalBehaviour);
