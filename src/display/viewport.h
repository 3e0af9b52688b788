// Where the 640x480 picture sits in a window: a whole-number scale, centred on
// black. Pure arithmetic, shared by the display and its tests.
#ifndef VIEWPORT_H
#define VIEWPORT_H

enum { PICTURE_W = 640, PICTURE_H = 480, MAX_SCALE = 8 };

struct viewport {
    int scale;      // each game pixel is scale x scale window pixels
    int left, top;  // window position of the picture's top left corner
};

// The largest whole-number scale, at least 1 and at most MAX_SCALE, at which the
// picture fits within percent % of an area of w x h pixels.
int fitting_scale(int w, int h, int percent);

// The picture at the given scale, centred in a window of w x h pixels (the
// border is black; a window smaller than the picture cuts it evenly).
viewport centred_view(int w, int h, int scale);

// The picture's column (or row, with top and PICTURE_H) under window position
// pos, or -1 where pos lies on the border outside the picture.
int to_picture(int pos, int start, int scale, int size);

#endif
