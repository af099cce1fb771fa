#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFilter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace json_memory {
namespace {

// Sizes by sixteen bytes up to this; larger blocks (a long array's items) come from the heap.
constexpr size_t kGrain = 16;
constexpr size_t kSizes = 32;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Each thread takes from its own lists, so no lock: a block freed on another thread than the one
// that made it joins that thread's list. Slabs are never given back.
struct Pool {
    FreeBlock* free[kSizes] = {};
    char* at = nullptr;
    char* end = nullptr;
};
thread_local Pool pool;

// Every slab, linked through its first bytes, so that none reads as leaked.
std::atomic<void*> slabs{nullptr};

[[gnu::noinline]] void Grow(Pool& p) {
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    void* head = slabs.load(std::memory_order_relaxed);
    do {
        std::memcpy(slab, &head, sizeof(head));
    } while (!slabs.compare_exchange_weak(head, slab, std::memory_order_release, std::memory_order_relaxed));
    p.at = slab + kGrain;
    p.end = slab + kSlabBytes;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZB_JSON_ADDRESS_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ZB_JSON_ADDRESS_CHECKED)
constexpr bool kPooled = false;  // the address checker sees each block as its own
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* Allocate(size_t bytes) {
    const size_t size = (bytes == 0 ? 0 : (bytes - 1) / kGrain);
    if (!kPooled || size >= kSizes) return ::operator new(bytes);
    Pool& p = pool;
    if (FreeBlock* b = p.free[size]) {
        p.free[size] = b->next;
        return b;
    }
    const size_t length = (size + 1) * kGrain;
    if (static_cast<size_t>(p.end - p.at) < length) Grow(p);
    void* block = p.at;
    p.at += length;
    return block;
}

void Free(void* at, size_t bytes) noexcept {
    if (!at) return;
    const size_t size = (bytes == 0 ? 0 : (bytes - 1) / kGrain);
    if (!kPooled || size >= kSizes) {
        ::operator delete(at);
        return;
    }
    Pool& p = pool;
    FreeBlock* b = static_cast<FreeBlock*>(at);
    b->next = p.free[size];
    p.free[size] = b;
}

}  // namespace json_memory

namespace {

// Reads an open file to its end into text, whose capacity is kept, and closes it; info is its
// status, when that could be read.
Result<void> ReadAndCloseInto(int fd, const struct stat* info, const std::string& path, std::string& text) {
    // Sized once from the file's length (and a byte more, so the end is met without a regrow),
    // then read to its end whatever that turns out to be.
    const bool sized = info && info->st_size > 0;
    text.assign(sized ? static_cast<size_t>(info->st_size) + 1 : 4096, '\0');
    // A regular file reads short only at its end: one read that brings fewer bytes than asked
    // for is the whole file, and a load of hundreds of files asks no more.
    const bool regular = sized && S_ISREG(info->st_mode);
    size_t have = 0;
    bool failed = false;
    while (true) {
        if (have == text.size()) text.resize(text.size() * 2);
        const size_t asked = text.size() - have;
        const ssize_t got = ::read(fd, text.data() + have, asked);
        if (got > 0) {
            have += static_cast<size_t>(got);
            if (regular && static_cast<size_t>(got) < asked) break;
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed) return Fail(path + ": cannot read file");
    text.resize(have);
    return {};
}

Result<std::string> ReadAndClose(int fd, const struct stat* info, const std::string& path) {
    std::string text;
    if (Result<void> read = ReadAndCloseInto(fd, info, path, text); !read) return Fail(read.error());
    return text;
}

}  // namespace

Result<std::string> ReadTextFile(const std::string& path) {
    // Straight to the descriptor: a load reads hundreds of small files, and the stream's own
    // buffering, size probes and seeks were most of the calls into the system for each.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(path + ": cannot open file");
    struct stat info {};
    return ReadAndClose(fd, ::fstat(fd, &info) == 0 ? &info : nullptr, path);
}

// From this size a file is mapped: below it, one read costs less than a mapping and its undoing.
constexpr off_t kMapFileFrom = 64 * 1024;

Result<void> FileText::Open(const std::string& path, std::string* reuse) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(path + ": cannot open file");
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (known && S_ISREG(info.st_mode) && info.st_size >= kMapFileFrom) {
        const size_t size = static_cast<size_t>(info.st_size);
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            ::close(fd);
            mapped_ = at;
            mappedSize_ = size;
            view_ = std::string_view(static_cast<const char*>(at), size);
            return {};
        }
    }
    std::string& into = reuse ? *reuse : read_;
    if (Result<void> read = ReadAndCloseInto(fd, known ? &info : nullptr, path, into); !read) return read;
    view_ = into;
    return {};
}

FileText::~FileText() {
    if (mapped_) ::munmap(mapped_, mappedSize_);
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

// A quick reader for the common case, making exactly the value the library makes. It
// gives up on anything it does not take for certain (an escape beyond the simple ones, a
// byte order mark, nesting near the limit, a number out of range, any error), and the
// checked path below then reads the text again and words the error.
// The stacks a read gathers keys, members and items on, kept from one read to the next: a load
// reads hundreds of small files, and each grew its own again from nothing.
struct JsonReadStacks {
    std::vector<std::string_view> keys;  // the members' keys from the top down to the one being read
    std::vector<std::pair<std::string, Json>> pending;
    std::vector<Json> items;
    bool inUse = false;
};

class QuickJsonReader {
public:
    QuickJsonReader(std::string_view text, JsonReadStacks& stacks, const JsonMemberFilter* keep = nullptr)
        : p_(text.data()),
          end_(text.data() + text.size()),
          keep_(keep),
          keys_(stacks.keys),
          pending_(stacks.pending),
          items_(stacks.items) {
        keys_.clear();
        pending_.clear();
        items_.clear();
    }

    bool Read(Json& out) {
        SkipSpace();
        if (!Value(&out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Most calls find no blank: that test stays in the caller, the run is skipped apart.
    [[gnu::always_inline]] void SkipSpace() {
        if (p_ != end_ && IsSpace(*p_)) SkipBlankRun();
    }

    [[gnu::noinline]] void SkipBlankRun() {
        ++p_;
#if defined(__SSE2__)
        // Indented text puts a line break and a run of spaces before most members: sixteen
        // bytes are looked at together.
        const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r'),
                      tab = _mm_set1_epi8('\t');
        while (end_ - p_ >= 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
            const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, newline)),
                                               _mm_or_si128(_mm_cmpeq_epi8(x, ret), _mm_cmpeq_epi8(x, tab)));
            const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xffffu;
            if (other != 0) {
                p_ += __builtin_ctz(other);
                return;
            }
            p_ += 16;
        }
#endif
        while (p_ != end_ && IsSpace(*p_)) ++p_;
    }

    bool Literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // A null `out` checks the value as strictly and builds nothing: a member left out.
    bool Value(Json* out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                if (!out) return String(nullptr);
                std::string s;
                if (!String(s)) return false;
                *out = std::move(s);
                return true;
            }
            case 't': return Literal("true") && (!out || (*out = true, true));
            case 'f': return Literal("false") && (!out || (*out = false, true));
            case 'n': return Literal("null") && (!out || (*out = nullptr, true));
            default: return Number(out);
        }
    }

    // An object or an array left out: its members are checked as Object and Array check them.
    bool Skipped(int depth, bool object) {
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == (object ? '}' : ']')) {
            ++p_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (object) {
                if (p_ == end_ || *p_ != '"' || !String(nullptr)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                SkipSpace();
            }
            if (!Value(nullptr, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == (object ? '}' : ']')) {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
    }

    bool Object(Json* to, int depth) {
        if (depth >= kMaxJsonDepth) return false;
        if (!to) return Skipped(depth, true);
        Json& out = *to;
        ++p_;
        out = Json::object();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        // The members gather on a stack shared by every level and go to the object at its end,
        // sized once: an object's members (a const key each) are copied, not moved, as it grows.
        const size_t first = pending_.size();
        uint64_t seen = 0;
        while (true) {
            SkipSpace();
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            Json value;
            bool kept = true;
            if (keep_) {
                keys_.push_back(key);
                kept = (*keep_)(keys_);
            }
            const bool read = Value(kept ? &value : nullptr, depth);
            if (keep_) keys_.pop_back();
            if (!read) return false;
            if (kept) {
                // A repeated key keeps its first place and takes the last value, as the library's.
                // The members before it are looked through only when one may share its name: a
                // bit for each key's length and end letters.
                const uint64_t bit = KeyBit(key);
                bool repeated = false;
                if ((seen & bit) != 0)
                    for (size_t i = first; i < pending_.size(); ++i)
                        if (pending_[i].first == key) {
                            pending_[i].second = std::move(value);
                            repeated = true;
                            break;
                        }
                seen |= bit;
                if (!repeated) pending_.emplace_back(std::move(key), std::move(value));
            }
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                break;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(pending_.size() - first);
        for (size_t i = first; i < pending_.size(); ++i)
            members.emplace_back(std::move(pending_[i].first), std::move(pending_[i].second));
        pending_.resize(first);
        return true;
    }

    static uint64_t KeyBit(std::string_view key) {
        if (key.empty()) return 1;
        const unsigned mix = static_cast<unsigned>(key.size()) * 31u + static_cast<unsigned char>(key.front()) * 7u +
                             static_cast<unsigned char>(key.back());
        return uint64_t{1} << (mix & 63u);
    }

    bool Array(Json* to, int depth) {
        if (depth >= kMaxJsonDepth) return false;
        if (!to) return Skipped(depth, false);
        Json& out = *to;
        ++p_;
        out = Json::array();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        // As an object's members, the items gather on a shared stack and go to the array sized
        // once: grown item by item, a vector of three was three allocations and two moves.
        const size_t first = items_.size();
        while (true) {
            SkipSpace();
            Json item;
            if (!Value(&item, depth)) return false;
            items_.push_back(std::move(item));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                break;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(items_.size() - first);
        for (size_t i = first; i < items_.size(); ++i) items.push_back(std::move(items_[i]));
        items_.resize(first);
        return true;
    }

    // Plain runs are copied whole; the simple escapes are taken, \u is left to the library.
    bool String(std::string& out) { return String(&out); }
    // A null `out` checks the string and keeps nothing of it.
    bool String(std::string* out) {
        ++p_;
        if (out) out->clear();
        while (true) {
            const char* run = p_;
#if defined(__SSE2__)
            // Sixteen bytes at a time while none is a quote, a backslash, a control or a high
            // byte (those two compare below a space as signed bytes): a model's embedded buffer
            // is one string of hundreds of kilobytes.
            {
                const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
                while (end_ - p_ >= 16) {
                    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
                    const int special = _mm_movemask_epi8(_mm_or_si128(
                        _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, backslash)), _mm_cmplt_epi8(x, space)));
                    if (special != 0) {
                        p_ += __builtin_ctz(static_cast<unsigned>(special));
                        break;
                    }
                    p_ += 16;
                }
            }
#endif
            // Eight bytes at a time while none is a quote, a backslash, a control or a high byte.
            constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
            while (end_ - p_ >= 8) {
                uint64_t x;
                std::memcpy(&x, p_, 8);
                const uint64_t quote = x ^ (kOnes * '"'), backslash = x ^ (kOnes * '\\');
                const uint64_t special =
                    ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | ((x - kOnes * 0x20) & ~x) | x;
                if (special & kHighs) break;
                p_ += 8;
            }
            while (p_ != end_) {
                const unsigned char c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            if (out) out->append(run, p_);
            if (p_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const char* start = p_;
                if (!Utf8Sequence()) return false;
                if (out) out->append(start, p_);
                continue;
            }
            if (++p_ == end_) return false;
            char escaped;
            switch (*p_++) {
                case '"': escaped = '"'; break;
                case '\\': escaped = '\\'; break;
                case '/': escaped = '/'; break;
                case 'b': escaped = '\b'; break;
                case 'f': escaped = '\f'; break;
                case 'n': escaped = '\n'; break;
                case 'r': escaped = '\r'; break;
                case 't': escaped = '\t'; break;
                default: return false;
            }
            if (out) *out += escaped;
        }
    }

    // One well-formed UTF-8 sequence (no overlong form, no surrogate, nothing past U+10FFFF).
    bool Utf8Sequence() {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto in = [](unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; };
        const size_t left = static_cast<size_t>(end_ - p_);
        const unsigned char c = byte(0);
        size_t length = 0;
        bool ok = false;
        if (in(c, 0xC2, 0xDF)) {
            length = 2;
            ok = left >= 2 && in(byte(1), 0x80, 0xBF);
        } else if (in(c, 0xE0, 0xEF)) {
            length = 3;
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            ok = left >= 3 && in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF);
        } else if (in(c, 0xF0, 0xF4)) {
            length = 4;
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            ok = left >= 4 && in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF);
        }
        if (ok) p_ += length;
        return ok;
    }

    // JSON's number grammar; integers as the library keeps them (unsigned when not negative),
    // the rest as doubles, correctly rounded as strtod rounds them.
    bool Number(Json* out) {
        const char* start = p_;
        const auto digits = [&] {
            const char* from = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ != from;
        };
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0')
            ++p_;
        else if (!digits())
            return false;
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!digits()) return false;
            integer = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return false;
            integer = false;
        }
        if (integer) {
            if (negative) {
                int64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec != std::errc() || r.ptr != p_) return false;
                if (out) *out = v;
            } else {
                uint64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec != std::errc() || r.ptr != p_) return false;
                if (out) *out = v;
            }
            return true;
        }
        double v = 0.0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v)) return false;
        if (out) *out = v;
        return true;
    }

    const char* p_;
    const char* end_;
    const JsonMemberFilter* keep_;
    std::vector<std::string_view>& keys_;
    std::vector<std::pair<std::string, Json>>& pending_;
    std::vector<Json>& items_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text) { return ParseJson(text, JsonMemberFilter()); }

void ReleaseJson(Json& value) {
    // Depth is bounded by the parse's limit. Each container is emptied after its own children,
    // so the library frees only childless shells.
    if (value.is_array()) {
        auto& items = value.get_ref<Json::array_t&>();
        for (Json& item : items)
            if (item.is_structured()) ReleaseJson(item);
        items.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<Json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) ReleaseJson(member.second);
        members.clear();
    }
}

Result<Json> ParseJson(std::string_view text, const JsonMemberFilter& keep) {
    {
        // A filter that reads JSON itself would find the shared stacks taken: it reads on its own.
        static thread_local JsonReadStacks shared;
        JsonReadStacks own;
        JsonReadStacks& stacks = shared.inUse ? own : shared;
        stacks.inUse = true;
        Json quick;
        const bool read = QuickJsonReader(text, stacks, keep ? &keep : nullptr).Read(quick);
        stacks.pending.clear();
        stacks.items.clear();
        stacks.inUse = false;
        if (read) return quick;
    }
    // A text the quick reader gives up on is read whole by the checked path: a broken one is
    // worded the same with a filter or without, and one it takes comes back with every member.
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
    FileText text;
    if (Result<void> opened = text.Open(path); !opened) return Fail(opened.error());
    Result<Json> data = ParseJson(text.view());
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
