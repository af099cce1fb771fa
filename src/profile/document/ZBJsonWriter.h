#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends compact JSON to a string: no white space, keys and elements separated by the writer
// itself. Floats are written in their shortest form that reads back to the same float.
class ZBJsonWriter {
public:
    explicit ZBJsonWriter(std::string& out) : out_(out) {}

    void BeginObject() {
        out_ += '{';
        first_ = true;
    }
    void EndObject() {
        out_ += '}';
        first_ = false;
    }
    void BeginArray() {
        out_ += '[';
        first_ = true;
    }
    void EndArray() {
        out_ += ']';
        first_ = false;
    }
    // Keys are the record tables' plain names: written as they are, without escaping.
    void Key(std::string_view key) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\":";
    }
    // Before each array element.
    void Element() {
        if (!first_) out_ += ',';
        first_ = false;
    }

    void Null() { out_ += "null"; }
    void Bool(bool value) { out_ += value ? "true" : "false"; }
    void Int(int64_t value);
    // JSON has no NaN or infinity: NaN is written as 0 and the infinities as the largest
    // finite floats, so one bad value never makes the whole document unreadable.
    void Float(float value);
    // UTF-8 is passed through and any byte that is not part of it becomes U+FFFD; quotes,
    // backslashes and control characters are escaped.
    void String(std::string_view value);

    std::string& out() { return out_; }

private:
    std::string& out_;
    bool first_ = true;
};
