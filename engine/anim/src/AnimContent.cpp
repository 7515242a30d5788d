// The animation types content files may name.
#include "engine/anim/AnimContent.h"

#include "engine/anim/Animator.h"
#include "engine/render/GltfLoader.h"

namespace engine {

namespace {

// Loads the clips of one model file and names the set after the file. A failure is passed on with
// the file's label in front, so the message tells which content file was at fault.
Result<AnimationClipSet> LoadClipSet(const AssetFile& file) {
    Result<std::vector<AnimationClip>> clips = LoadGltfClips(file.path.string());
    if (!clips) {
        return Status::Error(file.label + ": " + clips.Message());
    }
    return AnimationClipSet{file.name, std::move(clips).Value()};
}

}  // namespace

void RegisterAnimTypes(ContentPack& content) {
    // Both extensions go through LoadClipSet, so the two glTF forms give the same kind of asset.
    content.Assets().RegisterKind<AnimationClipSet>("animation", "models", {".gltf", ".glb"},
                                                    &LoadClipSet);
    content.Components().Register<Animator>("Animator");
}

}  // namespace engine
