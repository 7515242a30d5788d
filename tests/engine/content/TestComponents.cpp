/*
 * Declares which members of the test components a content file may set, and under which names.
 * Each Describe pairs a name with a member pointer, and may add limits and a unit that the field
 * tests read back. RegisterTestComponents then ties the component types to the names used in
 * files, and has to run before a scene or template that uses them is built. Mover also keeps a
 * copy of its fields as they were in Awake.
 */
#include "TestComponents.h"

#include <gtest/gtest.h>

namespace content_test {

void Appearance::Describe(FieldList<Appearance>& fields) {
    fields.Add("male", &Appearance::male);
    fields.Add("imageName", &Appearance::imageName);
    fields.Add("modelIndex", &Appearance::modelIndex).Range(0, 3);
}

void Door::Describe(FieldList<Door>& fields) {
    fields.Add("openSeconds", &Door::openSeconds).Range(0, 10).Unit("seconds");
    fields.Add("frame", &Door::frame);
}

void LockedDoor::Describe(FieldList<LockedDoor>& fields) {
    // Comes first so that Door's fields stand ahead of key, the order the field tests expect.
    fields.Inherit<Door>();
    fields.Add("key", &LockedDoor::key);
}

void Mover::Describe(FieldList<Mover>& fields) {
    fields.Add("speed", &Mover::speed).Range(0, 10).Unit("units per second");
    fields.Add("target", &Mover::target);
    fields.Add("door", &Mover::door);
}

// Takes a snapshot, so a test can tell values set before Awake from values set later.
void Mover::Awake() {
    // Overriding Awake hides the counting in the base, so it is called here; without it the
    // awakened total would miss each Mover.
    Counted::Awake();
    speedAtAwake = speed;
    // An empty reference is recorded as an empty name instead of being dereferenced.
    targetAtAwake = target ? target->Name() : "";
    doorAtAwake = static_cast<bool>(door);
}

void Everything::Describe(FieldList<Everything>& fields) {
    fields.Add("count", &Everything::count);
    fields.Add("weight", &Everything::weight);
    fields.Add("loud", &Everything::loud);
    fields.Add("label", &Everything::label);
    fields.Add("size", &Everything::size);
    fields.Add("offset", &Everything::offset);
    fields.Add("tint", &Everything::tint);
    fields.Add("mode", &Everything::mode);
    fields.Add("numbers", &Everything::numbers).Range(-100, 100);
    fields.Add("switches", &Everything::switches);
    fields.Add("names", &Everything::names);
    fields.Add("points", &Everything::points);
    fields.Add("modes", &Everything::modes);
    fields.Add("target", &Everything::target);
    fields.Add("waypoints", &Everything::waypoints);
    fields.Add("door", &Everything::door);
    fields.Add("doors", &Everything::doors);
    fields.Add("script", &Everything::script);
    fields.Add("icon", &Everything::icon);
    fields.Add("clip", &Everything::clip);
    fields.Add("font", &Everything::font);
    fields.Add("spawn", &Everything::spawn);
    fields.Add("icons", &Everything::icons);
    fields.Add("looks", &Everything::looks);
}

// Appearance is left out because it is a plain struct inside a list, not a component.
void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Door>("Door");
    registry.Register<LockedDoor>("LockedDoor");
    registry.Register<PlainDoor>("PlainDoor");
    registry.Register<Mover>("Mover");
    registry.Register<Everything>("Everything");
}

}  // namespace content_test
