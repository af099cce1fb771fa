// Copies of object trees without the JSON in between: each component's fields are written into
// a flat tape the reader's way (the last value of a key wins, a key the copy asks for and the
// original never wrote keeps the copy's default) and read back into the copy. The result is
// the tree WriteObjectTree and ReadObject would make, object for object and in the same order.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/JsonFieldWriter.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"

namespace engine {
namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// A span of a tape's arena.
struct Span {
    uint32_t offset, length;  // trivial, so a tape node's value can be one
};

// A key's first eight bytes, high byte first and zero-padded. Two keys whose prefixes differ
// are in the order of their prefixes; only equal prefixes need the keys themselves compared.
uint64_t KeyPrefix(std::string_view key) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, key.data(), std::min<size_t>(key.size(), 8));
    uint64_t prefix;
    std::memcpy(&prefix, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) prefix = __builtin_bswap64(prefix);
    return prefix;
}

struct TapeNode {
    enum class Kind : uint8_t { Unset, Record, Array, Bool, Int, Number, String, Floats, Curve, Events, Ref };
    Kind kind = Kind::Unset;
    uint8_t floats = 0;        // Floats: how many of f
    bool repeatedKey = false;  // a record's member name written twice: read by name only
    bool indexed = false;      // a record's members sorted into the tape's list
    Span key{};                // a record member's name
    uint32_t firstChild = kNone, lastChild = kNone, nextSibling = kNone;
    uint32_t children = 0;  // an array's length; a record's members, once indexed
    uint32_t sortedAt = 0;  // a record's members in the tape's sorted list
    uint64_t keyPrefix = 0;
    uint64_t keyBits = 0;  // a record's: a bit for each member's key, to see a name written twice
    // The value, read only as the kind says: a copy writes a node for every field it walks,
    // and a smaller node is less to clear and to carry.
    union {
        int64_t i = 0;
        bool b;
        double d;
        float f[4];
        Span span;    // String: text; Curve: keyframes; Events: bindings
        Object* ref;  // Ref: the original's object
    };
};
static_assert(sizeof(TapeNode) <= 64, "a tape node fits a cache line");

struct TapeBinding {
    Object* target = nullptr;
    Span method{};
    EventArg::Kind kind = EventArg::Kind::None;
    bool boolValue = false;
    int64_t intValue = 0;
    float floatValue = 0.0f;
    Span stringValue{};
    Object* objectValue = nullptr;
};

// One component's fields, cleared between components; the event bindings stay for the whole
// copy, which binds them at its end. The buffers are kept from copy to copy.
struct Tape {
    std::vector<TapeNode> nodes;
    std::string text;
    std::vector<Keyframe> keys;
    std::vector<TapeBinding> bindings;
    std::string bindingText;
    std::vector<uint32_t> sorted;  // the indexed records' members by name, a name written twice last

    void ClearFields() {
        nodes.clear();
        text.clear();
        keys.clear();
        sorted.clear();
        nodes.emplace_back().kind = TapeNode::Kind::Record;
    }
    static Span Append(std::string& arena, std::string_view s) {
        const Span span{static_cast<uint32_t>(arena.size()), static_cast<uint32_t>(s.size())};
        arena.append(s);
        return span;
    }
    Span Text(std::string_view s) { return Append(text, s); }
    std::string_view TextOf(Span s) const { return std::string_view(text).substr(s.offset, s.length); }
    std::string_view KeyOf(uint32_t node) const { return TextOf(nodes[node].key); }
    // Whether a key (with its prefix) sorts before a node's.
    bool KeyBefore(uint64_t prefix, std::string_view key, uint32_t node) const {
        const uint64_t other = nodes[node].keyPrefix;
        return prefix != other ? prefix < other : key < KeyOf(node);
    }

    // Sorts a record's members by name, the first time one is looked for by name, so a read
    // finds it by halving and, as in JSON, a name written twice reads as its later value.
    void Index(uint32_t n) {
        const auto at = static_cast<uint32_t>(sorted.size());
        for (uint32_t c = nodes[n].firstChild; c != kNone; c = nodes[c].nextSibling) sorted.push_back(c);
        const auto before = [&](uint32_t a, uint32_t b) { return KeyBefore(nodes[a].keyPrefix, KeyOf(a), b); };
        // A record has a few dozen members at most: sorted in place, with no buffer to take.
        if (sorted.size() - at <= 32) {
            for (size_t i = at + 1; i < sorted.size(); ++i) {
                const uint32_t c = sorted[i];
                size_t j = i;
                for (; j > at && before(c, sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
                sorted[j] = c;
            }
        } else {
            std::stable_sort(sorted.begin() + at, sorted.end(), before);
        }
        nodes[n].sortedAt = at;
        nodes[n].children = static_cast<uint32_t>(sorted.size()) - at;
        nodes[n].indexed = true;
    }
    std::string_view BindingTextOf(Span s) const { return std::string_view(bindingText).substr(s.offset, s.length); }
    uint32_t AddChild(uint32_t parent) {
        const auto index = static_cast<uint32_t>(nodes.size());
        nodes.emplace_back();
        TapeNode& p = nodes[parent];
        if (p.lastChild == kNone) p.firstChild = index;
        else nodes[p.lastChild].nextSibling = index;
        p.lastChild = index;
        return index;
    }
};

class TapeWriter : public FieldVisitor {
public:
    TapeWriter(Tape& tape, std::vector<uint32_t>& stack) : tape_(tape), stack_(stack) {
        stack_.clear();
        stack_.push_back(0);
    }

    using FieldVisitor::Value;
    void Value(bool& v) override { Set(TapeNode::Kind::Bool).b = v; }
    void Value(int32_t& v) override { Set(TapeNode::Kind::Int).i = v; }
    void Value(uint32_t& v) override { Set(TapeNode::Kind::Int).i = v; }
    void Value(int64_t& v) override { Set(TapeNode::Kind::Int).i = v; }
    void Value(float& v) override { Set(TapeNode::Kind::Number).d = v; }
    void Value(double& v) override { Set(TapeNode::Kind::Number).d = v; }
    void Value(std::string& v) override {
        const Span s = tape_.Text(v);
        Set(TapeNode::Kind::String).span = s;
    }
    void Value(Vector2& v) override { Floats({v.x, v.y}, 2); }
    void Value(Vector3& v) override { Floats({v.x, v.y, v.z}, 3); }
    void Value(Vector4& v) override { Floats({v.x, v.y, v.z, v.w}, 4); }
    void Value(Quaternion& v) override { Floats({v.x, v.y, v.z, v.w}, 4); }
    void Value(Color& v) override { Floats({v.r, v.g, v.b, v.a}, 4); }
    void Value(LayerMask& v) override { Set(TapeNode::Kind::Int).i = static_cast<int32_t>(v); }
    void Value(AnimationCurve& v) override {
        const Span s{static_cast<uint32_t>(tape_.keys.size()), static_cast<uint32_t>(v.keys().size())};
        tape_.keys.insert(tape_.keys.end(), v.keys().begin(), v.keys().end());
        Set(TapeNode::Kind::Curve).span = s;
    }
    void Value(EventList& v) override {
        const Span s{static_cast<uint32_t>(tape_.bindings.size()), static_cast<uint32_t>(v.bindings.size())};
        for (const EventBinding& b : v.bindings) {
            TapeBinding& t = tape_.bindings.emplace_back();
            t.target = b.target.Get();
            t.method = Tape::Append(tape_.bindingText, b.method);
            t.kind = b.argument.kind;
            t.boolValue = b.argument.boolValue;
            t.intValue = b.argument.intValue;
            t.floatValue = b.argument.floatValue;
            t.stringValue = Tape::Append(tape_.bindingText, b.argument.stringValue);
            t.objectValue = b.argument.objectValue.Get();
        }
        Set(TapeNode::Kind::Events).span = s;
    }
    void Reference(RefAccess& ref) override { Set(TapeNode::Kind::Ref).ref = ref.current; }
    void EnumValue(int64_t& v, std::string_view) override { Set(TapeNode::Kind::Int).i = v; }

protected:
    bool Enter(std::string_view name) override {
        const uint32_t parent = stack_.back();
        const uint64_t prefix = KeyPrefix(name);
        // A name met twice is looked for among the members written before it only when its
        // bit was already set, which few are.
        const uint64_t bit = uint64_t{1} << ((prefix * 0x9E3779B97F4A7C15ULL) >> 58);
        TapeNode& p = tape_.nodes[parent];
        if ((p.keyBits & bit) != 0 && !p.repeatedKey)
            for (uint32_t c = p.firstChild; c != kNone; c = tape_.nodes[c].nextSibling)
                if (tape_.nodes[c].keyPrefix == prefix && tape_.KeyOf(c) == name) {
                    p.repeatedKey = true;
                    break;
                }
        p.keyBits |= bit;
        const Span key = tape_.Text(name);
        const uint32_t child = tape_.AddChild(parent);
        tape_.nodes[child].key = key;
        tape_.nodes[child].keyPrefix = prefix;
        stack_.push_back(child);
        return true;
    }
    void EnterIndex(size_t) override { stack_.push_back(tape_.AddChild(stack_.back())); }
    void Leave() override { stack_.pop_back(); }
    size_t BeginArray(size_t currentLength) override {
        TapeNode& n = Set(TapeNode::Kind::Array);
        n.children = static_cast<uint32_t>(currentLength);
        return currentLength;
    }
    bool BeginRecord() override {
        Set(TapeNode::Kind::Record);
        return true;
    }

private:
    // A value written over one already there replaces it, children and all.
    TapeNode& Set(TapeNode::Kind kind) {
        TapeNode& n = tape_.nodes[stack_.back()];
        n.kind = kind;
        n.firstChild = n.lastChild = kNone;
        n.keyBits = 0;
        n.repeatedKey = false;
        return n;
    }
    void Floats(std::initializer_list<float> values, uint8_t count) {
        TapeNode& n = Set(TapeNode::Kind::Floats);
        n.floats = count;
        std::copy(values.begin(), values.end(), n.f);
    }

    Tape& tape_;
    std::vector<uint32_t>& stack_;
};

struct ReadFrame {
    uint32_t node;       // kNone past the end of a list
    uint32_t lastChild;  // an array's element or a record's member last entered; an element's index
    uint32_t lastIndex;
};

// A float the JSON reader takes: finite and within a float's range.
bool Readable(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }

}  // namespace

// Reads a tape into a copy's component: what JsonFieldReader does with the JSON of the same
// fields, refusing what it refuses (a non-finite number keeps the default).
class ObjectTreeReader::TapeReader : public FieldVisitor {
public:
    TapeReader(Tape& tape, ObjectTreeReader::Copier& copier, std::vector<ReadFrame>& stack)
        : tape_(tape), copier_(copier), stack_(stack) {
        stack_.clear();
        stack_.push_back({0, kNone, 0});
    }

    using FieldVisitor::Value;
    bool IsReading() const override { return true; }

    void Value(bool& v) override {
        if (const TapeNode* n = Node(TapeNode::Kind::Bool)) v = n->b;
    }
    void Value(int32_t& v) override { Integer(v); }
    void Value(uint32_t& v) override { Integer(v); }
    void Value(int64_t& v) override { Integer(v); }
    void EnumValue(int64_t& v, std::string_view) override { Integer(v); }
    void Value(float& v) override {
        if (const TapeNode* n = Node(TapeNode::Kind::Number)) {
            if (Readable(n->d)) v = static_cast<float>(n->d);
            else Refuse("number out of range");
        }
    }
    void Value(double& v) override {
        if (const TapeNode* n = Node(TapeNode::Kind::Number)) v = n->d;
    }
    void Value(std::string& v) override {
        if (const TapeNode* n = Node(TapeNode::Kind::String)) v.assign(tape_.TextOf(n->span));
    }
    void Value(Vector2& v) override {
        float f[4];
        if (Floats(f, 2)) v = Vector2(f[0], f[1]);
    }
    void Value(Vector3& v) override {
        float f[4];
        if (Floats(f, 3)) v = Vector3(f[0], f[1], f[2]);
    }
    void Value(Vector4& v) override {
        float f[4];
        if (Floats(f, 4)) v = Vector4(f[0], f[1], f[2], f[3]);
    }
    void Value(Quaternion& v) override {
        float f[4];
        if (Floats(f, 4)) v = Quaternion(f[0], f[1], f[2], f[3]);
    }
    void Value(Color& v) override {
        float f[4];
        if (Floats(f, 4)) v = Color(f[0], f[1], f[2], f[3]);
    }
    void Value(LayerMask& v) override {
        if (const TapeNode* n = Node(TapeNode::Kind::Int)) v = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(n->i)));
    }
    void Value(AnimationCurve& v) override {
        const TapeNode* n = Node(TapeNode::Kind::Curve);
        if (!n) return;
        AnimationCurve curve;
        for (uint32_t k = 0; k < n->span.length; ++k) {
            const Keyframe& key = tape_.keys[n->span.offset + k];
            if (!Readable(key.time) || !Readable(key.value) || !Readable(key.inTangent) || !Readable(key.outTangent))
                return Refuse("a curve key is not a finite number");
            curve.AddKey(key);
        }
        v = curve;
    }
    void Value(EventList& v) override;
    void Reference(RefAccess& ref) override;

protected:
    bool Enter(std::string_view name) override {
        const uint32_t at = stack_.back().node;
        if (at == kNone) return false;
        const TapeNode& parent = tape_.nodes[at];
        if (parent.kind != TapeNode::Kind::Record) return false;
        // The copy's fields are those of the original's type, asked for in the order they were
        // written: the member after the last one entered is most often the one asked for.
        if (!parent.repeatedKey) {
            ReadFrame& frame = stack_.back();
            const uint32_t next = frame.lastChild == kNone ? parent.firstChild : tape_.nodes[frame.lastChild].nextSibling;
            if (next != kNone && tape_.KeyOf(next) == name) {
                frame.lastChild = next;
                stack_.push_back({next, kNone, 0});
                return true;
            }
        }
        if (!parent.indexed) tape_.Index(at);
        const auto first = tape_.sorted.begin() + parent.sortedAt;
        const auto last = first + parent.children;
        const auto after =
            std::upper_bound(first, last, name, [&, prefix = KeyPrefix(name)](std::string_view key, uint32_t c) {
                return tape_.KeyBefore(prefix, key, c);
            });
        if (after == first || tape_.KeyOf(*(after - 1)) != name) return false;
        const uint32_t found = *(after - 1);
        stack_.back().lastChild = found;
        stack_.push_back({found, kNone, 0});
        return true;
    }
    void EnterIndex(size_t index) override {
        ReadFrame& frame = stack_.back();
        const TapeNode* parent = frame.node == kNone ? nullptr : &tape_.nodes[frame.node];
        uint32_t child = kNone;
        if (parent && parent->kind == TapeNode::Kind::Array) {
            // Lists are walked in order: carry on from the last element asked for.
            uint32_t at = frame.lastIndex;
            uint32_t c = frame.lastChild;
            if (c == kNone || at > index) {
                at = 0;
                c = parent->firstChild;
            }
            for (; c != kNone && at < index; ++at) c = tape_.nodes[c].nextSibling;
            child = c;
            frame.lastChild = c;
            frame.lastIndex = at;
        }
        stack_.push_back({child, kNone, 0});
    }
    void Leave() override { stack_.pop_back(); }
    size_t BeginArray(size_t currentLength) override {
        const uint32_t at = stack_.back().node;
        if (at == kNone) return currentLength;
        const TapeNode& n = tape_.nodes[at];
        if (n.kind != TapeNode::Kind::Array) {
            Refuse("expected an array");
            return 0;
        }
        return n.children;
    }
    bool BeginRecord() override {
        const uint32_t at = stack_.back().node;
        if (at == kNone) return false;
        if (tape_.nodes[at].kind != TapeNode::Kind::Record) {
            Refuse("expected an object");
            return false;
        }
        return true;
    }

private:
    // The node here when it holds that kind; a node of another kind is refused.
    const TapeNode* Node(TapeNode::Kind kind) {
        const uint32_t at = stack_.back().node;
        if (at == kNone) return nullptr;
        const TapeNode& n = tape_.nodes[at];
        if (n.kind == kind) return &n;
        if (n.kind != TapeNode::Kind::Unset) Refuse("the copy's field is not of the original's kind");
        return nullptr;
    }
    template <class T> void Integer(T& v) {
        const TapeNode* n = Node(TapeNode::Kind::Int);
        if (!n) return;
        if (n->i < std::numeric_limits<T>::min() || n->i > std::numeric_limits<T>::max()) return Refuse("integer out of range");
        v = static_cast<T>(n->i);
    }
    bool Floats(float* out, uint8_t count) {
        const TapeNode* n = Node(TapeNode::Kind::Floats);
        if (!n) return false;
        if (n->floats != count) {
            Refuse("the copy's field is not of the original's kind");
            return false;
        }
        for (uint8_t k = 0; k < count; ++k)
            if (!Readable(n->f[k])) {
                Refuse("a component is not a finite number");
                return false;
            }
        std::copy(n->f, n->f + count, out);
        return true;
    }
    void Refuse(std::string_view why);

    Tape& tape_;
    ObjectTreeReader::Copier& copier_;
    std::vector<ReadFrame>& stack_;
};

// The copy of one tree: the originals' objects and their copies, the references into the tree
// and the event lists, bound once every object exists, as Finish binds a file's ids.
namespace {

// A copy makes thousands of components of a few dozen types: each type's factory is looked up
// by its name once, then found by the original's type index.
TypeRegistry::ComponentFactory FactoryOf(const Component& original) {
    static std::vector<TypeRegistry::ComponentFactory> byType;
    const uint32_t type = original.TypeIndex();
    if (type < byType.size() && byType[type]) return byType[type];
    const TypeRegistry::ComponentFactory make = TypeRegistry::ComponentFactoryOf(original.TypeName());
    if (make) {
        if (type >= byType.size()) byType.resize(type + 1, nullptr);
        byType[type] = make;
    }
    return make;
}

}  // namespace

class ObjectTreeReader::Copier {
public:
    struct Entry {
        const Object* original;
        GameObject* copy;
    };
    // An object of the tree or one of its components, and the entry of the object it is on (an
    // object is on itself), in a table hashed by address: a copy looks up thousands of
    // references, and is made anew for every instance of a template.
    struct Part {
        const Object* part = nullptr;
        uint32_t entry = 0;
    };
    struct PendingRef {
        const Object* original;
        std::function<bool(Object*)> assign;
    };
    struct PendingEvents {
        EventList* list;
        Span bindings;
    };
    // Buffers kept from one copy to the next, so a copy allocates only what the copy holds.
    struct Scratch {
        Tape tape;
        std::vector<uint32_t> writeStack;
        std::vector<ReadFrame> readStack;
        std::vector<Entry> originals;
        std::vector<Part> parts;
        std::vector<Part> table;  // parts by address, open addressing, at least half empty
        int shift = 64;
        std::vector<PendingRef> refs;
        std::vector<PendingEvents> events;
        std::string file, path;
        bool busy = false;
    };

    Copier(const GameObject& root, std::vector<std::string>& errors, Scratch& scratch)
        : root_(root), errors_(errors), s_(scratch) {
        s_.busy = true;
        s_.tape.bindings.clear();
        s_.tape.bindingText.clear();
        s_.originals.clear();
        s_.parts.clear();
        s_.refs.clear();
        s_.events.clear();
        s_.file.assign("copy of ").append(root.name);
        root.VisitDepthFirst(true, [&](const GameObject& go) {
            const auto entry = static_cast<uint32_t>(s_.originals.size());
            s_.originals.push_back({&go, nullptr});
            s_.parts.push_back({&go, entry});
            for (const auto& c : go.components()) s_.parts.push_back({c.get(), entry});
            return true;
        });
        // Looked up only; nothing walks the table, so its order is no one's.
        size_t size = 16;
        s_.shift = 60;
        while (size < 2 * s_.parts.size()) {
            size *= 2;
            --s_.shift;
        }
        s_.table.assign(size, Part());
        for (const Part& part : s_.parts) {
            size_t at = SlotOf(part.part);
            while (s_.table[at].part) at = (at + 1) & (size - 1);
            s_.table[at] = part;
        }
    }
    ~Copier() {
        s_.refs.clear();  // the assigners point into the copy
        s_.busy = false;
    }

    std::unique_ptr<GameObject> Run() {
        std::unique_ptr<GameObject> copy = CopyObject(root_, 0);
        BindReferences();
        BindEvents();
        return copy;
    }

    // Whether an object (or a component's object) is one of the tree's.
    bool Inside(const Object* original) const { return PartOf(original) != nullptr; }

    // An object outside the tree as the reader finds it again from the writer's name for it.
    static Object* Outside(Object* o) {
        if (auto* a = dynamic_cast<DataAsset*>(o); a && !a->resourceName().empty())
            return Resources::LoadAsset(a->resourceName());
        return o;
    }

    // Takes the assigner over: the field's access ends with its read.
    void DeferReference(const Object* original, std::function<bool(Object*)>&& assign) {
        s_.refs.push_back({original, std::move(assign)});
    }
    void DeferEvents(EventList& list, Span bindings) { s_.events.push_back({&list, bindings}); }

    void Error(std::string_view what) { errors_.push_back(s_.file + ": " + s_.path + ": " + std::string(what)); }

private:
    // The object a reference names: a component's object, or the object itself. Only the
    // tree's own components are asked after, so they are looked up rather than cast: a copy
    // names thousands of references, and a failed cast compares type names along the way.
    size_t SlotOf(const Object* o) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(o) * 0x9E3779B97F4A7C15ULL) >> s_.shift);
    }
    const Part* PartOf(const Object* o) const {
        if (!o) return nullptr;
        const size_t mask = s_.table.size() - 1;
        for (size_t at = SlotOf(o);; at = (at + 1) & mask) {
            const Part& part = s_.table[at];
            if (part.part == o) return &part;
            if (!part.part) return nullptr;
        }
    }
    const Object* Owner(const Object* o) const {
        const Part* part = PartOf(o);
        return part ? s_.originals[part->entry].original : o;
    }
    Entry* Find(const Object* go) const {
        const Part* part = PartOf(go);
        Entry* entry = part ? &s_.originals[part->entry] : nullptr;
        return entry && entry->original == go ? entry : nullptr;
    }

    // The copy of an object of the tree: a transform stands for its object, as the writer names
    // it, and a component for the one standing where it stands on the copy.
    Object* CopyOf(const Object* original) const {
        const GameObject* owner = static_cast<const GameObject*>(Owner(original));
        const Entry* entry = Find(owner);
        if (!entry || !entry->copy) return nullptr;
        if (owner == original || original == owner->transform()) return entry->copy;
        const auto& from = owner->components();
        const auto& to = entry->copy->components_;
        for (size_t k = 0; k < from.size(); ++k)
            if (from[k].get() == original) return k < to.size() ? to[k].get() : nullptr;
        return nullptr;
    }

    std::unique_ptr<GameObject> CopyObject(const GameObject& from, int depth) {
        if (depth >= kMaxObjectDepth) {
            Error("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return nullptr;
        }
        std::unique_ptr<GameObject> go = GameObject::CreateDetached("GameObject");
        // Sized once: the copy holds what the original holds.
        go->components_.reserve(from.components().size());
        go->children_.reserve(from.children().size());
        Find(&from)->copy = go.get();
        CopyCommon(from, *go);
        for (const auto& c : from.components())
            if (c.get() != from.transform()) CopyComponent(*c, *go);
        for (const auto& child : from.children())
            if (std::unique_ptr<GameObject> copy = CopyObject(*child, depth + 1)) AdoptChild(*go, std::move(copy));
        return go;
    }

    void CopyCommon(const GameObject& from, GameObject& go) {
        go.name = from.name;
        go.activeSelf_ = from.activeSelf_;
        GameObject::HierarchyChanged();
        s_.path.assign(from.name);
        if (from.layer < 0 || from.layer > 31) Error("layer must be 0 to 31");
        else go.layer = from.layer;
        go.tag = from.tag;
        go.isStatic = from.isStatic;
        const Transform& f = *from.transform();
        Transform& t = *go.transform();
        const Vector3 p = f.localPosition();
        const Quaternion q = f.localRotation();
        const Vector3 s = f.localScale();
        auto finite = [](std::initializer_list<float> values) {
            return std::all_of(values.begin(), values.end(), [](float v) { return Readable(v); });
        };
        if (finite({p.x, p.y, p.z})) t.SetLocalPosition(p);
        else Error("position: a component is not a finite number");
        if (finite({q.x, q.y, q.z, q.w})) t.SetLocalRotation(q);
        else Error("rotation: a component is not a finite number");
        if (!finite({s.x, s.y, s.z})) Error("scale: a component is not a finite number");
        else if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) Error("scale: no component of a scale may be 0");
        else t.SetLocalScale(s);
    }

    void CopyComponent(Component& from, GameObject& go) {
        const std::string_view typeName = from.TypeName();
        s_.path.assign(go.name).append(": ").append(typeName);
        const TypeRegistry::ComponentFactory make = FactoryOf(from);
        if (!make) return Error("unknown component type");
        std::unique_ptr<Component> fresh(make());
        fresh->Attach(&go);
        Component* component = fresh.get();
        go.components_.push_back(std::move(fresh));
        GameObject::HierarchyChanged();
        if (auto* b = ComponentCast<Behaviour>(component)) b->enabled_ = static_cast<Behaviour&>(from).enabled_;

        s_.tape.ClearFields();
        TapeWriter writer(s_.tape, s_.writeStack);
        from.Fields(writer);
        TapeReader reader(s_.tape, *this, s_.readStack);
        component->Fields(reader);

        // What Validate puts back, made only when it is asked for: a fresh component's fields.
        struct FreshFields {
            std::string_view type;
            Json json;
        } defaults{typeName, Json()};
        ValidationContext validation(s_.file, s_.path, errors_, [&defaults]() -> const Json& {
            if (defaults.json.is_null())
                if (std::unique_ptr<Component> made = TypeRegistry::CreateComponent(defaults.type)) {
                    JsonFieldWriter w(defaults.json, [](Object*) { return Json(); });
                    made->Fields(w);
                }
            return defaults.json;
        });
        component->Validate(validation);
    }

    void BindReferences() {
        for (PendingRef& p : s_.refs) {
            Object* o = CopyOf(p.original);
            if (o && !p.assign(o)) Error("'" + o->name + "' does not hold the referenced type");
        }
    }

    void BindEvents() {
        const Tape& tape = s_.tape;
        auto resolve = [&](Object* original) -> Object* {
            if (!original) return nullptr;
            return Inside(original) ? CopyOf(original) : Outside(original);
        };
        for (const PendingEvents& p : s_.events) {
            EventList& list = *p.list;
            list.bindings.clear();
            for (uint32_t k = 0; k < p.bindings.length; ++k) {
                const TapeBinding& b = tape.bindings[p.bindings.offset + k];
                Object* o = resolve(b.target);
                if (!o) continue;
                EventBinding binding;
                binding.method = std::string(tape.BindingTextOf(b.method));
                const EventMethod* call = FindEventMethod(o, binding.method);
                if (!call) {
                    Error("no method '" + binding.method + "' on '" + o->name + "'");
                    continue;
                }
                binding.target = o;
                binding.call = *call;
                switch (b.kind) {
                    case EventArg::Kind::None: break;
                    case EventArg::Kind::Bool: binding.argument = EventArg::Bool(b.boolValue); break;
                    case EventArg::Kind::Int: binding.argument = EventArg::Int(b.intValue); break;
                    case EventArg::Kind::Float:
                        if (Readable(b.floatValue)) binding.argument = EventArg::Float(b.floatValue);
                        break;
                    case EventArg::Kind::String:
                        binding.argument = EventArg::String(std::string(tape.BindingTextOf(b.stringValue)));
                        break;
                    case EventArg::Kind::Object: binding.argument = EventArg::ObjectRef(resolve(b.objectValue)); break;
                }
                list.bindings.push_back(std::move(binding));
            }
        }
    }

    const GameObject& root_;
    std::vector<std::string>& errors_;
    Scratch& s_;
};

void ObjectTreeReader::TapeReader::Refuse(std::string_view why) { copier_.Error(why); }

void ObjectTreeReader::TapeReader::Value(EventList& v) {
    if (const TapeNode* n = Node(TapeNode::Kind::Events)) copier_.DeferEvents(v, n->span);
}

void ObjectTreeReader::TapeReader::Reference(RefAccess& ref) {
    const TapeNode* n = Node(TapeNode::Kind::Ref);
    if (!n) return;
    // Inside the tree: bound once the whole copy exists. Outside: at once.
    if (!n->ref) {
        ref.assign(nullptr);
        return;
    }
    if (copier_.Inside(n->ref)) return copier_.DeferReference(n->ref, std::move(ref.assign));
    Object* o = ObjectTreeReader::Copier::Outside(n->ref);
    if (!o) return copier_.Error("the object referred to is gone");
    if (!ref.assign(o)) copier_.Error("'" + o->name + "' does not hold the referenced type");
}

namespace {

// The JSON a JsonFieldWriter with null references writes of the fields on a tape: a record's
// member written twice keeps its first place and takes its later value, as there.
Json TapeJson(const Tape& tape, uint32_t n) {
    const TapeNode& node = tape.nodes[n];
    switch (node.kind) {
        case TapeNode::Kind::Unset:
        case TapeNode::Kind::Ref: return Json();
        case TapeNode::Kind::Record: {
            Json out = Json::object();
            for (uint32_t c = node.firstChild; c != kNone; c = tape.nodes[c].nextSibling)
                out[std::string(tape.KeyOf(c))] = TapeJson(tape, c);
            return out;
        }
        case TapeNode::Kind::Array: {
            Json out = Json::array();
            for (uint32_t k = 0; k < node.children; ++k) out.push_back(nullptr);
            uint32_t k = 0;
            for (uint32_t c = node.firstChild; c != kNone; c = tape.nodes[c].nextSibling, ++k) out[k] = TapeJson(tape, c);
            return out;
        }
        case TapeNode::Kind::Bool: return node.b;
        case TapeNode::Kind::Int: return node.i;
        case TapeNode::Kind::Number: return node.d;
        case TapeNode::Kind::String: return std::string(tape.TextOf(node.span));
        case TapeNode::Kind::Floats: {
            Json out = Json::array();
            for (uint8_t k = 0; k < node.floats; ++k) out.push_back(node.f[k]);
            return out;
        }
        case TapeNode::Kind::Curve: {
            Json out = Json::array();
            for (uint32_t k = 0; k < node.span.length; ++k) {
                const Keyframe& key = tape.keys[node.span.offset + k];
                out.push_back(Json::array({key.time, key.value, key.inTangent, key.outTangent}));
            }
            return out;
        }
        case TapeNode::Kind::Events: {
            Json out = Json::array();
            for (uint32_t k = 0; k < node.span.length; ++k) {
                const TapeBinding& b = tape.bindings[node.span.offset + k];
                Json entry = Json::object();
                entry["target"] = Json();
                entry["method"] = std::string(tape.BindingTextOf(b.method));
                switch (b.kind) {
                    case EventArg::Kind::None: break;
                    case EventArg::Kind::Bool: entry["arg"] = b.boolValue; break;
                    case EventArg::Kind::Int: entry["arg"] = b.intValue; break;
                    case EventArg::Kind::Float: entry["arg"] = b.floatValue; break;
                    case EventArg::Kind::String: entry["arg"] = std::string(tape.BindingTextOf(b.stringValue)); break;
                    case EventArg::Kind::Object: entry["arg"] = Json::object({{"object", Json()}}); break;
                }
                out.push_back(std::move(entry));
            }
            return out;
        }
    }
    return Json();
}

}  // namespace

class ObjectTreeReader::TakenFields {
public:
    Tape tape;
    std::vector<uint32_t> stack;
    Json json;
    bool written = false;

    // Takes that ended, for the next: a read takes one for each template component it changes.
    static std::vector<TakenFields*>& Spare() {
        static auto* spare = new std::vector<TakenFields*>();
        return *spare;
    }
};

ObjectTreeReader::Taken ObjectTreeReader::TakeFields(Component& component) {
    std::vector<TakenFields*>& spare = TakenFields::Spare();
    Taken taken(spare.empty() ? new TakenFields() : spare.back());
    if (!spare.empty()) spare.pop_back();
    Tape& tape = taken->tape;
    tape.ClearFields();
    tape.bindings.clear();
    tape.bindingText.clear();
    TapeWriter writer(tape, taken->stack);
    component.Fields(writer);
    return taken;
}

const Json& ObjectTreeReader::TakenJson(TakenFields& taken) {
    if (!taken.written) {
        taken.json = TapeJson(taken.tape, 0);
        taken.written = true;
    }
    return taken.json;
}

void ObjectTreeReader::ReturnTakenFields::operator()(TakenFields* taken) const {
    taken->json = Json();
    taken->written = false;
    TakenFields::Spare().push_back(taken);
}

std::unique_ptr<GameObject> ObjectTreeReader::Copy(const GameObject& original, std::vector<std::string>& errors) {
    static Copier::Scratch shared;
    // A copy made while another is under way (from a component's Validate) has buffers of its own.
    if (shared.busy) {
        Copier::Scratch own;
        return Copier(original, errors, own).Run();
    }
    return Copier(original, errors, shared).Run();
}

}  // namespace engine
