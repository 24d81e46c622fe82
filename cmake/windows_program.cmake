# The Windows side of the programs: a version resource and the icon in each
# executable, and the zip a Windows user unpacks.

# Gives `target` (its file is `program`.exe) the icon and a version resource
# that describes it as `description`.
function(tharn_windows_resources target program description)
  # What make-icons draws (build/icons/tharnwold-edit.ico), copied here
  # because a cross build cannot run its own tools; a Linux test keeps the
  # copy current.
  set(THARN_ICON "${PROJECT_SOURCE_DIR}/app/windows/tharnwold-edit.ico")
  set(THARN_PROGRAM "${program}")
  set(THARN_DESCRIPTION "${description}")
  set(rc "${CMAKE_BINARY_DIR}/generated/${program}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/app/windows/program.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()

enable_language(RC)

# The editor is a window program: Windows opens no console beside it.
set_target_properties(tharnwold-edit PROPERTIES WIN32_EXECUTABLE ON)
tharn_windows_resources(tharnwold-edit tharnwold-edit "Map editor for the world of THARNWOLD")
if(TARGET tharnwold-cli)
  tharn_windows_resources(tharnwold-cli tharnwold "Command line for the world files of THARNWOLD")
endif()

# tharnwold-edit-<version>-win64.zip: the executables, the README and, where
# the tree has one, the licence.
set(THARN_ZIP "${CMAKE_BINARY_DIR}/tharnwold-edit-${PROJECT_VERSION}-win64.zip")
set(THARN_ZIP_PROGRAMS tharnwold-edit)
if(TARGET tharnwold-cli)
  list(APPEND THARN_ZIP_PROGRAMS tharnwold-cli)
endif()
set(stage "${CMAKE_BINARY_DIR}/zip")
set(zip_inputs "")
set(zip_names "")
foreach(program ${THARN_ZIP_PROGRAMS})
  list(APPEND zip_inputs "$<TARGET_FILE:${program}>")
  list(APPEND zip_names "$<TARGET_FILE_NAME:${program}>")
endforeach()
foreach(document README.md LICENSE)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${document}")
    list(APPEND zip_inputs "${PROJECT_SOURCE_DIR}/${document}")
    list(APPEND zip_names "${document}")
  endif()
endforeach()
add_custom_command(OUTPUT "${THARN_ZIP}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${stage}" "${THARN_ZIP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}"
  COMMAND ${CMAKE_COMMAND} -E copy ${zip_inputs} "${stage}"
  COMMAND ${CMAKE_COMMAND} -E chdir "${stage}" ${CMAKE_COMMAND} -E tar cf "${THARN_ZIP}" --format=zip -- ${zip_names}
  DEPENDS ${THARN_ZIP_PROGRAMS} ${zip_inputs}
  COMMENT "Packing ${THARN_ZIP}" VERBATIM)
add_custom_target(windows-zip ALL DEPENDS "${THARN_ZIP}")
