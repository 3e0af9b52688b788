/* Allegro 4.4 built with emscripten for a web page: the platform is the
 * browser, set up by alwebcfg.h (the written counterpart of the header that
 * Allegro's own CMake build generates from alplatf.h.cmake). */
#define ALLEGRO_WEB
#define ALLEGRO_NO_ASM
#define ALLEGRO_USE_C
