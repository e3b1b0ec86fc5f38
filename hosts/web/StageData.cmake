# Lays the data out for the packages. Paths inside are those of the game's
# asset tree.
#   start/   what the start screen and the book need: the layout, the shared
#            sheet, the menus' pictures, their few sounds and the fonts cut
#            down to the game's characters; the page waits for it
#   levels/  each level's pictures and the cast, the walkthrough and story
#            pages, the boards and the levels' sounds; fetched after the
#            start screen's first frame
#   art2x-*/ the @2x art, for screens that magnify the picture enough to
#            want it, fetched after the first frame, one package at a time:
#            art2x-start (the start screen and the book), art2x-play (the
#            cast and the boards every level shows) and art2x-levelN (level
#            N with its story and walkthrough pages, fetched once it is
#            chosen in the book)
#   tests/   the play scripts and their store fixtures, for the browser
#            tests only (not part of the site)
file(REMOVE_RECURSE ${OUT})
set(start ${OUT}/start/assets)
set(levels ${OUT}/levels/assets)
file(MAKE_DIRECTORY ${start} ${levels} ${OUT}/tests/play ${OUT}/tests/fixtures/play ${OUT}/art2x-start/assets
     ${OUT}/art2x-play/assets)
foreach(n RANGE 1 ${LEVELS})
  file(MAKE_DIRECTORY ${OUT}/art2x-level${n}/assets)
endforeach()

# The sounds the start screen and the book preload or play.
set(start_sounds background.mp3 button.mp3 buttonSound.wav gameover.mp3 bookSound.wav)

file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*.png ${ASSETS}/*.plist ${ASSETS}/*.ini
     ${ASSETS}/*.wav ${ASSETS}/*.mp3)
foreach(f ${files})
  if(f MATCHES "^CMakeFiles/")
    continue()
  endif()
  if(f MATCHES "@2x\\.(png|plist)$")
    if(f MATCHES "^level([0-9]+)/")
      set(group level${CMAKE_MATCH_1})
    elseif(f MATCHES "^ui/(guide|story)([0-9]+)@2x")
      set(group level${CMAKE_MATCH_2})
    elseif(f MATCHES "^(cast)/" OR f MATCHES "^ui/(guide|story|tips|board_)")
      set(group play)
    else()
      set(group start)
    endif()
    get_filename_component(dir ${OUT}/art2x-${group}/assets/${f} DIRECTORY)
    file(COPY ${ASSETS}/${f} DESTINATION ${dir})
    continue()
  endif()
  set(to ${start})
  if(f MATCHES "^(level[0-9]+|cast)/" OR f MATCHES "^ui/(guide|story|tips|board_)[^/]*\\.png$")
    set(to ${levels})
  elseif(f MATCHES "^sound/(.*)$")
    list(FIND start_sounds "${CMAKE_MATCH_1}" at)
    if(at LESS 0)
      set(to ${levels})
    endif()
  endif()
  get_filename_component(dir ${to}/${f} DIRECTORY)
  file(COPY ${ASSETS}/${f} DESTINATION ${dir})
endforeach()

execute_process(
  COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/subset-fonts.py ${ASSETS} ${start}/fonts
          ${FONTS}/dejavu/DejaVuSans.ttf=DejaVuSans.ttf ${FONTS}/wqy/wqy-microhei.ttc=wqy-microhei.ttf
  RESULT_VARIABLE cut)
if(NOT cut EQUAL 0)
  message(FATAL_ERROR "the fonts could not be cut to the game's characters")
endif()

file(GLOB scripts ${PLAY}/*.play)
file(COPY ${scripts} DESTINATION ${OUT}/tests/play)
file(GLOB stores LIST_DIRECTORIES true ${PLAY}/../fixtures/play/store-*)
file(COPY ${stores} DESTINATION ${OUT}/tests/fixtures/play)

# The fonts' licences travel with the site.
file(READ /usr/share/doc/fonts-dejavu-core/copyright dejavu)
file(READ /usr/share/doc/fonts-wqy-microhei/copyright wqy)
file(WRITE ${SITE}/LICENSES.txt
     "fonts/DejaVuSans.ttf, cut to the game's characters (Debian package fonts-dejavu-core):\n\n${dejavu}\n\n"
     "fonts/wqy-microhei.ttf, cut to the game's characters (Debian package fonts-wqy-microhei):\n\n${wqy}\n")
