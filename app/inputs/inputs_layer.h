// The input windows' part of ResetGlobals.
#pragma once

void ResetInputsLayer();
