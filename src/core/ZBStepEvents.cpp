#include "core/ZBStepEvents.h"

#include "core/HashChain.h"

void ZBStepEvents::Hash(HashChain& /*chain*/) const {}
