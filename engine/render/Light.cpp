#include "engine/render/Light.h"

namespace engine {
ZB_REGISTER_COMPONENT(Light);
}  // namespace engine
