#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/SceneCheck.h"
#include "engine/serialize/JsonFieldReader.h"

namespace engine {

// Reads trees of objects from scene and template data:
//   {"name": "Lane", "id": "lane", "active": true, "layer": 9, "tag": "Untagged",
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "ZBGround", "id": "ground", "enabled": true, "speed": 2}],
//    "children": [...]}
// or an instance of a template with overrides: {"template": "Board/Cell", "position": [4, 0, 0],
//    "components": [{"type": "ZBGround", "speed": 3}],
//    "overrides": [{"path": "Tile01", "id": "cellA-t01", "components": [...]}]}: an override
//    changes an object inside the copy, found by its path of names, and may give it an id.
// A child marked "look": true is an object only the look needs (a puppet, its sounds): a reader
// with readLooks off, for a play that nothing shows, leaves it out with all it holds.
// Ids are local to one file; references name them as strings, or {"template": name},
// {"asset": name}. Objects are created first, references resolved at the end.
class ObjectTreeReader : public ReferenceResolver {
public:
    // Deeper trees are refused: every walk over a tree (activation, copies, destruction)
    // recurses once per level.
    static constexpr int kMaxObjectDepth = 64;

    ObjectTreeReader(std::string file, std::vector<std::string>& errors);

    // Reads one object and its children; null when the entry is unusable.
    std::unique_ptr<GameObject> ReadObject(const Json& data, const std::string& path);
    // Resolves the references and event lists collected so far.
    void Finish();

    void ResolveReference(const Json& value, RefAccess& ref, const JsonFieldReader& field) override;
    void ResolveEvents(const Json& value, EventList& events, const std::string& path) override;

    static void AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child);

    // Whether the error came from a template or asset the file names (logged when that loaded).
    bool IsResourceError(const std::string& error) const { return fromResources_.count(error) > 0; }
    // Off for copies of trees already read, whose resources were reported with the original.
    bool collectResourceErrors = true;
    // Off to leave out the children marked "look": references to the ids inside them stay
    // empty, quietly. Templates the file instances are read whole.
    bool readLooks = true;

    // What ReadObject makes of WriteObjectTree(original), the same objects made in the same
    // order, without the JSON between: a component's fields go straight to its copy.
    static std::unique_ptr<GameObject> Copy(const GameObject& original, std::vector<std::string>& errors);

private:
    class Copier;
    class TapeReader;
    // A component's fields as they stand, taken the copier's way: the JSON a writer makes of
    // them (with null references) is made only when asked for. Kept for the next take.
    class TakenFields;
    struct ReturnTakenFields {
        void operator()(TakenFields* taken) const;
    };
    using Taken = std::unique_ptr<TakenFields, ReturnTakenFields>;
    static Taken TakeFields(Component& component);
    static const Json& TakenJson(TakenFields& taken);

    // The registered method of that name on the target, or on one of its components when the
    // target is an object (the target becomes that component).
    static const EventMethod* FindEventMethod(Object*& target, const std::string& method);
    void ReadCommon(GameObject& go, const Json& data, const std::string& path);
    void ReadComponents(GameObject& go, const Json& data, const std::string& path, bool fromTemplate);
    void ReadChildren(GameObject& go, const Json& data, const std::string& path);
    // Notes the ids of an entry left out, objects', components' and overrides', all the way down.
    void LeaveOut(const Json& data);
    void ReadOverrides(GameObject& instance, const Json& list, const std::string& path);
    void Error(const std::string& path, const std::string& what);
    void RegisterId(const Json& data, Object* object, const std::string& path);
    // pathOf() gives the reference's path, made only for a message.
    template <class PathOf> Object* ResolveNow(const Json& value, const PathOf& pathOf, bool& deferred);
    // Adds the load errors of a template or asset this file uses to this file's errors.
    void TakeResourceErrors(std::string_view kind, const std::string& name, const std::vector<std::string>& errors);

    struct PendingRef {
        std::string id;
        std::function<bool(Object*)> assign;
        std::string path;
    };
    struct PendingEvents {
        EventList* list;
        Json data;
        std::string path;
    };

    std::string file_;
    std::vector<std::string>& errors_;
    std::map<std::string, Object*, std::less<>> ids_;
    std::vector<PendingRef> pendingRefs_;
    std::vector<PendingEvents> pendingEvents_;
    std::set<std::string, std::less<>> resourcesReported_;
    std::set<std::string, std::less<>> fromResources_;
    std::set<std::string, std::less<>> leftOutIds_;
    int depth_ = 0;
};

// Writes an object tree in the reader's format. Every object and component of the tree
// gets an id so that references inside it survive; references outside it are written as
// asset or template names, or as live handles (valid in this run only).
Json WriteObjectTree(const GameObject& root);

// Builds a scene from "<data root>/<path>.scene.json" (the extension may be given).
// Null when the file is missing or unusable; errors name the file and the field's path.
std::unique_ptr<Scene> BuildSceneFromFile(std::string_view path, std::vector<std::string>& errors);

}  // namespace engine
