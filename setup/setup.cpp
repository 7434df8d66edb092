#include "setup/setup.h"

// Installation and removal come with the setup work; a normal start passes.
void RunSetup() {}
