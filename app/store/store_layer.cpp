/*
 * Resets the store modules' shared state in turn and empties the two seams by installing null.
 */
#include "store/store_layer.h"

#include "store/databases.h"
#include "store/dictionary_texts.h"
#include "store/feed_queries.h"
#include "store/ration_upkeep.h"
#include "store/select_window.h"

void ResetStoreLayer() {
    ResetDatabaseState();
    ResetDictionaryTexts();
    SetfrmSelect(nullptr);
    SetUpkeep(nullptr);
    ForgetWaitsPassedOver();
}
