# Generates the descriptor classes from the register database, and adds them to the library.
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

block()
  set(data ${PROJECT_SOURCE_DIR}/src/brontel/regmodel)
  set(generator ${PROJECT_SOURCE_DIR}/tools/regmodel)
  set(output ${BRONTEL_GENERATED}/brontel/regmodel)
  file(GLOB models CONFIGURE_DEPENDS ${data}/*.toml)
  file(GLOB families CONFIGURE_DEPENDS ${data}/*/*.toml)
  file(GLOB scripts CONFIGURE_DEPENDS ${generator}/*.py)

  set(generated)
  foreach(model ${models})
    cmake_path(GET model STEM name)
    list(APPEND generated ${output}/${name}.h ${output}/${name}Fields.h)
  endforeach()
  foreach(family ${families})
    cmake_path(GET family STEM name)
    list(APPEND generated ${output}/${name}.h ${output}/${name}.cpp)
  endforeach()

  add_custom_command(OUTPUT ${generated}
    COMMAND Python3::Interpreter -B ${generator}/generate.py ${data} ${output}
    DEPENDS ${models} ${families} ${scripts}
    COMMENT "Generating the register descriptors" VERBATIM)
  # Through the library, everything that links it waits for the headers too.
  add_custom_target(regmodel_sources DEPENDS ${generated})
  add_dependencies(Brontel regmodel_sources)
  target_sources(Brontel PRIVATE ${generated})
endblock()
