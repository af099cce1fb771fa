/*
 * Builds scenes and object trees from JSON, writes live trees back to JSON, and copies trees for
 * templates and Instantiate. ObjectTreeReader works in two phases. ReadObject first makes the
 * objects with their components and children, gathering ids, references by id and event lists, and
 * Finish then links them once the whole tree exists. ObjectTreeWriter makes the opposite trip in a
 * form the reader accepts, which is also how a template is copied when the direct copy is not
 * used. Problems are added to a shared error list with their place in the data, and reading goes
 * on past them where it can.
 */
#include "engine/serialize/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/serialize/JsonFieldWriter.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"

namespace engine {
namespace {

// Set during static initialisation, so event lists can name SetActive on a GameObject by the time
// data is read. FindEventMethod finds it through the object's type name.
[[maybe_unused]] const bool registeredGameObjectMethods =
    TypeRegistry::RegisterMethod<GameObject>("SetActive", &GameObject::SetActive);

constexpr std::string_view kObjectKeys[] = {"name",     "id",         "active",   "layer",    "tag",
                                            "static",   "position",   "rotation", "scale",    "components",
                                            "children", "template",   "overrides", "look"};
// What an override of an object inside a template instance may change, or add (children).
constexpr std::string_view kOverrideKeys[] = {"id",       "name",     "active", "layer",      "tag",     "static",
                                              "position", "rotation", "scale",  "components", "children"};
// These are handled by ReadComponents itself and not by a component's Fields, so the search for
// unknown fields has to skip them.
constexpr std::string_view kComponentKeys[] = {"type", "id", "enabled"};

// A look through a handful of names: every key of every object and component read is checked.
template <size_t N> bool OneOf(std::string_view key, const std::string_view (&names)[N]) {
    for (std::string_view name : names)
        if (name == key) return true;
    return false;
}

// Marks which of a component entry's keys name a top-level field the component declares, to
// catch misspelt keys in data. An entry has a few keys, so each declared name is held against
// them rather than gathered.
class DeclaredKeys : public FieldVisitor {
public:
    // The keys are kept as views into the entry's own strings, so the entry must outlive this
    // visitor and stay unchanged while it is in use.
    explicit DeclaredKeys(const Json& entry) {
        for (auto key = entry.begin(); key != entry.end(); ++key)
            if (!OneOf(key.key(), kComponentKeys)) keys_.push_back({key.key(), false});
    }
    // The entry's keys no field is named by, in the entry's order.
    template <class F> void EachUndeclared(F&& f) const {
        for (const auto& [key, declared] : keys_)
            if (!declared) f(key);
    }

    using FieldVisitor::Value;
    // The visitor walks a live component that has already been read, so the value overloads do
    // nothing: checking the names must not alter the data.
    void Value(bool&) override {}
    void Value(int32_t&) override {}
    void Value(uint32_t&) override {}
    void Value(int64_t&) override {}
    void Value(float&) override {}
    void Value(double&) override {}
    void Value(std::string&) override {}
    void Value(Vector2&) override {}
    void Value(Vector3&) override {}
    void Value(Vector4&) override {}
    void Value(Quaternion&) override {}
    void Value(Color&) override {}
    void Value(LayerMask&) override {}
    void Value(AnimationCurve&) override {}
    void Value(EventList&) override {}
    void Reference(RefAccess&) override {}
    void EnumValue(int64_t&, std::string_view) override {}

protected:
    // Marking the name is the only effect. The result is false whether or not the name matched, so
    // no field is reported as entered.
    bool Enter(std::string_view name) override {
        for (auto& [key, declared] : keys_)
            if (!declared && key == name) declared = true;
        return false;
    }
    void EnterIndex(size_t) override {}
    void Leave() override {}
    size_t BeginArray(size_t) override { return 0; }

private:
    std::vector<std::pair<std::string_view, bool>> keys_;
};

// How many levels the tree has (1: the root alone), counted no further than `most`.
int Levels(const GameObject& root, int most) {
    // A leaf gives 1, its parent 2, and a three-level tree 3. With `most` at 2 the same tree gives
    // 2, because the child is counted without looking at its own children. A result equal to
    // `most` therefore means at least that many levels.
    int deepest = 1;
    if (most > 1)
        for (const auto& child : root.children()) deepest = std::max(deepest, 1 + Levels(*child, most - 1));
    return deepest;
}

// Builds the place named in error messages: "objects[0]" and "name" give "objects[0].name", while
// an empty path, used for the root of a copied tree, gives the key alone.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

}  // namespace

// The error list is held by reference, so it must outlive the reader. Several parts of a load add
// to the same list.
ObjectTreeReader::ObjectTreeReader(std::string file, std::vector<std::string>& errors)
    : file_(std::move(file)), errors_(errors) {}

// Gives "file: path: what", or "file: what" when the path is empty. Reporting does not stop the
// read; the caller decides whether to skip the entry or go on.
void ObjectTreeReader::Error(const std::string& path, const std::string& what) {
    errors_.push_back(file_ + ": " + (path.empty() ? std::string() : path + ": ") + what);
}

// The kind is part of the key, so a template and an asset of the same name are reported
// separately. A resource without errors is not recorded, as the test for an empty list comes
// first.
void ObjectTreeReader::TakeResourceErrors(std::string_view kind, const std::string& name,
                                          const std::vector<std::string>& errors) {
    // Once per resource and file: a broken template placed a hundred times is one report.
    if (!collectResourceErrors || errors.empty() || !resourcesReported_.insert(std::string(kind) + ":" + name).second)
        return;
    errors_.insert(errors_.end(), errors.begin(), errors.end());
    // The texts are remembered so that BuildSceneFromFile can tell them from the file's own errors
    // and not log them a second time.
    for (const std::string& e : errors) fromResources_.insert(e);
}

// Takes ownership of the child and leaves its local position, rotation and scale as they are. Its
// world pose now depends on the parent, hence MarkChanged. The move into the list comes last
// because the lines before it still use the pointer.
void ObjectTreeReader::AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    GameObject::HierarchyChanged();
    child->LinkParent(&parent);
    child->scene_ = nullptr;
    child->transform()->MarkChanged();
    parent.children_.push_back(std::move(child));
}

// Objects and components share one id map, so an id must be unique across both. A missing id is
// fine. On a duplicate the first holder keeps the id, and references by that id go to it. The
// pointer is used again in Finish, so the object must live until then.
void ObjectTreeReader::RegisterId(const Json& data, Object* object, const std::string& path) {
    auto it = data.find("id");
    if (it == data.end()) return;
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        return Error(Join(path, "id"), "expected a non-empty string");
    const std::string& id = it->get_ref<const std::string&>();
    if (!ids_.emplace(id, object).second) Error(Join(path, "id"), "duplicate id '" + id + "'");
}

// Returns null, with an error added, when no object can be made: wrong JSON kind, too deep, or a
// template that is missing or cannot be copied. Errors in single keys, components or children are
// reported too, but the object is still returned.
std::unique_ptr<GameObject> ObjectTreeReader::ReadObject(const Json& data, const std::string& path) {
    if (!data.is_object()) {
        Error(path, "expected an object");
        return nullptr;
    }
    // depth_ is the number of ReadObject calls already open, so a root is tested at 0 and its
    // child at 1. The limit keeps the recursion bounded.
    if (depth_ >= kMaxObjectDepth) {
        Error(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    // The destructor lowers the count on each of the returns below, so siblings all start from the
    // same depth.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
    } scope(depth_);
    std::unique_ptr<GameObject> go;
    bool fromTemplate = false;
    if (auto t = data.find("template"); t != data.end()) {
        if (!t->is_string()) {
            Error(Join(path, "template"), "expected a template name");
            return nullptr;
        }
        const std::string& name = t->get_ref<const std::string&>();
        // The loaded template is shared and stays const here. The instance is a separate copy, and
        // the entry's values and overrides go into that copy.
        const GameObject* source = Resources::LoadTemplate(name);
        // Taken before the null check, so the reasons a template failed to load come ahead of the
        // "no template" error.
        TakeResourceErrors("template", name, Resources::TemplateErrors(name));
        if (!source) {
            Error(Join(path, "template"), "no template '" + name + "'");
            return nullptr;
        }
        // Copied straight, fields to fields, where that is certain to make what the written
        // tree would: the copy fits under the depth limit where it stands and says nothing.
        if (depth_ - 2 + Levels(*source, kMaxObjectDepth) < kMaxObjectDepth) {
            // depth_ already counts this entry, so the deepest copied object would be read at
            // depth_ - 2 + levels. For a root entry and a three-level template that is 1 - 2 + 3 =
            // 2, which must be below the limit.
            std::vector<std::string> copyErrors;
            go = Copy(*source, copyErrors);
            // A direct copy with errors is thrown away together with its messages. The slower path
            // below makes the copy again and reports its own, so nothing is reported twice.
            if (!copyErrors.empty()) go.reset();
        }
        if (!go) {
            // The template's own references resolve inside its copy, apart from this file's ids.
            std::vector<std::string> copyErrors;
            ObjectTreeReader copier("template " + name, copyErrors);
            copier.depth_ = depth_ - 1;  // the copy stands where this entry stands
            copier.collectResourceErrors = false;  // the template's own errors already name them
            go = copier.ReadObject(WriteObjectTree(*source), "");
            // The copier holds the ids and pending references of the copy, so they must be
            // resolved before it goes out of scope.
            copier.Finish();
            for (auto& e : copyErrors) errors_.push_back(std::move(e));
        }
        if (!go) return nullptr;
        fromTemplate = true;
    } else {
        // The name given here stays when the data has no "name".
        go = GameObject::CreateDetached("GameObject");
    }

    for (auto it = data.begin(); it != data.end(); ++it)
        if (!OneOf(it.key(), kObjectKeys)) Error(Join(path, it.key()), "unknown key");
    if (auto look = data.find("look"); look != data.end() && !look->is_boolean())
        Error(Join(path, "look"), "expected true or false");

    // From here on the entry's own data is laid over what the object already has. For a template
    // instance this changes the copied values, changes or adds components, and adds its children
    // after the template's.
    RegisterId(data, go.get(), path);
    ReadCommon(*go, data, path);
    ReadComponents(*go, data, path, fromTemplate);
    ReadChildren(*go, data, path);
    if (auto overrides = data.find("overrides"); overrides != data.end()) {
        if (fromTemplate)
            ReadOverrides(*go, *overrides, Join(path, "overrides"));
        else
            Error(Join(path, "overrides"), "only a template instance has objects to override");
    }
    return go;
}

// Entries are applied in order and a faulty one is skipped alone. Two entries may name the same
// path: the later one then wins for the values both set, and its component entries count again
// from the first component of each type.
void ObjectTreeReader::ReadOverrides(GameObject& instance, const Json& list, const std::string& path) {
    if (!list.is_array()) return Error(path, "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string epath = path + "[" + std::to_string(i) + "]";
        auto where = entry.is_object() ? entry.find("path") : entry.end();
        if (where == entry.end() || !where->is_string()) {
            Error(Join(epath, "path"), "expected the path of an object of the template");
            continue;
        }
        // Looked up in the instance and not in the template, so other instances do not see the
        // change.
        engine::Transform* target = instance.transform()->Find(where->get<std::string>());
        if (!target) {
            Error(Join(epath, "path"), "no object '" + where->get<std::string>() + "' in the template");
            continue;
        }
        // "template", "look" and "overrides" are refused here: an override changes an object that
        // already exists and cannot swap it for another template or nest a further list.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "path" && !OneOf(it.key(), kOverrideKeys)) Error(Join(epath, it.key()), "unknown key");
        GameObject& go = *target->gameObject();
        RegisterId(entry, &go, epath);
        ReadCommon(go, entry, epath);
        // Passing true makes entries match the copy's components by type and order. One without a
        // match is added as a new component.
        ReadComponents(go, entry, epath, true);
        ReadChildren(go, entry, epath);
    }
}

// Serves new objects, template instances and overrides alike. The locals start from the object's
// current values, so a key missing from the data keeps what was there. The names of the locals are
// the keys ZB_FIELD reads, so renaming one changes the data format.
void ObjectTreeReader::ReadCommon(GameObject& go, const Json& data, const std::string& path) {
    JsonFieldReader r(data, file_, path, errors_, this);
    r.Field("name", go.name);
    bool active = go.activeSelf_;
    ZB_FIELD(r, active);
    // Written to the field and not through SetActive, since the tree is still being built.
    // Instantiate calls Lifecycle::Activated later, when the copy is in its place.
    go.activeSelf_ = active;
    GameObject::HierarchyChanged();
    int32_t layer = go.layer;
    ZB_FIELD(r, layer);
    // A layer such as 32 is reported and the object keeps the layer it had.
    if (layer < 0 || layer > 31)
        Error(Join(path, "layer"), "layer must be 0 to 31");
    else
        go.layer = layer;
    r.Field("tag", go.tag);
    r.Field("static", go.isStatic);
    Transform& t = *go.transform();
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    ZB_FIELD(r, position);
    ZB_FIELD(r, rotation);
    // A scale is taken or refused as a whole: [1, 0, 1] is reported and the object keeps its
    // former scale, while position and rotation are still applied.
    ZB_FIELD(r, scale);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    // A zero scale flattens the object and makes its world matrix singular.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        Error(Join(path, "scale"), "no component of a scale may be 0");
    else
        t.SetLocalScale(scale);
}

// With fromTemplate false each valid entry adds a component, except "Transform", which stands for
// the one the object already has. With it true, entries first look for an existing component to
// change.
void ObjectTreeReader::ReadComponents(GameObject& go, const Json& data, const std::string& path, bool fromTemplate) {
    auto it = data.find("components");
    if (it == data.end()) return;
    const std::string listPath = Join(path, "components");
    if (!it->is_array()) return Error(listPath, "expected an array");
    if (!fromTemplate) go.components_.reserve(go.components_.size() + it->size());
    // On a template instance, the n-th entry of a type overrides the n-th component of that type.
    std::map<std::string, int, std::less<>> seenOfType;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        const std::string cpath = listPath + "[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            Error(cpath, "expected an object");
            continue;
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            Error(Join(cpath, "type"), "expected a component type name");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        Component* component = nullptr;
        bool created = false;
        if (typeName == "Transform") {
            component = go.transform();
        } else {
            if (fromTemplate) {
                // If the copy has two components of a type and the data three entries of it,
                // `wanted` is 0, 1 and 2. The first two entries find their components; the third
                // runs out of matches and creates a new one. `wanted` drops only on components of
                // the same type.
                int wanted = seenOfType[typeName]++;
                for (const auto& existing : go.components_)
                    if (existing->TypeName() == typeName && wanted-- == 0) {
                        component = existing.get();
                        break;
                    }
            }
            if (!component) {
                std::unique_ptr<Component> fresh = TypeRegistry::CreateComponent(typeName);
                if (!fresh) {
                    Error(Join(cpath, "type"), "unknown component type '" + typeName + "'");
                    continue;
                }
                fresh->Attach(&go);
                // The raw pointer stays good after the move and when the list grows, because the
                // component itself does not move, only the pointer that owns it.
                component = fresh.get();
                go.components_.push_back(std::move(fresh));
                GameObject::HierarchyChanged();
                created = true;
            }
        }
        RegisterId(c, component, cpath);
        JsonFieldReader r(c, file_, cpath, errors_, this);
        if (auto* b = ComponentCast<Behaviour>(component)) {
            bool enabled = b->enabled_;
            ZB_FIELD(r, enabled);
            b->enabled_ = enabled;
        }
        // What Validate puts back: the component as it stood before this read. A component of
        // a template's copy is taken now and written only when asked for; a fresh one is made
        // again only then.
        Json before;
        // Has to come before Fields(r), which overwrites the component in place.
        const Taken taken = created ? Taken() : TakeFields(*component);
        component->Fields(r);
        // The lambda runs when the earlier state is asked for, so a component that validates
        // without it pays nothing for making a fresh one. `before` keeps the result for later
        // calls.
        ValidationContext validation(file_, cpath, errors_, [&]() -> const Json& {
            if (taken) return TakenJson(*taken);
            if (before.is_null())
                if (std::unique_ptr<Component> fresh = TypeRegistry::CreateComponent(typeName)) {
                    // References are written as null: a fresh component stands outside the tree
                    // being read, and only its default values are wanted.
                    JsonFieldWriter w(before, [](Object*) { return Json(); });
                    fresh->Fields(w);
                }
            return before;
        });
        // Runs before Finish, so references given by id and event lists are not linked yet.
        // References to templates and assets already are.
        component->Validate(validation);

        // The read asked for every field by name: only a member none of them named needs the
        // declaration walked again to be told.
        bool undeclared = false;
        // k follows the iterator, as EnteredMember takes a member's position in the entry. One
        // unknown key is enough to end this loop; the second walk below finds the rest and reports
        // each by name.
        size_t k = 0;
        for (auto key = c.begin(); key != c.end() && !undeclared; ++key, ++k)
            undeclared = !r.EnteredMember(k) && !OneOf(key.key(), kComponentKeys);
        if (undeclared) {
            DeclaredKeys declared(c);
            component->Fields(declared);
            declared.EachUndeclared(
                [&](std::string_view key) { Error(Join(cpath, key), "unknown field of " + typeName); });
        }
    }
}

// Adds to the children already there, so a template instance keeps its own. A child that fails has
// reported its error and is passed over, and its siblings are still read.
void ObjectTreeReader::ReadChildren(GameObject& go, const Json& data, const std::string& path) {
    auto it = data.find("children");
    if (it == data.end()) return;
    const std::string listPath = Join(path, "children");
    if (!it->is_array()) return Error(listPath, "expected an array");
    go.children_.reserve(go.children_.size() + it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        if (!readLooks && entry.is_object())
            if (auto look = entry.find("look"); look != entry.end() && look->is_boolean() && look->get<bool>()) {
                // The ids inside are noted so that references to them end up null without an
                // error. The index still counts the skipped entry, so paths in later errors match
                // the data.
                LeaveOut(entry);
                continue;
            }
        if (auto child = ReadObject(entry, listPath + "[" + std::to_string(i) + "]")) AdoptChild(go, std::move(child));
    }
}

// Goes through components, children and overrides as well, since an id can stand on any of them.
// Malformed parts are passed over without an error, as nothing is built from them.
void ObjectTreeReader::LeaveOut(const Json& data) {
    if (!data.is_object()) return;
    auto note = [&](const Json& entry) {
        if (auto id = entry.find("id"); id != entry.end() && id->is_string()) leftOutIds_.insert(id->get<std::string>());
    };
    note(data);
    if (auto list = data.find("components"); list != data.end() && list->is_array())
        for (const Json& c : *list)
            if (c.is_object()) note(c);
    // The parser bounds how deep this goes.
    for (const char* key : {"children", "overrides"})
        if (auto list = data.find(key); list != data.end() && list->is_array())
            for (const Json& entry : *list) LeaveOut(entry);
}

// Resolves a reference that does not depend on the order of reading. A string is an id whose
// object may come later, so it gives null with deferred set, and the caller looks it up in Finish.
// The path comes as a callable so that its string is built only when there is an error to report.
template <class PathOf>
Object* ObjectTreeReader::ResolveNow(const Json& value, const PathOf& pathOf, bool& deferred) {
    deferred = false;
    if (value.is_string()) {
        deferred = true;
        return nullptr;
    }
    if (value.is_object()) {
        if (auto t = value.find("template"); t != value.end() && t->is_string()) {
            const std::string& name = t->get_ref<const std::string&>();
            // Gives the shared template itself, not a copy, so a field can hold it and pass it to
            // Instantiate later.
            GameObject* go = Resources::LoadTemplate(name);
            TakeResourceErrors("template", name, Resources::TemplateErrors(name));
            if (!go) Error(pathOf(), "no template '" + name + "'");
            // An object inside the template: every copy that names it shares the one object.
            if (auto at = value.find("path"); go && at != value.end()) {
                Transform* found = at->is_string() ? go->transform()->Find(at->get_ref<const std::string&>()) : nullptr;
                if (!found) {
                    Error(Join(pathOf(), "path"), at->is_string()
                                                      ? "no object '" + at->get<std::string>() + "' in template '" +
                                                            name + "'"
                                                      : "expected the path of an object of the template");
                    return nullptr;
                }
                return found->gameObject();
            }
            return go;
        }
        if (auto a = value.find("asset"); a != value.end() && a->is_string()) {
            const std::string& name = a->get_ref<const std::string&>();
            DataAsset* asset = Resources::LoadAsset(name);
            TakeResourceErrors("asset", name, Resources::AssetErrors(name));
            if (!asset) Error(pathOf(), "no asset '" + name + "'");
            return asset;
        }
        // The form WriteRef uses for a live object that has no id, asset name or template name.
        // Both numbers must be unsigned, so a negative one ends in the error below.
        auto h = value.find("$handle");
        auto g = value.find("$gen");
        if (h != value.end() && g != value.end() && h->is_number_unsigned() && g->is_number_unsigned())
            return Object::Resolve(h->get<uint32_t>(), g->get<uint32_t>());
    }
    Error(pathOf(), "expected a reference: an id, {\"template\": name[, \"path\": path]} or {\"asset\": name}");
    return nullptr;
}

// Assigns at once unless the reference is an id. When nothing was found the assigner is not
// called. When it returns false the object is of the wrong type for the field.
void ObjectTreeReader::ResolveReference(const Json& value, RefAccess& ref, const JsonFieldReader& field) {
    bool deferred = false;
    Object* o = ResolveNow(value, [&field] { return field.Path(); }, deferred);
    if (deferred) {
        // The field's access ends with its read: its assigner is taken, not copied.
        pendingRefs_.push_back({value.get_ref<const std::string&>(), std::move(ref.assign), field.Path()});
        return;
    }
    if (o && !ref.assign(o)) Error(field.Path(), "'" + o->name + "' does not hold the referenced type");
}

void ObjectTreeReader::ResolveEvents(const Json& value, EventList& events, const std::string& path) {
    if (!value.is_array()) return Error(path, "expected a list of {\"target\", \"method\", \"arg\"}");
    // Event lists always wait for Finish, as their targets may not have been read yet. The list is
    // held by address, so its owner must stay alive until then.
    pendingEvents_.push_back({&events, value, path});
}

// Looks on the target first and then on its components in order, the first match winning. In the
// second case `target` is changed to that component, since the method must be called on its owner.
// Without a match it is left alone, so the caller's error still names the object the data meant.
const EventMethod* ObjectTreeReader::FindEventMethod(Object*& target, const std::string& method) {
    auto lookup = [&](Object* candidate) -> const EventMethod* {
        std::string_view type;
        if (auto* c = dynamic_cast<Component*>(candidate)) type = c->TypeName();
        else if (dynamic_cast<GameObject*>(candidate)) type = GameObject::kTypeName;
        else if (auto* a = dynamic_cast<DataAsset*>(candidate)) type = a->TypeName();
        return TypeRegistry::FindMethod(type, method);
    };
    if (const EventMethod* call = lookup(target)) return call;
    // A method named on an object may belong to one of its components.
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (const auto& c : go->components())
            if (const EventMethod* call = lookup(c.get())) {
                target = c.get();
                return call;
            }
    return nullptr;
}

// To be called once the whole tree has been read, while its objects are alive. Until then
// references by id are unset and event lists are unbound. Both pending lists are emptied, so
// nothing is linked twice.
void ObjectTreeReader::Finish() {
    auto byId = [&](const std::string& id, const std::string& path) -> Object* {
        auto it = ids_.find(id);
        if (it == ids_.end()) {
            if (leftOutIds_.count(id)) return nullptr;  // inside a look left out
            Error(path, "no object with id '" + id + "'");
            return nullptr;
        }
        return it->second;
    };
    for (PendingRef& p : pendingRefs_) {
        Object* o = byId(p.id, p.path);
        if (o && !p.assign(o)) Error(p.path, "'" + p.id + "' does not hold the referenced type");
    }
    pendingRefs_.clear();

    for (PendingEvents& p : pendingEvents_) {
        EventList& list = *p.list;
        // The data replaces the whole list: bindings that came with a template's copy are dropped,
        // not added to.
        list.bindings.clear();
        for (size_t i = 0; i < p.data.size(); ++i) {
            const Json& e = p.data[i];
            const std::string epath = p.path + "[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                Error(epath, "expected {\"target\", \"method\", \"arg\"}");
                continue;
            }
            auto target = e.find("target");
            auto method = e.find("method");
            if (target == e.end() || method == e.end() || !method->is_string()) {
                Error(epath, "expected {\"target\", \"method\", \"arg\"}");
                continue;
            }
            bool deferred = false;
            Object* o = ResolveNow(*target, [&epath] { return Join(epath, "target"); }, deferred);
            if (deferred) o = byId(target->get<std::string>(), Join(epath, "target"));
            // The error, if one is due, has been added already. A target inside a look left out
            // drops its binding quietly.
            if (!o) continue;

            EventBinding binding;
            binding.method = method->get<std::string>();
            const EventMethod* call = FindEventMethod(o, binding.method);
            if (!call) {
                Error(Join(epath, "method"), "no method '" + binding.method + "' on '" + o->name + "'");
                continue;
            }
            // Must follow FindEventMethod, which may have moved `o` from the object to one of its
            // components.
            binding.target = o;
            binding.call = *call;
            // Integers are tested before other numbers because they count as numbers too: 3
            // becomes an Int and 3.0 a Float. A number too large for a float, such as 1e39,
            // matches no branch and is reported.
            if (auto arg = e.find("arg"); arg != e.end()) {
                if (arg->is_boolean()) binding.argument = EventArg::Bool(arg->get<bool>());
                else if (arg->is_number_integer()) binding.argument = EventArg::Int(arg->get<int64_t>());
                else if (arg->is_number() && std::fabs(arg->get<double>()) <= std::numeric_limits<float>::max())
                    binding.argument = EventArg::Float(arg->get<float>());
                else if (arg->is_string()) binding.argument = EventArg::String(arg->get<std::string>());
                else if (arg->is_object() && arg->contains("object")) {
                    const Json& ref = (*arg)["object"];
                    bool later = false;
                    Object* a = ResolveNow(ref, [&epath] { return Join(epath, "arg.object"); }, later);
                    if (later) a = byId(ref.get<std::string>(), Join(epath, "arg.object"));
                    // May be null when the id was not found. The binding is kept even so, with a
                    // null object as its argument.
                    binding.argument = EventArg::ObjectRef(a);
                } else if (!arg->is_null())
                    Error(Join(epath, "arg"), "expected a boolean, number, string or {\"object\": id}");
            }
            list.bindings.push_back(std::move(binding));
        }
    }
    pendingEvents_.clear();
}

namespace {

// Works in two passes: the constructor gives ids to the whole tree, and WriteObject then writes
// it. A reference can therefore name an object that is written later.
class ObjectTreeWriter {
public:
    explicit ObjectTreeWriter(const GameObject& root) {
        root.VisitDepthFirst(true, [&](const GameObject& go) {
            // The map's size serves as the next number. A root with a Transform and one more
            // component gets "#0" for itself and its Transform, and "#2" for the other component,
            // as the map holds two entries by then. Numbers are skipped but never repeated,
            // because each new entry makes the map larger.
            const std::string objectId = "#" + std::to_string(ids_.size());
            ids_[&go] = objectId;
            // The transform is written as part of its object, so a reference to it names the object.
            for (const auto& c : go.components())
                ids_[c.get()] = c.get() == go.transform() ? objectId : "#" + std::to_string(ids_.size());
            return true;
        });
    }

    // Writes the object in full with the keys ReadObject knows. No "template" key is written, so
    // an instance comes back as a plain tree with its current values.
    Json WriteObject(const GameObject& go) {
        Json out = Json::object();
        out["name"] = go.name;
        out["id"] = ids_.at(&go);
        out["active"] = go.activeSelf();
        out["layer"] = go.layer;
        out["tag"] = go.tag;
        if (go.isStatic) out["static"] = true;
        const Transform& t = *go.transform();
        const Vector3 p = t.localPosition();
        const Quaternion q = t.localRotation();
        const Vector3 s = t.localScale();
        out["position"] = Json::array({p.x, p.y, p.z});
        out["rotation"] = Json::array({q.x, q.y, q.z, q.w});
        out["scale"] = Json::array({s.x, s.y, s.z});
        Json components = Json::array();
        for (const auto& c : go.components()) {
            // The Transform's values are already in position, rotation and scale. An entry for it
            // would also carry the object's own id, which the reader would report as a duplicate.
            if (c.get() == go.transform()) continue;
            Json entry = Json::object();
            entry["type"] = std::string(c->TypeName());
            entry["id"] = ids_.at(c.get());
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled();
            JsonFieldWriter w(entry, [this](Object* o) { return WriteRef(o); });
            c->Fields(w);
            components.push_back(std::move(entry));
        }
        out["components"] = std::move(components);
        Json children = Json::array();
        for (const auto& child : go.children()) children.push_back(WriteObject(*child));
        out["children"] = std::move(children);
        return out;
    }

private:
    Json WriteRef(Object* o) {
        if (!o) return nullptr;
        // Must be tested first: a template's reference to its own root has to become "#0", so that
        // it points into the copy. Written by template name it would lead back to the shared
        // original.
        if (auto it = ids_.find(o); it != ids_.end()) return it->second;
        if (auto* a = dynamic_cast<DataAsset*>(o); a && !a->resourceName().empty())
            return Json::object({{"asset", a->resourceName()}});
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            const std::string name = Resources::TemplateName(go);
            if (!name.empty()) return Json::object({{"template", name}});
        }
        // Anything else is a live object outside the tree, and the copy refers to that same
        // object. Slot and generation have a meaning only in the running program.
        return Json::object({{"$handle", o->Slot()}, {"$gen", o->Generation()}});
    }

    // Pointer keys are fine here: the map is only looked up, never iterated.
    std::map<const Object*, std::string> ids_;
};

}  // namespace

Json WriteObjectTree(const GameObject& root) { return ObjectTreeWriter(root).WriteObject(root); }

std::vector<SceneCheck>& SceneChecks() {
    // Created on first use, so checks can be registered by static initialisers of other .cpp files
    // in whatever order those run. It is not deleted, so it is still valid during shutdown.
    static std::vector<SceneCheck>* checks = new std::vector<SceneCheck>();
    return *checks;
}

bool RegisterSceneCheck(SceneCheck check) {
    SceneChecks().push_back(std::move(check));
    return true;
}

// Returns null only when the path, the file or its outer shape is wrong; those errors are added to
// the list but not logged here. Otherwise the scene is returned even if parts of it failed, so a
// caller that needs a complete scene must look at the errors.
std::unique_ptr<Scene> BuildSceneFromFile(std::string_view path, std::vector<std::string>& errors) {
    std::string relative(path);
    // "levels/one" becomes "levels/one.scene.json", while a name ending in ".json" is used as it
    // is. The length test comes first because size() - 5 would wrap around on a shorter name.
    if (relative.size() < 5 || relative.compare(relative.size() - 5, 5, ".json") != 0) relative += ".scene.json";
    std::string file;
    if (!Resources::ResolveDataPath(relative, file)) {
        errors.push_back(relative + ": invalid scene path");
        return nullptr;
    }
    Result<Json> read = ReadJsonFile(file);
    if (!read) {
        errors.push_back(read.error());
        return nullptr;
    }
    JsonReleaseOnExit release(*read);
    const Json& data = *read;
    // The order of the tests matters: a const Json may be indexed only by a key it has.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        errors.push_back(file + ": expected {\"objects\": [...]}");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(std::string(path), false);
    ObjectTreeReader reader(file, errors);
    const Json& objects = data["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (auto go = reader.ReadObject(objects[i], "objects[" + std::to_string(i) + "]")) scene->AddRoot(std::move(go));
    // Comes after the last root, since a reference may name an object in a later one, and before
    // the checks, which expect linked scenes.
    reader.Finish();
    for (const SceneCheck& check : SceneChecks()) check(*scene, file, errors);
    // The errors of templates and assets were logged when those were loaded.
    for (const std::string& e : errors)
        if (!reader.IsResourceError(e)) Log::Error(e);
    return scene;
}

namespace {

// Errors are logged here because Instantiate has no list to hand them to. A copy can still come
// back when there were some.
std::unique_ptr<GameObject> CopyTree(const GameObject& original) {
    std::vector<std::string> errors;
    std::unique_ptr<GameObject> copy = ObjectTreeReader::Copy(original, errors);
    for (const std::string& e : errors) Log::Error(e);
    return copy;
}

}  // namespace

// The returned pointer is not owned by the caller: the copy belongs to the parent object or to the
// active scene. Returns null if the copy could not be made.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::unique_ptr<GameObject> copy = CopyTree(original);
    if (!copy) return nullptr;

    const Transform& from = *original.transform();
    GameObject* raw = copy.get();
    if (parent) {
        ObjectTreeReader::AdoptChild(*parent->gameObject(), std::move(copy));
        // For an unparented original at x = 5 and a parent at x = 10, both unrotated and unscaled,
        // true leaves the copy at world x = 5. With false the local 5 is kept and the copy lands
        // at 15. Scale is not adjusted in either case.
        if (worldPositionStays) raw->transform()->SetPositionAndRotation(from.position(), from.rotation());
    } else {
        SceneManager::ActiveScene().AddRoot(std::move(copy));
        // The copied local values may be relative to the original's parent, which the copy does
        // not have, so the world pose is set explicitly.
        raw->transform()->SetPositionAndRotation(from.position(), from.rotation());
    }
    // Comes last, so that code run on activation finds the copy in its place in the hierarchy and
    // at its final pose. It also needs the parent link, as an inactive parent keeps the copy
    // inactive.
    if (raw->activeInHierarchy()) Lifecycle::Activated(*raw);
    return raw;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    std::unique_ptr<GameObject> copy = CopyTree(original);
    if (!copy) return nullptr;
    GameObject* raw = copy.get();
    if (parent)
        ObjectTreeReader::AdoptChild(*parent->gameObject(), std::move(copy));
    else
        SceneManager::ActiveScene().AddRoot(std::move(copy));
    // Position and rotation are in world space even under a parent, so they are set after the copy
    // is attached. Set earlier, they would be taken as local values and shifted by the parent's
    // pose.
    raw->transform()->SetPositionAndRotation(position, rotation);
    if (raw->activeInHierarchy()) Lifecycle::Activated(*raw);
    return raw;
}

// Matches by position in the list, so it holds only while the copy has its components in the
// original's order. It must be called before either list changes. Gives null for a component that
// is not on the original itself, such as one on a child.
Component* MatchingComponent(const GameObject& original, const Component& component, GameObject& copy) {
    const auto& from = original.components();
    for (size_t i = 0; i < from.size() && i < copy.components().size(); ++i)
        if (from[i].get() == &component) return copy.components()[i].get();
    return nullptr;
}

}  // namespace engine
