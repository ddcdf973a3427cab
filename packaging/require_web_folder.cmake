# Run by CPack on the installed tree before it packs it: a package without the page would leave
# rlc-lab with nothing to serve.
set(page ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/rlc-circuit/web/lab.html)
if(NOT EXISTS ${page})
  message(FATAL_ERROR "No ${page}: configure with RLC_PACKAGE_WEB_DIR naming the built web folder "
                      "(scripts/package.sh does)")
endif()
