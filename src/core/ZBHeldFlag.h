#pragma once

// A flag of one object that may be kept in a bool of another's (KeepIn), where a pass over
// many owners reads it beside their other fields without loading the object it belongs to.
// The flag keeps its own copy, so its object reads it without loading the holder and writes
// the holder only when the value changes: the holder's bool is written through the flag alone.
class ZBHeldFlag {
public:
    ZBHeldFlag() = default;
    ZBHeldFlag(const ZBHeldFlag&) = delete;
    ZBHeldFlag& operator=(const ZBHeldFlag&) = delete;

    ZBHeldFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            *at_ = value;
        }
        return *this;
    }
    operator bool() const { return value_; }
    // From now on the flag is held at `at`, which takes its value; null takes it back. The
    // bool must outlive the flag's use.
    void KeepIn(bool* at) {
        at_ = at ? at : &value_;
        *at_ = value_;
    }

private:
    bool value_ = false;
    bool* at_ = &value_;
};
