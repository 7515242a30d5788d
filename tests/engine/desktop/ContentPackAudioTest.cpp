// The game's own music and sound effects decode and start playing through SDL_mixer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/AssetDatabase.h"
#include "engine/desktop/SdlMixerAudioBackend.h"

namespace engine {
namespace {

TEST(ContentPackAudio, EveryClipPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    auto opened = SdlMixerAudioBackend::Open();
    ASSERT_TRUE(opened) << opened.Message();
    auto mixer = std::move(opened).Value();

    AssetDatabase assets(DERMAGA_CONTENT_DIR);
    const auto names = assets.Names<AudioFile>();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        auto clip = assets.Get<AudioFile>(name);
        ASSERT_TRUE(clip.Ok()) << clip.Message();
        const AudioBackend::Voice voice = mixer->Play(*clip.Value(), 0.0f, false);
        EXPECT_NE(voice, 0u) << name << " does not decode";
        EXPECT_TRUE(mixer->IsPlaying(voice)) << name;
        mixer->Stop(voice);
    }
}

}  // namespace
}  // namespace engine
