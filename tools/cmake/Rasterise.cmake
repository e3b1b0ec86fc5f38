# cmake -DSVG=in.svg -DPNG=out.png -DRSVG=rsvg-convert [-DZOOM=2 | -DSIZE=48] -P Rasterise.cmake
#
# One frame or picture: checks that the drawing states its size in pixels
# (that size is the frame size the game relies on), then rasterises it, at
# ZOOM times that size when given (the sharper set for large windows). A
# square drawing can instead be made SIZE pixels on each side (the launcher's
# icon sizes). Any fault stops the asset build with the name of the drawing.
if(NOT EXISTS "${SVG}")
  message(FATAL_ERROR "asset build: ${SVG} does not exist")
endif()
file(READ "${SVG}" text)
string(REGEX MATCH "<svg[^>]*>" root "${text}")
if(root STREQUAL "")
  message(FATAL_ERROR "asset build: ${SVG} has no <svg> element")
endif()
foreach(attr width height)
  if(NOT root MATCHES "[ \t\r\n]${attr}=[\"']([0-9]+(\\.[0-9]+)?)(px)?[\"']")
    message(FATAL_ERROR "asset build: ${SVG}: the <svg> element needs ${attr}=\"N\" in pixels")
  endif()
  string(REGEX REPLACE "\\.0+$" "" stated_${attr} "${CMAKE_MATCH_1}")
endforeach()

if(NOT DEFINED ZOOM)
  set(ZOOM 1)
endif()
if(NOT ZOOM MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "asset build: ${SVG}: zoom ${ZOOM} is not a whole number")
endif()
set(zoom_args)
if(DEFINED SIZE)
  if(NOT SIZE MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "asset build: ${SVG}: size ${SIZE} is not a whole number of pixels")
  endif()
  if(NOT stated_width STREQUAL stated_height)
    message(FATAL_ERROR "asset build: ${SVG} is ${stated_width}x${stated_height}, not square, so it "
                        "cannot be made ${SIZE} pixels on each side")
  endif()
  set(zoom_args --width ${SIZE} --height ${SIZE})
elseif(ZOOM GREATER 1)
  foreach(attr width height)
    if(NOT stated_${attr} MATCHES "^[0-9]+$")
      message(FATAL_ERROR "asset build: ${SVG}: ${attr} ${stated_${attr}} is not a whole number of "
                          "pixels, so it cannot be drawn at ${ZOOM}x")
    endif()
  endforeach()
  set(zoom_args --zoom ${ZOOM})
endif()

execute_process(
  COMMAND "${RSVG}" ${zoom_args} --output "${PNG}.part" "${SVG}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${PNG}.part")
  message(FATAL_ERROR "asset build: cannot rasterise ${SVG}:\n${errors}")
endif()
# A zoomed frame stands for the same points as the plain one, so it must be
# exactly ZOOM times as many pixels on each side; an icon exactly SIZE.
if(ZOOM GREATER 1 OR DEFINED SIZE)
  file(READ "${PNG}.part" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 made_width)
  string(SUBSTRING "${header}" 8 8 made_height)
  math(EXPR made_width "0x${made_width}")
  math(EXPR made_height "0x${made_height}")
  foreach(attr width height)
    if(DEFINED SIZE)
      set(want ${SIZE})
    else()
      math(EXPR want "${stated_${attr}} * ${ZOOM}")
    endif()
    if(NOT made_${attr} EQUAL want)
      file(REMOVE "${PNG}.part")
      message(FATAL_ERROR "asset build: ${SVG} came out ${made_${attr}} pixels in ${attr}, not ${want}")
    endif()
  endforeach()
endif()
file(RENAME "${PNG}.part" "${PNG}")
