#pragma once

// A flag of one object that may be kept in a bool of another's (KeepIn), where a pass over
// many owners reads it beside their other fields without loading the object it belongs to.
class ZBHeldFlag {
public:
    ZBHeldFlag() = default;
    ZBHeldFlag(const ZBHeldFlag&) = delete;
    ZBHeldFlag& operator=(const ZBHeldFlag&) = delete;

    ZBHeldFlag& operator=(bool value) {
        *at_ = value;
        return *this;
    }
    operator bool() const { return *at_; }
    // From now on the flag is held at `at`, which takes its value; null takes it back. The
    // bool must outlive the flag's use.
    void KeepIn(bool* at) {
        const bool value = *at_;
        at_ = at ? at : &own_;
        *at_ = value;
    }

private:
    bool own_ = false;
    bool* at_ = &own_;
};
