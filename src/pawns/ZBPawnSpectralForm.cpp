#include "pawns/ZBPawnSpectralForm.h"

ZB_REGISTER_COMPONENT(ZBPawnSpectralForm);
