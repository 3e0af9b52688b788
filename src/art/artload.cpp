#include "art/artload.h"

#include <cstdio>
#include <string>
#include <vector>

#include "art/artcheck.h"

// C's stdio rather than a stream: on the web a stream brings all of the C++
// locale code into the download.
bool read_art_file(const char *path, std::vector<unsigned char> &bytes)
{
    const long LIMIT = 8 << 20;
    std::FILE *in = std::fopen(path, "rb");
    if (!in)
        return false;
    long size = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
    bool read = size >= 0 && size <= LIMIT && std::fseek(in, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(static_cast<size_t>(size));
        read = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    }
    std::fclose(in);
    return read;
}

BITMAP *read_picture(const char *path, int w, int h, std::string &wrong)
{
    char expected[64];
    std::snprintf(expected, sizeof expected, "expected a %dx%d 8-bit BMP picture", w, h);
    std::vector<unsigned char> bytes;
    wrong = read_art_file(path, bytes) ? check_bmp(bytes.data(), bytes.size(), w, h) : "cannot read it";
    BITMAP *pic = wrong.empty() ? load_bitmap(path, NULL) : NULL;
    if (!pic)
        wrong = (wrong.empty() ? std::string("cannot load it") : wrong) + "; " + expected;
    return pic;
}

FONT *read_glyphs(const char *path, std::string &wrong)
{
    // One glyph for every character from the space to 'Z': all the game writes.
    const int GLYPHS = 'Z' - ' ' + 1;
    const char *expected = "expected an 8-bit PCX bitmap font from space to Z";
    std::vector<unsigned char> bytes;
    wrong = read_art_file(path, bytes) ? check_font(bytes.data(), bytes.size(), GLYPHS) : "cannot read it";
    FONT *f = wrong.empty() ? load_font(path, NULL, NULL) : NULL;
    if (!f)
        wrong = (wrong.empty() ? std::string("holds no font") : wrong) + "; " + expected;
    return f;
}
