# Warnings in the project's own code; Qt and GoogleTest headers come in as system headers. The dev, asan and
# fuzz presets make them errors; a package build with another compiler does not stop on a new warning.
option(VELANTRO_WERROR "Treat the project's warnings as errors" OFF)
function(velantro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion)
  if(VELANTRO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_STRICT_ITERATORS)
  # GCC 12 reports std::string assignments as overlapping memcpy at -O2 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Release builds take Debian's hardening from dpkg-buildflags: the stack protector, fortified libc calls, full
# RELRO with BIND_NOW. Only the flags the hardening adds are taken, so the build type keeps its optimisation;
# the debug, sanitizer and fuzzing trees stay as they are.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT VELANTRO_SANITIZE AND NOT VELANTRO_FUZZ)
  set(velantro_hardening_default ON)
else()
  set(velantro_hardening_default OFF)
endif()
option(VELANTRO_HARDENING "Build with the hardening flags of dpkg-buildflags" ${velantro_hardening_default})
if(VELANTRO_HARDENING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  function(velantro_buildflags kind features out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${features}
        ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    velantro_buildflags(${kind} hardening=+all hardening)
    velantro_buildflags(${kind} hardening=-all plain)
    if(plain)
      list(REMOVE_ITEM hardening ${plain})
    endif()
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${hardening})
    else()
      add_compile_options(${hardening})
    endif()
    list(APPEND velantro_hardening_flags ${hardening})
  endforeach()
  message(STATUS "Hardening from dpkg-buildflags: ${velantro_hardening_flags}")
endif()
