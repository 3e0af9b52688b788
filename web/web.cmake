# The web build, made with emscripten by tools/web.sh: the game against the
# Allegro for the web that script builds, as catchline.js and catchline.wasm.
# The browser gives the game one thread that must keep returning to it, so the
# blocking loops of the game (menus, waits, play) run under ASYNCIFY: a rest or
# an idle pause unwinds to the browser and comes back where it left off.
set(CATCHLINE_WEB_ALLEGRO "" CACHE PATH "Allegro built for the web (tools/web.sh)")

# The page is the window (src/web/page.cpp), and the web platform's own files.
# WebAssembly's long double is emulated in software: distances use double.
add_executable(catchline ${CATCHLINE_RULES} ${CATCHLINE_RECORDS} ${CATCHLINE_REPLAYS} ${CATCHLINE_CORE} ${CATCHLINE_MAIN} src/web/page.cpp
  src/web/sys_wait.cpp src/web/sys_signals.cpp src/web/sys_system.cpp src/web/sys_lost.cpp src/web/sys_pad.cpp
  src/web/sys_sound.cpp src/web/sys_store.cpp src/web/records_page.cpp src/web/sys_random.cpp)
target_compile_definitions(catchline PRIVATE CATCHLINE_GEOMETRY_IN_DOUBLE)
target_include_directories(catchline PRIVATE src ${CATCHLINE_WEB_ALLEGRO}/include)
target_link_libraries(catchline PRIVATE ${CATCHLINE_WEB_ALLEGRO}/lib/liballeg.a)
set_target_properties(catchline PROPERTIES SUFFIX .js)
# Every yield to the browser is reached by direct calls (Allegro's rest calls
# the web timer's own, web/allegro/patches/02-direct-rest.patch), so ASYNCIFY
# leaves calls through pointers alone: instrumenting each of Allegro's made
# the code 1.7 times as big. A new yield reached through a pointer would have
# to be called directly too.
# For size, compiled and linked (binaryen's passes), with emscripten's small
# allocator: HARD keeps its 2 ms at -Os as at -O3, and with emmalloc as with
# dlmalloc (docs/performance.md, Opening the page on a phone).
target_compile_options(catchline PRIVATE -Os)
# UTF8ToString: the page's Records panel (web/records.js) reads the strings
# the records' functions return (src/web/records_page.cpp). It calls them
# directly: ccall takes a call made while the game is parked in a wait for
# an asynchronous one and answers with a promise of the game's end.
target_link_options(catchline PRIVATE -Os -sMALLOC=emmalloc
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=16384 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString] -sINCOMING_MODULE_JS_API=[canvas,print,printErr,onExit,onAbort,setStatus,onRuntimeInitialized,preRun,quit,instantiateWasm])
# The art the game reads, file by file in name order: a whole folder is packed
# in whatever order the file system lists it, and one commit would make
# another catchline.data on another disk.
file(GLOB CATCHLINE_WEB_ART RELATIVE ${PROJECT_SOURCE_DIR}/art ${PROJECT_SOURCE_DIR}/art/*.bmp ${PROJECT_SOURCE_DIR}/art/*.pcx)
list(SORT CATCHLINE_WEB_ART)
foreach(picture IN LISTS CATCHLINE_WEB_ART)
  target_link_options(catchline PRIVATE "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/art/${picture}@/art/${picture}")
endforeach()

# Not in the zip: tests/web_test.sh runs it in node, the game's copy of musl's
# rand held against emscripten's own; its exit status is main's.
add_executable(random_check tests/platform/random_check.cpp src/rules/generators.cpp src/web/sys_random.cpp)
target_include_directories(random_check PRIVATE src)
set_target_properties(random_check PROPERTIES SUFFIX .js)
target_link_options(random_check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
