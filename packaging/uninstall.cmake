# `make uninstall`: removes every file the last `make install` installed, as
# its manifest lists them, and the game's own folders once they are empty.
# The manifest names the files without the staging root: give the same
# DESTDIR as to the install.
#   DESTDIR=... cmake -DMANIFEST=build/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} is missing: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders)
foreach(listed IN LISTS installed)
  set(file "$ENV{DESTDIR}${listed}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  # The folders that hold only the game's files: share/aerovane and
  # share/doc/aerovane with everything below them. Shared folders such as
  # share/icons stay.
  get_filename_component(folder "${file}" DIRECTORY)
  while(folder MATCHES "/share/(doc/)?aerovane(/|$)")
    list(APPEND folders "${folder}")
    if(folder MATCHES "/share/(doc/)?aerovane$")
      break()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first, so a folder is empty once its subfolders are gone.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
