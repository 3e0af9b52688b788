/* The drivers of Allegro's web platform. */
#ifndef ALWEB_H
#define ALWEB_H

#ifndef ALLEGRO_WEB
   #error bad include
#endif

/* AL_ID packs four characters into one int, here 0x57454220; only the last character tells the web
   drivers' ids apart. */
#define SYSTEM_WEB   AL_ID('W','E','B',' ')
AL_VAR(SYSTEM_DRIVER, system_web);

#define TIMER_WEB    AL_ID('W','E','B','T')
AL_VAR(TIMER_DRIVER, timer_web);

#define KEYBOARD_WEB AL_ID('W','E','B','K')
AL_VAR(KEYBOARD_DRIVER, keyboard_web);

#define MOUSE_WEB    AL_ID('W','E','B','M')
AL_VAR(MOUSE_DRIVER, mouse_web);

/* With no pad connected web_joy_init returns -1, and the next entry in the driver list is
   JOY_TYPE_NONE. */
#define JOY_TYPE_WEB AL_ID('W','E','B','J')
AL_VAR(JOYSTICK_DRIVER, joystick_web);

#define GFX_WEB      AL_ID('W','E','B','G')
AL_VAR(GFX_DRIVER, gfx_web);

#define DIGI_WEB     AL_ID('W','E','B','A')
AL_VAR(DIGI_DRIVER, digi_web);

#endif
