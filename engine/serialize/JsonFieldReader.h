#pragma once

#include <string>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Json.h"

namespace engine {

// How a reader turns the data of a reference or an event list into objects. The scene
// loader resolves ids of the same file after everything is created.
class JsonFieldReader;

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The field's path (field.Path()) is made only when it is needed: for a message, or kept by
    // a reference resolved later. Most references name an asset or a template and need none.
    virtual void ResolveReference(const Json& value, RefAccess& ref, const JsonFieldReader& field) = 0;
    virtual void ResolveEvents(const Json& value, EventList& events, const std::string& path) = 0;
};

// Reads fields from JSON. A missing key keeps the field's default; a value of the
// wrong kind keeps it too and records an error naming the file and the field's path.
// The file's name and the base path are kept as views: they must outlive the reader (a reader
// is made for each object and component read, and copying them was most of its making).
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const Json& node, std::string_view file, std::string_view basePath,
                    std::vector<std::string>& errors, ReferenceResolver* resolver = nullptr);

    using FieldVisitor::Value;
    bool IsReading() const override { return true; }

    void Value(bool& v) override;
    void Value(int32_t& v) override;
    void Value(uint32_t& v) override;
    void Value(int64_t& v) override;
    void Value(float& v) override;
    void Value(double& v) override;
    void Value(std::string& v) override;
    void Value(Vector2& v) override;
    void Value(Vector3& v) override;
    void Value(Vector4& v) override;
    void Value(Quaternion& v) override;
    void Value(Color& v) override;
    void Value(LayerMask& v) override;
    void Value(AnimationCurve& v) override;
    void Value(EventList& v) override;
    void Reference(RefAccess& ref) override;
    void EnumValue(int64_t& v, std::string_view typeName) override;

    void Error(const std::string& what);
    // Whether a field was asked for by the name of the read object's member at that index
    // (members past the 64th are never marked): a member every field misses is misspelt.
    bool EnteredMember(size_t index) const { return index < 64 && ((enteredTop_ >> index) & 1) != 0; }
    // Where the reader stands ("objects[3].components[0].radius"), made only when asked for:
    // an error, a reference or an event list.
    std::string Path() const;

protected:
    bool Enter(std::string_view name) override;
    void EnterIndex(size_t index) override;
    void Leave() override;
    size_t BeginArray(size_t currentLength) override;
    bool BeginRecord() override;

private:
    struct Frame {
        const Json* node;
        const std::string* key;  // the member entered (its key in the read JSON); null for an element
        size_t index;
        // An object's member after the one last entered: fields are mostly asked for in the
        // order the data lists them, so it is tried before a search.
        size_t nextMember = 0;
        // A bit for each length of the object's members' keys, made at the first search: most
        // fields a search looks for are absent, and most of those are told apart by length.
        uint64_t keyLengths = 0;
    };
    // The frames entered, the first few held in the reader itself: a reader is made for each
    // component and asset read, and most go no more than a few levels deep.
    class Frames {
    public:
        void push_back(const Frame& f) {
            if (size_ < kHeld) held_[size_] = f;
            else deeper_.push_back(f);
            ++size_;
        }
        void pop_back() {
            if (--size_ >= kHeld) deeper_.pop_back();
        }
        const Frame& operator[](size_t i) const { return i < kHeld ? held_[i] : deeper_[i - kHeld]; }
        const Frame& back() const { return (*this)[size_ - 1]; }
        Frame& back() { return size_ <= kHeld ? held_[size_ - 1] : deeper_.back(); }
        size_t size() const { return size_; }

    private:
        static constexpr size_t kHeld = 8;
        Frame held_[kHeld];
        std::vector<Frame> deeper_;
        size_t size_ = 0;
    };

    const Json* Node() const { return stack_.back().node; }
    bool Floats(float* out, size_t count);

    Frames stack_;
    uint64_t enteredTop_ = 0;
    std::string_view basePath_;
    std::string_view file_;
    std::vector<std::string>& errors_;
    ReferenceResolver* resolver_;
};

}  // namespace engine
