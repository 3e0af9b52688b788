// What the player asks of the game from outside its own screens: in a web
// page, the Records panel beside the picture asks to watch a replay, and the
// game takes the ask at its next wait. Defined once per platform; on Linux
// and Windows the window is all there is, and nothing asks.
#ifndef SYS_REQUEST_H
#define SYS_REQUEST_H

#include <string>

// Takes the bytes of the replay asked to be watched (a replay file's bytes):
// 1, once for each ask; 0 when none is waiting.
int sys_take_replay_request(std::string &bytes);

#endif
