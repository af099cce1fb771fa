#include "player/ZBPathLineVfx.h"

#include "engine/core/GameObject.h"

ZB_REGISTER_COMPONENT(ZBPathLineVfx);

void ZBPathLineVfx::Activate(bool visible) { gameObject()->SetActive(visible); }
