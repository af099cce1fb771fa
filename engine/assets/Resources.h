#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"

namespace engine {

// Named resources under "<data root>/resources/": data assets ("<name>.asset.json", or a
// sound file "<name>.wav" / ".ogg" as its AudioClip), templates ("<name>.template.json") and
// texts ("<name>.txt"). Each is loaded once and
// kept for the run. A missing resource gives null quietly (callers say what they
// wanted); a broken one is logged once with the file and the field's path.
class Resources {
public:
    // Defaults to $ZB_DATA_DIR, else "data".
    static void SetDataRoot(std::string root);
    static const std::string& DataRoot();
    // Joins a path relative to the data root; false for absolute paths or "..".
    static bool ResolveDataPath(std::string_view relative, std::string& out);

    static DataAsset* LoadAsset(std::string_view name);
    template <class T> static T* Load(std::string_view name) {
        DataAsset* asset = LoadAsset(name);
        T* typed = dynamic_cast<T*>(asset);
        if (asset && !typed) ReportWrongType(name, asset->TypeName(), T::kTypeName);
        return typed;
    }
    // The template's root object, kept inactive in the template store.
    static GameObject* LoadTemplate(std::string_view name);
    // The same template read without the children its file marks "look": true, for a play
    // that nothing shows; kept apart from the whole one. Its errors are the template's.
    static GameObject* LoadTemplateWithoutLooks(std::string_view name);
    static const std::string* LoadText(std::string_view name);
    // The name a template root was loaded by, or empty.
    static std::string TemplateName(const GameObject* object);

    // The errors the resource's file reported when it was loaded (each names the file and
    // the field's path); empty when it loaded cleanly or was never loaded. The scene reader
    // adds those of every template and asset a scene names to the scene's own errors.
    static const std::vector<std::string>& AssetErrors(std::string_view name);
    static const std::vector<std::string>& TemplateErrors(std::string_view name);
    // Every resource load error since the cache was last cleared, including resources that
    // code loaded by name after the scene was read.
    static const std::vector<std::string>& LoadErrors();

    // Forgets every cached resource (tests, or after the data root changes).
    static void ClearCache();

private:
    static GameObject* ReadTemplate(std::string_view name, bool readLooks);
    static void ReportWrongType(std::string_view name, std::string_view actual, std::string_view wanted);
};

}  // namespace engine
