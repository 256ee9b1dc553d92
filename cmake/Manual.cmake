# mcarea_install_manual(PAGE): installs a manual page compressed, as Debian's
# policy has them, so that `cmake --install` and the package hold the same.
function(mcarea_install_manual page)
  get_filename_component(name "${page}" NAME)
  string(REGEX MATCH "[0-9]$" section "${name}")
  set(compressed "${page}.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND gzip -9nc "${page}" > "${compressed}"
    DEPENDS "${page}"
    COMMENT "Compressing the manual page ${name}")
  add_custom_target("manual-${name}" ALL DEPENDS "${compressed}")
  install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()
