/*
 * Finds assets by C++ type and name, loading each from the content folder on demand. The first
 * lookup of a kind walks its folder into an index of name to paths; Get then loads through the
 * kind's loader and caches the result, while Names only reads the index. Files added or changed on
 * disk go unnoticed until Refresh or SetRoot drops index and cache.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>

#include "AssetLoaders.h"
#include "Quoted.h"
#include "engine/content/Field.h"

namespace engine {

using content::Quoted;

// With an empty root, Get fails with a message and Names returns nothing until SetRoot is called.
AssetDatabase::AssetDatabase() : AssetDatabase(std::filesystem::path()) {}

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {
    RegisterKind<TextAsset>("text asset", "dialogue", {".json"}, &content::LoadText);
    RegisterKind<SpriteImage>("sprite", "sprites", {".png", ".jpg", ".jpeg", ".bmp", ".tga"},
                              &content::LoadSpriteImage);
    RegisterKind<AudioFile>("audio clip", "audio", {".wav", ".ogg", ".mp3", ".flac"},
                            &content::LoadAudioFile);
    RegisterKind<Font>("font", "fonts", {".ttf", ".otf"}, &content::LoadFont);
    // The suffix has two parts: "door.template.json" gets the name "door", while a plain
    // "door.json" in this folder is not indexed.
    RegisterKind<SceneTemplate>("template", "templates", {".template.json"},
                                &content::LoadTemplate);
}

// Registering a type again replaces its whole kind, along with the index and cache gathered so
// far.
void AssetDatabase::AddKind(const std::type_info& type, Kind kind) {
    kinds_.insert_or_assign(std::type_index(type), std::move(kind));
}

void AssetDatabase::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    Refresh();
}

// Kinds stay registered. Assets already handed out live on through their shared pointers, so an
// old and a newly loaded copy can exist side by side.
void AssetDatabase::Refresh() {
    for (auto& [type, kind] : kinds_) {
        kind.scanned = false;
        kind.files.clear();
        kind.loaded.clear();
    }
}

void AssetDatabase::Scan(Kind& kind) const {
    // Set before the walk, so a missing folder counts as scanned and empty, and is not tried again
    // until Refresh.
    kind.scanned = true;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(root_ / kind.folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (file.empty() || file[0] == '.' || !it->is_regular_file(error)) {
            continue;
        }
        for (const std::string& suffix : kind.suffixes) {
            if (file.size() > suffix.size() && file.ends_with(suffix)) {
                // Subfolders are not part of the name: "sprites/a/tree.png" and
                // "sprites/b/tree.jpg" both land under "tree", which Get then reports as
                // ambiguous.
                kind.files[file.substr(0, file.size() - suffix.size())].push_back(it->path());
                break;
            }
        }
    }
}

Result<std::shared_ptr<const void>> AssetDatabase::Get(const std::type_info& type,
                                                       std::string_view name) {
    auto found = kinds_.find(std::type_index(type));
    if (found == kinds_.end()) {
        return Status::Error("no asset kind is registered for " + TypeNameOf(type));
    }
    Kind& kind = found->second;
    // Checked before scanning, because an empty root would turn the kind's folder into a path
    // relative to the working directory.
    if (root_.empty()) {
        return Status::Error("no content folder is set, so there is no " + kind.label + " named " +
                             Quoted(name));
    }
    const std::string key(name);
    if (auto cached = kind.loaded.find(key); cached != kind.loaded.end()) {
        return cached->second;
    }
    if (!kind.scanned) {
        Scan(kind);
    }
    auto file = kind.files.find(key);
    if (file == kind.files.end()) {
        return Status::Error("no " + kind.label + " named " + Quoted(name) + " in " + kind.folder +
                             "/");
    }
    auto label = [this](const std::filesystem::path& path) {
        return path.lexically_relative(root_).generic_string();
    };
    if (file->second.size() > 1) {
        std::vector<std::string> paths;
        for (const auto& path : file->second) {
            paths.push_back(label(path));
        }
        // Directory order is unspecified; sorting keeps the message the same from run to run.
        std::sort(paths.begin(), paths.end());
        std::string list;
        for (const auto& path : paths) {
            list += (list.empty() ? "" : ", ") + path;
        }
        return Status::Error("more than one " + kind.label + " is named " + Quoted(name) + " (" +
                             list + ")");
    }
    Result<std::shared_ptr<const void>> asset =
        kind.load(AssetFile{key, file->second.front(), label(file->second.front())});
    // Failures are not cached, so the next Get runs the loader again.
    if (asset) {
        kind.loaded.emplace(key, asset.Value());
    }
    return asset;
}

std::vector<std::string> AssetDatabase::Names(const std::type_info& type) {
    std::vector<std::string> names;
    auto found = kinds_.find(std::type_index(type));
    if (found == kinds_.end() || root_.empty()) {
        return names;
    }
    Kind& kind = found->second;
    if (!kind.scanned) {
        Scan(kind);
    }
    // An ambiguous name is listed once, although Get refuses it.
    for (const auto& [name, paths] : kind.files) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
