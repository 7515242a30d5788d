# Recast/Detour as Debian packs them (librecast-dev): headers in include/recastnavigation and
# plain shared libraries, with no CMake or pkg-config files, so the imported targets are made
# here: RecastNavigation::Recast, ::Detour, ::DetourCrowd.
find_path(RecastNavigation_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
set(_recast_vars RecastNavigation_INCLUDE_DIR)
foreach(_lib Recast Detour DetourCrowd)
    find_library(RecastNavigation_${_lib}_LIBRARY ${_lib})
    list(APPEND _recast_vars RecastNavigation_${_lib}_LIBRARY)
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS ${_recast_vars})
if(RecastNavigation_FOUND)
    foreach(_lib Recast Detour DetourCrowd)
        if(NOT TARGET RecastNavigation::${_lib})
            add_library(RecastNavigation::${_lib} UNKNOWN IMPORTED)
            set_target_properties(RecastNavigation::${_lib} PROPERTIES
                IMPORTED_LOCATION "${RecastNavigation_${_lib}_LIBRARY}"
                INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
        endif()
    endforeach()
    set_property(TARGET RecastNavigation::DetourCrowd APPEND PROPERTY
                 INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
endif()
