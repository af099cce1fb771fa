/*
 * On start, waits a random time of up to two seconds in a coroutine, then fires a trigger on the
 * animator if one is set.
 */
#include "menus/ZBUIRadomAnim.h"

#include "engine/random/Random.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIRadomAnim);

void ZBUIRadomAnim::Start() { StartRoutine(WaitAndStart(engine::Random::Range(0.0f, kMaxDelay))); }

engine::Routine ZBUIRadomAnim::WaitAndStart(float delay) {
    co_await engine::WaitForSeconds{delay};
    RamdonStartAnim();
}

void ZBUIRadomAnim::RamdonStartAnim() {
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger("NonUsed");
}
