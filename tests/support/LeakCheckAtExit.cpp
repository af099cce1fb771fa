// At the exit of a process that drew through the software rasteriser, the leak checker can crash
// reading the thread-local blocks of the driver's threads, after every test passed ("Tracer
// caught signal 11"). Such a process skips the exit check; the address and undefined-behaviour
// checks stay on, and every test that makes no context keeps its leak check.
#include "support/GlTestContext.h"

extern "C" int __lsan_is_turned_off() { return engine::test::GlTestContext::MadeOne() ? 1 : 0; }
