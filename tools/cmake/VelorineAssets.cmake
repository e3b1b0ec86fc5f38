# Rules that turn the text sources of the game's data into the asset tree:
# SVG drawings into pictures and sprite sheets, sound recipes into WAV and
# MP3 files, layout files copied as they are. Each function appends the
# files it makes to the list variable named by OUT.
#
# With VELORINE_ART_2X every sheet and picture is also drawn at twice the
# size into an "@2x" file beside it (ui/uires@2x.png and .plist,
# story/story1@2x.png): the same frames, twice the pixels for the same
# points, for windows large enough to show them.

find_program(VELORINE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELORINE_LAME lame REQUIRED)
set(VELORINE_RASTERISE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Rasterise.cmake)

# _velorine_rasterise(<svg> <png> [<zoom>])
function(_velorine_rasterise svg png)
  set(zoom 1)
  if(ARGC GREATER 2)
    set(zoom ${ARGV2})
  endif()
  get_filename_component(dir "${png}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DPNG=${png} -DRSVG=${VELORINE_RSVG_CONVERT} -DZOOM=${zoom}
            -P ${VELORINE_RASTERISE_SCRIPT}
    DEPENDS "${svg}" ${VELORINE_RASTERISE_SCRIPT}
    VERBATIM)
endfunction()

# _velorine_rasterise_square(<svg> <png> <size>): a square drawing made
# <size> pixels on each side, whatever size it states.
function(_velorine_rasterise_square svg png size)
  get_filename_component(dir "${png}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DPNG=${png} -DRSVG=${VELORINE_RSVG_CONVERT} -DSIZE=${size}
            -P ${VELORINE_RASTERISE_SCRIPT}
    DEPENDS "${svg}" ${VELORINE_RASTERISE_SCRIPT}
    VERBATIM)
endfunction()

# The zooms each drawing is made at, and the suffix of each zoom's files.
set(VELORINE_ART_ZOOMS 1)
if(VELORINE_ART_2X)
  list(APPEND VELORINE_ART_ZOOMS 2)
endif()
function(_velorine_zoom_suffix zoom out)
  if(zoom EQUAL 1)
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "@${zoom}x" PARENT_SCOPE)
  endif()
endfunction()

# velorine_add_sheet(OUT <list-var> SHEET <out-prefix> FRAMES_DIR <dir> SVGS <svg>...)
# Makes <out-prefix>.png and <out-prefix>.plist (and the @2x pair); each
# drawing becomes the frame named after its file with ".svg" replaced by
# ".png".
function(velorine_add_sheet)
  cmake_parse_arguments(arg "" "OUT;SHEET;FRAMES_DIR" "SVGS" ${ARGN})
  list(SORT arg_SVGS)
  get_filename_component(dir "${arg_SHEET}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  set(made ${${arg_OUT}})
  foreach(zoom IN LISTS VELORINE_ART_ZOOMS)
    _velorine_zoom_suffix(${zoom} suffix)
    # Frames keep their names at every zoom, so each zoom has a folder of its own.
    set(frames_dir "${arg_FRAMES_DIR}${suffix}")
    set(frames)
    foreach(svg IN LISTS arg_SVGS)
      get_filename_component(name "${svg}" NAME)
      string(REGEX REPLACE "\\.svg$" ".png" name "${name}")
      _velorine_rasterise("${svg}" "${frames_dir}/${name}" ${zoom})
      list(APPEND frames "${frames_dir}/${name}")
    endforeach()
    set(sheet "${arg_SHEET}${suffix}")
    add_custom_command(
      OUTPUT "${sheet}.png" "${sheet}.plist"
      COMMAND velorine_packer --scale ${zoom} "${sheet}" ${frames}
      DEPENDS velorine_packer ${frames}
      VERBATIM)
    list(APPEND made "${sheet}.png" "${sheet}.plist")
  endforeach()
  set(${arg_OUT} ${made} PARENT_SCOPE)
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

# <pictures>/story/story1.svg -> <root>/story/story1.png (and story1@2x.png)
function(velorine_add_pictures out pictures root)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${pictures}/*.svg")
  list(SORT svgs)
  set(made ${${out}})
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH rel "${pictures}" "${svg}")
    foreach(zoom IN LISTS VELORINE_ART_ZOOMS)
      _velorine_zoom_suffix(${zoom} suffix)
      string(REGEX REPLACE "\\.svg$" "${suffix}.png" png "${rel}")
      _velorine_rasterise("${svg}" "${root}/${png}" ${zoom})
      list(APPEND made "${root}/${png}")
    endforeach()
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
