# Run by CPack once it has installed each component into its own staging folder
# (<staging>/<component>/usr/...) and before it builds the Debian packages from them: moves the
# backend where Debian's python3 looks and adds what Debian expects of a package beside the
# installed files (copyright, changelog, manual pages).
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(prefix ${CPACK_PACKAGING_INSTALL_PREFIX})
set(deb_files ${CPACK_QRG_SOURCE_DIR}/cmake/deb)

# The build chose the backend's folder for /usr/local, lib/python3.N/dist-packages; under /usr
# Debian's python3 looks in lib/python3/dist-packages, for every Python 3 version.
set(python_root ${stage}/Python${prefix})
set(python_dir ${python_root}/lib/python3/dist-packages)
if(NOT EXISTS ${python_dir}/pyvisa_qrg)
  file(MAKE_DIRECTORY ${python_dir})
  file(RENAME ${python_root}/${CPACK_QRG_PYTHON_DIR}/pyvisa_qrg ${python_dir}/pyvisa_qrg)
  # and the folders that held only the backend
  set(dir ${python_root}/${CPACK_QRG_PYTHON_DIR})
  file(GLOB left ${dir}/*)
  while(NOT left)
    file(REMOVE_RECURSE ${dir})
    get_filename_component(dir ${dir} DIRECTORY)
    file(GLOB left ${dir}/*)
  endwhile()
endif()
# The backend names the library relative to itself: that path must still lead to it.
file(STRINGS ${python_dir}/pyvisa_qrg/_installed.py library REGEX "^LIBRARY = ")
string(REGEX REPLACE "^LIBRARY = \"(.*)\"$" "\\1" library "${library}")
file(RELATIVE_PATH runtime_path ${python_root} ${python_dir}/pyvisa_qrg/${library})
if(NOT EXISTS ${stage}/Runtime${prefix}/${runtime_path})
  message(FATAL_ERROR "pyvisa_qrg names ${library}, which the runtime package does not hold")
endif()

# The libraries lie in the loader's own folder: programs built against them need no run path.
file(GLOB pc_files ${stage}/Development${prefix}/lib*/pkgconfig/*.pc)
foreach(pc IN LISTS pc_files)
  file(READ ${pc} text)
  string(REPLACE "-Wl,-rpath,\${libdir} " "" text "${text}")
  file(WRITE ${pc} "${text}")
endforeach()

# Manual pages from the programs' --help and --version, run from the staged files.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man writes the manual pages: install it (.ci/install-deps packages)")
endif()
set(man_dir ${stage}/Tools${prefix}/share/man/man1)
file(MAKE_DIRECTORY ${man_dir})
foreach(program_name IN ITEMS "qrg-shell=SCPI console for the signal generator"
                              "qx-sim=simulated signal generator on a TCP port")
  string(REGEX REPLACE "=.*" "" program "${program_name}")
  string(REGEX REPLACE "^[^=]*=" "" name "${program_name}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${stage}/Runtime${prefix}/lib
            ${HELP2MAN} --no-info --name ${name} --output ${man_dir}/${program}.1 ${stage}/Tools${prefix}/bin/${program}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "help2man could not run ${program}")
  endif()
endforeach()

# Each package's copyright and changelog.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(MAINTAINER ${CPACK_DEBIAN_PACKAGE_MAINTAINER})
set(DATE ${date})
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(doc_dir ${stage}/${component}${prefix}/share/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  file(COPY ${deb_files}/copyright DESTINATION ${doc_dir})
  configure_file(${deb_files}/changelog.Debian.in ${doc_dir}/changelog.Debian @ONLY)
endforeach()

# Debian compresses documentation and manual pages, reproducibly; and its files are writable by
# their owner only, whatever the umask of the build.
file(GLOB_RECURSE to_compress ${stage}/*/changelog.Debian ${man_dir}/*.1)
execute_process(COMMAND gzip -9nf ${to_compress} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed")
endif()
execute_process(COMMAND chmod -R u+rwX,go+rX,go-w ${stage})
