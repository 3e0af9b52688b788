/* The drivers of Allegro's web platform, in the lists Allegro searches.
 * Samples play through the browser's Web Audio; there is no MIDI. Gamepads
 * come through the browser's Gamepad API. */
#include "allegro.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

_DRIVER_INFO _system_driver_list[] =
{
   { SYSTEM_WEB,   &system_web,   TRUE  },
   { SYSTEM_NONE,  &system_none,  FALSE },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _keyboard_driver_list[] =
{
   { KEYBOARD_WEB, &keyboard_web, TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _timer_driver_list[] =
{
   { TIMER_WEB,    &timer_web,    TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _mouse_driver_list[] =
{
   { MOUSE_WEB,    &mouse_web,    TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _gfx_driver_list[] =
{
   { GFX_WEB,      &gfx_web,      TRUE  },
   { 0,            NULL,          0     }
};

BEGIN_DIGI_DRIVER_LIST
   { DIGI_WEB,     &digi_web,     TRUE  },
END_DIGI_DRIVER_LIST

BEGIN_MIDI_DRIVER_LIST
END_MIDI_DRIVER_LIST

_DRIVER_INFO _joystick_driver_list[] =
{
   { JOY_TYPE_WEB,  &joystick_web,  TRUE  },
   { JOY_TYPE_NONE, &joystick_none, TRUE  },
   { 0,             NULL,           0     }
};
