#include "engine/serialize/Json.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace engine {

Result<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path + ": cannot open file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

// The line and column of a byte offset, for messages.
std::string Where(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// One pass over the text before the library parses it: refuses nesting beyond the limit
// and numbers beyond a double's range (the library reports those without saying where),
// naming the field's path as the readers do ("objects[3].position[0]").
class JsonPreScan {
public:
    explicit JsonPreScan(std::string_view text) : text_(text) {}

    bool Run(std::string& error) {
        for (size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                const size_t end = StringEnd(i);
                if (!frames_.empty() && frames_.back().object && frames_.back().expectKey) {
                    frames_.back().key = std::string(text_.substr(i + 1, end - i - 1));
                    frames_.back().expectKey = false;
                }
                i = end;
            } else if (c == '[' || c == '{') {
                if (frames_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
                    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + Where(text_, i);
                    return false;
                }
                frames_.push_back({c == '{', c == '{', 0, {}});
            } else if (c == ']' || c == '}') {
                if (!frames_.empty()) frames_.pop_back();
            } else if (c == ',') {
                if (!frames_.empty()) {
                    ++frames_.back().index;
                    frames_.back().expectKey = frames_.back().object;
                }
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                size_t end = i;
                while (end < text_.size() && std::strchr("0123456789+-.eE", text_[end]) && text_[end] != '\0') ++end;
                const std::string number(text_.substr(i, end - i));
                const double value = std::strtod(number.c_str(), nullptr);
                if (std::isinf(value)) {
                    const std::string path = Path();
                    error = (path.empty() ? std::string() : path + ": ") + "number " + number + " out of range at " +
                            Where(text_, i);
                    return false;
                }
                i = end - 1;
            }
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        bool expectKey;
        size_t index;
        std::string key;
    };

    size_t StringEnd(size_t open) const {
        size_t i = open + 1;
        while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
        return std::min(i, text_.size());
    }

    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.object) path += (path.empty() ? "" : ".") + f.key;
            else path += "[" + std::to_string(f.index) + "]";
        }
        return path;
    }

    std::string_view text_;
    std::vector<Frame> frames_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text) {
    std::string error;
    if (!JsonPreScan(text).Run(error)) return Fail(std::move(error));
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Parse errors, and numbers beyond a double's range (1e400), which the library reports apart.
        return Fail(e.what());
    }
}

Result<Json> ReadJsonFile(const std::string& path) {
    Result<std::string> text = ReadTextFile(path);
    if (!text) return Fail(text.error());
    Result<Json> data = ParseJson(*text);
    if (!data) return Fail(path + ": invalid JSON: " + data.error());
    return data;
}

namespace {

template <class T> bool Unpack(Result<T>&& result, T& out, std::string& error) {
    if (!result) {
        error = result.error();
        return false;
    }
    out = std::move(*result);
    return true;
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    return Unpack(ReadTextFile(path), out, error);
}
bool ParseJson(std::string_view text, Json& out, std::string& error) { return Unpack(ParseJson(text), out, error); }
bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    return Unpack(ReadJsonFile(path), out, error);
}

Result<void> WriteFileAtomically(const std::string& path, std::string_view contents) {
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return Fail(temp + ": " + std::strerror(errno));
    const bool written = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        std::remove(temp.c_str());
        return Fail(temp + ": write failed");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        return Fail(path + ": " + why);
    }
    return {};
}

}  // namespace engine
