/*
 * Walks the raw bytes of BMP and PCX files and answers with a short complaint, or an empty string
 * when nothing is wrong. Each check first makes sure the fixed-size parts are there, so the header
 * reads that follow stay inside the buffer; later tests rely on the earlier ones having passed.
 * The font check builds on the PCX check: it takes the decoded pixels and counts glyph boxes in
 * them.
 */
#include "art/artcheck.h"

#include <cstdint>

namespace {

unsigned le16(const unsigned char *p) { return p[0] | p[1] << 8; }
unsigned long le32(const unsigned char *p)
{
    // Each byte is widened before its shift: p[3] << 24 in plain int would overflow from 0x80 up.
    return static_cast<unsigned long>(p[0]) | static_cast<unsigned long>(p[1]) << 8 |
           static_cast<unsigned long>(p[2]) << 16 | static_cast<unsigned long>(p[3]) << 24;
}

const size_t BMP_HEADERS = 14 + 40;
const size_t PCX_HEADER = 128;
const size_t PCX_PALETTE = 1 + 768;  // marker 12, then 256 RGB triples

}  // namespace

std::string check_bmp(const unsigned char *bytes, size_t size, int w, int h)
{
    if (size < BMP_HEADERS)
        return "too short for a BMP picture";
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return "not a BMP picture";
    if (le32(bytes + 14) != 40)
        return "not a Windows BMP picture";
    long width = static_cast<long>(static_cast<int32_t>(le32(bytes + 18)));
    // Going through int32_t keeps the sign: 0xFFFFFE20 becomes -480, so a top-down picture never
    // matches a positive h and is reported as such.
    long height = static_cast<long>(static_cast<int32_t>(le32(bytes + 22)));
    if (width != w || height != h)
        return "is " + std::to_string(width) + "x" + std::to_string(height);
    if (le16(bytes + 26) != 1)
        return "has more than one plane";
    if (le16(bytes + 28) != 8)
        return "is " + std::to_string(le16(bytes + 28)) + " bits per pixel";
    if (le32(bytes + 30) != 0)
        return "is compressed";
    unsigned long offset = le32(bytes + 10);
    // Pixels may start from byte 54 (no palette) to 1078 (256 entries of 4 bytes).
    if (offset < BMP_HEADERS || offset > BMP_HEADERS + 256 * 4)
        return "has its pixels at a bad offset";
    // The loader reads each row in whole 4-byte groups.
    unsigned long long row = (static_cast<unsigned long long>(w) + 3) / 4 * 4;
    // A width of 5 takes 8 bytes a row. The sum is made in 64 bits so that it cannot wrap below
    // size; bytes after the last row are accepted.
    if (offset + row * static_cast<unsigned long long>(h) > size)
        return "is cut short";
    return "";
}

// Decodes the run-length lines of a PCX picture from bytes[PCX_HEADER] up to
// end into pixels (when given, sized width x height); why they are not good
// ones, or "".
static std::string decode_pcx_lines(const unsigned char *bytes, size_t end, unsigned width, unsigned height,
                                    unsigned per_line, std::vector<unsigned char> *pixels)
{
    size_t at = PCX_HEADER;
    for (unsigned y = 0; y < height; y++) {
        unsigned x = 0;
        while (x < per_line) {
            if (at >= end)
                return "is cut short";
            unsigned run = 1;
            // Two high bits set mark a run: 0xC5 repeats the next byte 5 times. Any other byte is
            // one pixel by itself.
            if ((bytes[at] & 0xC0) == 0xC0) {
                run = bytes[at] & 0x3F;
                at++;
                if (at >= end)
                    return "is cut short";
            }
            for (unsigned k = 0; pixels && k < run; k++)
                if (x + k < width)
                    (*pixels)[static_cast<size_t>(y) * width + x + k] = bytes[at];
            at++;
            x += run;
        }
        if (x != per_line)
            return "has a run across a line end";
    }
    return at == end ? "" : "has stray bytes after its picture";
}

std::string check_pcx(const unsigned char *bytes, size_t size, std::vector<unsigned char> *pixels, int *width_out,
                      int *height_out)
{
    if (size < PCX_HEADER + PCX_PALETTE)
        return "too short for a PCX picture";
    if (bytes[0] != 10 || bytes[2] != 1)
        return "not a PCX picture";
    if (bytes[3] != 8 || bytes[65] != 1)
        return "not an 8-bit single-plane PCX picture";
    unsigned xmin = le16(bytes + 4), ymin = le16(bytes + 6), xmax = le16(bytes + 8), ymax = le16(bytes + 10);
    // Tested before 1 is added, these limits also keep the pixel buffer to 4 MiB at most.
    if (xmin != 0 || ymin != 0 || xmax >= 8192 || ymax >= 512)
        return "has a bad size";
    unsigned width = xmax + 1, height = ymax + 1, per_line = le16(bytes + 66);
    // A line may carry one padding byte: width 5 allows 5 or 6.
    if (per_line < width || per_line > width + 1)
        return "has a bad line length";
    // Index of the palette's marker, and also where the runs must stop exactly.
    size_t end = size - PCX_PALETTE;
    if (bytes[end] != 12)
        return "has no 256-colour palette at its end";
    if (pixels)
        pixels->assign(static_cast<size_t>(width) * height, 0);
    std::string wrong = decode_pcx_lines(bytes, end, width, height, per_line, pixels);
    if (!wrong.empty())
        return wrong;
    // Sizes are set only on success, while pixels may already be partly filled when a check fails.
    if (width_out)
        *width_out = static_cast<int>(width);
    if (height_out)
        *height_out = static_cast<int>(height);
    return "";
}

namespace {

// A decoded 8-bit picture read the way getpixel reads a bitmap: -1 outside.
struct picture {
    // Borrowed, so the vector must outlive the picture.
    const std::vector<unsigned char> &px;
    int w, h;
    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? -1 : px[static_cast<size_t>(y) * w + x]; }
};

// The next glyph box from (x, y) on, scanning rows as Allegro's importer does;
// w or h is 0 when there is none.
void next_box(const picture &p, int &x, int &y, int &w, int &h)
{
    const int c = 255;
    while (p.at(x, y) != c || p.at(x + 1, y) != c || p.at(x, y + 1) != c || p.at(x + 1, y + 1) == c) {
        if (++x >= p.w) {
            x = 0;
            if (++y >= p.h) {
                w = h = 0;
                return;
            }
        }
    }
    // The corner test already guarantees one column and one row, so 0 only ever means no box. With
    // borders at columns 10 and 14, w counts 11 to 13 and ends as 3.
    w = 0;
    while (p.at(x + w + 1, y) == c && p.at(x + w + 1, y + 1) != c && x + w + 1 <= p.w)
        w++;
    h = 0;
    while (p.at(x, y + h + 1) == c && p.at(x + 1, y + h + 1) != c && y + h + 1 <= p.h)
        h++;
}

}  // namespace

std::string check_font(const unsigned char *bytes, size_t size, int glyphs)
{
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    std::string wrong = check_pcx(bytes, size, &px, &w, &h);
    if (!wrong.empty())
        return wrong;
    picture p{px, w, h};
    int x = 0, y = 0, bw = 0, bh = 0, count = 0;
    for (;;) {
        next_box(p, x, y, bw, bh);
        if (bw <= 0 || bh <= 0)
            break;
        count++;
        // Resumes on the box's last inner column, so its right border can still serve as the next
        // box's left one.
        x += bw;
    }
    if (count < glyphs)
        return "has " + std::to_string(count) + " glyphs";
    return "";
}
