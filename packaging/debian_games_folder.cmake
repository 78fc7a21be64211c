# Run by CPack between the install into its staging folder and the package:
# Debian keeps games in /usr/games. The program finds its data at
# ../share/aerovane from there as it does from /usr/bin.
foreach(staged IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY)
  file(GLOB programs "${staged}/usr/bin/aerovane" "${staged}/*/usr/bin/aerovane")
  foreach(program IN LISTS programs)
    get_filename_component(usr "${program}" DIRECTORY)
    get_filename_component(usr "${usr}" DIRECTORY)
    file(MAKE_DIRECTORY "${usr}/games")
    file(RENAME "${program}" "${usr}/games/aerovane")
    file(GLOB left "${usr}/bin/*")
    if(NOT left)
      file(REMOVE_RECURSE "${usr}/bin")
    endif()
  endforeach()
endforeach()
