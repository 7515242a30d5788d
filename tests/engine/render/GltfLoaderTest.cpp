#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/GltfLoader.h"
#include "testsupport/TempFolder.h"

namespace engine {
namespace {

/// A one-triangle glTF whose node moves it 2 units along z; `data` is the Base64 buffer of
/// three positions followed by three 16-bit indices.
std::string Triangle(const std::string& data) {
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
const std::string kIndexOutOfRange = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAcAAAA=";

class GltfLoader : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    dermaga::test::TempFolder temp{"gltf"};
    const std::filesystem::path& dir = temp.Path();
};

TEST_F(GltfLoader, ReadsTrianglesWithNodeTransforms) {
    auto mesh = LoadGltfMesh(Write("tri.gltf", Triangle(kGood)));
    ASSERT_TRUE(mesh) << mesh.Message();
    ASSERT_EQ(mesh.Value()->TriangleCount(), 1);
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
        EXPECT_NE(mesh.Message().find(c.fragment), std::string::npos) << mesh.Message();
        EXPECT_NE(mesh.Message().find(c.name), std::string::npos) << mesh.Message();
    }
    EXPECT_FALSE(LoadGltfMesh((dir / "missing.gltf").string()));
}

}  // namespace
}  // namespace engine
