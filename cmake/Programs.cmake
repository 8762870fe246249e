# What the tests, the examples and the benchmarks share.

# Where the host cannot run 32-bit programs, they run under an emulator.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  include(CheckCXXSourceRuns)
  check_cxx_source_runs("int main() {}" BRONTEL_HOST_RUNS_TARGET)
  if(NOT BRONTEL_HOST_RUNS_TARGET)
    find_program(BRONTEL_EMULATOR qemu-i386 REQUIRED)
  endif()
endif()

file(GLOB_RECURSE sim_sources CONFIGURE_DEPENDS src/sim/*.cpp)
add_library(BrontelSim STATIC ${sim_sources})
target_compile_options(BrontelSim PRIVATE ${BRONTEL_WARNINGS})
target_link_libraries(BrontelSim PUBLIC Brontel)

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
