# Shared build rules: warnings, sanitizers and the per-folder library helper.

add_library(vc_options INTERFACE)
target_compile_options(vc_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter>
  $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-Wshadow=local>)
if(VC_WERROR)
  target_compile_options(vc_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Werror>)
endif()

if(VC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VC_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VC_FUZZ)
  # clang 14 cannot emit the function-type check for coroutine frames
  # ("Cannot represent a difference across sections"); the other checks stay.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# vc_add_library(<name> <folder> [DEPS ...] [TEST_DEPS ...] [EXCLUDE <regex>...])
#
# Every .cpp below <folder> belongs to the library except those under
# tests/, fuzz/ and main/. Tests in <folder>/tests/*.cpp become one GoogleTest
# executable <name>_tests registered with CTest. Headers are included from
# the repository root: #include "net/Packet.h".
function(vc_add_library name folder)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/${folder}/(tests|fuzz|main)/")
  foreach(rx IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${rx}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE vc_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()

  if(BUILD_TESTING)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/tests/*.cpp)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_link_libraries(${name}_tests PRIVATE ${name} ${A_TEST_DEPS} GTest::gmock GTest::gtest_main vc_options)
      target_compile_definitions(${name}_tests PRIVATE VC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      # Parameterised tests are named by their case, not by a dump of the parameter's bytes.
      gtest_discover_tests(${name}_tests
        DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${name} ENVIRONMENT "VC_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endif()
  endif()
endfunction()
