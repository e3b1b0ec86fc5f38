# Lays the data out for the two packages: start/ (what the start screen and
# the book need, the fonts and the play scripts) and levels/ (each level's
# pictures and the cast). Paths inside are those of the game's asset tree.
file(REMOVE_RECURSE ${OUT})
set(start ${OUT}/start/assets)
set(levels ${OUT}/levels/assets)
file(MAKE_DIRECTORY ${start} ${levels} ${OUT}/start/play)

file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*.png ${ASSETS}/*.plist ${ASSETS}/*.ini
     ${ASSETS}/*.wav ${ASSETS}/*.mp3)
foreach(f ${files})
  # The browser keeps to the 1x art: the @2x set would double the download.
  if(f MATCHES "^CMakeFiles/" OR f MATCHES "@2x\\.(png|plist)$")
    continue()
  endif()
  if(f MATCHES "^(level[0-9]+|cast)/")
    set(to ${levels})
  else()
    set(to ${start})
  endif()
  get_filename_component(dir ${to}/${f} DIRECTORY)
  file(COPY ${ASSETS}/${f} DESTINATION ${dir})
endforeach()

file(COPY ${FONTS}/dejavu/DejaVuSans.ttf ${FONTS}/wqy/wqy-microhei.ttc DESTINATION ${start}/fonts)
file(GLOB scripts ${PLAY}/*.play)
file(COPY ${scripts} DESTINATION ${OUT}/start/play)

# The fonts' licences travel with the site.
file(READ /usr/share/doc/fonts-dejavu-core/copyright dejavu)
file(READ /usr/share/doc/fonts-wqy-microhei/copyright wqy)
file(WRITE ${SITE}/LICENSES.txt
     "fonts/DejaVuSans.ttf (Debian package fonts-dejavu-core):\n\n${dejavu}\n\n"
     "fonts/wqy-microhei.ttc (Debian package fonts-wqy-microhei):\n\n${wqy}\n")
