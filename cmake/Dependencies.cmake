find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(SDL2 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(yaml-cpp 0.7 CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Threads REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

# System headers: their warnings are not ours.
add_library(zv_deps INTERFACE)
target_link_libraries(zv_deps INTERFACE
  PkgConfig::BULLET PkgConfig::EPOXY PkgConfig::STB
  SDL2::SDL2 glm::glm yaml-cpp spdlog::spdlog fmt::fmt SQLite::SQLite3
  Freetype::Freetype PNG::PNG Fontconfig::Fontconfig
  recast::Recast recast::Detour recast::DetourCrowd Threads::Threads)
target_compile_definitions(zv_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL)
