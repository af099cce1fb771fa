#include "pawns/ZBPawnSpectralForm.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnSpectralForm);
