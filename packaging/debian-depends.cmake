# Run by cpack once the package's files are staged and before the DEB generator writes the
# control file (CPACK_PRE_BUILD_SCRIPTS): the libraries the staged binaries link, as
# dpkg-shlibdeps finds them on the build machine, become the package's dependencies.
#
# One amd64 package serves Debian 12 and Debian 13. Debian 13's 64-bit time transition renamed
# many library packages (libcurl4 became libcurl4t64, ...) without changing their binary
# interface on amd64, so each renamed one is written as the alternative of both names. The
# renamed packages the binaries need are listed here, and only here (the clean-system tests on
# both releases fail when one is missing).
set(renamed_in_debian_13
  libcurl4=libcurl4t64
  libdvdread8=libdvdread8t64
  libpsl5=libpsl5t64
  libqt6core6=libqt6core6t64
  libssl3=libssl3t64)

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
set(binaries)
foreach(file IN LISTS staged)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND binaries "${file}")
    endif()
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "debian-depends: no ELF file among the staged files in ${stage}")
endif()

# dpkg-shlibdeps wants a source package's control file in its working folder, and a DEBIAN
# folder at the package's root to know the package's own libraries (the bundled one).
set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}/debian" "${stage}/DEBIAN")
file(WRITE "${scratch}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${binaries}
  WORKING_DIRECTORY "${scratch}"
  OUTPUT_VARIABLE found ERROR_VARIABLE complaints RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${scratch}" "${stage}/DEBIAN")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "debian-depends: dpkg-shlibdeps failed:\n${complaints}")
endif()
string(REGEX REPLACE "^.*Depends=" "" found "${found}")
string(REPLACE ", " ";" found "${found}")

set(depends ${CPACK_DEBIAN_PACKAGE_DEPENDS})
foreach(dependency IN LISTS found)
  string(REGEX MATCH "^[^ ]+" name "${dependency}")
  set(alternative "${dependency}")
  foreach(pair IN LISTS renamed_in_debian_13)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 old)
    list(GET pair 1 new)
    if(name STREQUAL old)
      string(REGEX REPLACE "^${old}" "${new}" renamed "${dependency}")
      set(alternative "${dependency} | ${renamed}")
    endif()
  endforeach()
  list(APPEND depends "${alternative}")
endforeach()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
message(STATUS "debian-depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
