# cmake -DSVG=in.svg -DPNG=out.png -DRSVG=rsvg-convert -P Rasterise.cmake
#
# One frame or picture: checks that the drawing states its size in pixels
# (that size is the frame size the game relies on), then rasterises it.
# Any fault stops the asset build with the name of the drawing.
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
endforeach()

execute_process(
  COMMAND "${RSVG}" --output "${PNG}.part" "${SVG}"
  RESULT_VARIABLE result
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${PNG}.part")
  message(FATAL_ERROR "asset build: cannot rasterise ${SVG}:\n${errors}")
endif()
file(RENAME "${PNG}.part" "${PNG}")
