# Rules that turn the text sources of the game's data into the asset tree:
# SVG drawings into pictures and sprite sheets, sound recipes into WAV and
# MP3 files, layout files copied as they are. Each function appends the
# files it makes to the list variable named by OUT.

find_program(VELORINE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELORINE_LAME lame REQUIRED)
set(VELORINE_RASTERISE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Rasterise.cmake)

function(_velorine_rasterise svg png)
  get_filename_component(dir "${png}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DPNG=${png} -DRSVG=${VELORINE_RSVG_CONVERT}
            -P ${VELORINE_RASTERISE_SCRIPT}
    DEPENDS "${svg}" ${VELORINE_RASTERISE_SCRIPT}
    VERBATIM)
endfunction()

# velorine_add_sheet(OUT <list-var> SHEET <out-prefix> FRAMES_DIR <dir> SVGS <svg>...)
# Makes <out-prefix>.png and <out-prefix>.plist; each drawing becomes the
# frame named after its file with ".svg" replaced by ".png".
function(velorine_add_sheet)
  cmake_parse_arguments(arg "" "OUT;SHEET;FRAMES_DIR" "SVGS" ${ARGN})
  list(SORT arg_SVGS)
  set(frames)
  foreach(svg IN LISTS arg_SVGS)
    get_filename_component(name "${svg}" NAME)
    string(REGEX REPLACE "\\.svg$" ".png" name "${name}")
    _velorine_rasterise("${svg}" "${arg_FRAMES_DIR}/${name}")
    list(APPEND frames "${arg_FRAMES_DIR}/${name}")
  endforeach()
  get_filename_component(dir "${arg_SHEET}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  add_custom_command(
    OUTPUT "${arg_SHEET}.png" "${arg_SHEET}.plist"
    COMMAND velorine_packer "${arg_SHEET}" ${frames}
    DEPENDS velorine_packer ${frames}
    VERBATIM)
  set(${arg_OUT} ${${arg_OUT}} "${arg_SHEET}.png" "${arg_SHEET}.plist" PARENT_SCOPE)
endfunction()

# Every folder under <sheets> that holds drawings is one sheet:
# <sheets>/ui/uires/*.svg -> <root>/ui/uires.png and .plist.
function(velorine_add_sheets out sheets root frames_root)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${sheets}/*.svg")
  set(sheet_dirs)
  foreach(svg IN LISTS svgs)
    get_filename_component(dir "${svg}" DIRECTORY)
    if(dir STREQUAL sheets)
      message(FATAL_ERROR "${svg}: a sheet drawing must be in a folder named after its sheet")
    endif()
    list(APPEND sheet_dirs "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES sheet_dirs)
  list(SORT sheet_dirs)
  set(made ${${out}})
  foreach(dir IN LISTS sheet_dirs)
    file(RELATIVE_PATH rel "${sheets}" "${dir}")
    file(GLOB sheet_svgs CONFIGURE_DEPENDS "${dir}/*.svg")
    velorine_add_sheet(OUT made SHEET "${root}/${rel}" FRAMES_DIR "${frames_root}/${rel}"
                       SVGS ${sheet_svgs})
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()

# <pictures>/story/story1.svg -> <root>/story/story1.png
function(velorine_add_pictures out pictures root)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${pictures}/*.svg")
  list(SORT svgs)
  set(made ${${out}})
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH rel "${pictures}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel "${rel}")
    _velorine_rasterise("${svg}" "${root}/${rel}")
    list(APPEND made "${root}/${rel}")
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()

# Copies every file matching pattern under <from> to the same place under <to>.
function(velorine_copy_tree out from to pattern)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${from}/${pattern}")
  list(SORT files)
  set(made ${${out}})
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${from}" "${file}")
    get_filename_component(dir "${to}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    add_custom_command(
      OUTPUT "${to}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${to}/${rel}"
      DEPENDS "${file}"
      VERBATIM)
    list(APPEND made "${to}/${rel}")
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()

# <recipes>/gameover.mp3.recipe -> <root>/gameover.mp3 (through a WAV in
# <work>), <recipes>/get_tool.wav.recipe -> <root>/get_tool.wav.
function(velorine_add_sounds out recipes root work)
  file(GLOB files CONFIGURE_DEPENDS "${recipes}/*.recipe")
  list(SORT files)
  file(MAKE_DIRECTORY "${root}" "${work}")
  set(made ${${out}})
  foreach(recipe IN LISTS files)
    get_filename_component(name "${recipe}" NAME)
    string(REGEX REPLACE "\\.recipe$" "" name "${name}")
    if(name MATCHES "\\.wav$")
      add_custom_command(
        OUTPUT "${root}/${name}"
        COMMAND velorine_synth "${recipe}" "${root}/${name}"
        DEPENDS velorine_synth "${recipe}"
        VERBATIM)
    elseif(name MATCHES "\\.mp3$")
      string(REGEX REPLACE "\\.mp3$" ".wav" wav "${name}")
      add_custom_command(
        OUTPUT "${work}/${wav}"
        COMMAND velorine_synth "${recipe}" "${work}/${wav}"
        DEPENDS velorine_synth "${recipe}"
        VERBATIM)
      # Constant bit rate, no tags of any kind: the bytes depend on the
      # samples alone.
      add_custom_command(
        OUTPUT "${root}/${name}"
        COMMAND ${VELORINE_LAME} --quiet --noreplaygain -t -m m -b 64 -q 2
                "${work}/${wav}" "${root}/${name}"
        DEPENDS "${work}/${wav}"
        VERBATIM)
    else()
      message(FATAL_ERROR "${recipe}: a recipe is named <sound>.wav.recipe or <sound>.mp3.recipe")
    endif()
    list(APPEND made "${root}/${name}")
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()
