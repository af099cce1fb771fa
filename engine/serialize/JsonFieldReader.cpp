/*
 * Walks a parsed JSON tree in step with an object's fields and copies the data found into them. A
 * stack of frames marks the place: Enter and EnterIndex push one, Leave pops it, and the Value
 * overloads read the node on top. A null node there means no data, and the field is left alone.
 * Problems are appended to the caller's error list instead of being thrown, so one pass can report
 * several. Event lists and non-null references are handed to the resolver.
 */
#include "engine/serialize/JsonFieldReader.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/serialize/EventList.h"

namespace engine {

// Nine significant digits are enough to read any float back unchanged, so 0.1f prints as
// 0.100000001.
std::string FieldNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

JsonFieldReader::JsonFieldReader(const Json& node, std::string_view file, std::string_view basePath,
                                 std::vector<std::string>& errors, ReferenceResolver* resolver)
    : basePath_(basePath), file_(file), errors_(errors), resolver_(resolver) {
    // The root frame holds the caller's node by address, so the node must outlive the reader.
    stack_.push_back({&node, nullptr, 0});
}

std::string JsonFieldReader::Path() const {
    std::string path(basePath_);
    // Frame 0 is the root, which the base path already names. With base "objects[3]", entering
    // "points" and then element 2 gives "objects[3].points[2]"; an empty base gives "points[2]"
    // with no leading dot.
    for (size_t i = 1; i < stack_.size(); ++i) {
        if (const std::string* key = stack_[i].key) {
            if (!path.empty()) path += '.';
            path += *key;
        } else {
            path += "[" + std::to_string(stack_[i].index) + "]";
        }
    }
    return path;
}

void JsonFieldReader::Error(const std::string& what) {
    const std::string path = Path();
    std::string e(file_);
    e += ": ";
    if (!path.empty()) e.append(path).append(": ");
    e += what;
    errors_.push_back(std::move(e));
}

// A false result pushes no frame, so only a true one is to be paired with Leave.
bool JsonFieldReader::Enter(std::string_view name) {
    Frame& frame = stack_.back();
    const Json* node = frame.node;
    if (!node || !node->is_object()) return false;
    // Keys are unique (the parser keeps a repeated key's last value in its first place), so the
    // member tried first is the one a search would find.
    const auto& object = node->get_ref<const Json::object_t&>();
    const auto* members = object.data();  // by place: the map's own [] is by key
    const size_t count = object.size();
    size_t at = frame.nextMember;
    if (at >= count || members[at].first != name) {
        // A zero mask means no search has filled it yet. Lengths 64 apart share a bit (3 and 67,
        // for example), so a clear bit proves the name absent while a set one still needs the
        // search below.
        if (frame.keyLengths == 0)
            for (size_t i = 0; i < count; ++i) frame.keyLengths |= uint64_t{1} << (members[i].first.size() & 63);
        if ((frame.keyLengths & (uint64_t{1} << (name.size() & 63))) == 0) return false;
        at = 0;
        while (at < count && members[at].first != name) ++at;
        if (at == count) return false;
    }
    // The frame is updated before the push, because push_back can reallocate the deeper frames and
    // leave this reference dangling.
    frame.nextMember = at + 1;
    if (stack_.size() == 1 && at < 64) enteredTop_ |= uint64_t{1} << at;
    stack_.push_back({&members[at].second, &members[at].first, 0});
    return true;
}

// Pushes a frame even when there is no such element, so Leave is needed after every call; the null
// node then makes the Value overloads keep the field as it is.
void JsonFieldReader::EnterIndex(size_t index) {
    const Json* node = Node();
    const Json* child = node && node->is_array() && index < node->size() ? &(*node)[index] : nullptr;
    stack_.push_back({child, nullptr, index});
}

void JsonFieldReader::Leave() { stack_.pop_back(); }

size_t JsonFieldReader::BeginArray(size_t currentLength) {
    const Json* node = Node();
    // No data keeps the length the array has now, while data of the wrong kind gives 0 after
    // recording an error.
    if (!node) return currentLength;
    if (!node->is_array()) {
        Error("expected an array");
        return 0;
    }
    return node->size();
}

bool JsonFieldReader::BeginRecord() {
    const Json* node = Node();
    if (!node) return false;
    if (!node->is_object()) {
        Error("expected an object");
        return false;
    }
    return true;
}

void JsonFieldReader::Value(bool& v) {
    const Json* n = Node();
    if (!n) return;
    if (n->is_boolean())
        v = n->get<bool>();
    else if (n->is_number_integer() && (n->get<int64_t>() == 0 || n->get<int64_t>() == 1))
        v = n->get<int64_t>() != 0;  // preferences and some tools store booleans as 0 and 1
    else
        Error("expected a boolean");
}

namespace {

// Takes whole numbers however they are written: 3 and 3.0 pass, 3.5 does not. The result is
// written only on success, which lets callers pass a field straight in.
bool AsInteger(const Json& n, int64_t& out) {
    // Tested first because get would wrap an unsigned value above the int64_t maximum to a
    // negative one.
    if (n.is_number_unsigned() && n.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return false;
    if (n.is_number_integer()) {
        out = n.get<int64_t>();
        return true;
    }
    if (n.is_number_float()) {
        const double d = n.get<double>();
        // NaN fails the floor comparison and infinity the bound. 9.0e18 lies below 2^63 (about
        // 9.22e18), so the cast cannot overflow.
        if (std::floor(d) == d && std::fabs(d) < 9.0e18) {
            out = static_cast<int64_t>(d);
            return true;
        }
    }
    return false;
}

// A number a float can hold: a double beyond its range would become infinity.
bool AsFloat(const Json& n, float& out) {
    if (!n.is_number()) return false;
    const double d = n.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

// Reads through 64 bits so the range test sees the true value: 2147483648 is reported as out of
// range instead of wrapping to a negative number.
void JsonFieldReader::Value(int32_t& v) {
    const Json* n = Node();
    if (!n) return;
    int64_t i = 0;
    if (!AsInteger(*n, i)) return Error("expected an integer");
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return Error("integer out of range");
    v = static_cast<int32_t>(i);
}

void JsonFieldReader::Value(uint32_t& v) {
    const Json* n = Node();
    if (!n) return;
    int64_t i = 0;
    if (!AsInteger(*n, i)) return Error("expected an integer");
    if (i < 0 || i > std::numeric_limits<uint32_t>::max()) return Error("integer out of range");
    v = static_cast<uint32_t>(i);
}

void JsonFieldReader::Value(int64_t& v) {
    const Json* n = Node();
    if (!n) return;
    if (!AsInteger(*n, v)) Error("expected an integer");
}

void JsonFieldReader::Value(float& v) {
    const Json* n = Node();
    if (!n) return;
    if (!n->is_number()) return Error("expected a number");
    if (!AsFloat(*n, v)) return Error("number out of range");
}

void JsonFieldReader::Value(double& v) {
    const Json* n = Node();
    if (!n) return;
    if (!n->is_number()) return Error("expected a number");
    v = n->get<double>();
}

void JsonFieldReader::Value(std::string& v) {
    const Json* n = Node();
    if (!n) return;
    if (!n->is_string()) return Error("expected a string");
    v = n->get_ref<const std::string&>();
}

// Reads count components (at most 4, the size of tmp and keys) from an array of exactly that
// length or from an object. Callers check Node() first, since it is dereferenced here. For
// example, {"x": 1, "z": 2} read as three components gives 1, 0, 2.
bool JsonFieldReader::Floats(float* out, size_t count) {
    const Json* n = Node();
    static const char* const keys[] = {"x", "y", "z", "w"};
    float tmp[4] = {};
    if (n->is_array() && n->size() == count) {
        for (size_t i = 0; i < count; ++i) {
            if (!AsFloat((*n)[i], tmp[i])) return false;
        }
    } else if (n->is_object()) {
        for (size_t i = 0; i < count; ++i) {
            auto it = n->find(keys[i]);
            if (it == n->end()) continue;  // missing components stay 0
            if (!AsFloat(*it, tmp[i])) return false;
        }
    } else {
        return false;
    }
    // Copied only once every component has passed, so a failure leaves the output as it was.
    for (size_t i = 0; i < count; ++i) out[i] = tmp[i];
    return true;
}

void JsonFieldReader::Value(Vector2& v) {
    if (!Node()) return;
    float f[2];
    if (!Floats(f, 2)) return Error("expected a 2-vector [x, y]");
    v = Vector2(f[0], f[1]);
}

void JsonFieldReader::Value(Vector3& v) {
    if (!Node()) return;
    float f[3];
    if (!Floats(f, 3)) return Error("expected a 3-vector [x, y, z]");
    v = Vector3(f[0], f[1], f[2]);
}

void JsonFieldReader::Value(Vector4& v) {
    if (!Node()) return;
    float f[4];
    if (!Floats(f, 4)) return Error("expected a 4-vector [x, y, z, w]");
    v = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Value(Quaternion& v) {
    const Json* n = Node();
    if (!n) return;
    float f[4];
    // Three numbers are Euler angles in degrees; four are the quaternion itself.
    if (n->is_array() && n->size() == 3 && Floats(f, 3)) {
        v = Quaternion::Euler(f[0], f[1], f[2]);
        return;
    }
    if (!Floats(f, 4)) return Error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    v = Quaternion(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Value(Color& v) {
    const Json* n = Node();
    if (!n) return;
    if (n->is_string()) {
        const std::string s = n->get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            const unsigned long bits = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                const bool alpha = s.size() == 9;
                // Six digits carry no alpha, so they are shifted up and given ff: "#FF8000"
                // becomes ff8000ff, which is red 1, green 128/255, blue 0, alpha 1.
                const unsigned long rgba = alpha ? bits : (bits << 8) | 0xffu;
                v = Color(((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
                          (rgba & 0xff) / 255.0f);
                return;
            }
        }
        return Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    }
    // Alpha starts at 1 and a three-number array writes only the first three, so [1, 0, 0] is
    // opaque.
    float f[4] = {0, 0, 0, 1};
    if (n->is_array() && n->size() == 3 ? Floats(f, 3) : Floats(f, 4)) {
        v = Color(f[0], f[1], f[2], f[3]);
        return;
    }
    Error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

void JsonFieldReader::Value(LayerMask& v) {
    const Json* n = Node();
    if (!n) return;
    int64_t i = 0;
    if (AsInteger(*n, i)) {
        // The cast through uint32_t keeps the low 32 bits, so -1 and 4294967295 both set all 32
        // layers.
        v = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(i)));
        return;
    }
    if (n->is_array()) {  // a list of layer numbers
        uint32_t bits = 0;
        for (const Json& layer : *n) {
            int64_t l = 0;
            if (!AsInteger(layer, l) || l < 0 || l > 31) return Error("expected layer numbers 0 to 31");
            // The list [0, 3] gives 1 | 8 = 9; a repeated layer changes nothing, and an empty list
            // gives 0.
            bits |= 1u << l;
        }
        v = LayerMask(static_cast<int32_t>(bits));
        return;
    }
    Error("expected a layer mask (integer or list of layers)");
}

void JsonFieldReader::Value(AnimationCurve& v) {
    const Json* n = Node();
    if (!n) return;
    const Json* keys = n;
    if (n->is_object()) {
        auto it = n->find("keys");
        keys = it == n->end() ? nullptr : &*it;
    }
    if (!keys || !keys->is_array()) return Error("expected a curve: a list of keys [time, value, inTangent, outTangent]");
    // Built aside and assigned at the end, so one bad key leaves the field's old curve whole.
    AnimationCurve curve;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        float f[4] = {0, 0, 0, 0};
        bool ok = true;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            for (size_t j = 0; j < k.size(); ++j) {
                if (!AsFloat(k[j], f[j])) ok = false;
            }
        } else if (k.is_object()) {
            static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
            for (int j = 0; j < 4; ++j) {
                auto it = k.find(names[j]);
                if (it == k.end()) continue;
                if (!AsFloat(*it, f[j])) ok = false;
            }
        } else {
            ok = false;
        }
        if (!ok) return Error("key " + std::to_string(i) + ": expected [time, value] or [time, value, inTangent, outTangent]");
        curve.AddKey(Keyframe{f[0], f[1], f[2], f[3]});
    }
    v = curve;
}

void JsonFieldReader::Value(EventList& v) {
    const Json* n = Node();
    if (!n) return;
    if (!resolver_) return Error("event lists cannot be read here");
    // The path is built for each event list read, as the resolver takes it as a string; Reference
    // passes the reader instead and lets the resolver ask for it.
    resolver_->ResolveEvents(*n, v, Path());
}

void JsonFieldReader::Reference(RefAccess& ref) {
    const Json* n = Node();
    if (!n) return;
    // An explicit null clears the reference and needs no resolver, unlike a missing member, which
    // returned above and left it alone.
    if (n->is_null()) {
        ref.assign(nullptr);
        return;
    }
    if (!resolver_) return Error("references cannot be read here");
    resolver_->ResolveReference(*n, ref, *this);
}

void JsonFieldReader::EnumValue(int64_t& v, std::string_view) {
    const Json* n = Node();
    if (!n) return;
    if (!AsInteger(*n, v)) Error("expected an enumeration number");
}

}  // namespace engine
