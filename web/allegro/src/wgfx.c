/* Allegro's graphics driver for a web page: the screen is an 8-bit picture
 * in memory, and the page shows it on its canvas. Once per animation frame
 * (requestAnimationFrame, at the display's rate, never while the page is
 * hidden) the driver compares the picture with what the canvas shows and
 * redraws only what changed, band by band, through the palette. Drawing
 * never waits for the page. The browser draws the mouse pointer itself, as
 * a hardware cursor would. */
#include <stdint.h>
#include <string.h>
#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

static BITMAP *web_gfx_init(int w, int h, int v_w, int v_h, int color_depth);
static void web_gfx_exit(BITMAP *b);
static void web_set_palette(AL_CONST RGB *p, int from, int to, int retracesync);
static int web_set_mouse_sprite(BITMAP *sprite, int xfocus, int yfocus);
static int web_show_mouse(BITMAP *bmp, int x, int y);
static void web_hide_mouse(void);
static void web_move_mouse(int x, int y);

GFX_DRIVER gfx_web =
{
   GFX_WEB,
   empty_string,
   empty_string,
   "Web canvas",
   web_gfx_init,
   web_gfx_exit,
   NULL,                   /* scroll */
   NULL,                   /* vsync */
   web_set_palette,
   NULL, NULL, NULL,       /* request_scroll, poll_scroll, enable_triple_buffer */
   NULL, NULL, NULL, NULL, /* video bitmaps */
   NULL, NULL,             /* system bitmaps */
   web_set_mouse_sprite,
   web_show_mouse,
   web_hide_mouse,
   web_move_mouse,
   NULL, NULL, NULL, NULL, /* drawing_mode, save/restore_video_state, set_blender_mode */
   NULL,                   /* fetch_mode_list */
   0, 0,                   /* physical screen size */
   TRUE,                   /* linear */
   0, 0, 0, 0,             /* banks, video memory */
   TRUE                    /* windowed: the canvas sits in a page */
};

/* The largest picture the page will show. */
#define WEB_MAX_SIDE 4096

/* The screen's pixels, and a copy of what the canvas shows now. */
static uint8_t *pixels = NULL;
static uint8_t *shown = NULL;
static int width = 0;
static int height = 0;

/* The palette as the canvas's RGBA words, and whether it changed since the
 * canvas was last drawn (then every pixel is redrawn). */
static uint32_t rgba[256];
static int palette_changed = TRUE;

/* The canvas is redrawn in bands of rows, each from the first to the last
 * column that changed in it: x, y, width, height of each band to redraw. */
#define WEB_BAND_H 16
#define WEB_MAX_BANDS (WEB_MAX_SIDE / WEB_BAND_H)
static int changed_bands[WEB_MAX_BANDS][4];

/* Starts the page's redraw loop on its canvas, w x h pixels. */
EM_JS(void, web_start_redraws, (int w, int h, const uint8_t *px, const uint32_t *pal, int *bands), {
   var canvas = Module['canvas'];
   canvas.width = w;
   canvas.height = h;
   var context = canvas.getContext('2d', {alpha: false});
   var image = context.createImageData(w, h);
   var words = new Uint32Array(image.data.buffer);
   var redraw = function() {
      Module['webRedraw'] = requestAnimationFrame(redraw);
      var n = _web_gfx_changed();
      var heap = HEAPU8, palette = HEAPU32, p = pal >> 2;
      for (var i = 0; i < n; i++) {
         var r = (bands >> 2) + 4 * i;
         var x0 = HEAP32[r], y0 = HEAP32[r + 1], bw = HEAP32[r + 2], bh = HEAP32[r + 3];
         for (var y = y0; y < y0 + bh; y++) {
            var row = px + y * w, out = y * w;
            for (var x = x0; x < x0 + bw; x++)
               words[out + x] = palette[p + heap[row + x]];
         }
         context.putImageData(image, 0, 0, x0, y0, bw, bh);
      }
   };
   Module['webRedraw'] = requestAnimationFrame(redraw);
});

EM_JS(void, web_stop_redraws, (void), {
   cancelAnimationFrame(Module['webRedraw']);
});

/* The first column of row y that differs from the canvas, width when none;
 * four pixels at a time while they agree. */
static int first_change(int y)
{
   const uint8_t *a = pixels + y * width;
   const uint8_t *b = shown + y * width;
   int x = 0;
   uint32_t wa, wb;

   for (; x + 4 <= width; x += 4) {
      memcpy(&wa, a + x, 4);
      memcpy(&wb, b + x, 4);
      if (wa != wb)
         break;
   }
   while (x < width && a[x] == b[x])
      x++;
   return x;
}

/* The last column of row y that differs from the canvas, given that one does. */
static int last_change(int y)
{
   const uint8_t *a = pixels + y * width;
   const uint8_t *b = shown + y * width;
   int x = width - 1;

   while (a[x] == b[x])
      x--;
   return x;
}

/* The first and last columns that changed in rows [y0, y1); 0 when none did. */
static int band_change(int y0, int y1, int *lo, int *hi)
{
   int y;

   *lo = width;
   *hi = -1;
   for (y = y0; y < y1; y++) {
      int x = first_change(y);
      if (x == width)
         continue;
      *lo = MIN(*lo, x);
      *hi = MAX(*hi, last_change(y));
   }
   return *hi >= 0;
}

/* web_gfx_changed:
 *  Called by the page's redraw loop. Notes, band by band, where the screen
 *  differs from what the canvas shows (everywhere after a palette change),
 *  copies that as shown, and returns the number of bands to redraw.
 */
EMSCRIPTEN_KEEPALIVE int web_gfx_changed(void)
{
   int n = 0, y0, y;

   for (y0 = 0; y0 < height; y0 += WEB_BAND_H) {
      int y1 = MIN(y0 + WEB_BAND_H, height), lo = 0, hi = width - 1;
      if (!palette_changed && !band_change(y0, y1, &lo, &hi))
         continue;
      for (y = y0; y < y1; y++)
         memcpy(shown + y * width + lo, pixels + y * width + lo, hi - lo + 1);
      changed_bands[n][0] = lo;
      changed_bands[n][1] = y0;
      changed_bands[n][2] = hi - lo + 1;
      changed_bands[n][3] = y1 - y0;
      n++;
   }
   palette_changed = FALSE;
   return n;
}

/* An 8-bit screen of w x h pixels (no larger virtual screen) shown on the
 * page's canvas; NULL with allegro_error set otherwise. */
static BITMAP *web_gfx_init(int w, int h, int v_w, int v_h, int color_depth)
{
   BITMAP *b;

   if (color_depth != 8) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported color depth"));
      return NULL;
   }
   if (w < 1 || h < 1 || w > WEB_MAX_SIDE || h > WEB_MAX_SIDE || (v_w && v_w != w) || (v_h && v_h != h)) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Resolution not supported"));
      return NULL;
   }
   pixels = _AL_MALLOC_ATOMIC(w * h);
   shown = _AL_MALLOC_ATOMIC(w * h);
   b = (pixels && shown) ? _make_bitmap(w, h, (uintptr_t)pixels, &gfx_web, 8, w) : NULL;
   if (!b) {
      _AL_FREE(pixels);
      _AL_FREE(shown);
      pixels = shown = NULL;
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Not enough memory"));
      return NULL;
   }
   memset(pixels, 0, w * h);
   memset(shown, 0, w * h);
   width = gfx_web.w = w;
   height = gfx_web.h = h;
   palette_changed = TRUE;
   web_start_redraws(w, h, pixels, rgba, &changed_bands[0][0]);
   return b;
}

/* Stops the redraws and releases the screen's memory. */
static void web_gfx_exit(BITMAP *b)
{
   (void)b;
   web_stop_redraws();
   _AL_FREE(pixels);
   _AL_FREE(shown);
   pixels = shown = NULL;
   width = height = 0;
}

/* Allegro's palette has 6 bits a component; the canvas shows them as the
 * desktop's drivers do, through _rgb_scale_6. */
static void web_set_palette(AL_CONST RGB *p, int from, int to, int retracesync)
{
   int i;

   (void)retracesync;
   for (i = from; i <= to; i++) {
      rgba[i] = (uint32_t)_rgb_scale_6[p[i].r] | ((uint32_t)_rgb_scale_6[p[i].g] << 8) |
                ((uint32_t)_rgb_scale_6[p[i].b] << 16) | 0xFF000000u;
   }
   palette_changed = TRUE;
}

/* The browser's own pointer stands in for any sprite. */
static int web_set_mouse_sprite(BITMAP *sprite, int xfocus, int yfocus)
{
   (void)sprite;
   (void)xfocus;
   (void)yfocus;
   return 0;
}

/* The pointer is the browser's: nothing to draw, nothing to hide or move. */
static int web_show_mouse(BITMAP *bmp, int x, int y)
{
   (void)bmp;
   (void)x;
   (void)y;
   return 0;
}

static void web_hide_mouse(void)
{
}

static void web_move_mouse(int x, int y)
{
   (void)x;
   (void)y;
}
