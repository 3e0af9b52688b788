/*
 * Picks a scale, centres the picture at it, and turns window positions back into picture ones.
 */
#include "display/viewport.h"

int fitting_scale(int w, int h, int percent)
{
    int scale = 1;
    // Compared in hundredths, so 90 % of 1920 is 1728 exactly, no rounding.
    while (scale < MAX_SCALE && PICTURE_W * (scale + 1) * 100 <= w * percent &&
           PICTURE_H * (scale + 1) * 100 <= h * percent)
        scale++;
    return scale;
}

viewport centred_view(int w, int h, int scale)
{
    viewport v;
    v.scale = scale;
    v.left = (w - PICTURE_W * scale) / 2;
    v.top = (h - PICTURE_H * scale) / 2;
    return v;
}

int to_picture(int pos, int start, int scale, int size)
{
    // Checked before dividing: division truncates towards zero, so at scale 2 a position one pixel
    // before start would give 0.
    if (pos < start)
        return -1;
    int p = (pos - start) / scale;
    return p < size ? p : -1;
}
