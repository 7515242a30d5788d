// NavMeshSurface: walkable geometry from model files, the message a map with missing or
// broken geometry fails with, and the cache beside the map.
#include <cstring>

#include "NavFixture.h"
#include "engine/nav/Navigation.h"

namespace nav_test {
namespace {

// Packs three bytes at a time into a 24-bit number and writes it as four 6-bit characters. A short
// last group is filled with zero bits and padded with '=': the single byte 0x4D gives n =
// 0x4D0000, whose top two sextets are 19 and 16, so the result is "TQ==". Empty input gives an
// empty string.
std::string Base64(const std::string& bytes) {
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast matters where plain char is signed: a byte of 0x80 or more would otherwise be
        // widened as a negative number and set bits that belong to the other bytes.
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

/// A glTF file of one quad with these four corners.
std::string Quad(const std::vector<Vec3>& corners) {
    // Copies the corners as raw memory, so Vec3 has to be exactly three packed floats and
    // `corners` has to hold at least four. That gives 4 * 12 = 48 bytes of positions; the six
    // 16-bit indices add 12, for the total of 60 that the JSON below states as fixed numbers.
    // Change the layout and those lengths and offsets must change too.
    std::string buffer(reinterpret_cast<const char*>(corners.data()), 4 * sizeof(Vec3));
    // Two triangles that share the diagonal from corner 0 to corner 2, so the corners must be
    // given in order around the quad, not crosswise.
    const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    buffer.append(reinterpret_cast<const char*>(indices), sizeof indices);
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
  "nodes":[{"name":"Ground","mesh":0}],
  "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
  "buffers":[{"byteLength":60,"uri":"data:application/octet-stream;base64,)" +
           Base64(buffer) + R"("}],
  "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":48},
                 {"buffer":0,"byteOffset":48,"byteLength":12}],
  "accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3",
                "min":[-100,-100,-100],"max":[100,100,100]},
               {"bufferView":1,"componentType":5123,"count":6,"type":"SCALAR"}]})";
}

// `model` is the file's name without folder or extension: "pier" stands for models/pier.gltf.
std::string ModelGround(const std::string& model) {
    return R"({"id": "ground", "components": [{"type": "NavMeshSource", "fields": {"model": ")" +
           model + R"("}}]})";
}

TEST_F(NavTest, AWalkableModelBecomesTheWorldsMesh) {
    WriteFile("models/pier.gltf", Quad({{-8, 0, -3}, {8, 0, -3}, {8, 0, 3}, {-8, 0, 3}}));
    WriteScene("Pier", {Surface(), ModelGround("pier")});
    ASSERT_EQ(Load("Pier"), "");
    const auto& mesh = Navigation::Of(world).Mesh();
    ASSERT_NE(mesh, nullptr);
    // The point is 1 m inside the pier's edges at x = 8 and z = 3, more than the agent radius of
    // 0.3 that the mesh is shrunk by. The narrow 0.1 search box keeps a distant polygon from
    // counting; the next point lies 3 m past the edge and must find nothing.
    EXPECT_TRUE(mesh->NearestPoint({7, 0, 2}, {0.1f, 1, 0.1f}).has_value());
    EXPECT_FALSE(mesh->NearestPoint({0, 0, 6}, {0.1f, 1, 0.1f}).has_value());
    // Nothing stands between the two ends, so the path is just its start and its end.
    EXPECT_EQ(mesh->FindPath({-7, 0, 0}, {7, 0, 0}).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Navigation mesh of scene 'Pier' built"));

    world.Scenes().LoadSceneAsync("Pier");  // a reload replaces the map
    world.Step(kFrame);
    EXPECT_NE(Navigation::Of(world).Mesh(), nullptr);
}

TEST_F(NavTest, MissingOrBrokenWalkableGeometryFailsWithOneMessageNamingTheFile) {
    WriteFile("models/broken.gltf", "{ this is not a model");
    // A valid model, but its quad stands upright in the plane x = 0, 5 m high. The file loads
    // without an error and the failure comes only when the mesh is built from it.
    WriteFile("models/cliff.gltf", Quad({{0, 0, -3}, {0, 0, 3}, {0, 5, 3}, {0, 5, -3}}));
    struct Case {
        const char* scene;
        std::vector<std::string> objects;
        const char* fragment;
        bool loadFails;  // else the scene loads and the mesh build logs the error
    };
    // The first two cases stop the load itself because the model can't be found or read. The last
    // two load and then have nothing to walk on: one has only a vertical face, the other only a
    // box whose area is OBSTACLE.
    const Case cases[] = {
        {"Missing", {Surface(), ModelGround("quay")}, "no model named 'quay'", true},
        {"Broken", {Surface(), ModelGround("broken")}, "models/broken.gltf", true},
        {"Cliff",
         {Surface(), ModelGround("cliff")},
         "(walkable geometry: models/cliff.gltf)",
         false},
        {"Bare", {Surface(), Box("crate", 0, 0, 1, 1)}, "there is no walkable geometry", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The capture is shared by all cases, so it is emptied here for the count of one error
        // below to cover this case alone.
        log.Clear();
        WriteScene(c.scene, c.objects);
        const std::string error = Load(c.scene);
        if (c.loadFails) {
            EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
            EXPECT_NE(error.find(std::string("scenes/") + c.scene + ".scene.json"),
                      std::string::npos)
                << error;
        } else {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment));
            EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Navigation mesh of scene '") +
                                                          c.scene + "' couldn't be built"));
        }
        // Holds for both kinds of failure: a failed load is logged once as well as returned, and a
        // failed build is not reported a second time.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(Navigation::Of(world).Mesh(), nullptr);
    }
}

TEST_F(NavTest, TheCacheIsReusedWhileItsHashMatchesAndRebuiltWhenTheMapChanges) {
    const std::vector<std::string> objects = {Surface(), Floor(), Box("crate", 2, 2, 1, 1)};
    WriteScene("Depot", objects);
    const std::filesystem::path cache = folder / "scenes/Depot.navmesh";
    // Looks the surface up again after every load, since a reload replaces the map and a pointer
    // from before it must not be used. The check inside is an EXPECT because a failing ASSERT
    // returns without a value, which a lambda that returns a pointer can't do.
    auto loadSurface = [&]() -> NavMeshSurface* {
        EXPECT_EQ(Load("Depot"), "");
        return world.FindObjectOfType<NavMeshSurface>();
    };

    NavMeshSurface* surface = loadSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->LoadedFromCache());
    ASSERT_TRUE(std::filesystem::exists(cache));
    // Kept to show that a load served from the cache leaves the file alone: a rewrite with equal
    // content would still change this time.
    const auto built = std::filesystem::last_write_time(cache);
    const int polygons = surface->Mesh()->PolygonCount();

    surface = loadSurface();
    EXPECT_TRUE(surface->LoadedFromCache());
    EXPECT_EQ(surface->Mesh()->PolygonCount(), polygons);
    EXPECT_EQ(std::filesystem::last_write_time(cache), built);

    WriteScene("Depot", {Surface(), Floor(), Box("crate", -4, 3, 2, 1)});  // the crate moved
    surface = loadSurface();
    EXPECT_FALSE(surface->LoadedFromCache());
    // This was the middle of the old crate, so a stale mesh would have no polygon within 0.1 of
    // it.
    EXPECT_TRUE(surface->Mesh()->NearestPoint({2, 0, 2}, {0.1f, 1, 0.1f}).has_value())
        << "the old crate's place is walkable now";

    WriteScene("Depot",
               {Surface("", R"(, "agentRadius": 0.5)"), Floor(), Box("crate", -4, 3, 2, 1)});
    EXPECT_FALSE(loadSurface()->LoadedFromCache()) << "settings are part of the hash";
    // The load before this one missed and wrote a new cache, so the same scene now hits.
    EXPECT_TRUE(loadSurface()->LoadedFromCache());

    // Opening the stream truncates the cache, and the temporary is closed at the end of this
    // statement, so the next load reads only these few bytes. It has to fall back to a full build
    // instead of failing.
    std::ofstream(cache, std::ios::binary) << "DNAV damaged";
    log.Clear();
    surface = loadSurface();
    EXPECT_FALSE(surface->LoadedFromCache());
    ASSERT_NE(surface->Mesh(), nullptr);
    EXPECT_TRUE(loadSurface()->LoadedFromCache()) << "the damaged cache was replaced";
}

}  // namespace
}  // namespace nav_test
