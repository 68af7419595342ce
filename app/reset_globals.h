// Every process-wide global of the program back to its start-up state, through each layer's own
// reset, from the bottom up; every test calls it first.
#pragma once

void ResetGlobals();
