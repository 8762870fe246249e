# What the tests, the examples and the benchmarks share.

# Where the host cannot run what this configuration builds, its programs run under an emulator.
include(CheckCXXSourceRuns)
check_cxx_source_runs("int main() {}" BRONTEL_HOST_RUNS_TARGET)
if(NOT BRONTEL_HOST_RUNS_TARGET)
  find_program(BRONTEL_EMULATOR qemu-i386 REQUIRED)
endif()

file(GLOB_RECURSE sim_sources CONFIGURE_DEPENDS src/sim/*.cpp)
add_library(BrontelSim INTERFACE)
target_link_libraries(BrontelSim INTERFACE Brontel)
if(sim_sources)
  add_library(BrontelSimChips STATIC ${sim_sources})
  target_compile_options(BrontelSimChips PRIVATE ${BRONTEL_WARNINGS})
  target_link_libraries(BrontelSimChips PUBLIC Brontel)
  target_link_libraries(BrontelSim INTERFACE BrontelSimChips)
endif()

function(brontel_program name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${BRONTEL_WARNINGS})
  target_link_libraries(${name} PRIVATE BrontelSim)
endfunction()

# The folders of the current directory that hold an area's sources.
function(brontel_areas result)
  file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */*.cpp */*/*.cpp)
  list(TRANSFORM sources REPLACE "/.*" "")
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_ITEM sources support)
  set(${result} ${sources} PARENT_SCOPE)
endfunction()
