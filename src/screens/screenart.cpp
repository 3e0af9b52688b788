/*
 * Wraps the art loaders so that a caller gets a usable pointer or no return at all, and needs no
 * null check: the loader's own reason goes into the message before the exit.
 */
#include "screens/screenart.h"

#include <cstdlib>
#include <string>

#include "art/artload.h"
#include "program/tell.h"

// Tells "catchline: <path>: <what>" and exits with status 1.
[[noreturn]] static void art_failure(const char *path, const std::string &what)
{
    tell_player(std::string("catchline: ") + path + ": " + what);
    std::exit(1);
}

BITMAP *load_picture(const char *path, int w, int h)
{
    std::string wrong;
    BITMAP *pic = read_picture(path, w, h, wrong);
    if (!pic)
        art_failure(path, wrong);
    return pic;
}

FONT *load_glyphs(const char *path)
{
    std::string wrong;
    FONT *f = read_glyphs(path, wrong);
    if (!f)
        art_failure(path, wrong);
    return f;
}
