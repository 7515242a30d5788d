// tools/content-check follows the designer fields that name content from a list of its own
// (tools/content-check/references.json), since it cannot read the game's declarations; this keeps
// that list equal to them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/content/ContentPack.h"
#include "game/app/MainSceneStart.h"

namespace game {
namespace {

/// The kinds content-check looks names up as, by the asset type a field holds.
const std::map<std::string, std::string> kKinds = {
    {"SpriteImage", "sprite"},
    {"AudioClip", "clip"},
    {"AudioFile", "clip"},
    {"Model", "model"},
    {"AnimationClipSet", "model"},
    {"Font", "font"},
    {"SceneTemplate", "template"},
    {"TextAsset", "script"},
    {"StatsPresetAsset", "stats preset"},
    {"GamePreset", "game preset"},
};

struct Declared {
    /// "Component.field" of every field, groups' fields included.
    std::set<std::string> fields;
    /// The asset fields and the kind each names.
    std::map<std::string, std::string> assets;
};

void Collect(const std::string& prefix, const engine::FieldSet& fields, Declared& out) {
    for (const engine::Field& field : fields) {
        const std::string path = prefix + "." + field.name;
        out.fields.insert(path);
        if (field.members) {
            Collect(path, field.members(), out);
            continue;
        }
        std::string type = field.type;
        if (type.starts_with("list of ")) {
            type = type.substr(8);
        }
        if (type.ends_with(" asset")) {
            const std::string asset = type.substr(0, type.size() - 6);
            auto kind = kKinds.find(asset);
            out.assets[path] = kind == kKinds.end() ? "(no kind for " + asset + ")" : kind->second;
        }
    }
}

TEST(ContentReferences, ContentCheckFollowsEveryFieldThatNamesContent) {
    engine::ContentPack content;
    RegisterContentTypes(content);
    Declared declared;
    for (const engine::ComponentType* type : content.Components().Types()) {
        Collect(type->name, *type->fields, declared);
    }
    ASSERT_TRUE(declared.fields.contains("Image.sprite"));

    std::ifstream in(DERMAGA_CONTENT_CHECK_REFERENCES);
    ASSERT_TRUE(in) << DERMAGA_CONTENT_CHECK_REFERENCES;
    const nlohmann::json file = nlohmann::json::parse(in);
    std::map<std::string, std::string> listed;
    for (const auto& [kind, paths] : file.items()) {
        for (const auto& path : paths) {
            listed[path.get<std::string>()] = kind;
        }
    }
    for (const auto& [path, kind] : declared.assets) {
        auto entry = listed.find(path);
        EXPECT_TRUE(entry != listed.end() && entry->second == kind)
            << path << " names a " << kind << ": list it under \"" << kind
            << "\" in tools/content-check/references.json";
    }
    for (const auto& [path, kind] : listed) {
        EXPECT_TRUE(declared.fields.contains(path)) << "tools/content-check/references.json lists "
                                                    << path << ", which no component type declares";
    }
}

}  // namespace
}  // namespace game
