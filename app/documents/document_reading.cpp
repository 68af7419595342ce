#include "documents/document_reading.h"

namespace g {
int16_t DocumentsBeingRead = 0;
}  // namespace g
