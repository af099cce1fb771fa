/*
 * Registers the test types and the methods an event list can call, and holds the shared call log.
 */
#include "Probe.h"

#include "engine/serialize/TypeRegistry.h"

namespace zbtest {

std::vector<std::string>& ProbeCalls() {
    static std::vector<std::string> calls;
    return calls;
}

ZB_REGISTER_COMPONENT(Probe);
ZB_REGISTER_ASSET(ProbeSettings);
ZB_REGISTER_METHOD(Probe, Add);
ZB_REGISTER_METHOD(Probe, Poke);

}  // namespace zbtest
