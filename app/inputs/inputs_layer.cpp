/*
 * Resets the input windows' shared state by resetting the ration feed lists.
 */
#include "inputs/inputs_layer.h"

#include "inputs/ration_feed_lists.h"

void ResetInputsLayer() {
    ResetRationFeedLists();
}
