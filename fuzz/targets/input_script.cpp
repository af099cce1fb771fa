// The timed input script of a headless or scripted run.
#include <array>

#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(input_script) {
    static constexpr std::array<std::string_view, 2> kButtons = {"end-game", "restart"};
    engine::InputScript script;
    std::string error;
    script.Parse(zbfuzz::Text(data, size), "fuzz.txt", error, kButtons);
    return 0;
}
