include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Brontel)
install(TARGETS Brontel BrontelPlatform EXPORT Brontel)
# The patterns that leave out each folder under `from` that holds no header, such as the register database's,
# which would otherwise be installed empty.
function(brontel_headerless_folders result from)
  file(GLOB_RECURSE folders LIST_DIRECTORIES true ${from}/*)
  set(patterns)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${folder})
      file(GLOB_RECURSE headers ${folder}/*.h)
      if(NOT headers)
        cmake_path(GET folder FILENAME name)
        list(APPEND patterns PATTERN ${name} EXCLUDE)
      endif()
    endif()
  endforeach()
  set(${result} ${patterns} PARENT_SCOPE)
endfunction()

brontel_headerless_folders(headerless ${PROJECT_SOURCE_DIR}/src)
install(DIRECTORY src/brontel ${BRONTEL_GENERATED}/ TYPE INCLUDE FILES_MATCHING PATTERN "*.h" ${headerless})
install(DIRECTORY src/platform DESTINATION ${BRONTEL_PLATFORM_INCLUDEDIR} FILES_MATCHING PATTERN "*.h"
        ${headerless})
install(EXPORT Brontel NAMESPACE Brontel:: FILE BrontelConfig.cmake DESTINATION ${package_dir})

write_basic_package_version_file(BrontelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/BrontelConfigVersion.cmake DESTINATION ${package_dir})

configure_file(cmake/brontel.pc.in brontel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/brontel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
