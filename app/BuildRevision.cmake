# Writes the source revision the build is made from into a small source file, rewriting it only when the
# revision changed, so an unchanged checkout rebuilds nothing. Run at every build: cmake -DSOURCE_DIR=...
# -DOUTPUT=... -DFLAVOUR=<build type> -P BuildRevision.cmake
set(revision "unknown")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0 AND found MATCHES "^[0-9A-Za-z._-]+$")
    set(revision "${found}")
  endif()
endif()
if(FLAVOUR MATCHES "^[0-9A-Za-z._-]+$")
  set(revision "${revision}+${FLAVOUR}")
endif()
set(text "// Written by app/BuildRevision.cmake at build time.\nnamespace app {\nconst char* BuildRevisionText() { return \"${revision}\"; }\n} // namespace app\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
