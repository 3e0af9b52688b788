/*
 * Hands whole picture files, as bytes, to check_bmp, check_pcx and check_font and compares the
 * verdict text, where empty means accepted. The two tables start from a small picture that Allegro
 * saves, damage a fresh copy for each row, and load accepted bytes back through Allegro to see
 * that the pixels survive. The committed art goes through the same checks, by paths relative to
 * the working directory. Temporary files carry the process id, so test processes running side by
 * side do not overwrite each other's.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "art/artcheck.h"
#include "headless.h"

namespace {

using bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, not an error, so it shows only in the
// verdict on zero bytes.
bytes slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the low 32 bits of v, lowest byte first, as BMP headers store them: 1079 (0x437) becomes
// 37 04 00 00. The caller must leave four bytes from at on.
void put32(bytes &b, size_t at, unsigned long v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A small picture saved by Allegro in the given format, read back as bytes.
bytes saved(const char *ext, int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(b, x, y, (x * 7 + y * 3) % 256);
    // The extension also selects Allegro's loader in load_bytes, so the name has to end in it.
    std::string path = "/tmp/catchline-artcheck-" + std::to_string(getpid()) + ext;
    if (std::string(ext) == ".bmp")
        save_bmp(path.c_str(), b, default_palette);
    else
        save_pcx(path.c_str(), b, default_palette);
    destroy_bitmap(b);
    bytes out = slurp(path);
    std::remove(path.c_str());
    return out;
}

// What Allegro's loader makes of the bytes.
BITMAP *load_bytes(const bytes &b, const char *ext)
{
    std::string path = "/tmp/catchline-artload-" + std::to_string(getpid()) + ext;
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // load_bitmap opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), b.size());
    BITMAP *bmp = load_bitmap(path.c_str(), nullptr);
    std::remove(path.c_str());
    return bmp;
}

struct row {
    const char *what;
    std::function<void(bytes &)> damage;
    const char *verdict;  // "" for accepted
};

TEST(ArtCheck, BmpRegressionTable)
{
    const bytes good = saved(".bmp", 10, 4);
    // Where a row breaks two things, the verdict fixes which check speaks first: depth before
    // compression, size before pixel offset. The pixels start at 54 + 256 * 4 = 1078, so 54 + 1025
    // is one byte too far. A row of 10 pixels is padded to 12 bytes, so the byte cut from the end
    // is padding, and the file is still refused.
    const row rows[] = {
        {"as saved", [](bytes &) {}, ""},
        {"24-bit picture whose compression field says RLE8 (crashed the loader)",
         [](bytes &b) { b[28] = 24; put32(b, 30, 1); }, "is 24 bits per pixel"},
        {"huge width with a bad pixel offset (crashed the loader)",
         [](bytes &b) { put32(b, 18, 268697664); put32(b, 10, 0xFFFFFF00); }, "is 268697664x4"},
        {"8-bit RLE8", [](bytes &b) { put32(b, 30, 1); }, "is compressed"},
        {"last row cut short", [](bytes &b) { b.pop_back(); }, "is cut short"},
        {"pixel offset past the palette", [](bytes &b) { put32(b, 10, 54 + 1025); }, "has its pixels at a bad offset"},
        {"pixel offset inside the headers", [](bytes &b) { put32(b, 10, 20); }, "has its pixels at a bad offset"},
        {"OS/2 header", [](bytes &b) { put32(b, 14, 12); }, "not a Windows BMP picture"},
        {"top-down rows", [](bytes &b) { put32(b, 22, static_cast<unsigned long>(-4)); }, "is 10x-4"},
        {"two planes", [](bytes &b) { b[26] = 2; }, "has more than one plane"},
        {"not a BMP", [](bytes &b) { b[0] = 'P'; }, "not a BMP picture"},
        {"headers only", [](bytes &b) { b.resize(53); }, "too short for a BMP picture"},
    };
    for (const auto &r : rows) {
        bytes b = good;
        r.damage(b);
        EXPECT_EQ(check_bmp(b.data(), b.size(), 10, 4), r.verdict) << r.what;
        if (std::string(r.verdict).empty()) {
            BITMAP *bmp = load_bytes(b, ".bmp");
            ASSERT_NE(bmp, nullptr) << r.what;
            EXPECT_EQ(bmp->w, 10);
            // The corner farthest from (0, 0) must hold 63 + 9 = 72; with the rows upside down it
            // would read 63.
            EXPECT_EQ(getpixel(bmp, 9, 3), (9 * 7 + 3 * 3) % 256);
            destroy_bitmap(bmp);
        }
    }
    EXPECT_EQ(check_bmp(good.data(), good.size(), 10, 5), "is 10x4") << "the size the caller expects";
}

TEST(ArtCheck, PcxRegressionTable)
{
    const bytes good = saved(".pcx", 9, 3);  // odd width: a line of 9 bytes
    // Index of the palette marker: one marker byte and 256 * 3 colour bytes close the file. The
    // byte at end - 1 is therefore the last of the pixel data.
    const size_t end = good.size() - 769;
    // The run row writes 0xCA, a run of ten, where a line holds nine bytes. The tall row sets the
    // last row number to 2 * 256 = 512, which makes 513 rows.
    const row rows[] = {
        {"as saved", [](bytes &) {}, ""},
        {"24-bit", [](bytes &b) { b[65] = 3; }, "not an 8-bit single-plane PCX picture"},
        {"4 bits per plane", [](bytes &b) { b[3] = 4; }, "not an 8-bit single-plane PCX picture"},
        {"palette marker missing", [end](bytes &b) { b[end] = 0; }, "has no 256-colour palette at its end"},
        {"pixel data cut short", [end](bytes &b) { b.erase(b.begin() + static_cast<long>(end) - 1); },
         "is cut short"},
        {"stray byte before the palette", [end](bytes &b) { b.insert(b.begin() + static_cast<long>(end), 5); },
         "has stray bytes after its picture"},
        {"line length shorter than the width", [](bytes &b) { b[66] = 8; }, "has a bad line length"},
        {"run across a line end", [](bytes &b) { b[128] = 0xC0 | 10; b.insert(b.begin() + 129, 1); },
         "has a run across a line end"},
        {"xmin not 0", [](bytes &b) { b[4] = 1; }, "has a bad size"},
        {"taller than any font", [](bytes &b) { b[10] = 0; b[11] = 2; }, "has a bad size"},
        {"not a PCX", [](bytes &b) { b[0] = 0; }, "not a PCX picture"},
        {"header only", [](bytes &b) { b.resize(200); }, "too short for a PCX picture"},
    };
    for (const auto &r : rows) {
        bytes b = good;
        r.damage(b);
        EXPECT_EQ(check_pcx(b.data(), b.size()), r.verdict) << r.what;
        if (std::string(r.verdict).empty()) {
            BITMAP *bmp = load_bytes(b, ".pcx");
            ASSERT_NE(bmp, nullptr) << r.what;
            EXPECT_EQ(bmp->w, 9);
            // The last pixel of the last line, 56 + 6 = 62, comes out right only if the lines
            // before it were unpacked to their full 9 bytes.
            EXPECT_EQ(getpixel(bmp, 8, 2), (8 * 7 + 2 * 3) % 256);
            destroy_bitmap(bmp);
        }
    }
}

TEST(ArtCheck, CommittedArtPasses)
{
    for (int level = 1; level <= 15; level++) {
        bytes b = slurp("art/l" + std::to_string(level) + ".bmp");
        EXPECT_EQ(check_bmp(b.data(), b.size(), 640, 480), "") << level;
    }
    for (const char *sheet : {"art/menu.bmp", "art/dificulty.bmp"}) {
        bytes b = slurp(sheet);
        EXPECT_EQ(check_bmp(b.data(), b.size(), 1280, 960), "") << sheet;
    }
    bytes font = slurp("art/glyph.pcx");
    // Space to Z is 90 - 32 + 1 = 59 glyphs. Asking for one more must fail, and the verdict names
    // the number found, not the number wanted.
    EXPECT_EQ(check_font(font.data(), font.size(), 'Z' - ' ' + 1), "");
    EXPECT_EQ(check_font(font.data(), font.size(), 'Z' - ' ' + 2), "has 59 glyphs");
}

// A valid picture with no glyph boxes crashed Allegro's font importer (found by
// the fuzzer); boxes are counted the way the importer finds them.
TEST(ArtCheck, FontPicturesNeedGlyphBoxes)
{
    const bytes plain = saved(".pcx", 9, 3);
    EXPECT_EQ(check_pcx(plain.data(), plain.size()), "");
    // The same bytes have just passed check_pcx, so a font picture needs check_font as well.
    EXPECT_EQ(check_font(plain.data(), plain.size(), 1), "has 0 glyphs");

    BITMAP *b = create_bitmap(9, 5);
    // Colour 255 separates the glyphs. The rectangles include both corners, so they leave two 3 x
    // 3 boxes with 255 all round, columns 0, 4 and 8 included.
    clear_to_color(b, 255);
    rectfill(b, 1, 1, 3, 3, 0);
    rectfill(b, 5, 1, 7, 3, 0);
    std::string path = "/tmp/catchline-boxes-" + std::to_string(getpid()) + ".pcx";
    save_pcx(path.c_str(), b, default_palette);
    destroy_bitmap(b);
    bytes two = slurp(path);
    EXPECT_EQ(check_font(two.data(), two.size(), 2), "");
    EXPECT_EQ(check_font(two.data(), two.size(), 3), "has 2 glyphs");
    FONT *f = load_font(path.c_str(), nullptr, nullptr);
    ASSERT_NE(f, nullptr);
    // The importer gives the boxes to characters from space on, so the two are ' ' and '!', 3 + 3
    // pixels wide. This ties check_font's count to what Allegro really loads.
    EXPECT_EQ(text_length(f, " !"), 6);
    destroy_font(f);
    std::remove(path.c_str());
}

}  // namespace
