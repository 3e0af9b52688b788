// Writes a few small valid inputs for the fuzzer into the folder given: the
// kind byte (0 BMP, 1 PCX) followed by a picture saved by Allegro.
#include <allegro.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // The output folder is the one required argument, and it must already exist, since nothing
    // here creates it.
    if (argc < 2)
        return 1;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    // Each size stays within the 64 x 64 limit of the fuzz target. BMP rows are padded to 4 bytes,
    // so widths 1, 5 and 17 exercise the padding while 8 needs none.
    const int sizes[][2] = {{1, 1}, {5, 3}, {8, 8}, {17, 9}};
    int n = 0;
    for (const auto &s : sizes) {
        BITMAP *b = create_bitmap(s[0], s[1]);
        // Every third diagonal is 255, which PCX can only store as a run because its top two bits
        // are set. The other values stay below 192 at these sizes, so they can stand as single
        // bytes.
        for (int y = 0; y < s[1]; y++)
            for (int x = 0; x < s[0]; x++)
                putpixel(b, x, y, (x + y) % 3 == 0 ? 255 : (x * 5 + y) % 200);
        for (int kind = 0; kind < 2; kind++) {
            std::string tmp = std::string(argv[1]) + "/picture" + (kind ? ".pcx" : ".bmp");
            if (kind)
                save_pcx(tmp.c_str(), b, default_palette);
            else
                save_bmp(tmp.c_str(), b, default_palette);
            std::ifstream in(tmp, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::remove(tmp.c_str());
            // The counter runs on across kinds and sizes, giving seed0 to seed7: even numbers are
            // BMP, odd ones PCX.
            std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary);
            out.put(static_cast<char>(kind));
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        destroy_bitmap(b);
    }
    // A font picture of two glyph boxes, 3 x 3 inside, bounded by 255.
    BITMAP *font = create_bitmap(9, 5);
    // Whatever stays 255 is border: columns 0, 4 and 8, rows 0 and 4.
    clear_to_color(font, 255);
    rectfill(font, 1, 1, 3, 3, 0);
    rectfill(font, 5, 1, 7, 3, 0);
    putpixel(font, 2, 2, 1);
    putpixel(font, 6, 1, 1);
    std::string tmp = std::string(argv[1]) + "/font.pcx";
    save_pcx(tmp.c_str(), font, default_palette);
    destroy_bitmap(font);
    std::ifstream in(tmp, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(tmp.c_str());
    std::ofstream out(std::string(argv[1]) + "/seed-font", std::ios::binary);
    out.put(1);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
}
