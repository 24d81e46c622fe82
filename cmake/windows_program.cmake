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

# tharnwold-edit-<version>-win64.zip: the executables; the README, the
# licence and the command line's reference (its man page as plain text) as
# .txt files with Windows' line ends; and the demo world in demo\, where
# tharnwold-edit --demo finds it beside the programs.
set(THARN_ZIP "${CMAKE_BINARY_DIR}/tharnwold-edit-${PROJECT_VERSION}-win64.zip")
set(THARN_ZIP_PROGRAMS tharnwold-edit)
if(TARGET tharnwold-cli)
  list(APPEND THARN_ZIP_PROGRAMS tharnwold-cli)
endif()
set(stage "${CMAKE_BINARY_DIR}/zip")
set(texts "${CMAKE_BINARY_DIR}/zip-texts")
find_program(THARN_GROFF groff REQUIRED)

# Each document: its source, and its name in the zip.
set(documents "README.md|README.txt" "LICENSE|LICENSE.txt")
set(zip_texts "")
foreach(document ${documents})
  string(REPLACE "|" ";" document "${document}")
  list(GET document 0 source)
  list(GET document 1 name)
  add_custom_command(OUTPUT "${texts}/${name}"
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${source} -DOUT=${texts}/${name}
      -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS "${PROJECT_SOURCE_DIR}/${source}" ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    COMMENT "Writing ${name} for the zip" VERBATIM)
  list(APPEND zip_texts "${texts}/${name}")
endforeach()
# The man page laid out as man shows it, without bold or underlining.
add_custom_command(OUTPUT "${texts}/tharnwold.txt"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${texts}"
  COMMAND sh -c "\"$0\" -man -Tascii -P -cbou \"$1\" > \"$2\"" ${THARN_GROFF}
    ${PROJECT_SOURCE_DIR}/man/tharnwold.1 ${texts}/tharnwold.lf.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${texts}/tharnwold.lf.txt -DOUT=${texts}/tharnwold.txt
    -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/man/tharnwold.1 ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
  COMMENT "Writing tharnwold.txt from the man page" VERBATIM)
list(APPEND zip_texts "${texts}/tharnwold.txt")

set(zip_inputs "")
set(zip_names "")
foreach(program ${THARN_ZIP_PROGRAMS})
  list(APPEND zip_inputs "$<TARGET_FILE:${program}>")
  list(APPEND zip_names "$<TARGET_FILE_NAME:${program}>")
endforeach()
foreach(text ${zip_texts})
  get_filename_component(name "${text}" NAME)
  list(APPEND zip_inputs "${text}")
  list(APPEND zip_names "${name}")
endforeach()
set(demo_names "")
foreach(file ${THARN_DEMO_WORLD})
  get_filename_component(name "${file}" NAME)
  list(APPEND demo_names "demo/${name}")
endforeach()
add_custom_command(OUTPUT "${THARN_ZIP}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${stage}" "${THARN_ZIP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}/demo"
  COMMAND ${CMAKE_COMMAND} -E copy ${zip_inputs} "${stage}"
  COMMAND ${CMAKE_COMMAND} -E copy ${THARN_DEMO_WORLD} "${stage}/demo"
  COMMAND ${CMAKE_COMMAND} -E chdir "${stage}" ${CMAKE_COMMAND} -E tar cf "${THARN_ZIP}" --format=zip --
    ${zip_names} ${demo_names}
  DEPENDS ${THARN_ZIP_PROGRAMS} ${zip_inputs} ${THARN_DEMO_WORLD}
  COMMENT "Packing ${THARN_ZIP}" VERBATIM)
add_custom_target(windows-zip ALL DEPENDS "${THARN_ZIP}")
