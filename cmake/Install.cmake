include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Brontel)
install(TARGETS Brontel BrontelPlatform EXPORT Brontel)
install(DIRECTORY src/brontel ${BRONTEL_GENERATED}/ TYPE INCLUDE FILES_MATCHING PATTERN "*.h")
install(DIRECTORY src/platform DESTINATION ${BRONTEL_PLATFORM_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(EXPORT Brontel NAMESPACE Brontel:: FILE BrontelConfig.cmake DESTINATION ${package_dir})

write_basic_package_version_file(BrontelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/BrontelConfigVersion.cmake DESTINATION ${package_dir})

configure_file(cmake/brontel.pc.in brontel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/brontel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
