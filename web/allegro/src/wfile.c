/* File queries for Allegro on the web: the files are those the page packed
 * into emscripten's in-memory file system; there are no drives and no
 * directory searches. */
#include <sys/stat.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

#ifndef ALLEGRO_WEB
   #error Allegro's web platform is built only for the web
#endif

/* Every name is fine: the in-memory file system takes any. */
int _al_file_isok(AL_CONST char *filename)
{
   (void)filename;
   return TRUE;
}

/* stat of a file named in Allegro's current encoding; 0 on success. */
static int web_stat(AL_CONST char *filename, struct stat *s)
{
   char tmp[1024];

   if (stat(uconvert(filename, U_CURRENT, tmp, U_UTF8, sizeof(tmp)), s) != 0) {
      *allegro_errno = errno;
      return -1;
   }
   return 0;
}

/* The size of a file, 0 when it cannot be found. */
uint64_t _al_file_size_ex(AL_CONST char *filename)
{
   struct stat s;

   return web_stat(filename, &s) == 0 ? (uint64_t)s.st_size : 0;
}

/* The modification time of a file, 0 when it cannot be found. */
time_t _al_file_time(AL_CONST char *filename)
{
   struct stat s;

   return web_stat(filename, &s) == 0 ? s.st_mtime : 0;
}

/* There are no drives: the current folder is the root. */
void _al_getdcwd(int drive, char *buf, int size)
{
   (void)drive;
   do_uconvert("/", U_ASCII, buf, U_CURRENT, size);
}

/* Directory searches find nothing. */
int al_findfirst(AL_CONST char *pattern, struct al_ffblk *info, int attrib)
{
   (void)pattern;
   (void)info;
   (void)attrib;
   *allegro_errno = ENOENT;
   return -1;
}

/* Nothing further either. */
int al_findnext(struct al_ffblk *info)
{
   (void)info;
   *allegro_errno = ENOENT;
   return -1;
}

/* Nothing to release. */
void al_findclose(struct al_ffblk *info)
{
   (void)info;
}

/* File names stay in Allegro's default encoding. */
void _al_detect_filename_encoding(void)
{
}
