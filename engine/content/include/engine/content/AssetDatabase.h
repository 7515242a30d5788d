#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Result.h"

namespace engine {

/// One file of an asset kind, as the database hands it to the kind's loader.
struct AssetFile {
    std::string name;
    std::filesystem::path path;
    /// The file as messages name it, relative to the content folder ("sprites/door.png").
    std::string label;
};

/// Finds assets in a content folder by exact, case-sensitive name and loads each once.
/// Built in: text assets (dialogue/*.json), sprite images (sprites/*.png, .jpg, .bmp, .tga),
/// audio files (audio/*.wav, .ogg, .mp3), fonts (fonts/*.ttf, .otf) and templates
/// (templates/*.template.json). Other modules may add kinds of their own.
class AssetDatabase {
public:
    /// Loads one file of a kind; its errors name the file (by its label).
    template <class A>
    using Loader = std::function<Result<A>(const AssetFile& file)>;

    /// Without a folder every lookup fails (a world whose content was never set up).
    AssetDatabase();
    explicit AssetDatabase(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    /// Moves to another content folder; registered kinds stay, loaded assets are forgotten.
    void SetRoot(std::filesystem::path root);

    /// Adds a kind of asset: the files under <root>/<folder>, subfolders included, whose names
    /// end in one of `suffixes`; an asset's name is its file name without the suffix. `label`
    /// names the kind in messages ("sprite").
    template <class A>
    void RegisterKind(std::string label, std::string folder, std::vector<std::string> suffixes,
                      Loader<A> load);

    /// The asset of kind A with exactly this name, loaded on first use.
    template <class A>
    Result<Asset<A>> Get(std::string_view name);
    /// The names of every asset of kind A, sorted.
    template <class A>
    std::vector<std::string> Names();
    /// Forgets the file lists and loaded assets, so changed files are read again.
    void Refresh();

    /// Get for a kind known only at run time (the content loader).
    Result<std::shared_ptr<const void>> Get(const std::type_info& kind, std::string_view name);
    std::vector<std::string> Names(const std::type_info& kind);

private:
    using ErasedLoader = std::function<Result<std::shared_ptr<const void>>(const AssetFile&)>;
    struct Kind {
        std::string label;
        std::string folder;
        std::vector<std::string> suffixes;
        ErasedLoader load;
        bool scanned = false;
        std::unordered_map<std::string, std::vector<std::filesystem::path>> files;
        std::unordered_map<std::string, std::shared_ptr<const void>> loaded;
    };
    void AddKind(const std::type_info& type, Kind kind);
    void Scan(Kind& kind) const;

    std::filesystem::path root_;
    std::unordered_map<std::type_index, Kind> kinds_;
};

// ---- templates ----

template <class A>
void AssetDatabase::RegisterKind(std::string label, std::string folder,
                                 std::vector<std::string> suffixes, Loader<A> load) {
    Kind kind;
    kind.label = std::move(label);
    kind.folder = std::move(folder);
    kind.suffixes = std::move(suffixes);
    kind.load =
        [load = std::move(load)](const AssetFile& file) -> Result<std::shared_ptr<const void>> {
        Result<A> asset = load(file);
        if (!asset) {
            return asset.ToStatus();
        }
        return std::shared_ptr<const void>(std::make_shared<const A>(std::move(asset).Value()));
    };
    AddKind(typeid(A), std::move(kind));
}

template <class A>
Result<Asset<A>> AssetDatabase::Get(std::string_view name) {
    Result<std::shared_ptr<const void>> asset = Get(typeid(A), name);
    if (!asset) {
        return asset.ToStatus();
    }
    return std::static_pointer_cast<const A>(asset.Value());
}

template <class A>
std::vector<std::string> AssetDatabase::Names() {
    return Names(typeid(A));
}

}  // namespace engine
