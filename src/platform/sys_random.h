// Which C library's rand() the game draws from on this platform, for the copy
// that follows it (rules/generators.h). Defined once per platform (linux/,
// windows/, web/).
#ifndef SYS_RANDOM_H
#define SYS_RANDOM_H

// GEN_GLIBC, GEN_MSVCRT or GEN_MUSL.
int sys_generator_kind();

#endif
