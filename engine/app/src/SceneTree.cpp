/*
 * Finds objects by slash-separated name paths and prints the object hierarchy as indented text. A
 * lookup splits the path into steps and matches them level by level from the world's roots, while
 * the dump walks every loaded scene and then the persistent one. Both go down through ChildrenOf,
 * which turns child transforms into their owning objects.
 */
#include "engine/app/SceneTree.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

// Keeps empty steps, so "a//b" gives "a", "" and "b", and an empty path gives one empty step. The
// views point into `path`, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t begin = 0;
    while (true) {
        std::size_t slash = path.find('/', begin);
        steps.push_back(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos) {
            return steps;
        }
        begin = slash + 1;
    }
}

// Searches depth first and backtracks, because siblings may share a name: if two roots are called
// "A" and only the second has a child "B", "A/B" still finds that child. Among several full
// matches the first in child order wins.
SceneObject* Match(const std::vector<SceneObject*>& candidates,
                   const std::vector<std::string_view>& steps, std::size_t step) {
    for (SceneObject* candidate : candidates) {
        if (candidate->Name() != steps[step]) {
            continue;
        }
        if (step + 1 == steps.size()) {
            return candidate;
        }
        if (SceneObject* found = Match(ChildrenOf(*candidate), steps, step + 1)) {
            return found;
        }
    }
    return nullptr;
}

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // Falls back to the raw name when demangling fails; the namespace is then cut off, turning
    // engine::AudioSource into AudioSource.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void Describe(const SceneObject& object, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += object.Name();
    if (!object.ActiveInHierarchy()) {
        out += " (inactive)";
    }
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The first component opens the bracket and later ones add a comma, giving "Door [A, B]";
        // the bracket is closed below only if one was opened.
        out += i == 0 ? " [" : ", ";
        out += TypeName(*components[i]);
    }
    out += components.empty() ? "\n" : "]\n";
    for (SceneObject* child : ChildrenOf(object)) {
        Describe(*child, depth + 1, out);
    }
}

}  // namespace

SceneObject* FindByPath(World& world, std::string_view path) {
    auto steps = Split(path);
    for (std::string_view step : steps) {
        // Refuses "", "/a" and "a/" outright, so an object with an empty name can't be reached by
        // path.
        if (step.empty()) {
            return nullptr;
        }
    }
    return Match(world.RootObjects(), steps, 0);
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& object) {
    std::vector<SceneObject*> children;
    for (Transform* child : object.GetTransform().Children()) {
        children.push_back(&child->Owner());
    }
    return children;
}

// Builds the path from the object upward, putting each parent's name in front. With duplicate
// names, FindByPath may return another object for the same path.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        path = t->Owner().Name() + "/" + path;
    }
    return path;
}

std::string DescribeTree(World& world) {
    std::string out;
    auto describeScene = [&](const std::string& title, const Scene& scene) {
        out += title + "\n";
        for (SceneObject* root : scene.RootObjects()) {
            Describe(*root, 1, out);
        }
    };
    for (Scene* scene : world.Scenes().LoadedScenes()) {
        describeScene("Scene \"" + scene->Name() + "\"", *scene);
    }
    // Loaded scenes are titled even when empty, but the persistent scene appears only if it holds
    // something.
    if (!world.Scenes().PersistentScene().RootObjects().empty()) {
        describeScene("Kept across scene loads", world.Scenes().PersistentScene());
    }
    return out;
}

}  // namespace engine
