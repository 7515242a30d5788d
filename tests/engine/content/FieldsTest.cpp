// Field declarations and the component registry.
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace content_test {
namespace {

// Keeps the set's own order, so comparing the result checks the order of fields as well as which
// ones exist.
std::vector<std::string> Names(const FieldSet& fields) {
    std::vector<std::string> names;
    for (const Field& f : fields) {
        names.push_back(f.name);
    }
    return names;
}

// Looks a field up by exact name. A miss records a test failure but still has to return a
// reference, so it hands back a static empty Field that outlives the call; the caller's own checks
// then run on that blank field.
const Field& Named(const FieldSet& fields, const std::string& name) {
    for (const Field& f : fields) {
        if (f.name == name) {
            return f;
        }
    }
    ADD_FAILURE() << "no field " << name;
    static const Field none;
    return none;
}

// LockedDoor adds key after Door's two fields, while PlainDoor has no Describe and must still
// report the same two. Counted declares no fields and its base offers none, so its set is empty
// rather than an error.
TEST(Fields, BaseFieldsComeFirstAndAreInheritedWithoutADeclaration) {
    EXPECT_EQ(Names(FieldsOf<Door>()), (std::vector<std::string>{"openSeconds", "frame"}));
    EXPECT_EQ(Names(FieldsOf<LockedDoor>()),
              (std::vector<std::string>{"openSeconds", "frame", "key"}));
    EXPECT_EQ(Names(FieldsOf<PlainDoor>()), (std::vector<std::string>{"openSeconds", "frame"}));
    EXPECT_TRUE(FieldsOf<Counted>().empty());
}

// The type text is what a designer reads, so it is compared word for word. For an enum it lists
// the names from EnumNames, which is why mode reads WALK, RUN and not Walk, Run.
TEST(Fields, TheDeclarationNamesTypesLimitsAndUnits) {
    const FieldSet& e = FieldsOf<Everything>();
    struct Expected {
        const char* field;
        const char* type;
    };
    const Expected table[] = {
        {"count", "int"},
        {"weight", "float"},
        {"tint", "Color"},
        {"mode", "one of WALK, RUN"},
        {"points", "list of Vec3"},
        {"target", "object reference"},
        {"doors", "list of reference to Door"},
        {"icon", "SpriteImage asset"},
        {"spawn", "SceneTemplate asset"},
        {"looks", "list of Appearance"},
    };
    for (const Expected& row : table) {
        EXPECT_EQ(Named(e, row.field).type, row.type) << row.field;
    }
    const Field& open = Named(FieldsOf<Door>(), "openSeconds");
    ASSERT_TRUE(open.limits.has_value());
    // The limits and the unit come from Range(0, 10) and Unit("seconds") in Door::Describe; frame
    // has no Range call, so its limits stay unset.
    EXPECT_EQ(open.limits->min, 0);
    EXPECT_EQ(open.limits->max, 10);
    EXPECT_EQ(open.unit, "seconds");
    EXPECT_FALSE(Named(FieldsOf<Door>(), "frame").limits.has_value());
}

TEST(Registry, CreatesComponentsByName) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    auto door = registry.Create("LockedDoor");
    ASSERT_TRUE(door.Ok());
    EXPECT_NE(dynamic_cast<LockedDoor*>(door.Value().get()), nullptr);
    EXPECT_EQ(registry.Find(typeid(LockedDoor))->name, "LockedDoor");
    // Compares addresses, not contents: FieldsOf must return the same set on each call and the
    // registry must point at that very set.
    EXPECT_EQ(registry.Find("LockedDoor")->fields, &FieldsOf<LockedDoor>());

    // Names are case sensitive, so a lower-case first letter is enough to miss. The message
    // repeats the name as it was asked for.
    auto missing = registry.Create("lockedDoor");
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Message(), "no component type is named 'lockedDoor'");
}

// The same name and type may be registered twice without an error. A second type under a taken
// name is logged as an error, and the first type keeps the name.
TEST(Registry, ANameBelongsToOneType) {
    World world;
    LogCapture log;
    ComponentRegistry registry;
    registry.Register<Door>("Door");
    registry.Register<Door>("Door");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "registering the same type again is harmless";
    registry.Register<Mover>("Door");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Door' is already taken"));
    EXPECT_EQ(registry.Find("Door")->type, std::type_index(typeid(Door)));
}

TEST(Registry, TheTransformKindIsBuiltIn) {
    ComponentRegistry registry;
    const TransformKind* kind = registry.FindTransform("Transform");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(Names(*kind->fields), (std::vector<std::string>{"position", "rotation", "scale"}));
    // Only kinds that were registered are found; a kind from another module is absent from a fresh
    // registry.
    EXPECT_EQ(registry.FindTransform("RectTransform"), nullptr);
}

/// A transform kind of its own, as engine/ui will add RectTransform.
struct PinnedTransform : Transform {
    using Transform::Transform;
    Vec2 pin;
};
// Holds the values read from the file, apart from the live transform. The function given to
// RegisterTransform carries them over to the PinnedTransform.
struct PinnedSettings : TransformSettings {
    Vec2 pin;
    static void Describe(FieldList<PinnedSettings>& fields) {
        // The base settings are brought in explicitly, the same way LockedDoor brings in Door's
        // fields.
        fields.Inherit<TransformSettings>();
        fields.Add("pin", &PinnedSettings::pin);
    }
};

TEST_F(ContentTest, AnObjectCanAskForAnotherTransformKind) {
    // Has to come before Load, because the step inside Load builds the objects and needs the kind
    // by then.
    pack.Components().RegisterTransform<PinnedTransform, PinnedSettings>(
        "PinnedTransform", [](PinnedTransform& t, const PinnedSettings& s) {
            // The shared settings go through the engine's own function, so the kind only has to
            // copy what it adds.
            ApplyTransformSettings(t, s);
            t.pin = s.pin;
        });
    ASSERT_TRUE(Load("Pinned")->Error().empty());
    SceneObject* badge = world.FindObject("Badge");
    ASSERT_NE(badge, nullptr);
    auto* pinned = badge->GetTransformAs<PinnedTransform>();
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->pin, (Vec2{0.5f, 1}));
    EXPECT_EQ(pinned->LocalPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(badge->GetTransform().Parent(), &world.FindObject("Board")->GetTransform());
}

}  // namespace
}  // namespace content_test
