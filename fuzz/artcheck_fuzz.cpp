// Fuzzes the art checks with the property that matters: whatever they accept,
// Allegro's loader reads without a fault, into a picture of the checked size.
// The first byte picks the kind; a BMP is checked against the size its own header
// claims (kept small so inputs stay small).
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/artcheck.h"

namespace {

std::string scratch(const char *ext)
{
    return "/tmp/catchline-fuzz-" + std::to_string(getpid()) + ext;
}

BITMAP *load_bytes(const unsigned char *data, size_t size, const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return load_bitmap(path.c_str(), nullptr);
}

int claimed(const unsigned char *p)
{
    return static_cast<int>(static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 |
                            static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    if (size < 1)
        return 0;
    bool pcx = data[0] & 1;
    data++;
    size--;
    if (pcx) {
        if (!check_font(data, size, 1).empty())
            return 0;
        BITMAP *b = load_bytes(data, size, scratch(".pcx"));
        if (!b || b->w != (data[8] | data[9] << 8) + 1 || b->h != (data[10] | data[11] << 8) + 1)
            std::abort();
        destroy_bitmap(b);
        // The font importer walks the picture's glyph boxes: it must not fault either.
        FONT *f = load_font(scratch(".pcx").c_str(), nullptr, nullptr);
        if (!f)
            std::abort();
        destroy_font(f);
        std::remove(scratch(".pcx").c_str());
        return 0;
    }
    if (size < 26)
        return 0;
    int w = claimed(data + 18), h = claimed(data + 22);
    if (w < 1 || h < 1 || w > 64 || h > 64 || !check_bmp(data, size, w, h).empty())
        return 0;
    BITMAP *b = load_bytes(data, size, scratch(".bmp"));
    if (!b || b->w != w || b->h != h)
        std::abort();
    destroy_bitmap(b);
    std::remove(scratch(".bmp").c_str());
    return 0;
}
