#include "ai/ZBPawnAI.h"

ZB_REGISTER_COMPONENT(ZBPawnAI);
