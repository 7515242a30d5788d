/*
 * Checks the glTF loaders on small files written to a temporary folder and on the figure model
 * from the content folder. One group reads a flattened mesh, another the node hierarchy, another
 * the animation clips. Broken input is made either from literal text or by patching one value in
 * the figure's JSON. Failures have to come back as a result whose message names the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/GltfLoader.h"
#include "testsupport/TempFolder.h"

namespace engine {
namespace {

/// A one-triangle glTF whose node moves it 2 units along z; `data` is the Base64 buffer of
/// three positions followed by three 16-bit indices.
std::string Triangle(const std::string& data) {
    // The data is spliced in directly after "base64,". The views take 36 bytes for three positions
    // and 6 for three indices; the declared 44 leaves 2 bytes that no view uses.
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
  "nodes":[{"mesh":0,"translation":[0,0,2]}],
  "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
  "buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,)" +
           data + R"("}],
  "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},
                 {"buffer":0,"byteOffset":36,"byteLength":6}],
  "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",
                "min":[0,0,0],"max":[1,1,0]},
               {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

const std::string kGood = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA=";
// Differs from kGood only near its end, where the indices lie, so a failure cannot come from the
// positions.
const std::string kIndexOutOfRange = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAcAAAA=";

class GltfLoader : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader opens the file.
        std::ofstream(p) << text;
        return p.string();
    }
    dermaga::test::TempFolder temp{"gltf"};
    // Refers into temp, so temp has to be declared first: members are initialised in declaration
    // order.
    const std::filesystem::path& dir = temp.Path();
};

TEST_F(GltfLoader, ReadsTrianglesWithNodeTransforms) {
    auto mesh = LoadGltfMesh(Write("tri.gltf", Triangle(kGood)));
    ASSERT_TRUE(mesh) << mesh.Message();
    ASSERT_EQ(mesh.Value()->TriangleCount(), 1);
    // The accessor's bounds keep z at 0 in the file, so the 2 here shows that the node's
    // translation was applied to the vertices.
    EXPECT_EQ(mesh.Value()->vertices[1].position, (Vec3{1, 0, 2}));
}

TEST_F(GltfLoader, BrokenFilesFailWithTheFileName) {
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    const Case cases[] = {
        {"not-json.gltf", "{ this is not json", "not-json.gltf"},
        {"bad-index.gltf", Triangle(kIndexOutOfRange), "index"},
        {"empty.gltf", R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[]}]})", "no triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = LoadGltfMesh(Write(c.name, c.text));
        ASSERT_FALSE(mesh);
        // Two checks per case: the message must give the reason and also the file. For the
        // malformed JSON the fragment is the file name itself, so the parser's wording stays free.
        EXPECT_NE(mesh.Message().find(c.fragment), std::string::npos) << mesh.Message();
        EXPECT_NE(mesh.Message().find(c.name), std::string::npos) << mesh.Message();
    }
    // This file was never written; a missing file must give a failed result as well.
    EXPECT_FALSE(LoadGltfMesh((dir / "missing.gltf").string()));
}

const std::string kFigure = std::string(DERMAGA_CONTENT_DIR) + "/models/figure.gltf";

TEST_F(GltfLoader, ReadsTheNodeHierarchyParentsFirstWithLocalMeshes) {
    auto loaded = LoadGltfNodes(kFigure);
    ASSERT_TRUE(loaded) << loaded.Message();
    // Points into loaded, which has to stay alive while the nodes are read.
    const std::vector<ModelNode>* nodes = &loaded.Value();
    auto index = [&](const std::string& name) {
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            if ((*nodes)[i].name == name) {
                return static_cast<int>(i);
            }
        }
        // Not -1, because that is the parent value of a root; a name that is not found can then
        // never be taken for "no parent".
        return -2;
    };
    ASSERT_EQ((*nodes)[0].name, "Figure");
    EXPECT_EQ((*nodes)[0].parent, -1);
    EXPECT_EQ((*nodes)[0].mesh, nullptr);
    const int head = index("Head"), hat = index("Hat");
    ASSERT_GE(head, 0);
    EXPECT_EQ((*nodes)[static_cast<std::size_t>(hat)].parent, head);
    // With parents ahead of their children, one forward pass over the list can build the
    // hierarchy.
    EXPECT_LT(head, hat);
    const ModelNode& leg = (*nodes)[static_cast<std::size_t>(index("LegL"))];
    EXPECT_EQ(leg.position, (Vec3{0.11f, 0, 0}));
    ASSERT_NE(leg.mesh, nullptr);
    EXPECT_EQ(leg.mesh->TriangleCount(), 12);
    // The wide tolerance accepts y from -0.89 to 0.01, so it tests the space the vertices are in
    // and not an exact vertex.
    EXPECT_NEAR(leg.mesh->vertices[0].position.y, -0.44f, 0.45f) << "in the node's own space";
}

TEST_F(GltfLoader, ReadsNodeAnimationsByNodeName) {
    auto clips = LoadGltfClips(kFigure);
    ASSERT_TRUE(clips) << clips.Message();
    AnimationClipSet set{"figure", std::move(clips).Value()};
    ASSERT_NE(set.Find("Walk"), nullptr);
    EXPECT_FLOAT_EQ(set.Find("Idle")->duration, 2);
    EXPECT_FLOAT_EQ(set.Find("Walk")->duration, 1);
    EXPECT_FLOAT_EQ(set.Find("Wave")->duration, 1.5f);
    EXPECT_EQ(set.Find("Run"), nullptr);
    // Will point into the clip's channels, which belong to set, so set must outlive it.
    const ClipChannel* leg = nullptr;
    for (const ClipChannel& c : set.Find("Walk")->channels) {
        if (c.node == "LegL" && c.property == ClipProperty::Rotation) {
            leg = &c;
        }
    }
    ASSERT_NE(leg, nullptr);
    // A quaternion for a turn about x holds the sine of half the angle, so sin(15) means 30
    // degrees. The leg swings from 30 to -30 in half a second; a quarter of the way, at 0.125, it
    // is at 15 degrees, which gives sin(7.5).
    const float sin15 = std::sin(15 * kDegToRad);
    EXPECT_NEAR(leg->SampleQuat(0).x, sin15, 1e-4f);
    EXPECT_NEAR(leg->SampleQuat(0.5f).x, -sin15, 1e-4f);
    EXPECT_NEAR(leg->SampleQuat(0.125f).x, std::sin(7.5f * kDegToRad), 1e-3f) << "interpolated";
    EXPECT_NEAR(leg->SampleQuat(5).x, sin15, 1e-4f) << "held after the last key";
}

TEST_F(GltfLoader, BrokenAnimationsFailWithTheFileName) {
    nlohmann::json figure = nlohmann::json::parse(std::ifstream(kFigure));
    struct Case {
        const char* name;
        const char* pointer;
        nlohmann::json value;
        const char* fragment;
    };
    const Case cases[] = {
        {"far-keys.gltf", "/animations/0/samplers/0/output", 999, "keys outside its buffers"},
        {"no-node.gltf", "/animations/1/channels/0/target/node", 999, "an invalid channel"},
        {"no-sampler.gltf", "/animations/1/channels/0/sampler", 7, "an invalid channel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps the earlier patches out, so each file has exactly one wrong
        // value.
        nlohmann::json broken = figure;
        // The pointer walks the JSON by key and array index and replaces the value found there,
        // here an index far beyond what the figure holds.
        broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
        auto clips = LoadGltfClips(Write(c.name, broken.dump()));
        ASSERT_FALSE(clips);
        EXPECT_NE(clips.Message().find(c.fragment), std::string::npos) << clips.Message();
        EXPECT_NE(clips.Message().find(c.name), std::string::npos) << clips.Message();
    }
}

}  // namespace
}  // namespace engine
