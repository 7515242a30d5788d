#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/content/ContentPack.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content_test {

using namespace engine;

enum class Mode { Walk, Run };
constexpr auto EnumNames(Mode) {
    return std::to_array<EnumName<Mode>>({{"WALK", Mode::Walk}, {"RUN", Mode::Run}});
}

/// A plain settings struct used inside a list field.
struct Appearance {
    bool male = false;
    std::string imageName;
    int modelIndex = 0;
    static void Describe(FieldList<Appearance>& fields);
};

/// Counts live instances and Awake calls, so a test can tell that a broken file left nothing.
struct Counted : Component {
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static inline int alive = 0;
    static inline int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

struct Door : Counted {
    float openSeconds = 0.5f;
    Ref<SceneObject> frame;
    static void Describe(FieldList<Door>& fields);
};

/// Extends Door's fields with its own.
struct LockedDoor : Door {
    std::string key;
    static void Describe(FieldList<LockedDoor>& fields);
};

/// Declares nothing: has exactly Door's fields.
struct PlainDoor : Door {};

/// Records in Awake what its fields held then.
struct Mover : Counted {
    float speed = 1;
    Ref<SceneObject> target;
    Ref<Door> door;
    float speedAtAwake = -1;
    std::string targetAtAwake;
    bool doorAtAwake = false;
    static void Describe(FieldList<Mover>& fields);

protected:
    void Awake() override;
};

/// One field of every supported kind.
struct Everything : Counted {
    int count = 0;
    float weight = 0;
    bool loud = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Color tint;
    Mode mode = Mode::Walk;
    std::vector<int> numbers;
    std::vector<bool> switches;
    std::vector<std::string> names;
    std::vector<Vec3> points;
    std::vector<Mode> modes;
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> waypoints;
    Ref<Door> door;
    std::vector<Ref<Door>> doors;
    Asset<TextAsset> script;
    Asset<SpriteImage> icon;
    Asset<AudioFile> clip;
    Asset<Font> font;
    Asset<SceneTemplate> spawn;
    std::vector<Asset<SpriteImage>> icons;
    std::vector<Appearance> looks;
    static void Describe(FieldList<Everything>& fields);
};

void RegisterTestComponents(ComponentRegistry& registry);

/// A world whose content is the fixtures folder, with the test components registered and the
/// file scene source in place. Counters and the log capture start fresh for each test.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        Counted::alive = 0;
        Counted::awakened = 0;
        pack.SetRoot(std::string(DERMAGA_TEST_DIR) + "/fixtures");
        RegisterTestComponents(pack.Components());
        world.Scenes().AddSource(std::make_unique<FileSceneSource>(pack));
    }
    /// Loads a scene file through the scene manager and steps the frame that builds it.
    std::shared_ptr<AsyncOperation> Load(const std::string& name,
                                         LoadSceneMode mode = LoadSceneMode::Single) {
        auto op = world.Scenes().LoadSceneAsync(name, mode);
        world.Step(0.02f);
        return op;
    }
    Asset<SceneTemplate> Template(const std::string& name) {
        auto t = pack.Assets().Get<SceneTemplate>(name);
        EXPECT_TRUE(t.Ok()) << t.Message();
        return t.Ok() ? t.Value() : nullptr;
    }

    World world;
    ContentPack& pack = world.Service<ContentPack>();
    LogCapture log;
};

}  // namespace content_test
