# Every third-party library, found once for the whole tree. All are Debian packages
# (scripts/bootstrap installs them); nothing is downloaded by the build.

find_package(nlohmann_json 3.11 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)

# The fuzz build reads save, content and request files with the real modules, so it needs the
# same libraries, not GoogleTest.
if(NOT DERMAGA_FUZZ)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLEW REQUIRED)
find_package(TinyGLTF REQUIRED)
find_package(RecastNavigation REQUIRED)
find_package(CLI11 REQUIRED)
find_package(tomlplusplus REQUIRED)
find_package(Boost 1.81 CONFIG REQUIRED)
# 3D queries and triggers need Bullet's collision module and its maths only, no dynamics.
find_package(Bullet REQUIRED)
add_library(Bullet::Collision INTERFACE IMPORTED)
target_include_directories(Bullet::Collision SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(Bullet::Collision INTERFACE ${BULLET_COLLISION_LIBRARY} ${BULLET_MATH_LIBRARY})
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Game server stores: libpq and libpqxx 6.4 (PostgreSQL backend).
find_package(PostgreSQL REQUIRED)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
# Small loopback HTTP servers in tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(DERMAGA_BENCH)
    find_package(benchmark REQUIRED)
endif()
