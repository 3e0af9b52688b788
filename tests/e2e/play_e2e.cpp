// Games in the real window.
#include "harness.h"

int main_stub_guard;  // keeps this unit non-empty until play cases land
